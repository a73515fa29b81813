// Helpers of the shell tests: a fixture that starts a fresh app run with the shell registered
// and the preference store on a temporary directory, plus a recording scene builder.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/prefs/prefs.h"
#include "shell/shell.h"

namespace shell_test {

namespace fs = std::filesystem;

// Builds scenes from C++ set-up functions by name and records every load, so tests can check
// which scene a component asked for and when.
class FakeScenes {
 public:
  using Fill = std::function<void(gw::Scene&)>;
  FakeScenes() {
    gw::SceneManager::SetSceneBuilder([this](const std::string& name, gw::Scene& scene) {
      loads.push_back(name);
      if (auto it = fills.find(name); it != fills.end()) it->second(scene);
      return true;
    });
  }
  std::map<std::string, Fill> fills;
  std::vector<std::string> loads;
};

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static const bool registered = [] {
      RegisterShellComponents(gw::Types());
      return true;
    }();
    (void)registered;
    gw::App::Reset();
    gw::SetLogEcho(false);
    gw::ClearLog();
    std::string pattern = (fs::temp_directory_path() / "gw-shell-XXXXXX").string();
    if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed for " << pattern;
    dataDir_ = pattern;
    gw::PlayerPrefs::Open(dataDir_);
  }
  void TearDown() override {
    gw::App::Reset();
    gw::PlayerPrefs::Close();
    std::error_code ec;
    fs::remove_all(dataDir_, ec);
    gw::SetLogEcho(true);
  }
  // Advances game time by `seconds` in frames of 1/60 s.
  static void Seconds(double seconds) {
    for (int i = 0, n = int(seconds * 60 + 0.5); i < n; ++i) gw::App::Frame(1.0f / 60);
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) gw::App::Frame(1.0f / 60);
  }

 private:
  fs::path dataDir_;
};

}  // namespace shell_test
