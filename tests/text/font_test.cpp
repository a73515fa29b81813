// The font service's Font: DejaVu Sans runs with advances and kerning, UTF-8 decoding, glyph
// bitmaps on the baseline, and the fallback for a font file that is missing or damaged.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/text/text.h"

namespace gw::testing {
namespace {

// Checks font loading, measuring, layout and rasterizing against the shipped font, and UTF-8
// decoding on its own. Widths, advances and kerning are in em, and Layout turns them into pixels,
// so the tests multiply by the pixel size before comparing the two. The DejaVu fixture loads a new
// Font for each test, and the file tests load bad files over a good font to see that it falls back
// completely.
const std::string kShipped = std::string(GW_FONT_DIR) + "/DejaVuSans.ttf";

class DejaVu : public ::testing::Test {
 public:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(font.Load(kShipped, error)) << error;
  }
  // The width the text would have without kerning: the plain sum of its advances, the yardstick
  // for how much kerning changes a run.
  float Apart(const std::u32string& s, float pixels) const {
    float sum = 0;
    for (char32_t c : s) sum += font.Advance(uint32_t(c)) * pixels;
    return sum;
  }
  Font font;
};

TEST_F(DejaVu, RunsAreAsWideAsTheyAreMeasuredAtAnySize) {
  for (const char* s : {"10 : 00", "AV", "Größe", "Café", "Wa To"}) {
    for (float pixels : {13.0f, 32.5f, 100.0f}) {
      const TextRun run = font.Layout(s, pixels);
      // Holds only if layout scales in proportion to the size, with no rounding of single advances
      // to whole pixels.
      EXPECT_FLOAT_EQ(run.width, font.Width(s) * pixels) << s << " at " << pixels;
      for (size_t i = 1; i < run.glyphs.size(); ++i) EXPECT_GT(run.glyphs[i].x, run.glyphs[i - 1].x) << s;
    }
  }
  EXPECT_NEAR(font.Width("10 : 00"), float(Apart(U"10 : 00", 1)), 0.01f) << "digits barely kern";
}

TEST_F(DejaVu, KerningPullsPairsTogether) {
  for (const char* pair : {"AV", "To", "Wa", "Ty"}) {
    const char32_t left = char32_t(pair[0]), right = char32_t(pair[1]);
    EXPECT_LT(font.Kerning(left, right), -0.02f) << pair;
    const TextRun run = font.Layout(pair, 100);
    EXPECT_FLOAT_EQ(run.glyphs[1].x, (font.Advance(left) + font.Kerning(left, right)) * 100) << pair;
    // Kerning under -0.02 em is more than 2 pixels at size 100, which is where the 2 comes from.
    EXPECT_LT(run.width, Apart({left, right}, 100) - 2) << pair;
  }
}

TEST_F(DejaVu, NonAsciiTextHasItsOwnGlyphs) {
  struct Case {
    const char* text;
    std::u32string codepoints;
  };
  const std::vector<Case> cases = {{"Größe", U"Größe"}, {"Café", U"Café"}, {"\xe2\x82\xac", U"\u20ac"}};
  for (const Case& c : cases) {
    const TextRun run = font.Layout(c.text, 40);
    // An assert, because the loop below uses the same index into codepoints.
    ASSERT_EQ(run.glyphs.size(), c.codepoints.size()) << c.text;
    for (size_t i = 0; i < run.glyphs.size(); ++i) {
      EXPECT_EQ(run.glyphs[i].codepoint, uint32_t(c.codepoints[i])) << c.text;
      // Index 0 is TrueType's glyph for missing characters, so a positive index shows the font
      // really has this one.
      EXPECT_GT(run.glyphs[i].index, 0) << c.text << " has no glyph " << i;
    }
  }
  EXPECT_NEAR(font.Advance(U'é'), font.Advance(U'e'), 1e-4f);
  EXPECT_NEAR(font.Advance('M'), 1767.0f / 2048, 1e-4f) << "DejaVu Sans: M is 1767 units of 2048";
}

TEST_F(DejaVu, ControlCharactersTakeNoRoomAndBreakNoPair) {
  EXPECT_EQ(font.Layout("A\nV", 50).glyphs.size(), 2u);
  // Equal widths mean A and V still kern as neighbours across the tab; a decoder that treated the
  // tab as the previous glyph would lose that kerning.
  EXPECT_FLOAT_EQ(font.Width("A\tV"), font.Width("AV"));
  EXPECT_EQ(font.Width("\n\r"), 0);
}

TEST_F(DejaVu, GlyphBitmapsSitOnTheBaseline) {
  const TextRun run = font.Layout("Hg ", 64);
  const GlyphBitmap h = font.Rasterize(run.glyphs[0].index, 64);
  const GlyphBitmap g = font.Rasterize(run.glyphs[1].index, 64);
  // Rows count downward from the baseline, so y0 is negative above it: 0.73 * 64 is about 46.7,
  // and the top may be 45 to 48 rows up. y0 + height is the row just past the bottom, 0 for a
  // letter standing on the line.
  EXPECT_NEAR(float(-h.y0), 0.73f * 64, 2.0f) << "a capital stands cap height above the baseline";
  EXPECT_EQ(h.y0 + h.height, 0) << "and ends on it";
  EXPECT_EQ(h.coverage.size(), size_t(h.width * h.height));
  EXPECT_GT(g.y0 + g.height, 5) << "a descender goes below";
  EXPECT_TRUE(font.Rasterize(run.glyphs[2].index, 64).coverage.empty()) << "a space has no pixels";
  EXPECT_NEAR(font.metrics().ascent - font.metrics().descent, 1.164f, 0.01f);
}

TEST(Utf8, DecodesAndReplacesBrokenSequences) {
  struct Case {
    std::string bytes;
    uint32_t first;
    size_t length;  // bytes the first code point takes
  };
  // A valid sequence joins its payload bits: C3 B6 gives 3 * 64 + 0x36 = 0xF6. A broken one yields
  // U+FFFD and takes a single byte, so in C3 41 the next call starts at 41 and the letter A is not
  // lost.
  const std::vector<Case> cases = {
      {"a", 'a', 1},           {"\xc3\xb6", 0xF6, 2}, {"\xe2\x82\xac", 0x20AC, 3}, {"\xf0\x9f\x98\x80", 0x1F600, 4},
      {"\xe2\x82", 0xFFFD, 1},  // cut short
      {"\x82\x41", 0xFFFD, 1},  // a continuation byte alone
      {"\xc3\x41", 0xFFFD, 1},  // a lead byte without its continuation
      {"\xff\xff", 0xFFFD, 1},  // no UTF-8 byte at all
  };
  for (const Case& c : cases) {
    size_t i = 0;
    EXPECT_EQ(NextCodepoint(c.bytes, i), c.first) << c.bytes;
    EXPECT_EQ(i, c.length) << c.bytes;
  }
  std::u32string decoded;
  // The loop has no step of its own: NextCodepoint moves i, by 7 bytes in all for these 5 code
  // points.
  for (size_t i = 0; i < std::string_view("Größe").size();) decoded.push_back(char32_t(NextCodepoint("Größe", i)));
  EXPECT_EQ(decoded, U"Größe");
}

// The fallback measures every glyph 0.55 em with no kerning and draws nothing.
void ExpectFallback(const Font& font) {
  EXPECT_FALSE(font.loaded());
  EXPECT_FLOAT_EQ(font.Width("AV"), 2 * Font::kFallbackAdvance);
  EXPECT_EQ(font.Kerning('A', 'V'), 0);
  // Counts code points, not bytes: 5 * 0.55 * 10 = 27.5 pixels.
  EXPECT_FLOAT_EQ(font.Layout("Größe", 10).width, 5 * Font::kFallbackAdvance * 10);
  EXPECT_TRUE(font.Rasterize(font.Layout("A", 10).glyphs[0].index, 10).coverage.empty());
  EXPECT_FLOAT_EQ(font.metrics().ascent, 0.93f);
}

TEST(FontFile, MissingOrDamagedFilesAreReportedAndFallBack) {
  const std::string dir = ::testing::TempDir();
  std::ifstream in(kShipped, std::ios::binary);
  const std::string shipped((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The temporary stream closes at the end of the statement, so the file is complete before Load
  // reads it.
  std::ofstream(dir + "/junk.ttf") << "not a font";
  std::ofstream(dir + "/cut.ttf", std::ios::binary) << shipped.substr(0, 4096);  // tables past its end
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"/nonexistent/font.ttf", "/nonexistent/font.ttf: cannot be read"},
      {dir, dir + ": cannot be read"},  // a folder
      {dir + "/junk.ttf", dir + "/junk.ttf: not a TrueType font"},
      {dir + "/cut.ttf", dir + "/cut.ttf: not a TrueType font"},
  };
  for (const auto& [file, message] : cases) {
    Font font;
    std::string error;
    // A good font goes in first, so the failed load after it must also drop the glyphs and metrics
    // already held; starting from an empty Font would not show that.
    ASSERT_TRUE(font.Load(kShipped, error));
    EXPECT_FALSE(font.Load(file, error)) << file;
    EXPECT_EQ(error, message);
    ExpectFallback(font);
  }
  // A Font that was never loaded must behave just like one whose load failed.
  ExpectFallback(Font());
}

}  // namespace
}  // namespace gw::testing
