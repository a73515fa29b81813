// Screenshots: WriteScreenshot writes the last frame as a PNG of the window's size with its top
// row first, and reports a path it cannot write.
#include <stb/stb_image.h>

#include "tests/window/window_test_util.h"

namespace gw::testing {
namespace {

using Screenshot = GlWindow;

TEST_F(Screenshot, WritesTheFrameTopRowFirst) {
  Canvas* canvas = MakeCanvas();
  MakeImage(canvas, Vec2(0, 0.9f), Vec2(0.1f, 1), Color(1, 0, 0, 1));  // top-left corner
  Frame();
  const std::string path = ::testing::TempDir() + "/shots/frame.png";
  ASSERT_TRUE(WriteScreenshot(path));
  int w = 0, h = 0, channels = 0;
  unsigned char* png = stbi_load(path.c_str(), &w, &h, &channels, 3);
  ASSERT_NE(png, nullptr) << stbi_failure_reason();
  EXPECT_EQ(w, kWidth);
  EXPECT_EQ(h, kHeight);
  const auto at = [&](int x, int y) {
    return Rgb{png[(y * w + x) * 3], png[(y * w + x) * 3 + 1], png[(y * w + x) * 3 + 2]};
  };
  EXPECT_EQ(at(5, 5), (Rgb{255, 0, 0}));
  EXPECT_EQ(at(5, h - 5), (Rgb{0, 0, 0}));
  stbi_image_free(png);
}

TEST_F(Screenshot, UnwritablePathIsAnError) {
  Frame();
  SetLogEcho(false);
  EXPECT_FALSE(WriteScreenshot("/proc/no/such/dir/frame.png"));
  SetLogEcho(true);
  EXPECT_TRUE(LogContains("screenshot /proc/no/such/dir/frame.png: cannot be written"));
}

}  // namespace
}  // namespace gw::testing
