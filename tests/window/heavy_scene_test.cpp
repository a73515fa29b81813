// The benchmark's heavy scene as a reference screenshot: lit boxes with shadows, fog, sky,
// particles and a canvas, drawn in a few instanced calls.
#include "bench/window/heavy_scene.h"

#include <epoxy/gl.h>

#include "engine/platform/gl/gl_renderer.h"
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

// A window that does not keep its frames is drawn into straight, with its own depth buffer: the
// same picture, read from its back buffer before any swap.
using DirectHeavyScene = DirectGlWindow;

TEST_F(DirectHeavyScene, DrawnStraightIntoTheWindowMatchesTheSameReference) {
  bench::BuildHeavyScene();
  for (int i = 0; i < 90; ++i) Frame();
  EXPECT_TRUE(ReadFramePixels().rgba.empty()) << "a frame drawn into the window cannot be read back";

  gl::Renderer direct;
  std::string error;
  ASSERT_TRUE(direct.Init({}, error)) << error;
  direct.Draw(kWidth, kHeight);
  EXPECT_EQ(direct.lastFrame().glErrors, 0);
  gl::FramePixels back{kWidth, kHeight, std::vector<uint8_t>(size_t(kWidth) * kHeight * 4)};
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, back.rgba.data());
  direct.Shutdown();
  EXPECT_TRUE(MatchesReference("heavy_scene", FromFrame(back)));
}

}  // namespace
}  // namespace gw::testing
