// The road machines' counters: units of work to the job bar, the completion test of each
// machine, the single report of the win, and the concrete machine's shrinking content.
#include <functional>

#include "tests/site/road_works/road_works_test_util.h"

namespace road_works_test {
namespace {

class CountersTest : public RoadWorksTest {};

struct CounterCase {
  const char* name;
  std::function<void()> report;
  std::function<gw::Image*()> bar;
  std::function<int()> units;
  int toComplete;  // reports from an empty bar until the win
  int barFullAt;   // the report after which the stored fill is 1
};

template <class Counter>
CounterCase Case(const char* name, int toComplete, int barFullAt) {
  return {name,
          [] { Counter::Instance->FillingSand(); },
          [] { return Counter::Instance->filler.get(); },
          [] { return Counter::Instance->fillingsand; },
          toComplete,
          barFullAt};
}

TEST_F(CountersTest, EachMachineCompletesAtItsOwnCountAndReportsOnce) {
  // Float sums of the steps: 91 x 0.011, 85 x 0.01182, 84 x 0.012 and 145 x 0.0069 are the
  // first to reach 1, each with a margin far above the rounding of a float sum; the water job
  // waits one unit past its full bar.
  for (const CounterCase& c :
       {Case<RoadRollerScript>("road roller", 91, 91), Case<SandFillerScript>("sand thrower", 85, 85),
        Case<ConcreateMachineController>("concrete machine", 84, 84), Case<WaterFiller>("water", 146, 145)}) {
    SCOPED_TRACE(c.name);
    NewRun();
    LoadSite();
    gw::Image& bar = *c.bar();
    for (int unit = 1; unit < c.toComplete; ++unit) {
      c.report();
      ASSERT_FALSE(Won()) << "won early at unit " << unit;
      if (unit == c.barFullAt - 1) {
        EXPECT_LT(float(bar.fillAmount), 1.0f);
      }
      if (unit == c.barFullAt) {
        EXPECT_EQ(float(bar.fillAmount), 1.0f);
      }
    }
    EXPECT_EQ(c.units(), c.toComplete - 1);
    EXPECT_EQ(LogCount("Level Complete"), 0);

    c.report();
    EXPECT_EQ(float(bar.fillAmount), 1.0f);
    EXPECT_TRUE(Won());
    EXPECT_TRUE(controller().hasEnded());
    EXPECT_EQ(LogCount("Level Complete"), 1);

    for (int extra = 0; extra < 3; ++extra) c.report();
    EXPECT_EQ(c.units(), c.toComplete + 3) << "reports after the win still count";
    EXPECT_EQ(float(bar.fillAmount), 1.0f);
    EXPECT_EQ(LogCount("Level Complete"), 1);
    EXPECT_FALSE(SecondWinReported());
  }
}

TEST_F(CountersTest, SandThrowerFillsTheMissionsParkingBar) {
  LoadSite();
  EXPECT_EQ(SandFillerScript::Instance->filler.get(), controller().filler.get());
  SandFillerScript::Instance->FillingSand();
  EXPECT_FLOAT_EQ(float(controller().filler->fillAmount), 0.01182f);
}

TEST_F(CountersTest, ConcreteContentHeightFollowsTheFillBeforeEachReport) {
  LoadSite();
  ConcreateMachineController& machine = *ConcreateMachineController::Instance;
  gw::Transform& content = machine.mesh->transform();
  content.SetLocalScale(gw::Vec3(2, 1, 3));
  struct Step {
    int report;
    float height;
  };
  // 1 - f before the increment: the first report still shows a full machine, the completing
  // 84th leaves 1 - 83 x 0.012, and every report after the full bar empties it.
  int done = 0;
  for (const Step& s : {Step{1, 1.0f}, Step{2, 0.988f}, Step{42, 1.0f - 41 * 0.012f}, Step{84, 0.004f}, Step{85, 0.0f},
                        Step{90, 0.0f}}) {
    SCOPED_TRACE(s.report);
    while (done < s.report) {
      machine.FillingSand();
      ++done;
    }
    EXPECT_NEAR(content.localScale().y, s.height, 1e-4f);
    EXPECT_EQ(content.localScale().x, 2.0f);
    EXPECT_EQ(content.localScale().z, 3.0f);
  }
  EXPECT_EQ(LogCount("Level Complete"), 1);
}

TEST_F(CountersTest, FreeRoamSandThrowerOnlyCounts) {
  LoadSite();
  for (int i = 0; i < 300; ++i) SandFillerFreeMode::Instance->FillingSand();
  EXPECT_EQ(SandFillerFreeMode::Instance->fillingsand, 300);
  EXPECT_FALSE(Won());
  EXPECT_EQ(LogCount("Level Complete"), 0);
}

TEST_F(CountersTest, FirstRunRegistersAndStartsFromZero) {
  LoadSite([](gw::Scene& scene) {
    auto* second = mission_test::AddStaged<WaterFiller>(scene, "LaterWater");
    second->fillingsand = 40;  // a value left in the scene does not count
    mission_test::RefFiller refs(scene, &second->transform());
    second->Describe(refs);
  });
  // The later of two counters of a kind wins the class-wide slot, as its first run is later.
  EXPECT_EQ(WaterFiller::Instance->gameObject().name, "LaterWater");
  EXPECT_EQ(WaterFiller::Instance->fillingsand, 0);
}

TEST_F(CountersTest, SceneWithoutControllerLogsTheCounterAndGoesOn) {
  Load("GamePlay", [](gw::Scene& scene) {
    auto* roller = mission_test::AddStaged<RoadRollerScript>(scene, "Roller");
    mission_test::RefFiller refs(scene, &roller->transform());
    roller->Describe(refs);
  });
  for (int i = 0; i < 92; ++i) RoadRollerScript::Instance->FillingSand();
  EXPECT_EQ(RoadRollerScript::Instance->fillingsand, 92);
  EXPECT_GE(LogCount("Roller (RoadRollerScript): the scene has no mission controller"), 1);
}

}  // namespace
}  // namespace road_works_test
