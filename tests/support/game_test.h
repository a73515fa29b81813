// Shared pieces of the game's own tests: scenes built from code by name (every load recorded)
// and the real content's scenes.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/content/content.h"
#include "engine/core/core.h"
#include "engine/platform/platform.h"

namespace game_test {

// Builds scenes from C++ set-up functions by name and records every load, so tests can check
// which scene a component asked for and when.
class CodeScenes {
 public:
  using Fill = std::function<void(gw::Scene&)>;
  CodeScenes() {
    gw::SceneManager::SetSceneBuilder([this](const std::string& name, gw::Scene& scene) {
      loads.push_back(name);
      if (auto it = fills.find(name); it != fills.end()) it->second(scene);
      return true;
    });
  }
  std::map<std::string, Fill> fills;
  std::vector<std::string> loads;
};

// Every engine module installed (once per process), and scenes read from content/, each
// content error failing the test.
inline void UseContentScenes() {
  static const bool installed = [] {
    gw::InstallEngine();
    return true;
  }();
  (void)installed;
  gw::SceneManager::SetSceneBuilder([](const std::string& name, gw::Scene& scene) {
    std::vector<gw::ContentError> errors;
    if (gw::BuildScene(name, scene, errors)) return true;
    for (const gw::ContentError& e : errors) ADD_FAILURE() << e.ToString();
    return false;
  });
}

}  // namespace game_test
