// Screenshot comparison: PNG reading and writing through stb, the per-pixel difference count,
// and the reference check with its update switch.
#include "tests/window/screen_compare.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <cstdlib>
#include <filesystem>

namespace gw::testing {

// Turns a captured frame into an RGB image and judges it against a PNG on disk. MatchesReference
// drives the rest: it either writes the reference and stops, or reads it with ReadPng, runs
// Compare and, on a mismatch, saves the actual image through WritePng. They share one layout,
// three bytes per pixel at (y * width + x) * 3 with no row padding. FromFrame gets there by
// dropping alpha and flipping rows, so in a 720-row frame source row 0 lands in row 719.
RgbImage FromFrame(const gl::FramePixels& frame) {
  RgbImage out{frame.width, frame.height, std::vector<uint8_t>(size_t(frame.width) * size_t(frame.height) * 3)};
  const size_t w = size_t(frame.width), h = size_t(frame.height);
  for (size_t y = 0; y < h; ++y)
    for (size_t x = 0; x < w; ++x)
      for (size_t c = 0; c < 3; ++c) out.rgb[((h - 1 - y) * w + x) * 3 + c] = frame.rgba[(y * w + x) * 4 + c];
  return out;
}

std::optional<RgbImage> ReadPng(const std::string& path, std::string& error) {
  int w = 0, h = 0, channels = 0;
  // The last argument makes stb deliver three channels whatever the file holds; `channels`
  // receives the file's own count, so the size below uses 3 instead.
  unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 3);
  if (!data) {
    error = path + ": " + stbi_failure_reason();
    return std::nullopt;
  }
  RgbImage image{w, h, std::vector<uint8_t>(data, data + size_t(w) * size_t(h) * 3)};
  stbi_image_free(data);
  return image;
}

bool WritePng(const std::string& path, const RgbImage& image) {
  std::error_code ec;
  // With an error code this does not throw on a filesystem error; a folder that could not be made
  // shows up as a failed write below.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  return stbi_write_png(path.c_str(), image.width, image.height, 3, image.rgb.data(), image.width * 3) != 0;
}

ImageDiff Compare(const RgbImage& actual, const RgbImage& expected, int channelTolerance) {
  ImageDiff d;
  d.sameSize = actual.width == expected.width && actual.height == expected.height;
  // The loop indexes both buffers with the same p, so unequal sizes must leave here; total stays 0
  // and fraction() then gives 1.
  if (!d.sameSize) return d;
  d.total = size_t(actual.width) * size_t(actual.height);
  for (size_t p = 0; p < d.total; ++p) {
    int worst = 0;
    for (size_t c = 0; c < 3; ++c)
      worst = std::max(worst, std::abs(int(actual.rgb[p * 3 + c]) - int(expected.rgb[p * 3 + c])));
    d.largest = std::max(d.largest, worst);
    // A pixel counts once, by its worst channel: at tolerance 24, a difference of 25 counts and 24
    // does not.
    d.differing += worst > channelTolerance;
  }
  return d;
}

::testing::AssertionResult MatchesReference(const std::string& name, const RgbImage& actual, Tolerance tolerance,
                                            const std::string& referenceDir, const std::string& actualDir) {
  const std::string reference = referenceDir + "/" + name + ".png";
  const char* update = std::getenv("GW_UPDATE_REFERENCES");
  if (update && std::string(update) == "1") {
    if (!WritePng(reference, actual)) return ::testing::AssertionFailure() << "cannot write " << reference;
    return ::testing::AssertionSuccess() << "wrote " << reference;
  }
  std::string error;
  const std::optional<RgbImage> expected = ReadPng(reference, error);
  if (!expected)
    return ::testing::AssertionFailure() << "no reference " << reference << " (" << error
                                         << "); run with GW_UPDATE_REFERENCES=1 to make it";
  const ImageDiff d = Compare(actual, *expected, tolerance.channel);
  // For a 64x64 image and a fraction of 0.02, up to 81 of the 4096 pixels may differ.
  if (d.sameSize && d.fraction() <= tolerance.fraction) return ::testing::AssertionSuccess();
  const std::string kept = actualDir + "/" + name + ".png";
  WritePng(kept, actual);
  auto failure = ::testing::AssertionFailure() << name << " differs from " << reference << ": ";
  if (!d.sameSize)
    return failure << actual.width << "x" << actual.height << " against " << expected->width << "x" << expected->height
                   << "; actual kept in " << kept;
  return failure << d.differing << " of " << d.total << " pixels (" << d.fraction() * 100 << "%, allowed "
                 << tolerance.fraction * 100 << "%) off by more than " << tolerance.channel << ", at most " << d.largest
                 << "; actual kept in " << kept;
}

}  // namespace gw::testing
