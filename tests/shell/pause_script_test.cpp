// The pause dialog: time stands still while it shows, restart reloads the same scene and home
// leaves for the main menu with time running; the mode buttons and the stored mode at start.
#include "shell/pause_script.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "tests/shell/shell_test_util.h"

namespace shell_test {
namespace {

using gw::PlayerPrefs;
using ::testing::ElementsAre;

// Runs PauseScript in a small staged GamePlay scene that holds just the objects its fields refer
// to. Load builds the scene, runs a frame so the stored mode is applied, and looks the component
// up; the tests then call its methods directly. Scene changes asked for by those methods happen in
// the next frame, so time scale and dialog are checked before Frames and the scene after it.
// FakeScenes records the loads, which is how a restart is counted.
class PauseScriptTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // The position in this list is the build index: GamePlay is fourth, so its index is 3.
    gw::SceneManager::SetBuildList({"Opening", "MainMenu", "LevelSelection", "GamePlay"});
    scenes_.fills["GamePlay"] = [](gw::Scene& scene) {
      // The script sits on its own active object, apart from the dialog that starts hidden. Its
      // references are filled in while the scene is still staged, before its start uses them.
      auto* pause = gw::SceneManager::CreateStaged(scene, "Pause", nullptr)->AddComponent<PauseScript>();
      auto make = [&](const char* name, bool active) {
        gw::GameObject* go = gw::SceneManager::CreateStaged(scene, name, nullptr);
        go->SetActive(active);
        return go;
      };
      pause->Pausedialouge = make("Dialog", false);
      // Marks and driving sets all start active, a combination no valid mode produces, so an
      // untouched layout is easy to recognise.
      pause->ButtonsTick = make("ButtonsTick", true);
      pause->SteeringTick = make("SteeringTick", true);
      pause->TiltTick = make("TiltTick", true);
      pause->Buttonss = make("Buttonss", true);
      pause->Steering = make("Steering", true);
    };
  }
  void Load() {
    ASSERT_TRUE(gw::SceneManager::LoadSceneNow("GamePlay"));
    Frames(1);
    // Each load creates new objects, so the pointer from an earlier load must be replaced.
    pause_ = gw::FindObjectOfType<PauseScript>();
    ASSERT_NE(pause_, nullptr);
  }
  // Active flags of ButtonsTick, SteeringTick, TiltTick, Buttonss, Steering.
  std::vector<bool> Shown() const {
    return {pause_->ButtonsTick->activeSelf(), pause_->SteeringTick->activeSelf(), pause_->TiltTick->activeSelf(),
            pause_->Buttonss->activeSelf(), pause_->Steering->activeSelf()};
  }
  FakeScenes scenes_;
  PauseScript* pause_ = nullptr;
};

TEST_F(PauseScriptTest, PauseFreezesAndResumeRuns) {
  Load();
  pause_->ShowPauseDialouge();
  EXPECT_TRUE(pause_->Pausedialouge->activeSelf());
  EXPECT_EQ(gw::Time::timeScale, 0);
  const double before = gw::Time::time;
  // Frames still run here, but at scale 0 they add nothing to game time, so exact equality holds.
  Seconds(1);
  EXPECT_EQ(gw::Time::time, before);
  pause_->ResumeGame();
  EXPECT_FALSE(pause_->Pausedialouge->activeSelf());
  EXPECT_EQ(gw::Time::timeScale, 1);
}

TEST_F(PauseScriptTest, RestartReloadsTheSameSceneWithTimeRunning) {
  Load();
  pause_->ShowPauseDialouge();
  pause_->RestartGame();
  // The time scale is global and survives a scene change; without the reset the reloaded scene
  // would start frozen.
  EXPECT_EQ(gw::Time::timeScale, 1);
  EXPECT_FALSE(pause_->Pausedialouge->activeSelf());
  Frames(1);
  // One entry comes from Load and one from the restart. The objects behind pause_ belong to the
  // replaced scene from here on.
  EXPECT_THAT(scenes_.loads, ElementsAre("GamePlay", "GamePlay"));
  EXPECT_EQ(gw::SceneManager::GetActiveScene().buildIndex, 3);
}

TEST_F(PauseScriptTest, RestartOfASceneOutsideTheBuildListReloadsItByName) {
  // Overrides the list from SetUp, so the scene has no build index to reload by and the name has
  // to do.
  gw::SceneManager::SetBuildList({});
  Load();
  pause_->RestartGame();
  Frames(1);
  EXPECT_THAT(scenes_.loads, ElementsAre("GamePlay", "GamePlay"));
}

TEST_F(PauseScriptTest, HomeLeavesAtTheEndOfTheFrameWithTimeRunning) {
  Load();
  pause_->ShowPauseDialouge();
  pause_->GoToHome();
  EXPECT_EQ(gw::Time::timeScale, 1);
  Frames(1);
  EXPECT_EQ(gw::SceneManager::GetActiveScene().name, "MainMenu");
}

// The stored mode's marks and driving set apply at scene start, as its mode button would.
TEST_F(PauseScriptTest, SceneStartAppliesTheStoredMode) {
  struct Case {
    int controls;
    std::vector<bool> shown;  // ticks: buttons, steering, tilt; then the two driving sets
    const char* log;
  };
  const std::vector<Case> cases = {
      {0, {true, true, true, true, true}, nullptr},  // none chosen: as laid out
      {1, {true, false, false, true, false}, "Control 1"},  {2, {false, true, false, false, true}, "Control 2"},
      {3, {false, false, true, false, false}, "Control 3"}, {4, {true, true, true, true, true}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.controls);
    // A line logged by the previous case would otherwise satisfy the search below.
    gw::ClearLog();
    // Must be stored before Load, since the mode is read at scene start.
    PlayerPrefs::SetInt("Controls", c.controls);
    Load();
    EXPECT_EQ(Shown(), c.shown);
    // The trailing space matches any of the mode lines, so modes 0 and 4, which have no expected
    // log, must not write one.
    EXPECT_EQ(gw::LogContains("Control "), c.log != nullptr);
    if (c.log) {
      EXPECT_TRUE(gw::LogContains(c.log));
    }
  }
}

TEST_F(PauseScriptTest, ModeButtonsStoreTheModeAndSwitchSetsAndMarks) {
  struct Case {
    const char* button;
    int stored;
    std::vector<bool> shown;
  };
  const std::vector<Case> cases = {
      {"ButtonOption", 1, {true, false, false, true, false}},
      {"SelectSteering", 2, {false, true, false, false, true}},
      {"SelectTilt", 3, {false, false, true, false, false}},
  };
  // A single load serves all three buttons, so each press must also undo the previous mode: going
  // from steering to tilt turns off the steering mark and the steering set.
  Load();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    ASSERT_TRUE(pause_->CallMethod(c.button));
    EXPECT_EQ(PlayerPrefs::GetInt("Controls"), c.stored);
    EXPECT_EQ(int(gw::Input::GetControlMode()), c.stored);  // the driving input follows
    EXPECT_EQ(Shown(), c.shown);
  }
}

}  // namespace
}  // namespace shell_test
