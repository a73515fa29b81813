// The gameplay scene's free-or-pro choice of a mission vehicle, both finalizers over one table
// of kinds, ownership values, pro flags and the latest free choice.
#include <gtest/gtest.h>

#include "engine/prefs/prefs.h"
#include "garage/pro_selection_finalizer.h"
#include "tests/garage/showroom/showroom_test_util.h"

using gw::PlayerPrefs;
using showroom_test::ShowroomTest;

namespace {

// Checks which of a mission vehicle's two models stays active under each finalizer's rule. Every
// table row is stored as prefs, one vehicle is staged with its free model as child 0 and its pro
// model as child 1, and the mission is loaded, which makes the choice. ProSelectionFinalizer
// starts with both models inactive and shows one, keeping it in a static field;
// ProSelectionFinalizer1 starts with both active and hides one, keeping the hidden one in its own
// field. The last test calls the swap by hand after such a load.
struct Case {
  const char* what;
  bool byProFlag;  // ProSelectionFinalizer1 (pro flag) or ProSelectionFinalizer (ownership)
  int kind;
  // Keys left out of a row read as 0, because each row starts from a new run.
  std::vector<std::pair<std::string, int>> prefs;
  const char* shown;  // the model left active: "Free" or "Pro"
};

// Ownership keys count from 0 and pro flags from 1, so kind 1 reads Vehicle1Status or Vehicle2Pro.
// Kinds 7 and 8 cross over for ownership (7 reads Vehicle8Status, 8 reads Vehicle7Status), and
// likewise for the flags (7 reads Vehicle9Pro, 8 reads Vehicle8Pro). Any nonzero ownership counts,
// but a pro flag must be exactly 1.
const Case kCases[] = {
    {"truck owned, free chosen", false, 0, {{"Vehicle0Status", 1}, {"FreeVehicle", 1}}, "Free"},
    {"truck owned, pro chosen", false, 0, {{"Vehicle0Status", 1}, {"FreeVehicle", 0}}, "Pro"},
    {"truck not owned", false, 0, {{"FreeVehicle", 0}}, "Free"},
    {"crane owned, free chosen", false, 1, {{"Vehicle1Status", 1}, {"FreeVehicle", 1}}, "Pro"},
    {"any nonzero ownership", false, 3, {{"Vehicle3Status", 2}}, "Pro"},
    {"7 reads the concrete machine", false, 7, {{"Vehicle8Status", 1}}, "Pro"},
    {"7 ignores the sand thrower", false, 7, {{"Vehicle7Status", 1}}, "Free"},
    {"8 reads the sand thrower", false, 8, {{"Vehicle7Status", 1}}, "Pro"},
    {"unknown kind", false, 12, {{"Vehicle0Status", 1}, {"Vehicle9Status", 1}}, "Free"},
    {"pro flag 1", true, 1, {{"Vehicle2Pro", 1}}, "Pro"},
    {"pro flag 2", true, 1, {{"Vehicle2Pro", 2}, {"Vehicle1Status", 1}}, "Free"},
    {"pro flag of a truck not owned", true, 0, {{"Vehicle1Pro", 1}}, "Pro"},
    {"7 reads the concrete machine's flag", true, 7, {{"Vehicle9Pro", 1}}, "Pro"},
    {"7 ignores the sand thrower's flag", true, 7, {{"Vehicle8Pro", 1}}, "Free"},
    {"8 reads the sand thrower's flag", true, 8, {{"Vehicle8Pro", 1}}, "Pro"},
    {"new truck", true, 9, {{"Vehicle10Pro", 1}}, "Pro"},
    {"unknown kind hides the free model", true, -1, {{"Vehicle1Pro", 1}}, "Pro"},
};

// A mission vehicle: the finalizer on a parent whose child 0 is the free model, child 1 the pro.
template <class Finalizer, class Kind>
gw::GameObject* StageVehicle(gw::Scene& scene, int kind, bool modelsActive) {
  auto* finalizer = garage_test::AddStaged<Finalizer>(scene, "MissionVehicle");
  // The cast lets rows pass kinds outside the enum, such as 12 and -1, to reach the fallback of
  // each rule.
  finalizer->vehicleType = static_cast<Kind>(kind);
  // The finalizers tell the models apart by child index, so "Free" has to be created first.
  for (const char* name : {"Free", "Pro"})
    gw::SceneManager::CreateStaged(scene, name, &finalizer->transform())->SetActive(modelsActive);
  return &finalizer->gameObject();
}

}  // namespace

TEST_F(ShowroomTest, FinalizersShowTheModelTheirRuleSelects) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    NewRun();
    for (const auto& [key, value] : c.prefs) PlayerPrefs::SetInt(key, value);
    gw::GameObject* vehicle = nullptr;
    // The callback captures locals by reference, so LoadMission has to run it within this same
    // iteration; `vehicle` is null until then.
    alsoStage = [&](gw::Scene& scene) {
      vehicle = c.byProFlag ? StageVehicle<ProSelectionFinalizer1, VehicleType1>(scene, c.kind, true)
                            : StageVehicle<ProSelectionFinalizer, VehicleType>(scene, c.kind, false);
    };
    LoadMission();
    gw::GameObject* free = &vehicle->transform().GetChild(0)->gameObject();
    gw::GameObject* pro = &vehicle->transform().GetChild(1)->gameObject();
    const bool proShown = std::string(c.shown) == "Pro";
    EXPECT_EQ(pro->activeSelf(), proShown);
    EXPECT_EQ(free->activeSelf(), !proShown);
    if (c.byProFlag) {
      gw::GameObject* hidden = proShown ? free : pro;
      // Here the field holds the model that was switched off, the opposite of the static field
      // checked in the other branch.
      EXPECT_EQ(vehicle->GetComponent<ProSelectionFinalizer1>()->Vehicle.get(), hidden);
      EXPECT_TRUE(gw::LogContains("Vehicle Name : " + hidden->name));
    } else {
      EXPECT_EQ(ProSelectionFinalizer::Vehicle.get(), proShown ? pro : free);
      EXPECT_TRUE(objects.at("RadarObj")->activeSelf());
    }
  }
}

// The wired swap follows ownership alone, also for the truck chosen as its free model.
TEST_F(ShowroomTest, ActiveNextVehicleSwapsToTheOwnedModel) {
  PlayerPrefs::SetInt("Vehicle0Status", 1);
  PlayerPrefs::SetInt("FreeVehicle", 1);
  gw::GameObject* vehicle = nullptr;
  alsoStage = [&](gw::Scene& scene) { vehicle = StageVehicle<ProSelectionFinalizer, VehicleType>(scene, 0, false); };
  LoadMission();
  gw::GameObject* free = &vehicle->transform().GetChild(0)->gameObject();
  gw::GameObject* pro = &vehicle->transform().GetChild(1)->gameObject();
  ASSERT_TRUE(free->activeSelf());
  // The load turned the radar on; switching it off here shows that the swap leaves it alone.
  objects.at("RadarObj")->SetActive(false);

  vehicle->GetComponent<ProSelectionFinalizer>()->ActiveNextVehicle();
  EXPECT_FALSE(free->activeSelf());
  EXPECT_TRUE(pro->activeSelf());
  EXPECT_EQ(ProSelectionFinalizer::Vehicle.get(), pro);
  EXPECT_FALSE(objects.at("RadarObj")->activeSelf());
}
