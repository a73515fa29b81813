// The font service: the shipped DejaVu Sans read once from the content root, UTF-8 decoded once
// per run of text, advances with kerning, line metrics and glyph bitmaps for a glyph atlas.
// This header is the module's manual; read it top to bottom.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace gw {

// =============================================================================================
// How it is used.
//
//   const Font& font = Fonts::Current();           // the shipped font (or the fallback)
//   float em = font.Width("Größe");                // measured, kerning included, in em
//   TextRun run = font.Layout("Größe", 32);        // the same glyphs placed at 32 pixels
//   GlyphBitmap b = font.Rasterize(run.glyphs[0].index, 32);
//
// The UI measures and breaks its texts with Fonts::Current(); the renderer lays out and draws
// the same lines with it, so a text is drawn exactly as wide as it was measured. Sizes are em
// sizes in pixels (or canvas units): a width in em times the size is the width on screen.
// Control characters (below U+0020) take no room and break no kerning pair.
//
// A font file that cannot be read or is not TrueType gives one error line naming the file, and
// the fallback: every glyph advances 0.55 em, no kerning, no bitmaps (text is measured but not
// drawn).

// ---------------------------------------------------------------------------------------------
// UTF-8

// Reads one code point at `i` and moves past it; a broken or cut-short sequence reads U+FFFD
// and moves one byte. Font::Layout decodes a line with it once, into its glyphs.
uint32_t NextCodepoint(std::string_view utf8, size_t& i);

// ---------------------------------------------------------------------------------------------
// Types

// Vertical metrics in em: baseline to the top of a line (positive), to its bottom (negative),
// and the gap between lines. The defaults are the fallback's.
struct LineMetrics {
  float ascent = 0.93f;
  float descent = -0.24f;
  float lineGap = 0;
};

// One glyph of a laid-out run.
struct PlacedGlyph {
  uint32_t codepoint = 0;
  int index = 0;  // glyph index in the font (0: none)
  float x = 0;    // pen position from the start of the run, pixels
};

struct TextRun {
  std::vector<PlacedGlyph> glyphs;
  float width = 0;  // pen position after the last glyph, pixels
};

// Coverage of one glyph, rows top first; (x0, y0) is its top-left corner relative to the pen on
// the baseline, y down.
struct GlyphBitmap {
  int width = 0;
  int height = 0;
  int x0 = 0;
  int y0 = 0;
  std::vector<uint8_t> coverage;
};

// A TrueType font, or the fallback until one is loaded.
class Font {
 public:
  static constexpr float kFallbackAdvance = 0.55f;  // em

  Font();
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // False with `error` = "FILE: reason" when the file cannot be read or is not TrueType; the
  // font is then the fallback.
  bool Load(const std::filesystem::path& file, std::string& error);
  bool loaded() const;

  // --- measuring, in em -----------------------------------------------------------------------
  const LineMetrics& metrics() const;
  float Advance(uint32_t codepoint) const;
  float Kerning(uint32_t left, uint32_t right) const;
  // Advances plus the kerning of each pair, as Layout places them.
  float Width(std::string_view utf8) const;

  // --- drawing, in pixels ---------------------------------------------------------------------
  // One line laid out at `pixels`: its width is Width(utf8) * pixels.
  TextRun Layout(std::string_view utf8, float pixels) const;
  // Empty for a glyph without pixels (a space), index 0, or the fallback.
  GlyphBitmap Rasterize(int glyphIndex, float pixels) const;

 private:
  struct Data;
  std::unique_ptr<Data> data_;
  LineMetrics metrics_;
};

// ---------------------------------------------------------------------------------------------
// The one font of the game

namespace Fonts {
// The shipped font, fonts/DejaVuSans.ttf under the content root: read on first use and again
// only when the content root changes. No other font is read unless Use names one.
const Font& Current();
// The file Current() came from.
const std::filesystem::path& CurrentFile();
// Replaces the current font with `file` until the next app run (App::Reset goes back to the
// shipped one); false, with the error line, when it cannot be read (the fallback is used).
bool Use(const std::filesystem::path& file);
// Rises whenever Current() changes, so caches of measured or rasterised text know to redo it.
uint64_t version();
}  // namespace Fonts

}  // namespace gw
