// Screenshot comparison for the screen tests: RGB images read from and written to PNG, a
// per-pixel tolerance, and a verdict against a reference PNG under tests/window/reference/.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/gl/gl_renderer.h"

namespace gw::testing {

// Rows top first, as PNG files store them.
struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;
};

RgbImage FromFrame(const gl::FramePixels& frame);
std::optional<RgbImage> ReadPng(const std::string& path, std::string& error);
bool WritePng(const std::string& path, const RgbImage& image);

// A pixel differs when any channel is off by more than `channel`; the images match while at
// most `fraction` of the pixels differ (text edges and soft shadows move a little between
// drivers).
struct Tolerance {
  int channel = 24;
  double fraction = 0.02;
};

struct ImageDiff {
  bool sameSize = false;
  size_t differing = 0;
  size_t total = 0;
  int largest = 0;  // the largest channel difference seen
  double fraction() const { return total ? double(differing) / double(total) : 1.0; }
};

ImageDiff Compare(const RgbImage& actual, const RgbImage& expected, int channelTolerance);

// Compares `actual` with REFERENCE_DIR/NAME.png. On a mismatch the actual image goes to
// ACTUAL_DIR/NAME.png for a look. With GW_UPDATE_REFERENCES=1 in the environment the
// reference is (re)written instead and the check passes; a missing reference fails and says so.
::testing::AssertionResult MatchesReference(const std::string& name, const RgbImage& actual, Tolerance tolerance = {},
                                            const std::string& referenceDir = GW_REFERENCE_DIR,
                                            const std::string& actualDir = GW_ACTUAL_DIR);

}  // namespace gw::testing
