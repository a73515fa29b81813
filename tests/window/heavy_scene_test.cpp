// The benchmark's heavy scene as a reference screenshot: lit boxes with shadows, fog, sky,
// particles and a canvas, drawn in a few instanced calls.
#include "bench/window/heavy_scene.h"

#include "tests/window/screen_compare.h"
#include "tests/window/window_test_util.h"

namespace gw::testing {
namespace {

using HeavyScene = GlWindow;

TEST_F(HeavyScene, MatchesItsReferenceAndBatches) {
  bench::BuildHeavyScene();
  for (int i = 0; i < 90; ++i) Frame();  // the dust reaches its steady count
  const gl::FrameStats& stats = Window::LastFrameStats();
  EXPECT_EQ(stats.glErrors, 0);
  EXPECT_TRUE(stats.shadows);
  EXPECT_LE(stats.drawCalls, 10) << "boxes and ground in the shadow map and the view, sky, dust, UI";
  EXPECT_TRUE(MatchesReference("heavy_scene", FromFrame(ReadFramePixels())));
}

}  // namespace
}  // namespace gw::testing
