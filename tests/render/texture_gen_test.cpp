// Built-in textures drawn at load: their size, seamless tiling, the same pixels every run, the
// road marking's lines, and an unknown built-in name.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "tests/render/render_test_util.h"

using namespace gw;

namespace {

const char* const kNames[] = {"dirt",  "gravel",       "asphalt", "concrete",       "grass",      "sand",  "snow",
                              "brick", "road_marking", "wood",    "hazard_stripes", "corrugated", "leaves"};

constexpr int kBand = 8;

// Brightness of pixel i along a band of kBand columns (or rows) starting at `first`, averaged
// across the band, so fine grain cancels and the shapes that must continue over an edge remain.
float BandMean(const Texture& t, bool columns, int first, int i) {
  float sum = 0;
  for (int k = 0; k < kBand; ++k) {
    const Color c = columns ? t.GetPixel(first + k, i) : t.GetPixel(i, first + k);
    sum += c.x + c.y + c.z;
  }
  return sum / (3 * kBand);
}

// Mean difference between the bands starting at a and b.
float BandStep(const Texture& t, bool columns, int a, int b) {
  const int n = columns ? t.height() : t.width();
  float sum = 0;
  for (int i = 0; i < n; ++i) sum += std::fabs(BandMean(t, columns, a, i) - BandMean(t, columns, b, i));
  return sum / float(n);
}

// The largest difference between neighbouring bands away from the edges.
float LargestInnerStep(const Texture& t, bool columns) {
  const int n = columns ? t.width() : t.height();
  float most = 0;
  for (int a = 0; a + 2 * kBand <= n; a += kBand) most = std::max(most, BandStep(t, columns, a, a + kBand));
  return most;
}

class BuiltinTextures : public test::RenderTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(BuiltinTextures, TileSeamlesslyAndRepeatEveryRun) {
  const std::string path = std::string("builtin/") + GetParam();
  std::shared_ptr<Texture> texture = Texture::LoadAsset(path);
  ASSERT_EQ(texture->width(), 256);
  ASSERT_EQ(texture->height(), 256);
  EXPECT_EQ(texture->name, path);
  EXPECT_EQ(Texture::LoadAsset(path), texture) << "cached";
  EXPECT_TRUE(LogHistory().empty()) << LogHistory().front();

  for (bool columns : {true, false}) {
    const float seam = BandStep(*texture, columns, 256 - kBand, 0);
    EXPECT_LE(seam, LargestInnerStep(*texture, columns) + 0.002f)
        << (columns ? "left and right edges" : "bottom and top edges");
  }
  // Not a flat colour.
  std::set<uint32_t> colours;
  for (int i = 0; i < 256 * 256; i += 97)
    colours.insert(uint32_t(texture->pixels()[size_t(i) * 4]) << 16 |
                   uint32_t(texture->pixels()[size_t(i) * 4 + 1]) << 8 | texture->pixels()[size_t(i) * 4 + 2]);
  EXPECT_GT(colours.size(), 20u);

  const std::vector<uint8_t> first = texture->pixels();
  App::Reset();  // forgets the cache: the texture is drawn again
  std::shared_ptr<Texture> again = Texture::LoadAsset(path);
  EXPECT_NE(again, texture);
  EXPECT_TRUE(again->pixels() == first);
}

INSTANTIATE_TEST_SUITE_P(Names, BuiltinTextures, ::testing::ValuesIn(kNames),
                         [](const auto& info) { return std::string(info.param); });

class BuiltinTextureNames : public test::RenderTest {};

TEST_F(BuiltinTextureNames, RoadMarkingHasEdgeLinesAndADashedCentreLine) {
  std::shared_ptr<Texture> road = Texture::LoadAsset("builtin/road_marking");
  auto brightness = [&](float u, float v) {
    const Color c = road->GetPixel(int(u * 256), int(v * 256));
    return (c.x + c.y + c.z) / 3;
  };
  for (float v : {0.05f, 0.5f, 0.95f}) {
    EXPECT_GT(brightness(0.07f, v), 0.6f) << "edge line at v " << v;
    EXPECT_GT(brightness(0.93f, v), 0.6f) << "edge line at v " << v;
    EXPECT_LT(brightness(0.3f, v), 0.4f) << "asphalt at v " << v;
  }
  EXPECT_GT(brightness(0.5f, 0.45f), 0.6f) << "a dash";
  EXPECT_LT(brightness(0.5f, 0.9f), 0.4f) << "the gap between dashes";
}

TEST_F(BuiltinTextureNames, DifferentNamesDrawDifferentTextures) {
  std::set<std::vector<uint8_t>> seen;
  for (const char* name : kNames) seen.insert(Texture::LoadAsset(std::string("builtin/") + name)->pixels());
  EXPECT_EQ(seen.size(), std::size(kNames));
}

TEST_F(BuiltinTextureNames, AnUnknownNameLogsAnErrorAndFallsBackToWhite) {
  std::shared_ptr<Texture> texture = Texture::LoadAsset("builtin/marble");
  EXPECT_TRUE(LogContains("error: texture 'builtin/marble': no such built-in texture"));
  ASSERT_EQ(texture->width(), 1);
  EXPECT_EQ(texture->GetPixel(0, 0), Color(1));
  // The solid colours keep their names.
  EXPECT_EQ(Texture::LoadAsset("builtin/black")->GetPixel(0, 0), Color(0, 0, 0, 1));
}

}  // namespace
