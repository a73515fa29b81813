// A TrueType font read with stb_truetype (its implementation is compiled here and nowhere else):
// glyph indices and advances cached per code point, kerning per pair, coverage bitmaps.
#include <array>
#include <fstream>
#include <optional>
#include <unordered_map>

#include "engine/text/text.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace gw {

namespace {

// Below this, code points are looked up in a table rather than a map: Latin text stays fast.
constexpr uint32_t kTableSize = 0x250;

uint32_t BigEndian(const std::vector<unsigned char>& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int k = 0; k < bytes; ++k) v = (v << 8) | b[at + size_t(k)];
  return v;
}

// stb_truetype trusts the file, so the table directory is checked first: a known signature and
// every table inside the file.
bool LooksLikeTrueType(const std::vector<unsigned char>& b) {
  if (b.size() < 12) return false;
  const uint32_t tag = BigEndian(b, 0, 4);
  if (tag != 0x00010000u && tag != 0x74727565u /* true */ && tag != 0x4F54544Fu /* OTTO */) return false;
  const size_t tables = BigEndian(b, 4, 2);
  if (12 + tables * 16 > b.size()) return false;
  for (size_t t = 0; t < tables; ++t) {
    const size_t entry = 12 + t * 16;
    const uint64_t offset = BigEndian(b, entry + 8, 4), length = BigEndian(b, entry + 12, 4);
    if (offset + length > b.size()) return false;
  }
  return true;
}

}  // namespace

struct Font::Data {
  std::vector<unsigned char> bytes;
  stbtt_fontinfo info{};
  float emScale = 0;  // font units to em
  struct Glyph {
    int index = 0;
    float advance = 0;  // em
  };
  mutable std::array<std::optional<Glyph>, kTableSize> table;
  mutable std::unordered_map<uint32_t, Glyph> others;
  mutable std::unordered_map<uint64_t, float> kerning;  // em, by glyph index pair

  Glyph Read(uint32_t codepoint) const {
    Glyph g;
    g.index = stbtt_FindGlyphIndex(&info, int(codepoint));
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&info, g.index, &advance, &bearing);
    g.advance = float(advance) * emScale;
    return g;
  }
  Glyph Lookup(uint32_t codepoint) const {
    if (codepoint < 32) return {};
    if (codepoint < kTableSize) {
      std::optional<Glyph>& g = table[codepoint];
      if (!g) g = Read(codepoint);
      return *g;
    }
    const auto it = others.find(codepoint);
    return it != others.end() ? it->second : others.emplace(codepoint, Read(codepoint)).first->second;
  }
  float Kerning(int left, int right) const {
    const uint64_t key = (uint64_t(uint32_t(left)) << 32) | uint32_t(right);
    const auto it = kerning.find(key);
    if (it != kerning.end()) return it->second;
    return kerning[key] = float(stbtt_GetGlyphKernAdvance(&info, left, right)) * emScale;
  }
};

Font::Font() = default;
Font::~Font() = default;

bool Font::Load(const std::filesystem::path& file, std::string& error) {
  data_.reset();
  metrics_ = LineMetrics{};
  std::error_code ec;
  std::ifstream in;
  if (std::filesystem::is_regular_file(file, ec)) in.open(file, std::ios::binary | std::ios::ate);
  const std::streamoff size = in ? std::streamoff(in.tellg()) : -1;
  auto d = std::make_unique<Data>();
  if (size >= 0) d->bytes.resize(size_t(size));
  if (size < 0 || !in.seekg(0) || !in.read(reinterpret_cast<char*>(d->bytes.data()), size)) {
    error = file.string() + ": cannot be read";
    return false;
  }
  if (!LooksLikeTrueType(d->bytes) || !stbtt_InitFont(&d->info, d->bytes.data(), 0)) {
    error = file.string() + ": not a TrueType font";
    return false;
  }
  int ascent = 0, descent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(&d->info, &ascent, &descent, &lineGap);
  d->emScale = stbtt_ScaleForMappingEmToPixels(&d->info, 1.0f);
  metrics_ = {float(ascent) * d->emScale, float(descent) * d->emScale, float(lineGap) * d->emScale};
  data_ = std::move(d);
  return true;
}

bool Font::loaded() const { return data_ != nullptr; }

const LineMetrics& Font::metrics() const { return metrics_; }

float Font::Advance(uint32_t codepoint) const {
  if (codepoint < 32) return 0;
  return data_ ? data_->Lookup(codepoint).advance : kFallbackAdvance;
}

float Font::Kerning(uint32_t left, uint32_t right) const {
  if (!data_ || left < 32 || right < 32) return 0;
  return data_->Kerning(data_->Lookup(left).index, data_->Lookup(right).index);
}

namespace {
// The pen is kept in em and scaled once per glyph, so a run's width is exactly Width() times
// its size, whatever the size. `onGlyph(codepoint, pen)` sees each glyph where it starts.
template <class OnGlyph>
float Walk(const Font& font, std::string_view utf8, OnGlyph&& onGlyph) {
  float pen = 0;
  uint32_t previous = 0;
  for (size_t i = 0; i < utf8.size();) {
    const uint32_t cp = NextCodepoint(utf8, i);
    if (cp < 32) continue;
    pen += font.Kerning(previous, cp);
    onGlyph(cp, pen);
    pen += font.Advance(cp);
    previous = cp;
  }
  return pen;
}
}  // namespace

TextRun Font::Layout(std::string_view utf8, float pixels) const {
  TextRun run;
  const float em = Walk(*this, utf8, [&](uint32_t cp, float pen) {
    run.glyphs.push_back({cp, data_ ? data_->Lookup(cp).index : 0, pen * pixels});
  });
  run.width = em * pixels;
  return run;
}

float Font::Width(std::string_view utf8) const {
  return Walk(*this, utf8, [](uint32_t, float) {});
}

GlyphBitmap Font::Rasterize(int glyphIndex, float pixels) const {
  GlyphBitmap b;
  if (!data_ || glyphIndex <= 0 || stbtt_IsGlyphEmpty(&data_->info, glyphIndex)) return b;
  const float scale = data_->emScale * pixels;
  int x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBox(&data_->info, glyphIndex, scale, scale, &b.x0, &b.y0, &x1, &y1);
  b.width = x1 - b.x0;
  b.height = y1 - b.y0;
  if (b.width <= 0 || b.height <= 0) return GlyphBitmap{};
  b.coverage.resize(size_t(b.width) * size_t(b.height));
  stbtt_MakeGlyphBitmap(&data_->info, b.coverage.data(), b.width, b.height, b.width, scale, scale, glyphIndex);
  return b;
}

}  // namespace gw
