// Textures on the GPU: uploads of the render module's pixels (again when they change), the
// framebuffers of render-target textures, and two built-in textures.
#include <cmath>

#include "engine/platform/gl/gl_internal.h"

namespace gw::gl {
namespace {

// Ties engine textures to GL objects and decides when each is created, refreshed or dropped. Get
// serves sampling: it passes render targets on to Target, uploads pixel textures whose recorded
// state no longer matches, and falls back to white when there are no pixels. Both lookups stamp
// their entry with the frame counter, which EndFrame advances before it frees entries that went
// kUnusedFrames frames without a lookup. The maps are keyed by address, and clean-up never follows
// those keys, so a Texture may already be gone by then.
constexpr int64_t kUnusedFrames = 300;
constexpr int kDotSize = 64;

// Leaves the new texture bound, which the SetSampling call after it relies on. A null rgba
// reserves storage with undefined contents, as Target needs.
GLuint MakeTexture(int width, int height, const uint8_t* rgba) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  return id;
}

// A white disc fading out to its rim: untextured particles look round.
std::vector<uint8_t> SoftDot() {
  std::vector<uint8_t> pixels(size_t(kDotSize * kDotSize) * 4, 255);
  for (int y = 0; y < kDotSize; ++y)
    for (int x = 0; x < kDotSize; ++x) {
      // Pixel centres are mapped to -1..1, so x = 0 gives about -0.98 and the disc is centred
      // between pixels 31 and 32.
      const float dx = (float(x) + 0.5f) / kDotSize * 2 - 1, dy = (float(y) + 0.5f) / kDotSize * 2 - 1;
      const float r = std::sqrt(dx * dx + dy * dy);
      const float a = std::clamp(1.0f - r, 0.0f, 1.0f);
      // Smoothstep on the distance to the rim: halfway out a is 0.5, and 255 * 0.25 * 2 = 127.5
      // rounds to 128. Corners lie beyond the rim and clamp to 0.
      pixels[size_t(y * kDotSize + x) * 4 + 3] = uint8_t(std::lround(255 * a * a * (3 - 2 * a)));
    }
  return pixels;
}

void FreeTarget(RenderTarget& t) {
  glDeleteFramebuffers(1, &t.framebuffer);
  glDeleteTextures(1, &t.color);
  glDeleteRenderbuffers(1, &t.depth);
  // Zeroed names mark the target as unallocated, which is what Target tests.
  t = {};
}

}  // namespace

// Acts on whatever texture is bound to the active unit. Pass mipmaps only when the full chain
// exists: a mipmap filter on a larger texture with one level makes it incomplete.
void SetSampling(Texture::Filter filter, Texture::Wrap wrap, bool mipmaps) {
  const bool point = filter == Texture::Filter::Point;
  const GLint minFilter =
      point ? (mipmaps ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST) : (mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
  const GLint mode = wrap == Texture::Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, mode);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, mode);
}

void TextureCache::Init() {
  const uint8_t white[4] = {255, 255, 255, 255};
  white_ = MakeTexture(1, 1, white);
  SetSampling(Texture::Filter::Point, Texture::Wrap::Repeat, false);
  const std::vector<uint8_t> dot = SoftDot();
  softDot_ = MakeTexture(kDotSize, kDotSize, dot.data());
  SetSampling(Texture::Filter::Bilinear, Texture::Wrap::Clamp, false);
}

void TextureCache::Destroy() {
  Forget();
  glDeleteTextures(1, &white_);
  glDeleteTextures(1, &softDot_);
  white_ = softDot_ = 0;
}

void TextureCache::Upload(const Texture& texture, Entry& e) {
  if (!e.id) glGenTextures(1, &e.id);
  glBindTexture(GL_TEXTURE_2D, e.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
               texture.pixels().data());
  // The upload replaces level 0 only, so the smaller levels have to be rebuilt from it each time.
  glGenerateMipmap(GL_TEXTURE_2D);
  SetSampling(texture.filter, texture.wrap, true);
  e.version = texture.version();
  e.width = texture.width();
  e.height = texture.height();
  // Kept for comparison in Get, not to read pixels through.
  e.pixels = texture.pixels().data();
  e.filter = texture.filter;
  e.wrap = texture.wrap;
}

GLuint TextureCache::Get(const Texture* texture) {
  if (!texture) return white_;
  if (texture->isRenderTarget()) return Target(*texture).color;
  if (texture->pixels().empty()) return white_;
  // A first lookup creates an entry whose id is 0, which counts as changed and leads to the
  // upload.
  Entry& e = textures_[texture];
  e.lastUsed = frame_;
  // Size and pixel address are compared besides the version, so a swapped buffer or another
  // Texture at the same address is noticed even when versions agree.
  const bool changed = !e.id || e.version != texture->version() || e.width != texture->width() ||
                       e.height != texture->height() || e.pixels != texture->pixels().data();
  if (changed) {
    Upload(*texture, e);
  } else if (e.filter != texture->filter || e.wrap != texture->wrap) {
    // A change of filter or wrap alone sets the parameters again without sending the pixels.
    glBindTexture(GL_TEXTURE_2D, e.id);
    SetSampling(texture->filter, texture->wrap, true);
    e.filter = texture->filter;
    e.wrap = texture->wrap;
  }
  return e.id;
}

const RenderTarget& TextureCache::Target(const Texture& texture) {
  TargetEntry& e = targets_[&texture];
  e.lastUsed = frame_;
  RenderTarget& t = e.target;
  // An attachment cannot have zero size. Clamping before the comparison also means a 0x0 texture
  // matches its 1x1 target and is not allocated again on each call.
  const int width = std::max(texture.width(), 1), height = std::max(texture.height(), 1);
  if (t.framebuffer && t.width == width && t.height == height) return t;
  if (t.framebuffer) FreeTarget(t);
  t.width = width;
  t.height = height;
  t.color = MakeTexture(width, height, nullptr);
  // Only level 0 exists here, so no mipmap filter may be chosen.
  SetSampling(texture.filter, Texture::Wrap::Clamp, false);
  glGenRenderbuffers(1, &t.depth);
  glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  // Allocation may happen in the middle of a pass (the UI showing a target): the pass's
  // framebuffer and scissor come back afterwards.
  GLint previous = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
  const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
  glGenFramebuffers(1, &t.framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
  // A target no camera has drawn into yet shows black, not leftover memory.
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
  if (scissor) glEnable(GL_SCISSOR_TEST);
  return t;
}

void TextureCache::EndFrame() {
  ++frame_;
  for (auto it = textures_.begin(); it != textures_.end();) {
    // An entry last used at frame 10 survives while the counter is at most 309 and goes when it
    // reaches 310.
    if (frame_ - it->second.lastUsed < kUnusedFrames) {
      ++it;
      continue;
    }
    glDeleteTextures(1, &it->second.id);
    it = textures_.erase(it);
  }
  for (auto it = targets_.begin(); it != targets_.end();) {
    if (frame_ - it->second.lastUsed < kUnusedFrames) {
      ++it;
      continue;
    }
    FreeTarget(it->second.target);
    it = targets_.erase(it);
  }
}

// Drops everything but the two built-in textures; later lookups upload or allocate again. The GL
// context must still be current.
void TextureCache::Forget() {
  for (auto& [texture, e] : textures_) glDeleteTextures(1, &e.id);
  for (auto& [texture, e] : targets_) FreeTarget(e.target);
  textures_.clear();
  targets_.clear();
}

}  // namespace gw::gl
