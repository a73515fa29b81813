// Text shaping with stb_truetype (its implementation comes from libstb): glyph indices and
// advances cached per code point, kerning per pair, coverage bitmaps for the glyph atlas.
#include "engine/platform/gl/font.h"

#include <stb/stb_truetype.h>

#include <fstream>
#include <iterator>
#include <unordered_map>

namespace gw::gl {

// Load reads a whole font file and keeps its metrics in em, so one Font serves every pixel size.
// Layout decodes UTF-8 and places glyphs along a pen position using cached advances and kerning,
// and Rasterize turns a glyph index from that run into a coverage bitmap. Until a Load succeeds,
// the measuring methods return 0 and the others an empty result.
struct Font::Data {
  // info points into these bytes, so they must stay unchanged for as long as info is used.
  std::vector<unsigned char> bytes;
  stbtt_fontinfo info{};
  float emScale = 0;  // font units to em
  float ascent = 0;   // em
  float descent = 0;  // em
  struct Entry {
    int index = 0;
    float advance = 0;  // em
  };
  // Filled from const methods, so even const calls on one Font must not run on several threads at
  // once.
  mutable std::unordered_map<uint32_t, Entry> entries;

  const Entry& Lookup(uint32_t codepoint) const {
    auto it = entries.find(codepoint);
    if (it != entries.end()) return it->second;
    Entry e;
    if (codepoint >= 32) {
      e.index = stbtt_FindGlyphIndex(&info, int(codepoint));
      int advance = 0, bearing = 0;
      stbtt_GetGlyphHMetrics(&info, e.index, &advance, &bearing);
      e.advance = float(advance) * emScale;
    }
    // Code points the font lacks are cached too, with index 0. References to entries stay valid
    // when the map grows.
    return entries.emplace(codepoint, e).first->second;
  }
};

namespace {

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
  // The header takes 12 bytes and each table entry 16, so 10 tables need at least 172 bytes.
  if (12 + tables * 16 > b.size()) return false;
  for (size_t t = 0; t < tables; ++t) {
    const size_t entry = 12 + t * 16;
    // The sum is made in 64 bits: in 32 bits, 0xFFFFFFF0 + 0x20 would wrap to 0x10 and pass the
    // check.
    const uint64_t offset = BigEndian(b, entry + 8, 4), length = BigEndian(b, entry + 12, 4);
    if (offset + length > b.size()) return false;
  }
  return true;
}

}  // namespace

// Needs i < text.size() and moves i on by at least one byte, which is what ends Layout's loop. For
// the bytes C3 A9, extra is 1, the lead keeps 3, and (3 << 6) | 0x29 gives 0xE9, with i two
// further.
uint32_t DecodeUtf8(std::string_view text, size_t& i) {
  const auto byte = [&](size_t k) { return uint32_t(static_cast<unsigned char>(text[k])); };
  const uint32_t lead = byte(i);
  if (lead < 0x80) {
    ++i;
    return lead;
  }
  const size_t extra = (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : 0;
  if (extra == 0 || i + extra >= text.size()) {  // not a lead byte, or cut short
    ++i;
    return 0xFFFD;
  }
  uint32_t cp = lead & (0x3Fu >> extra);
  for (size_t k = 1; k <= extra; ++k) {
    const uint32_t b = byte(i + k);
    if ((b >> 6) != 0x2) {
      // Only the lead byte is skipped, so the byte that broke the sequence is decoded afresh on
      // the next call.
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  i += extra + 1;
  return cp;
}

Font::Font() = default;
Font::~Font() = default;

bool Font::Load(const std::filesystem::path& file, std::string& error) {
  // Dropped first, and set again only at the end, so a failed load leaves the font unloaded rather
  // than holding the old one.
  data_.reset();
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file.string() + ": cannot be read";
    return false;
  }
  auto d = std::make_unique<Data>();
  d->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (!LooksLikeTrueType(d->bytes) || !stbtt_InitFont(&d->info, d->bytes.data(), 0)) {
    error = file.string() + ": not a TrueType font";
    return false;
  }
  int ascent = 0, descent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(&d->info, &ascent, &descent, &lineGap);
  // Scaling to 1 pixel per em gives font units to em: at 2048 units per em an advance of 1024
  // becomes 0.5, or 16 pixels at size 32.
  d->emScale = stbtt_ScaleForMappingEmToPixels(&d->info, 1.0f);
  d->ascent = float(ascent) * d->emScale;
  d->descent = float(descent) * d->emScale;
  data_ = std::move(d);
  return true;
}

bool Font::loaded() const { return data_ != nullptr; }

float Font::AdvancePixels(uint32_t codepoint, float pixels) const {
  return data_ ? data_->Lookup(codepoint).advance * pixels : 0;
}

float Font::KerningPixels(uint32_t left, uint32_t right, float pixels) const {
  // Layout starts with previous = 0, so this test also gives the first glyph no kerning.
  if (!data_ || left < 32 || right < 32) return 0;
  const int kern = stbtt_GetGlyphKernAdvance(&data_->info, data_->Lookup(left).index, data_->Lookup(right).index);
  return float(kern) * data_->emScale * pixels;
}

Font::Run Font::Layout(std::string_view utf8, float pixels) const {
  Run run;
  if (!data_) return run;
  uint32_t previous = 0;
  for (size_t i = 0; i < utf8.size();) {
    const uint32_t cp = DecodeUtf8(utf8, i);
    // Control characters, line breaks included, take no space and leave previous alone, so the
    // glyphs on either side still kern together.
    if (cp < 32) continue;
    run.width += KerningPixels(previous, cp, pixels);
    const Data::Entry& e = data_->Lookup(cp);
    run.glyphs.push_back({cp, e.index, run.width});
    run.width += e.advance * pixels;
    previous = cp;
  }
  return run;
}

float Font::Ascent(float pixels) const { return data_ ? data_->ascent * pixels : 0; }
float Font::Descent(float pixels) const { return data_ ? data_->descent * pixels : 0; }

Font::Bitmap Font::Rasterize(int glyphIndex, float pixels) const {
  Bitmap b;
  // Index 0 is the missing glyph; like a space, it yields an empty bitmap.
  if (!data_ || glyphIndex <= 0 || stbtt_IsGlyphEmpty(&data_->info, glyphIndex)) return b;
  const float scale = data_->emScale * pixels;
  int x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBox(&data_->info, glyphIndex, scale, scale, &b.x0, &b.y0, &x1, &y1);
  b.width = x1 - b.x0;
  b.height = y1 - b.y0;
  if (b.width <= 0 || b.height <= 0) return Bitmap{};
  b.coverage.resize(size_t(b.width) * size_t(b.height));
  // The stride equals the width, so rows lie in coverage without padding.
  stbtt_MakeGlyphBitmap(&data_->info, b.coverage.data(), b.width, b.height, b.width, scale, scale, glyphIndex);
  return b;
}

}  // namespace gw::gl
