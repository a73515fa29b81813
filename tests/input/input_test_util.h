// Shared fixture of the input tests: a fresh app run with input installed, and frames of
// 1/60 s (axis smoothing then moves 0.05 a frame).
#pragma once

#include <gtest/gtest.h>

#include "engine/input/input.h"

namespace gw::test {

class InputTest : public ::testing::Test {
 public:
  static constexpr float kDt = 1.0f / 60;
  void SetUp() override {
    App::Reset();
    Input::Install();
    SetLogEcho(false);
  }
  void TearDown() override { SetLogEcho(true); }
  static void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) App::Frame(kDt);
  }
};

}  // namespace gw::test
