// The shell's delayed scene changes: the opening scene's timer, the play button and the back
// button change scene after their seconds of game time, not before, and not while time stands still.
#include <gtest/gtest.h>

#include "engine/prefs/prefs.h"
#include "tests/shell/shell_scene_util.h"

namespace shell_test {
namespace {

class SceneFlowTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    scenes_.fills["Opening"] = [](gw::Scene& scene) {
      gw::GameObject* go = gw::SceneManager::CreateStaged(scene, "Switch", nullptr);
      go->AddComponent<SceneSwitch_Zel>()->time = 3;
    };
    ASSERT_TRUE(gw::SceneManager::LoadSceneNow("Opening"));
  }
  FakeScenes scenes_;
};

TEST_F(SceneFlowTest, OpeningHandsOverToTheMainMenuAfterItsTime) {
  Seconds(2.9);
  EXPECT_EQ(gw::SceneManager::GetActiveScene().name, "Opening");
  Seconds(0.2);
  EXPECT_EQ(gw::SceneManager::GetActiveScene().name, "MainMenu");
}

TEST_F(SceneFlowTest, TheTimerCountsGameTime) {
  gw::Time::timeScale = 0;
  Seconds(10);
  EXPECT_EQ(gw::SceneManager::GetActiveScene().name, "Opening");
  gw::Time::timeScale = 1;
  Seconds(3.1);
  EXPECT_EQ(gw::SceneManager::GetActiveScene().name, "MainMenu");
}

TEST_F(SceneTest, ShellDelaysStandStillWhileTimeDoes) {
  struct Case {
    const char* from;
    const char* press;  // the button that starts the delay; none for the opening scene
    double seconds;
    const char* to;
  };
  const std::vector<Case> cases = {
      {"Opening", nullptr, 3, "MainMenu"},
      {"MainMenu", "MainMenuScript.PlayClicked", 6, "LevelSelection"},
      {"LevelSelection", "LevelSelectionScript1.BackClicked", 2, "MainMenu"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    gw::App::Reset();
    gw::PlayerPrefs::SetInt("AcceptPrivacy", 1);
    Load(c.from);
    if (c.press) {
      ASSERT_TRUE(Press(c.press));
    }
    gw::Time::timeScale = 0;
    Seconds(30);
    EXPECT_EQ(SceneName(), c.from);
    gw::Time::timeScale = 1;
    Seconds(c.seconds - 0.1);
    EXPECT_EQ(SceneName(), c.from);
    Seconds(0.2);
    EXPECT_EQ(SceneName(), c.to);
  }
}

}  // namespace
}  // namespace shell_test
