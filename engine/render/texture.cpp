// Texture: RGBA8 pixels from PNG or JPG files (stb_image), solid colours, built-in textures
// drawn at load, and named render targets that a camera draws into and the UI shows.
#include <stb/stb_image.h>

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cstring>

#include "engine/render/render_internal.h"

namespace gw {
namespace {

// Turns asset paths and raw bytes into shared textures. LoadAsset is the way in by path: it
// returns a filled cache slot at once, otherwise it picks a source by prefix, fills the slot and
// returns it. A bad name or an unreadable file is logged and replaced by a one-pixel white
// texture, so callers still get something to draw. Pixel data enters through SetPixels, while a
// render target starts with a size only; both SetPixels and Resize raise version_.
constexpr int kDefaultTargetSize = 512;

// "NAME" or "NAME@WxH"; false when the size part is malformed.
bool ParseTargetName(std::string_view text, std::string& name, int& w, int& h) {
  w = h = kDefaultTargetSize;
  const size_t at = text.find('@');
  name = std::string(text.substr(0, at));
  if (at == std::string_view::npos) return !name.empty();
  const std::string_view dims = text.substr(at + 1);
  const size_t x = dims.find('x');
  if (x == std::string_view::npos) return false;
  const auto a = std::from_chars(dims.data(), dims.data() + x, w);
  const auto b = std::from_chars(dims.data() + x + 1, dims.data() + dims.size(), h);
  // Each number must end exactly where its text ends: "cam@640x360" gives 640 and 360, but
  // "cam@64ax360" fails because parsing stops at the a. A false return may leave w or h already
  // changed, so the caller must not use them.
  return !name.empty() && a.ec == std::errc() && a.ptr == dims.data() + x && b.ec == std::errc() &&
         b.ptr == dims.data() + dims.size() && w > 0 && h > 0 && w <= 8192 && h <= 8192;
}

std::shared_ptr<Texture> LoadTextureFile(const std::string& path) {
  std::string error;
  if (auto texture = Texture::FromFile(ContentRoot() / path, error)) {
    texture->name = path;
    return texture;
  }
  LogError(error);
  return Texture::Solid(Color(1), path);
}

}  // namespace

// Coordinates outside the image read the nearest edge pixel, and a texture without pixels, such as
// a new render target, reads as zero in all four channels.
Color Texture::GetPixel(int x, int y) const {
  if (pixels_.empty()) return Color(0);
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  const uint8_t* p = &pixels_[size_t(y * width_ + x) * 4];
  return Color(p[0], p[1], p[2], p[3]) / 255.0f;
}

void Texture::SetPixels(int width, int height, std::vector<uint8_t> rgba) {
  assert(width > 0 && height > 0 && rgba.size() == size_t(width) * size_t(height) * 4 &&
         "Texture::SetPixels: width * height * 4 bytes");
  width_ = width;
  height_ = height;
  pixels_ = std::move(rgba);
  ++version_;
}

void Texture::Resize(int width, int height) {
  assert(renderTarget_ && width > 0 && height > 0 && "Texture::Resize: a render target with a positive size");
  // An unchanged size leaves version_ alone, so repeated calls do not mark the target as changed.
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  ++version_;
}

std::shared_ptr<Texture> Texture::FromFile(const std::filesystem::path& file, std::string& error) {
  int w = 0, h = 0, channels = 0;
  // The last argument asks for four channels whatever the file holds, so the copy below can count
  // on 4 bytes a pixel.
  stbi_uc* data = stbi_load(file.c_str(), &w, &h, &channels, 4);
  if (!data) {
    error = file.string() + ": cannot read the image (" + stbi_failure_reason() + ")";
    return nullptr;
  }
  // Files store the top row first; rows here run bottom to top, as texture coordinates do.
  std::vector<uint8_t> pixels(size_t(w) * size_t(h) * 4);
  const size_t row = size_t(w) * 4;
  // With h = 4, file row 0 lands in row 3 and file row 3 in row 0.
  for (int y = 0; y < h; ++y) std::memcpy(&pixels[size_t(h - 1 - y) * row], data + size_t(y) * row, row);
  stbi_image_free(data);
  auto texture = std::make_shared<Texture>();
  texture->name = file.filename().string();
  texture->SetPixels(w, h, std::move(pixels));
  return texture;
}

std::shared_ptr<Texture> Texture::Solid(Color color, std::string name) {
  // Clamping keeps the casts below in range and the added half rounds to nearest: 0.5 becomes 128,
  // while 1 becomes 255.5 and is cut to 255.
  const glm::vec4 c = glm::clamp(color, 0.0f, 1.0f) * 255.0f + 0.5f;
  auto texture = std::make_shared<Texture>();
  texture->name = std::move(name);
  texture->SetPixels(1, 1, {uint8_t(c.x), uint8_t(c.y), uint8_t(c.z), uint8_t(c.w)});
  return texture;
}

std::shared_ptr<Texture> Texture::CreateRenderTarget(std::string name, int width, int height) {
  assert(width > 0 && height > 0 && "Texture::CreateRenderTarget: a positive size");
  auto texture = std::make_shared<Texture>();
  texture->name = std::move(name);
  texture->renderTarget_ = true;
  texture->width_ = width;
  texture->height_ = height;
  texture->wrap = Wrap::Clamp;
  return texture;
}

std::shared_ptr<Texture> Texture::LoadAsset(const std::string& path) {
  std::shared_ptr<Texture>* cached = render_detail::CachedTexture(path);
  if (*cached) return *cached;
  const std::string_view p = path;
  if (p == "builtin/white") {
    *cached = Solid(Color(1), path);
  } else if (p == "builtin/black") {
    *cached = Solid(Color(0, 0, 0, 1), path);
  } else if (p.starts_with("builtin/")) {
    *cached = render_detail::GenerateTexture(p.substr(8));
    if (!*cached) {
      LogError("texture '" + path + "': no such built-in texture (white, black, " +
               render_detail::GeneratedTextureNames() + ")");
      *cached = Solid(Color(1), path);
    }
  } else if (p.starts_with("target/")) {
    std::string name;
    int w, h;
    if (ParseTargetName(p.substr(7), name, w, h)) {
      // Every size spelling of one name shares the target; the first use sets its size.
      std::shared_ptr<Texture>* shared = render_detail::CachedTexture("target/" + name);
      // Asking for "target/cam@256x256" and then "target/cam" gives one 256 by 256 texture. The
      // cache must keep slot addresses stable when it adds an entry, since cached is written after
      // this second lookup.
      if (!*shared) *shared = CreateRenderTarget("target/" + name, w, h);
      *cached = *shared;
    } else {
      LogError("texture '" + path + "': a render target is target/NAME or target/NAME@WIDTHxHEIGHT");
      *cached = Solid(Color(1), path);
    }
  } else {
    *cached = LoadTextureFile(path);
  }
  return *cached;
}

}  // namespace gw
