// The fixture of the terrain and effects tests: the render tests' fresh app run with physics
// and input installed as well, and a count of the error lines logged.
#pragma once

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "site/site.h"
#include "tests/render/render_test_util.h"

namespace site_test {

class SiteFrames : public gw::test::RenderTest {
 protected:
  void SetUp() override {
    gw::Physics::Install();
    gw::Input::Install();
    RenderTest::SetUp();
    gw::ClearLog();
  }
  void TearDown() override {
    gw::App::Reset();  // leaves no scene behind for the next test
    RenderTest::TearDown();
  }
  static int ErrorCount() {
    int n = 0;
    for (const std::string& line : gw::LogHistory()) n += line.starts_with("error: ") ? 1 : 0;
    return n;
  }
};

}  // namespace site_test
