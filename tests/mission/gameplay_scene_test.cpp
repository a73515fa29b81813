// The real "GamePlay" scene: it builds cleanly, every wired call reaches an operation, its
// dialogs fit the screen without controls on top of each other, and a briefing plays through
// the pointer routing as a player would.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/content/content.h"
#include "engine/platform/platform.h"
#include "mission_test_util.h"

namespace mission_test {
namespace {

// Collects the wired calls of a component's description.
class WiringCollector final : public gw::SkipFields {
 public:
  std::vector<gw::WiredCall> calls;

  void operator()(std::string_view, std::vector<gw::WiredCall>& list) override {
    calls.insert(calls.end(), list.begin(), list.end());
  }
};

void Walk(gw::GameObject& go, const std::function<void(gw::GameObject&)>& visit) {
  visit(go);
  for (gw::Transform* child : go.transform().children()) Walk(child->gameObject(), visit);
}

class GamePlayScene : public MissionTest {
 protected:
  void SetUp() override {
    static const bool installed = [] {
      gw::InstallEngine();
      return true;
    }();
    (void)installed;
    MissionTest::SetUp();
    gw::SceneManager::SetSceneBuilder([](const std::string& name, gw::Scene& scene) {
      std::vector<gw::ContentError> errors;
      if (gw::BuildScene(name, scene, errors)) return true;
      for (const gw::ContentError& e : errors) ADD_FAILURE() << e.ToString();
      return false;
    });
  }
  void LoadGamePlay() {
    ASSERT_TRUE(gw::SceneManager::LoadSceneNow("GamePlay"));
    Frames(1);
  }
  static gw::GameObject* At(const std::string& path) {
    gw::GameObject* go = gw::FindObjectAtPath(gw::SceneManager::GetActiveScene(), path);
    EXPECT_NE(go, nullptr) << "no object at " << path;
    return go;
  }
  static bool Press(const std::string& call) {
    gw::Button* b = gw::Ui::FindButtonWiredTo(call);
    if (!b) {
      ADD_FAILURE() << "no active button wired to " << call;
      return false;
    }
    return gw::Ui::Click(*b);
  }
  static void ForEachObject(const std::function<void(gw::GameObject&)>& visit) {
    for (gw::GameObject* root : gw::SceneManager::GetActiveScene().roots()) Walk(*root, visit);
  }
};

TEST_F(GamePlayScene, SceneAndTemplatesBuildWithoutErrors) {
  gw::Scene scene;
  std::vector<gw::ContentError> errors;
  EXPECT_TRUE(gw::BuildScene("GamePlay", scene, errors));
  for (const auto& e : errors) ADD_FAILURE() << e.ToString();
  for (const char* name : {"mission/button", "mission/fill_bar", "mission/hydraulic_slider", "mission/drive_button"}) {
    SCOPED_TRACE(name);
    gw::Scene t;
    std::vector<gw::ContentError> terrors;
    EXPECT_TRUE(gw::BuildTemplate(name, t, terrors));
    for (const auto& e : terrors) ADD_FAILURE() << e.ToString();
  }
}

TEST_F(GamePlayScene, EveryWiredCallReachesAnOperationAndNoReferenceIsUnset) {
  LoadGamePlay();
  int wired = 0;
  ForEachObject([&](gw::GameObject& go) {
    for (const auto& c : go.components()) {
      WiringCollector collector;
      c->Describe(collector);
      for (const gw::WiredCall& call : collector.calls) {
        ++wired;
        SCOPED_TRACE(go.Path() + ": " + call.call);
        ASSERT_TRUE(call.target) << "no target";
        const std::string type = call.call.substr(0, call.call.find('.'));
        const gw::TypeInfo* info = gw::Types().Find(type);
        ASSERT_NE(info, nullptr);
        EXPECT_NE(call.target->GetComponent(*info), nullptr) << "the target has no " << type;
        EXPECT_NE(info->FindMethod(call.call.substr(type.size() + 1)), nullptr);
      }
    }
  });
  EXPECT_GT(wired, 40);
  for (const auto& line : gw::LogHistory()) EXPECT_EQ(line.find("is not set"), std::string::npos) << line;
}

TEST_F(GamePlayScene, TwentyLevelChildrenAndTheChosenOneActive) {
  gw::PlayerPrefs::SetInt("C_Level", 7);
  LoadGamePlay();
  gw::GameObject* levels = At("Levels");
  ASSERT_EQ(levels->transform().childCount(), 20u);
  for (size_t i = 0; i < 20; ++i) {
    gw::GameObject& level = levels->transform().GetChild(i)->gameObject();
    EXPECT_EQ(level.name, "Level" + std::to_string(i + 1));
    EXPECT_EQ(level.activeSelf(), i == 6);
  }
}

TEST_F(GamePlayScene, BriefingThenOkStartsTheCountdown) {
  gw::PlayerPrefs::SetInt("C_Level", 7);
  gw::PlayerPrefs::SetInt("Cash", 900);
  LoadGamePlay();
  GamePlayScript& c = *GamePlayScript::instance;
  EXPECT_EQ(c.levelText->text, "Level7");
  EXPECT_EQ(c.TotalCashText->text, "900");
  EXPECT_EQ(At("Dialogs/ObjectiveDialog/Panel/Objective")->GetComponent<gw::Text>()->text,
            "Load the vehicles with lifter on truck");
  EXPECT_EQ(At("HUD/Help")->GetComponent<gw::Text>()->text, "Load the vehicles with lifter on truck");
  EXPECT_FLOAT_EQ(GamePlayScript::currentTime, c.LevelTime[6]);
  EXPECT_EQ(gw::Time::timeScale, 0);
  EXPECT_FALSE(c.Controls->activeInHierarchy());
  // The control canvas gave the controller its bars when the scene woke.
  EXPECT_EQ(c.filler.get(), At("ControlCanvas/Controls/ParkingBar/Fill")->GetComponent<gw::Image>());
  EXPECT_EQ(c.Stonefiller.get(), At("ControlCanvas/Controls/JobBar/Fill")->GetComponent<gw::Image>());

  ASSERT_TRUE(Press("ObjectiveScript.OKClicked"));
  EXPECT_TRUE(GamePlayScript::GameStart);
  EXPECT_EQ(gw::Time::timeScale, 1);
  EXPECT_TRUE(c.Controls->activeInHierarchy());
  EXPECT_FALSE(At("Dialogs/ObjectiveDialog")->activeSelf());
  Frames(60);
  EXPECT_NEAR(GamePlayScript::currentTime, c.LevelTime[6] - 1, 1e-3);

  ASSERT_TRUE(Press("GamePlayScript.pausebuttonclicked"));
  EXPECT_TRUE(At("Dialogs/PauseDialog")->activeSelf());
  EXPECT_EQ(gw::Time::timeScale, 0);
  ASSERT_TRUE(Press("PauseScript.SelectSteering"));
  EXPECT_TRUE(At("Dialogs/PauseDialog/Panel/SteeringMode/Tick")->activeSelf());
  EXPECT_TRUE(At("ControlCanvas/Controls/SteeringWheel")->activeSelf());
  EXPECT_FALSE(At("ControlCanvas/Controls/SteerButtons")->activeSelf());
  ASSERT_TRUE(Press("GamePlayScript.ResumeGame"));
  EXPECT_FALSE(At("Dialogs/PauseDialog")->activeSelf());
  EXPECT_EQ(gw::Time::timeScale, 1);
}

TEST_F(GamePlayScene, SlidersAndPedalsDriveTheirValues) {
  LoadGamePlay();
  ASSERT_TRUE(Press("ObjectiveScript.OKClicked"));
  GamePlayScript::instance->HideAllControls();
  GamePlayScript::instance->CraneControls->SetActive(true);
  SliderHandler& handler = *gw::FindObjectOfType<SliderHandler>();
  ASSERT_TRUE(gw::Ui::SetSliderValue(*handler.slider4, 0.7f));
  EXPECT_FLOAT_EQ(SliderHandler::Slider4Val, 0.7f);
  ASSERT_TRUE(gw::Ui::ReleaseSlider(*handler.slider4));  // springs back to rest and reports it
  EXPECT_FLOAT_EQ(SliderHandler::Slider4Val, 0);
}

// Shows each dialog as the game would and checks that its controls lie on the 1920x1080
// screen and that no two shown controls overlap.
TEST_F(GamePlayScene, DialogsFitTheScreenWithoutOverlappingControls) {
  gw::Canvas::SetScreenSize(1920, 1080);
  LoadGamePlay();
  ASSERT_TRUE(Press("ObjectiveScript.OKClicked"));
  GamePlayScript& c = *GamePlayScript::instance;
  const gw::UiRect screen{{0, 0}, {1920, 1080}};
  auto check = [&](const std::string& what, gw::GameObject& root) {
    SCOPED_TRACE(what);
    Frames(1);
    std::vector<std::pair<std::string, gw::UiRect>> shown;
    Walk(root, [&](gw::GameObject& go) {
      if (!go.activeInHierarchy()) return;
      if (!go.GetComponent<gw::Button>() && !go.GetComponent<gw::Slider>() && !go.GetComponent<gw::HoldButton>())
        return;
      auto* ui = go.GetComponent<gw::RectTransform>();
      ASSERT_NE(ui, nullptr) << go.Path();
      const gw::UiRect r = ui->screenRect();
      EXPECT_TRUE(screen.Contains(r.min) && screen.Contains(r.max)) << go.Path();
      for (const auto& [other, o] : shown) {
        const bool apart = r.max.x <= o.min.x || o.max.x <= r.min.x || r.max.y <= o.min.y || o.max.y <= r.min.y;
        EXPECT_TRUE(apart) << go.Path() << " overlaps " << other;
      }
      shown.emplace_back(go.Path(), r);
    });
    EXPECT_FALSE(shown.empty());
  };
  check("controls", *c.Controls);
  for (auto* panel : {&c.TruckControls, &c.CraneControls, &c.LifterControls, &c.DiggerControls}) {
    c.HideAllControls();
    (*panel)->SetActive(true);
    check((*panel)->name, *c.Controls);
  }
  for (gw::GameObject* dialog : {c.TimeUpDialouge.get(), c.PauseDialouge.get(), c.CompleteDialog.get(),
                                 c.FailDialog.get(), c.RateDialouge.get()}) {
    dialog->SetActive(true);
    check(dialog->name, *dialog);
    dialog->SetActive(false);
  }
}

}  // namespace
}  // namespace mission_test
