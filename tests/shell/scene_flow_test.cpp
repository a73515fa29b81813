// The opening scene's timer: it loads the main menu `time` seconds of game time after the
// scene starts, not before, and not while time stands still.
#include <gtest/gtest.h>

#include "tests/shell/shell_test_util.h"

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

}  // namespace
}  // namespace shell_test
