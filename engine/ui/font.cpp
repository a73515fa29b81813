// Glyph metrics for laying out text without a renderer: advances and vertical metrics of a
// TrueType font read with stb_truetype, or a fixed 0.55 em advance when no font can be read.
#include <fstream>
#include <iterator>

#include "engine/ui/ui_internal.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace gw {

using namespace ui_detail;

namespace {

constexpr const char* kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr float kFallbackAdvance = 0.55f;

// Load fills this and Font() and Advance() read it. While `loaded` is false, Advance does not
// touch `info`, `latin` or `others`.
struct LoadedFont {
  bool tried = false;
  bool loaded = false;
  // stb_truetype does not copy the file: `info` points into these bytes, so they must stay
  // unchanged for as long as `info` is used.
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
  float emPerUnit = 0;
  FontMetrics metrics;
  std::array<float, 256> latin{};
  std::unordered_map<uint32_t, float> others;
};

// Never destroyed: text may be measured while the process exits.
LoadedFont& Loaded() {
  static LoadedFont* font = new LoadedFont();
  return *font;
}

float ReadAdvance(const LoadedFont& f, uint32_t codepoint) {
  if (codepoint < 32) return 0;  // control characters take no room
  int advance = 0, bearing = 0;
  stbtt_GetCodepointHMetrics(&f.info, int(codepoint), &advance, &bearing);
  return float(advance) * f.emPerUnit;
}

// Replaces the loaded font with `path`; on failure sets the fallback and says why.
bool Load(const std::string& path) {
  LoadedFont& f = Loaded();
  // Set before anything can fail, so Font() does not reopen an unreadable system font on each
  // call.
  f.tried = true;
  f.loaded = false;
  f.metrics = FontMetrics{};
  f.others.clear();
  // Raised before the outcome is known, because a failed load also changes the measured widths,
  // from the old font to the fallback.
  ++fontVersion;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    LogError("font " + path + ": cannot be read; text is measured with a fixed 0.55 em advance");
    return false;
  }
  f.data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  const int offset = stbtt_GetFontOffsetForIndex(f.data.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&f.info, f.data.data(), offset)) {
    LogError("font " + path + ": not a TrueType font; text is measured with a fixed 0.55 em advance");
    f.data.clear();
    return false;
  }
  int ascent = 0, descent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(&f.info, &ascent, &descent, &lineGap);
  f.emPerUnit = stbtt_ScaleForMappingEmToPixels(&f.info, 1.0f);
  f.metrics.ascent = float(ascent) * f.emPerUnit;
  f.metrics.descent = float(descent) * f.emPerUnit;
  f.metrics.lineGap = float(lineGap) * f.emPerUnit;
  f.loaded = true;
  // Needs `emPerUnit` from above. With 2048 units per em, an advance of 1024 units is stored as
  // 0.5 em.
  for (uint32_t c = 0; c < f.latin.size(); ++c) f.latin[c] = ReadAdvance(f, c);
  return true;
}

}  // namespace

// Loads the system font on first use unless SetFontFile has already tried one, even without
// success.
const FontMetrics& ui_detail::Font() {
  LoadedFont& f = Loaded();
  if (!f.tried) Load(kSystemFont);
  return f.metrics;
}

// Returns em, so callers scale by the font size. It does not load a font itself: until Font() or
// SetFontFile has run, it answers with the fallback.
float FontMetrics::Advance(uint32_t codepoint) const {
  LoadedFont& f = Loaded();
  if (!f.loaded) return codepoint < 32 ? 0 : kFallbackAdvance;
  if (codepoint < f.latin.size()) return f.latin[codepoint];
  const auto it = f.others.find(codepoint);
  if (it != f.others.end()) return it->second;
  return f.others[codepoint] = ReadAdvance(f, codepoint);
}

// Decodes the UTF-8 sequence at `i` and moves `i` past it. Needs `i < s.size()`. Bad or cut-off
// input yields U+FFFD and moves one byte, so a loop over the string still ends.
uint32_t ui_detail::NextCodepoint(std::string_view s, size_t& i) {
  const auto byte = [&](size_t k) { return uint32_t(static_cast<unsigned char>(s[k])); };
  const uint32_t b0 = byte(i);
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  const int extra = (b0 >> 5) == 0x6 ? 1 : (b0 >> 4) == 0xE ? 2 : (b0 >> 3) == 0x1E ? 3 : 0;
  if (extra == 0 || i + size_t(extra) >= s.size()) {
    ++i;
    return 0xFFFD;
  }
  // The mask drops the length bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or three
  // extra bytes. For C3 A9, 0xC3 gives 3, and 3 << 6 | 0x29 is 0xE9.
  uint32_t cp = b0 & (0x3Fu >> extra);
  for (int k = 1; k <= extra; ++k) {
    const uint32_t b = byte(i + size_t(k));
    if ((b >> 6) != 0x2) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  i += size_t(extra) + 1;
  return cp;
}

bool Ui::SetFontFile(const std::string& path) { return Load(path); }

}  // namespace gw
