// A fixture for tests that load the shell's real scenes from content/: the engine installed
// headless, the shell registered, and scenes built by the content module.
#pragma once

#include <string>

#include "engine/audio/audio.h"
#include "engine/content/content.h"
#include "engine/platform/platform.h"
#include "engine/ui/ui.h"
#include "tests/shell/shell_test_util.h"
#include "tests/support/game_scenes.h"

namespace shell_test {

class SceneTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    game_test::UseGameScenes();
  }
  // Loads a scene as the app's first scene and runs its first frame (the components start).
  static void Load(const std::string& name) {
    ASSERT_TRUE(gw::SceneManager::LoadSceneNow(name));
    Frames(1);
  }
  static std::string SceneName() { return gw::SceneManager::GetActiveScene().name; }
  // The object at a path of the loaded scene; fails the test when there is none.
  static gw::GameObject* At(const std::string& path) {
    gw::GameObject* go = gw::FindObjectAtPath(gw::SceneManager::GetActiveScene(), path);
    if (!go) ADD_FAILURE() << "no object at " << path;
    return go;
  }
  static bool Shown(const std::string& path) {
    const gw::GameObject* go = At(path);
    return go && go->activeInHierarchy();
  }
  static std::string TextAt(const std::string& path) {
    const gw::GameObject* go = At(path);
    return go ? gw::Ui::TextOf(*go).value_or("<no text>") : "<no object>";
  }
  // Clicks the button wired to `call` through the pointer routing, as a player would.
  static bool Press(const std::string& call) {
    gw::Button* b = gw::Ui::FindButtonWiredTo(call);
    if (!b) {
      ADD_FAILURE() << "no active button wired to " << call;
      return false;
    }
    return gw::Ui::Click(*b);
  }
  static bool ClickAt(const std::string& path) {
    const gw::GameObject* go = At(path);
    gw::Button* b = go ? go->GetComponent<gw::Button>() : nullptr;
    return b && gw::Ui::Click(*b);
  }
};

}  // namespace shell_test
