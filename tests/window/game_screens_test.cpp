// The game's screens drawn in a window and compared with their reference screenshots (the main
// menu, the level strip, the mission HUD and the pause dialog), and the pause keys of a mission
// fed as window events, all from the real content.
#include <SDL.h>

#include <optional>

#include "app/game_types.h"
#include "engine/content/content.h"
#include "engine/prefs/prefs.h"
#include "mission/mission.h"
#include "shell/shell.h"
#include "tests/support/temp_store.h"
#include "tests/window/screen_compare.h"
#include "tests/window/window_test_util.h"

namespace gw::testing {
namespace {

class GameScreens : public GlWindow {
 public:
  void SetUp() override {
    GlWindow::SetUp();
    RegisterGameTypes();
    store_.emplace("gw-screens");
    SceneManager::SetSceneBuilder([](const std::string& name, Scene& scene) {
      std::vector<ContentError> errors;
      if (BuildScene(name, scene, errors)) return true;
      for (const ContentError& e : errors) ADD_FAILURE() << e.ToString();
      return false;
    });
  }
  void TearDown() override {
    App::Reset();
    store_.reset();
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
  std::optional<test::TempStore> store_;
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

// Escape, the back button and a lost focus reach the mission as SDL events through the window,
// with the focus hook the app installs.
TEST_F(GameScreens, EscapeBackAndFocusLossPauseARunningMission) {
  Window::onFocusChanged = [](bool focused) {
    if (!focused) PauseScript::PauseIfPlaying();
  };
  const auto push = [](SDL_Event e) {
    SDL_PushEvent(&e);
    ASSERT_TRUE(PumpEvents());
    Frame();
  };
  const auto key = [&](SDL_Scancode code) {
    SDL_Event e{};
    e.key.keysym.scancode = code;
    e.key.keysym.sym = SDL_GetKeyFromScancode(code);
    e.type = SDL_KEYDOWN;
    push(e);
    e.type = SDL_KEYUP;
    push(e);
  };
  const auto focusLost = [&] {  // the window reports a change only: gain it first
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    push(e);
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    push(e);
  };
  PlayerPrefs::SetInt("C_Level", 1);
  Show("GamePlay", 0.5);
  GameObject& dialog = *GamePlayScript::instance->PauseDialouge;
  focusLost();  // the briefing stays as it is
  EXPECT_FALSE(dialog.activeSelf());
  Press("ObjectiveScript.OKClicked");
  Run(1);

  key(SDL_SCANCODE_ESCAPE);
  EXPECT_TRUE(dialog.activeSelf());
  EXPECT_EQ(Time::timeScale, 0);
  key(SDL_SCANCODE_AC_BACK);
  EXPECT_FALSE(dialog.activeSelf());
  EXPECT_EQ(Time::timeScale, 1);
  focusLost();
  EXPECT_TRUE(dialog.activeSelf());
  EXPECT_EQ(Time::timeScale, 0);
  Window::onFocusChanged = nullptr;
}

}  // namespace
}  // namespace gw::testing
