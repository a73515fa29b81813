// Level set-up at scene start: the chosen level's content and vehicle, its objective text, the
// decorations of levels 3 to 6, and what a bad stored level number plays.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "mission_test_util.h"

namespace mission_test {
namespace {

using gw::PlayerPrefs;

// A gameplay scene: the controller, the levels handler with 20 level children (level 4 with
// a LevelScript and two free and two pro vehicles), the objective dialog and a decoration.
class MissionLevelSetUp : public ControllerTest {
 protected:
  // The staging lambda in SetUp assigns these pointers each time LoadMission runs. They are null
  // before the first load, and after NewRun they still hold the earlier run's objects until the
  // next load.
  LevelsHandlerScript* handler = nullptr;
  ObjectivePanelScript* panel = nullptr;
  ObjectiveScript* objective = nullptr;
  std::vector<gw::GameObject*> levels;
  std::map<std::string, gw::GameObject*> vehicles;  // "free0", "free1", "pro0", "pro1"
  gw::GameObject* decoration = nullptr;

  void SetUp() override {
    ControllerTest::SetUp();
    // LoadMission calls this hook last in its fill, after RefFiller has filled `objects`. The
    // lookup of "Controls" below depends on that order.
    alsoStage = [this](gw::Scene& scene) {
      handler = AddStaged<LevelsHandlerScript>(scene, "Levels");
      // A table test loads several times with one fixture. Without the clear the list would keep
      // growing, and levels[3] would still point into the first case's scene.
      levels.clear();
      for (int i = 1; i <= 20; ++i) {
        gw::GameObject* level =
            gw::SceneManager::CreateStaged(scene, "Level" + std::to_string(i), &handler->transform());
        // Every level starts inactive, so one found active after the load was switched on by the
        // code under test.
        level->SetActive(false);
        levels.push_back(level);
      }
      // Names count from 1 and the vector from 0, so levels[3] is "Level4".
      auto* content = levels[3]->AddComponent<LevelScript>();
      for (const char* kind : {"free", "pro"}) {
        for (int k = 0; k < 2; ++k) {
          gw::GameObject* v = gw::SceneManager::CreateStaged(scene, kind + std::to_string(k), &levels[3]->transform());
          // Vehicles start inactive too. In each list entry 0 is the one expected at the start and
          // entry 1 the one expected after the hand-over.
          v->SetActive(false);
          vehicles[kind + std::to_string(k)] = v;
          (std::string(kind) == "free" ? content->FreeVehicles : content->ProVehicles).push_back(v);
        }
      }
      panel = AddStaged<ObjectivePanelScript>(scene, "ObjectiveDialog");
      // RefFiller skips a reference that is already set, so setting this first keeps the dialog on
      // the panel's own object.
      panel->objectiveDial = &panel->gameObject();
      RefFiller filler(scene, &panel->transform());
      panel->Describe(filler);
      objective = panel->gameObject().AddComponent<ObjectiveScript>();
      objective->ObjDialouge = &panel->gameObject();
      // Shares the controller's own "Controls" object, so Shown("Controls") sees what the
      // objective dialog does to it.
      objective->controls = objects.at("Controls");
      decoration = gw::SceneManager::CreateStaged(scene, "Fence", nullptr);
      decoration->AddComponent<OffInLevels>();
    };
  }
  std::string Objective() { return panel->ObjectiveText->text; }
};

TEST_F(MissionLevelSetUp, ObjectiveIndexMap) {
  // Level 1 has a second text at index 1, shown when its truck parks, so level 2 starts at index
  // 2. From level 17 on the index is the level plus one, and levels outside 1 to 20 give index 0.
  const std::pair<int, int> cases[] = {{1, 0},   {2, 2},   {9, 9},   {16, 16}, {17, 18},
                                       {18, 19}, {19, 20}, {20, 21}, {0, 0},   {21, 0}};
  for (auto [level, index] : cases) EXPECT_EQ(mission::ObjectiveIndexForLevel(level), index) << level;
}

TEST_F(MissionLevelSetUp, ObjectiveTextOfTheChosenLevel) {
  const std::pair<int, const char*> cases[] = {
      {1, "Drive truck to the position"},
      {8, "Drive the truck with vehicles to the position "},  // trailing blank kept
      {12, "Throw Concrete on constructed road "},
      {16, "Drive Truck to the position"},
      {19, "Drive digger to the position and dump the sand with digger"},
      {20, "Using Road Roller plane sand on the road"},
  };
  for (auto [level, text] : cases) {
    SCOPED_TRACE(level);
    NewRun();
    PlayerPrefs::SetInt("C_Level", level);
    LoadMission();
    EXPECT_EQ(Objective(), text);
    EXPECT_EQ(panel->helpText->text, text);
    EXPECT_TRUE(panel->gameObject().activeSelf());
    EXPECT_EQ(ObjectivePanelScript::instance.get(), panel);
  }
}

TEST_F(MissionLevelSetUp, BriefingFreezesUntilOkThenSecondStageObjectiveKeepsTimeRunning) {
  PlayerPrefs::SetInt("C_Level", 1);
  LoadMission();
  // LoadMission stages this object active, so it is hidden here to let the later check prove that
  // starting the mission shows it.
  objects.at("Controls")->SetActive(false);
  EXPECT_EQ(gw::Time::timeScale, 0);
  objective->OKClicked();
  controller().GameStartFun();
  EXPECT_EQ(gw::Time::timeScale, 1);
  EXPECT_TRUE(Shown("Controls"));
  EXPECT_FALSE(panel->gameObject().activeSelf());
  // The truck parks: the dialog opens again with the crane's objective, time runs on.
  ObjectivePanelScript::instance->ShowObjectiveText(1);
  EXPECT_TRUE(panel->gameObject().activeSelf());
  EXPECT_EQ(Objective(), "Drive crane to the position");
  // Unlike the briefing at scene start, an objective shown in mid-mission must leave the clock
  // running.
  EXPECT_EQ(gw::Time::timeScale, 1);
  // An index past the end of the texts gives an empty objective.
  ObjectivePanelScript::instance->ShowObjectiveText(40);
  EXPECT_EQ(Objective(), "");
}

TEST_F(MissionLevelSetUp, ChosenLevelContentIsActivated) {
  PlayerPrefs::SetInt("C_Level", 7);
  LoadMission();
  EXPECT_EQ(handler->currentLevel, 7);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(levels[size_t(i)]->activeSelf(), i == 6) << i;
  // InitializeLevels turns off all the levels, including the chosen one.
  handler->InitializeLevels();
  for (gw::GameObject* level : levels) EXPECT_FALSE(level->activeSelf());
}

TEST_F(MissionLevelSetUp, BadStoredLevelPlaysLevelOneAndNamesTheValue) {
  struct Case {
    // Empty means the key is never written, which the log must tell apart from a stored 0.
    std::optional<int> stored;
    const char* named;
  };
  const Case cases[] = {
      {std::nullopt, "is absent"}, {0, "holds 0"}, {21, "holds 21"}, {-3, "holds -3"}, {1000000, "holds 1000000"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.named);
    NewRun();
    if (c.stored) PlayerPrefs::SetInt("C_Level", *c.stored);
    // Differs from the 600 s of the other levels, so reading 111 proves that the time came from
    // entry 0.
    levelTimes[0] = 111;
    LoadMission();
    EXPECT_EQ(TextOf("levelText"), "Level1");
    // The controller counts levels from 0, while the handler's currentLevel counts from 1.
    EXPECT_EQ(controller().currentLevel, 0);
    EXPECT_FLOAT_EQ(GamePlayScript::currentTime, 111);
    EXPECT_TRUE(levels[0]->activeSelf());
    EXPECT_EQ(Objective(), "Drive truck to the position");
    EXPECT_TRUE(gw::LogContains(std::string("error: save data: \"C_Level\" ") + c.named));
    // Winning it unlocks as level 1 and Next stores level 1.
    controller().ShowGameComplete();
    // The default of 1 is what a missing key would give, so 2 shows that the win was stored.
    EXPECT_EQ(PlayerPrefs::GetInt("T_Levels", 1), 2);
    controller().NextClicked();
    EXPECT_EQ(PlayerPrefs::GetInt("C_Level"), 1);
  }
}

TEST_F(MissionLevelSetUp, ShortLevelTimeListFallsBackWithAnError) {
  PlayerPrefs::SetInt("C_Level", 12);
  // Level 12 needs entry 11, but only entries 0 to 4 remain.
  levelTimes.resize(5);
  LoadMission();
  EXPECT_FLOAT_EQ(GamePlayScript::currentTime, GamePlayScript::kFallbackLevelTime);
  EXPECT_TRUE(gw::LogContains("\"LevelTime\" has 5 entries, none for level 12"));
}

TEST_F(MissionLevelSetUp, VehicleOfTheChosenVersion) {
  struct Case {
    int freeFlag, premiumFlag;
    const char* active;  // nullptr: none
  };
  // Only a flag of exactly 1 counts, so 2 activates nothing, and the free vehicle wins when both
  // flags are 1.
  const Case cases[] = {{1, 0, "free0"}, {0, 1, "pro0"}, {1, 1, "free0"}, {0, 0, nullptr}, {2, 0, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.freeFlag) + "/" + std::to_string(c.premiumFlag));
    NewRun();
    PlayerPrefs::SetInt("C_Level", 4);
    PlayerPrefs::SetInt("FreeVehicle", c.freeFlag);
    PlayerPrefs::SetInt("PremiumVehicle", c.premiumFlag);
    LoadMission();
    // The null test comes first because comparing a string with a null pointer is undefined. In
    // those cases every vehicle must be inactive.
    for (const auto& [name, v] : vehicles) EXPECT_EQ(v->activeSelf(), c.active && name == c.active) << name;
  }
}

TEST_F(MissionLevelSetUp, HandOverToTheSecondVehicleShowsTheRadar) {
  PlayerPrefs::SetInt("C_Level", 4);
  PlayerPrefs::SetInt("FreeVehicle", 1);
  LoadMission();
  LevelScript::instance->ActiveFreeVehicle();
  EXPECT_FALSE(vehicles["free0"]->activeSelf());
  EXPECT_TRUE(vehicles["free1"]->activeSelf());
  EXPECT_TRUE(Shown("RadarObj"));
  // The pro hand-over works on its own list, even though this mission was started with the free
  // flag.
  LevelScript::instance->ActiveProVehicle();
  EXPECT_TRUE(vehicles["pro1"]->activeSelf());
}

TEST_F(MissionLevelSetUp, DecorationsHideInLevelsThreeToSix) {
  // Runs two levels past each end of the hidden range, so a shifted boundary on either side fails.
  for (int level = 1; level <= 8; ++level) {
    SCOPED_TRACE(level);
    NewRun();
    PlayerPrefs::SetInt("C_Level", level);
    LoadMission();
    EXPECT_EQ(decoration->activeSelf(), level < 3 || level > 6);
  }
}

}  // namespace
}  // namespace mission_test
