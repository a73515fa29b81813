// Screenshots: the last presented frame written as an RGB PNG, rows turned top first, into a
// folder made on the way when it is missing.
#include <stb/stb_image_write.h>

#include <filesystem>

#include "engine/core/core.h"
#include "engine/platform/window/window_internal.h"

namespace gw {

bool WriteScreenshot(const std::string& pngPath) {
  const gl::FramePixels frame = ReadFramePixels();
  if (frame.rgba.empty()) {
    LogError("screenshot " + pngPath +
             ": no frame has been kept (the window draws straight to the screen unless a screenshot or script asks for "
             "frames)");
    return false;
  }
  const size_t w = size_t(frame.width), h = size_t(frame.height);
  std::vector<uint8_t> rgb(w * h * 3);
  for (size_t y = 0; y < h; ++y)
    for (size_t x = 0; x < w; ++x)
      for (size_t c = 0; c < 3; ++c) rgb[((h - 1 - y) * w + x) * 3 + c] = frame.rgba[(y * w + x) * 4 + c];
  std::error_code ec;
  const std::filesystem::path parent = std::filesystem::path(pngPath).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  if (!stbi_write_png(pngPath.c_str(), frame.width, frame.height, 3, rgb.data(), frame.width * 3)) {
    LogError("screenshot " + pngPath + ": cannot be written" + (ec ? " (" + ec.message() + ")" : ""));
    return false;
  }
  return true;
}

}  // namespace gw
