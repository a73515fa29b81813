// Texts are drawn exactly as wide as the UI measured them: kerned pairs and non-ASCII lines,
// right-aligned in a window, ink where the measured line and the font's glyphs put it.
#include <filesystem>

#include "engine/text/text.h"
#include "tests/window/window_test_util.h"

namespace gw::testing {
namespace {

using DrawnText = GlWindow;

struct Ink {
  int left = -1, right = -1;  // the first and one past the last lit column
};

// The columns of the last frame lit between rows y0 and y1.
Ink InkColumns(int y0, int y1) {
  const gl::FramePixels f = ReadFramePixels();
  Ink ink;
  for (int x = 0; x < f.width; ++x)
    for (int y = std::max(y0, 0); y < std::min(y1, f.height); ++y)
      if (f.rgba[(size_t(y) * size_t(f.width) + size_t(x)) * 4] > 0) {
        if (ink.left < 0) ink.left = x;
        ink.right = x + 1;
        break;
      }
  return ink;
}

TEST_F(DrawnText, MeasuredWidthIsTheDrawnWidth) {
  Text* text = MakeTextBand(MakeCanvas(), 300, 150, Text::Alignment::Right);  // 100 pixels at 1280x720
  const Font& font = Fonts::Current();
  for (const char* s : {"AV", "To", "Wa", "Größe", "Café"}) {
    text->text = s;
    Frame();
    const TextLayout& layout = text->layout();
    ASSERT_EQ(layout.lines.size(), 1u) << s;
    ASSERT_FLOAT_EQ(layout.fontPixels, 100);
    const TextRun run = font.Layout(s, layout.fontPixels);
    EXPECT_NEAR(layout.lines[0].width, run.width, 1e-3f) << s << ": measured as the renderer lays it out";

    // The ink starts at the first glyph's bearing and ends at the last one's, from a line that
    // ends at the right edge: a line measured or drawn without its kerning misses both.
    const GlyphBitmap first = font.Rasterize(run.glyphs.front().index, 100);
    const GlyphBitmap last = font.Rasterize(run.glyphs.back().index, 100);
    const float start = float(kWidth) - run.width;
    const Ink ink = InkColumns(int(layout.lines[0].baseline.y) - 40, int(layout.lines[0].baseline.y) + 110);
    EXPECT_NEAR(float(ink.left), start + float(first.x0), 1.5f) << s;
    EXPECT_NEAR(float(ink.right), start + run.glyphs.back().x + float(last.x0 + last.width), 1.5f) << s;
  }
  EXPECT_EQ(Fonts::CurrentFile(), ContentRoot() / "fonts" / "DejaVuSans.ttf") << "the window reads no other font";
}

}  // namespace
}  // namespace gw::testing
