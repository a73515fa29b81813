// The game's screens drawn in a window and compared with their reference screenshots: the main
// menu, the level strip, the mission HUD and the pause dialog, from the real content.
#include <stdlib.h>

#include <filesystem>

#include "engine/content/content.h"
#include "engine/prefs/prefs.h"
#include "mission/mission.h"
#include "shell/shell.h"
#include "tests/window/screen_compare.h"
#include "tests/window/window_test_util.h"

namespace gw::testing {
namespace {

class GameScreens : public GlWindow {
 public:
  void SetUp() override {
    GlWindow::SetUp();
    static const bool registered = [] {
      RegisterShellComponents(Types());
      RegisterMissionComponents(Types());
      return true;
    }();
    (void)registered;
    std::string pattern = (std::filesystem::temp_directory_path() / "gw-screens-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dataDir_ = pattern;
    PlayerPrefs::Open(dataDir_);
    SceneManager::SetSceneBuilder([](const std::string& name, Scene& scene) {
      std::vector<ContentError> errors;
      if (BuildScene(name, scene, errors)) return true;
      for (const ContentError& e : errors) ADD_FAILURE() << e.ToString();
      return false;
    });
  }
  void TearDown() override {
    App::Reset();
    PlayerPrefs::Close();
    std::filesystem::remove_all(dataDir_);
  }

  // Loads a scene as the app's first one and lets it settle for `seconds` of 1/60 s frames.
  static void Show(const std::string& scene, double seconds) {
    ASSERT_TRUE(SceneManager::LoadSceneNow(scene));
    Run(seconds);
  }
  static void Run(double seconds) {
    for (int i = 0, n = int(seconds * 60 + 0.5); i < n; ++i) Frame();
  }
  static void Press(const std::string& call) {
    Button* button = Ui::FindButtonWiredTo(call);
    ASSERT_NE(button, nullptr) << "no active button wired to " << call;
    ASSERT_TRUE(Ui::Click(*button)) << call;
  }
  static ::testing::AssertionResult Matches(const std::string& name) {
    return MatchesReference(name, FromFrame(ReadFramePixels()));
  }

 private:
  std::filesystem::path dataDir_;
};

TEST_F(GameScreens, MainMenu) {
  Show("MainMenu", 2);
  EXPECT_TRUE(Matches("main_menu"));
}

TEST_F(GameScreens, LevelStrip) {
  PlayerPrefs::SetInt("T_Levels", 5);
  Show("LevelSelection", 2);
  EXPECT_TRUE(Matches("level_strip"));
}

TEST_F(GameScreens, MissionObjectiveHudAndPauseDialog) {
  PlayerPrefs::SetInt("C_Level", 1);
  Show("GamePlay", 1);
  EXPECT_TRUE(Matches("mission_objective"));  // frozen, the objective dialog over the HUD
  Press("ObjectiveScript.OKClicked");
  Run(2);
  EXPECT_TRUE(Matches("mission_hud"));
  Press("GamePlayScript.pausebuttonclicked");
  Run(1);
  EXPECT_TRUE(Matches("pause_dialog"));
}

}  // namespace
}  // namespace gw::testing
