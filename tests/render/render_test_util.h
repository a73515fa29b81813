// The render tests' fixture: a fresh app run with the render components and system installed,
// and frames of a fixed length.
#pragma once

#include <gtest/gtest.h>

#include "engine/render/render.h"

namespace gw::test {

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    App::Reset();
    RegisterRenderComponents(Types());
    Render::Install();
    SetLogEcho(false);  // tests provoke errors on purpose and read them from the log
  }
  void TearDown() override { SetLogEcho(true); }
  static void Frames(int n, float seconds = 1.0f / 60) {
    for (int i = 0; i < n; ++i) App::Frame(seconds);
  }
};

}  // namespace gw::test
