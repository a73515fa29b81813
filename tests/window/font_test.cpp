// Text shaping without GL: runs of DejaVu Sans with advances and kerning, rasterised glyphs, and
// the errors for a font file that is missing or not a font.
#include "engine/platform/gl/font.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/core.h"

namespace gw::testing {
namespace {

// Gives a test a DejaVu Sans loaded in SetUp. The ASSERT there skips the test body when the load
// fails, so the tests use the font without checking it.
class FontTest : public ::testing::Test {
 public:
  void SetUp() override {
    App::Reset();
    std::string error;
    ASSERT_TRUE(font.Load(std::string(GW_FONT_DIR) + "/DejaVuSans.ttf", error)) << error;
  }
  gl::Font font;
};

TEST_F(FontTest, ClockTextLaysOutLeftToRightWithItsAdvances) {
  const gl::Font::Run run = font.Layout("10 : 00", 40);
  ASSERT_EQ(run.glyphs.size(), 7u);
  EXPECT_GT(run.width, 0);
  for (size_t i = 1; i < run.glyphs.size(); ++i) EXPECT_GT(run.glyphs[i].x, run.glyphs[i - 1].x) << i;
  float advances = 0;
  // Casting a char gives its code point only for ASCII, which this text is. The sum leaves kerning
  // out, hence the pixel of slack.
  for (char c : std::string("10 : 00")) advances += font.AdvancePixels(uint32_t(c), 40);
  EXPECT_NEAR(run.width, advances, 1.0f) << "digits and the colon barely kern";
  EXPECT_NEAR(font.Layout("10 : 00", 80).width, run.width * 2, 0.01f) << "sizes scale linearly";
}

TEST_F(FontTest, KerningPullsPairsTogether) {
  for (const char* pair : {"AV", "To", "Ty"}) {
    const float apart = font.AdvancePixels(uint32_t(pair[0]), 100) + font.AdvancePixels(uint32_t(pair[1]), 100);
    const gl::Font::Run run = font.Layout(pair, 100);
    EXPECT_LT(run.width, apart - 1) << pair;
    // Kerning is added to the pen before the second glyph is placed, so it shifts that glyph and
    // not just the total width.
    EXPECT_FLOAT_EQ(run.glyphs[1].x, font.AdvancePixels(uint32_t(pair[0]), 100) +
                                         font.KerningPixels(uint32_t(pair[0]), uint32_t(pair[1]), 100))
        << pair;
  }
}

TEST_F(FontTest, Utf8AndControlCharacters) {
  // Six bytes make three glyphs: 0xC3 0xA9 decodes to (3 << 6) | 0x29 = 0xE9, and the newline adds
  // none.
  const gl::Font::Run run = font.Layout("\xc3\xa9t\xc3\xa9\n", 32);  // "été" and a newline
  ASSERT_EQ(run.glyphs.size(), 3u);
  EXPECT_EQ(run.glyphs[0].codepoint, 0xE9u);
  EXPECT_GT(run.glyphs[0].index, 0);
  size_t i = 0;
  // 0xE2 announces three bytes but two are there. Only the first is consumed, so decoding resumes
  // at the next byte.
  EXPECT_EQ(gl::DecodeUtf8("\xe2\x82", i), 0xFFFDu) << "a sequence cut short";
  EXPECT_EQ(i, 1u);
}

TEST_F(FontTest, GlyphBitmapsSitOnTheBaseline) {
  const gl::Font::Run run = font.Layout("Hg", 64);
  const gl::Font::Bitmap h = font.Rasterize(run.glyphs[0].index, 64);
  const gl::Font::Bitmap g = font.Rasterize(run.glyphs[1].index, 64);
  // Bitmap rows count downwards from the baseline, so a top edge above it is negative: about -47
  // at size 64.
  EXPECT_NEAR(float(-h.y0), 0.73f * 64, 2.0f) << "a capital stands cap height above the baseline";
  EXPECT_EQ(h.y0 + h.height, 0) << "and ends on it";
  EXPECT_GT(g.y0 + g.height, 5) << "a descender goes below";
  EXPECT_EQ(font.Rasterize(font.Layout(" ", 64).glyphs[0].index, 64).coverage.size(), 0u) << "a space has no pixels";
}

TEST(FontFile, MissingOrBrokenFilesAreReported) {
  App::Reset();
  gl::Font font;
  std::string error;
  EXPECT_FALSE(font.Load("/nonexistent/font.ttf", error));
  EXPECT_EQ(error, "/nonexistent/font.ttf: cannot be read");
  const std::string junk = ::testing::TempDir() + "/junk.ttf";
  // The temporary stream closes at the end of this statement, so the text is on disk before Load
  // reads it.
  std::ofstream(junk) << "not a font";
  EXPECT_FALSE(font.Load(junk, error));
  EXPECT_EQ(error, junk + ": not a TrueType font");
  EXPECT_FALSE(font.loaded());
  // Layout on a font that failed to load gives an empty width.
  EXPECT_EQ(font.Layout("abc", 20).width, 0);
}

}  // namespace
}  // namespace gw::testing
