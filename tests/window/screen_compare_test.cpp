// The screenshot comparison itself: tolerance per pixel and per image, size mismatches, and the
// reference check writing, passing and failing with the actual image kept.
#include "tests/window/screen_compare.h"

#include <cstdlib>
#include <filesystem>

#include "engine/core/core.h"

namespace gw::testing {
namespace {

// Checks Compare and MatchesReference on synthetic images instead of rendered frames. Gradient
// makes a repeatable byte pattern and Nudged shifts red in evenly spaced pixels, so the expected
// number of differing pixels follows from the spacing. The second test depends on its order: the
// missing reference fails first, the environment switch then writes it, and the later checks read
// that file.
RgbImage Gradient(int w, int h) {
  RgbImage image{w, h, std::vector<uint8_t>(size_t(w) * size_t(h) * 3)};
  for (size_t i = 0; i < image.rgb.size(); ++i) image.rgb[i] = uint8_t(i * 7 % 251);
  return image;
}

// Moves every `every`-th pixel's red channel by `delta`.
RgbImage Nudged(RgbImage image, size_t every, int delta) {
  // Clamping keeps the sum from wrapping round in a byte: 200 moved by 120 becomes 255, not 64.
  for (size_t p = 0; p < image.rgb.size() / 3; p += every)
    image.rgb[p * 3] = uint8_t(std::clamp(int(image.rgb[p * 3]) + delta, 0, 255));
  return image;
}

TEST(ScreenCompare, CountsPixelsBeyondTheChannelTolerance) {
  App::Reset();
  const RgbImage base = Gradient(100, 50);
  struct Case {
    size_t every;
    int delta;
    size_t differing;
  };
  // Of 5000 pixels, every 100th makes 50 and every 10th makes 500; a delta of 20 stays within the
  // tolerance of 24.
  for (const Case& c : std::vector<Case>{{1, 0, 0}, {1, 20, 0}, {100, 120, 50}, {10, -120, 500}}) {
    const RgbImage other = Nudged(base, c.every, c.delta);
    const ImageDiff d = Compare(other, base, 24);
    EXPECT_TRUE(d.sameSize);
    // Channels already near the ends move less than asked.
    EXPECT_NEAR(double(d.differing), double(c.differing), double(c.differing) * 0.1) << c.every << " " << c.delta;
  }
  EXPECT_FALSE(Compare(Gradient(100, 50), Gradient(50, 100), 24).sameSize);
}

TEST(ScreenCompare, ReferenceIsWrittenOnRequestThenMatchedWithinTolerance) {
  App::Reset();
  const std::string dir = ::testing::TempDir() + "/screen_compare";
  // A reference left by an earlier run would let the first check pass.
  std::filesystem::remove_all(dir);
  const RgbImage base = Gradient(64, 64);
  EXPECT_FALSE(MatchesReference("menu", base, {}, dir + "/ref", dir + "/actual")) << "no reference yet";
  setenv("GW_UPDATE_REFERENCES", "1", 1);
  EXPECT_TRUE(MatchesReference("menu", base, {}, dir + "/ref", dir + "/actual"));
  // While set, the switch makes every check rewrite the reference and pass.
  unsetenv("GW_UPDATE_REFERENCES");
  // This touches 41 of 4096 pixels, about 1%; the later check touches 410, about 10%.
  EXPECT_TRUE(MatchesReference("menu", Nudged(base, 100, 120), {24, 0.02}, dir + "/ref", dir + "/actual"));
  EXPECT_FALSE(std::filesystem::exists(dir + "/actual/menu.png"));
  const ::testing::AssertionResult off =
      MatchesReference("menu", Nudged(base, 10, 120), {24, 0.02}, dir + "/ref", dir + "/actual");
  EXPECT_FALSE(off);
  EXPECT_NE(std::string(off.message()).find("%, allowed 2%) off by more than 24"), std::string::npos) << off.message();
  EXPECT_TRUE(std::filesystem::exists(dir + "/actual/menu.png"));
}

}  // namespace
}  // namespace gw::testing
