// Text shaping for the renderer without GL: a TrueType font read with stb_truetype, runs laid out
// with advances and kerning, and glyph coverage bitmaps for the atlas.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace gw::gl {

// Reads one code point of UTF-8 at `i` and moves past it; a broken sequence reads U+FFFD.
uint32_t DecodeUtf8(std::string_view text, size_t& i);

// Sizes are em sizes in pixels, the way the UI module measures text.
class Font {
 public:
  struct Glyph {
    uint32_t codepoint = 0;
    int index = 0;  // glyph index in the font
    float x = 0;    // pen position from the start of the run, pixels
  };
  struct Run {
    std::vector<Glyph> glyphs;
    float width = 0;  // pen position after the last glyph
  };
  // Coverage of one glyph, rows top first; (x0, y0) is its top-left corner relative to the pen
  // on the baseline, y down.
  struct Bitmap {
    int width = 0;
    int height = 0;
    int x0 = 0;
    int y0 = 0;
    std::vector<uint8_t> coverage;
  };

  Font();
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // False with `error` = "FILE: reason" when the file cannot be read or is not TrueType.
  bool Load(const std::filesystem::path& file, std::string& error);
  bool loaded() const;

  // Lays out one line: advances plus the kerning of each pair. Control characters take no room.
  Run Layout(std::string_view utf8, float pixels) const;
  float AdvancePixels(uint32_t codepoint, float pixels) const;
  float KerningPixels(uint32_t left, uint32_t right, float pixels) const;
  // Baseline to the top of a line (positive) and to the bottom (negative).
  float Ascent(float pixels) const;
  float Descent(float pixels) const;
  Bitmap Rasterize(int glyphIndex, float pixels) const;

 private:
  struct Data;
  std::unique_ptr<Data> data_;
};

}  // namespace gw::gl
