// Helpers of the shell tests: a fixture that starts a fresh app run with the shell registered
// and the preference store on a temporary directory, plus a recording scene builder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/prefs/prefs.h"
#include "shell/shell.h"
#include "tests/support/game_test.h"
#include "tests/support/temp_store.h"

namespace shell_test {

namespace fs = std::filesystem;

using FakeScenes = game_test::CodeScenes;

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
    store_.emplace("gw-shell");
  }
  void TearDown() override {
    gw::App::Reset();
    store_.reset();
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
  std::optional<gw::test::TempStore> store_;
};

}  // namespace shell_test
