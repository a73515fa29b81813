// The glyph atlas: coverage bitmaps rasterised on first use at the exact pixel size they are
// drawn at (crisp at any window size), packed on shelves into one R8 texture.
#include <cstring>

#include "engine/platform/gl/gl_internal.h"

namespace gw::gl {
namespace {
constexpr int kPadding = 1;  // empty texels between glyphs, so bilinear taps stay inside
uint64_t Key(int glyphIndex, int pixels) { return (uint64_t(uint32_t(glyphIndex)) << 16) | uint32_t(pixels); }
}  // namespace

void GlyphAtlas::Init() {
  pixels_.assign(size_t(kSize) * kSize, 0);
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kSize, kSize, 0, GL_RED, GL_UNSIGNED_BYTE, pixels_.data());
  SetSampling(Texture::Filter::Bilinear, Texture::Wrap::Clamp, false);
  Clear();
}

void GlyphAtlas::Destroy() {
  glDeleteTextures(1, &texture_);
  texture_ = 0;
}

void GlyphAtlas::Clear() {
  std::fill(pixels_.begin(), pixels_.end(), uint8_t(0));
  shelves_.clear();
  entries_.clear();
  dirty_ = true;
  full_ = false;
}

void GlyphAtlas::BeginFrame(uint64_t fontVersion) {
  if (!full_ && fontVersion == fontVersion_) return;
  fontVersion_ = fontVersion;
  Clear();
}

const GlyphAtlas::Entry* GlyphAtlas::Find(const Font& font, int glyphIndex, int requested) {
  const int pixels = RasterPixels(requested);
  const uint64_t key = Key(glyphIndex, pixels);
  if (auto it = entries_.find(key); it != entries_.end()) return it->second ? &*it->second : nullptr;
  const GlyphBitmap bitmap = font.Rasterize(glyphIndex, float(pixels));
  const int w = bitmap.width + kPadding, h = bitmap.height + kPadding;
  if (bitmap.coverage.empty() || w > kSize || h > kSize) {  // nothing to draw, remembered as such
    entries_[key] = std::nullopt;
    return nullptr;
  }
  // The first shelf tall enough (but not much taller) with room left, else a new shelf.
  Shelf* shelf = nullptr;
  for (Shelf& s : shelves_)
    if (h <= s.height && h * 4 >= s.height * 3 && s.x + w <= kSize) {
      shelf = &s;
      break;
    }
  if (!shelf) {
    const int y = shelves_.empty() ? 0 : shelves_.back().y + shelves_.back().height;
    if (y + h > kSize) {
      full_ = true;  // not cached: it gets its place after the atlas starts over
      return nullptr;
    }
    shelf = &shelves_.emplace_back(Shelf{y, h, 0});
  }
  const int x = shelf->x, y = shelf->y;
  shelf->x += w;
  for (int row = 0; row < bitmap.height; ++row)
    std::memcpy(&pixels_[size_t(y + row) * kSize + size_t(x)], &bitmap.coverage[size_t(row) * size_t(bitmap.width)],
                size_t(bitmap.width));
  dirty_ = true;
  Entry e;
  e.uvMin = Vec2(float(x), float(y)) / float(kSize);
  e.uvMax = Vec2(float(x + bitmap.width), float(y + bitmap.height)) / float(kSize);
  e.x0 = bitmap.x0;
  e.y0 = bitmap.y0;
  e.width = bitmap.width;
  e.height = bitmap.height;
  return &*(entries_[key] = e);
}

void GlyphAtlas::Upload() {
  if (!dirty_) return;
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kSize, kSize, GL_RED, GL_UNSIGNED_BYTE, pixels_.data());
  dirty_ = false;
}

}  // namespace gw::gl
