// Built-in textures drawn at load from tileable value noise and cell noise: ground (dirt,
// gravel, grass, sand, snow), road surfaces, building materials and markings.
#include <cmath>
#include <functional>

#include "engine/render/render_internal.h"

namespace gw::render_detail {
namespace {

// Paints square textures on the CPU by calling one colour function for each pixel centre.
// GenerateTexture finds the function by name in kGenerators, samples it over the unit square,
// clamps the result and hands the bytes to a new Texture. The colour functions keep no state: they
// build on hashed lattice values, through Noise and Fbm for soft variation and CellNoise for
// stones and leaves, so a given name comes out the same each time. Different seeds keep layered
// patterns from lining up.
constexpr int kSize = 256;
constexpr float kTau = 6.2831853f;

// Every lattice coordinate is wrapped to the noise's period, so each texture tiles.
uint32_t Hash(int x, int y, uint32_t seed) {
  uint32_t h = uint32_t(x) * 0x8da6b343u ^ uint32_t(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return h;
}
// Keeping the top 24 bits makes the value exact in a float and below 1: the largest is 16777215 /
// 16777216.
float Hash01(int x, int y, uint32_t seed) { return float(Hash(x, y, seed) >> 8) * (1.0f / 16777216.0f); }
// The % operator keeps the sign of i, so the period is added back: Wrap(-1, 18) is 17, not -1.
int Wrap(int i, int period) { return ((i % period) + period) % period; }

float Smooth(float t) { return t * t * (3 - 2 * t); }
// The edges may come in falling order, which turns the ramp round: Step(0.32, 0.2, x) is 1 up to
// 0.2, 0.5 at 0.26 and 0 from 0.32. They must not be equal, since their difference is the divisor.
float Step(float edge0, float edge1, float x) { return Smooth(std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f)); }
float Fract(float x) { return x - std::floor(x); }
Color Rgb(float r, float g, float b) { return {r, g, b, 1}; }
Color Mix(Color a, Color b, float t) { return a + (b - a) * t; }

// Value noise in [0, 1) over the unit square, `px` × `py` lattice cells.
float Noise(float u, float v, int px, int py, uint32_t seed) {
  const float x = u * float(px), y = v * float(py);
  const int ix = int(std::floor(x)), iy = int(std::floor(y));
  const float fx = Smooth(x - float(ix)), fy = Smooth(y - float(iy));
  // At u = 1 the cell index equals px and wraps to 0, so the right edge reads the same lattice
  // values as the left.
  const int x0 = Wrap(ix, px), x1 = Wrap(ix + 1, px), y0 = Wrap(iy, py), y1 = Wrap(iy + 1, py);
  const float a = Hash01(x0, y0, seed), b = Hash01(x1, y0, seed);
  const float c = Hash01(x0, y1, seed), d = Hash01(x1, y1, seed);
  return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

// Fractal sum of `octaves` layers, each of twice the cells and half the weight; in [0, 1).
float Fbm(float u, float v, int px, int py, int octaves, uint32_t seed) {
  float sum = 0, weight = 0.5f, total = 0;
  for (int o = 0; o < octaves; ++o, px *= 2, py *= 2, weight *= 0.5f) {
    sum += weight * Noise(u, v, px, py, seed + uint32_t(o) * 101u);
    total += weight;
  }
  // Three octaves weigh 0.5 + 0.25 + 0.125 = 0.875; dividing by that total brings the sum back to
  // the full range.
  return sum / total;
}
float Fbm(float u, float v, int period, int octaves, uint32_t seed) { return Fbm(u, v, period, period, octaves, seed); }

// Cell noise: one jittered point per cell of a `period` × `period` grid; the distances (in cells)
// to the nearest and second-nearest points and the nearest point's cell hash.
struct Cells {
  // Both start above the distances the search can meet, which stay below 3 cells, so the first two
  // points replace them.
  float f1 = 9, f2 = 9;
  float id = 0;
};
Cells CellNoise(float u, float v, int period, uint32_t seed) {
  const float x = u * float(period), y = v * float(period);
  const int ix = int(std::floor(x)), iy = int(std::floor(y));
  Cells c;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      const int cx = Wrap(ix + dx, period), cy = Wrap(iy + dy, period);
      // The position uses the unwrapped cell and the hash the wrapped one: in a grid of 18, the
      // neighbour right of cell 17 is hashed as cell 0 but placed at 18, so distances stay right
      // across the seam. The jitter of 0.15 to 0.85 keeps the point inside its cell.
      const float px = float(ix + dx) + 0.15f + 0.7f * Hash01(cx, cy, seed);
      const float py = float(iy + dy) + 0.15f + 0.7f * Hash01(cx, cy, seed + 7u);
      const float d = std::hypot(px - x, py - y);
      if (d < c.f1) {
        c.f2 = c.f1;
        c.f1 = d;
        c.id = Hash01(cx, cy, seed + 13u);
      } else if (d < c.f2) {
        c.f2 = d;
      }
    }
  return c;
}

// Stones between cell edges: shade by cell, darker towards the gaps, lit from one side.
Color Stones(float u, float v, int period, uint32_t seed, Color dark, Color light) {
  const Cells c = CellNoise(u, v, period, seed);
  // On a border between two cells both distances are equal and gap is 0; once they differ by 0.12
  // of a cell the stone shows fully.
  const float gap = Step(0.0f, 0.12f, c.f2 - c.f1);
  const float relief = 1.0f - 0.3f * c.f1;
  const Color stone = Mix(dark, light, c.id) * relief * (0.9f + 0.2f * Noise(u, v, 128, 128, seed + 3u));
  return Mix(dark * 0.6f, stone, gap);
}

Color Dirt(float u, float v) {
  const float n = Fbm(u, v, 4, 6, 11u);
  Color c = Mix(Rgb(0.38f, 0.29f, 0.20f), Rgb(0.50f, 0.39f, 0.27f), 0.2f + 0.6f * n);
  const float ruts = Fbm(u, v, 2, 16, 4, 12u);  // faint worn streaks running along u
  c *= 0.92f + 0.12f * ruts;
  const Cells pebble = CellNoise(u, v, 40, 13u);
  // About a quarter of the 40 by 40 cells hold a pebble, solid out to 0.2 of a cell from its point
  // and faded out by 0.32.
  if (pebble.id < 0.25f)
    c = Mix(c, Rgb(0.47f, 0.42f, 0.36f) * (1.05f - 0.6f * pebble.f1), Step(0.32f, 0.2f, pebble.f1));
  return c * (0.88f + 0.24f * Noise(u, v, 128, 128, 14u));
}

Color Gravel(float u, float v) {
  const Color c = Stones(u, v, 24, 21u, Rgb(0.42f, 0.40f, 0.37f), Rgb(0.66f, 0.63f, 0.58f));
  const Color fine = Stones(u, v, 57, 22u, Rgb(0.40f, 0.38f, 0.35f), Rgb(0.62f, 0.59f, 0.54f));
  return Mix(c, fine, 0.3f + 0.4f * Fbm(u, v, 4, 3, 23u));
}

Color Asphalt(float u, float v) {
  const float n = Fbm(u, v, 8, 5, 31u);
  Color c = Rgb(0.19f, 0.19f, 0.20f) * (0.85f + 0.3f * n);
  // The scaled coordinates cut to whole numbers give the pixel, so each gets its own value: about
  // 7 in 100 are lightened, by at most 0.7, and 4 in 100 darkened.
  const float grain = Hash01(int(u * kSize), int(v * kSize), 32u);
  if (grain > 0.93f) c = Mix(c, Rgb(0.46f, 0.45f, 0.43f), (grain - 0.93f) * 10);
  if (grain < 0.04f) c *= 0.6f;
  return c * (0.92f + 0.16f * Fbm(u, v, 2, 2, 33u));
}

Color Concrete(float u, float v) {
  const float blotch = Fbm(u, v, 3, 5, 41u);
  Color c = Rgb(0.64f, 0.63f, 0.60f) * (0.9f + 0.16f * blotch);
  c *= 0.95f + 0.1f * Noise(u, v, 128, 128, 42u);
  if (Hash01(int(u * kSize), int(v * kSize), 43u) > 0.985f) c *= 0.7f;
  return Mix(c, Rgb(0.50f, 0.49f, 0.46f), 0.4f * Step(0.6f, 0.8f, Fbm(u, v, 5, 3, 44u)));
}

Color Grass(float u, float v) {
  const float n = Fbm(u, v, 6, 5, 51u);
  Color c = Mix(Rgb(0.18f, 0.33f, 0.10f), Rgb(0.36f, 0.50f, 0.17f), n);
  const float blades = Noise(u, v, 128, 32, 52u) * 0.6f + Noise(u, v, 256, 64, 53u) * 0.4f;
  c *= 0.75f + 0.5f * blades;
  return Mix(c, Rgb(0.46f, 0.47f, 0.24f), 0.35f * Step(0.6f, 0.8f, Fbm(u, v, 3, 4, 54u)));
}

Color Sand(float u, float v) {
  // Eight whole ripples per repeat keep the wave continuous where the texture tiles; the noise
  // only bends them.
  const float ripple = std::sin(kTau * (v * 8 + 0.6f * Fbm(u, v, 4, 3, 61u)));
  Color c = Rgb(0.83f, 0.72f, 0.50f) * (0.94f + 0.05f * ripple);
  c *= 0.9f + 0.2f * Noise(u, v, 256, 256, 62u);
  return Mix(c, Rgb(0.68f, 0.57f, 0.38f), 0.5f * Step(0.6f, 0.78f, Fbm(u, v, 3, 4, 63u)));
}

Color Snow(float u, float v) {
  const float n = Fbm(u, v, 4, 5, 71u);
  Color c = Mix(Rgb(0.78f, 0.83f, 0.92f), Rgb(0.97f, 0.98f, 1.0f), Step(0.25f, 0.7f, n));
  if (Hash01(int(u * kSize), int(v * kSize), 72u) > 0.995f) c = Rgb(1, 1, 1);
  return c;
}

// Asphalt with solid edge lines and a dashed centre line; one dash per repeat along v.
Color RoadMarking(float u, float v) {
  const float px = 1.0f / kSize;
  // Falling edges make this 1 near the line's centre, with a soft rim reaching one pixel to either
  // side of halfWidth.
  auto line = [px](float d, float halfWidth) { return Step(halfWidth + px, halfWidth - px, std::fabs(d)); };
  const float edges = std::max(line(u - 0.07f, 0.014f), line(u - 0.93f, 0.014f));
  const float dash = line(u - 0.5f, 0.012f) * Step(0.0f, px, v - 0.2f) * Step(0.0f, px, 0.7f - v);
  const float wear = 0.8f + 0.2f * Fbm(u, v, 16, 3, 81u);
  return Mix(Asphalt(u, v), Rgb(0.90f, 0.90f, 0.86f) * wear, std::max(edges, dash));
}

Color Brick(float u, float v) {
  constexpr int kRows = 12, kPerRow = 4;
  const float y = v * kRows;
  const int row = int(std::floor(y));
  // Odd rows shift by half a brick. The even row count keeps the shift alternating across the top
  // edge, and wrapping col lets the half brick at the right, where x passes 4, share its shade
  // with the half at the left.
  const float x = u * kPerRow + (row % 2 ? 0.5f : 0.0f);
  const int col = Wrap(int(std::floor(x)), kPerRow);
  const float fx = Fract(x), fy = Fract(y);
  const float mx = 0.05f, my = 0.12f;
  // The product is 1 inside the brick and falls to 0 at its four sides. The margins differ because
  // bricks are wider than tall: 0.05 / 4 = 0.0125 and 0.12 / 12 = 0.01 are similar widths in the
  // texture.
  const float mortar = 1 - Step(0, mx, fx) * Step(0, mx, 1 - fx) * Step(0, my, fy) * Step(0, my, 1 - fy);
  const float shade = Hash01(col, Wrap(row, kRows), 91u);
  Color brick = Mix(Rgb(0.52f, 0.22f, 0.15f), Rgb(0.70f, 0.36f, 0.24f), shade);
  brick *= 0.85f + 0.3f * Fbm(u, v, 16, 3, 92u);
  const Color joint = Rgb(0.70f, 0.68f, 0.63f) * (0.9f + 0.2f * Noise(u, v, 128, 128, 93u));
  return Mix(brick, joint, mortar);
}

// Light sheet metal with ridges along v, meant to be tinted by the material colour.
Color Corrugated(float u, float v) {
  constexpr int kRidges = 16;
  const float light = 0.78f + 0.22f * std::cos(kTau * u * kRidges);
  Color c = Rgb(0.92f, 0.92f, 0.92f) * light;
  c *= 0.88f + 0.12f * Fbm(u, v, 32, 2, 1, 101u);
  const float rust = Step(0.72f, 0.85f, Fbm(u, v, 6, 5, 102u));
  return Mix(c, Rgb(0.45f, 0.26f, 0.14f), 0.7f * rust);
}

Color HazardStripes(float u, float v) {
  const float t = Fract((u + v) * 4);
  // Two pixels measured in stripe units: t advances by 4 across the texture, so this is 8 / 256 =
  // 0.03125.
  const float edge = 2.0f / kSize * 4;
  const float yellow = Step(0, edge, t) * Step(0, edge, 0.5f - t);
  const Color c = Mix(Rgb(0.07f, 0.07f, 0.07f), Rgb(0.95f, 0.74f, 0.08f), yellow);
  return c * (0.85f + 0.15f * Fbm(u, v, 8, 3, 111u));
}

// Planks side by side across u with the grain along v and butt joints at staggered heights.
Color Wood(float u, float v) {
  constexpr int kPlanks = 4;
  const int plank = int(std::floor(u * kPlanks));
  const float fx = Fract(u * kPlanks);
  // Each plank has its own noise seed, so the grain breaks at the seams. Fewer noise cells along v
  // than along u stretch the pattern into long streaks.
  const float grain = std::sin(kTau * (u * 24 + 1.8f * Fbm(u, v, 8, 2, 3, 121u + uint32_t(plank))));
  Color c = Mix(Rgb(0.50f, 0.34f, 0.20f), Rgb(0.74f, 0.56f, 0.36f), 0.5f + 0.5f * grain);
  c *= 0.85f + 0.3f * Hash01(plank, 0, 122u);
  const float joint = Fract(v + Hash01(plank, 1, 122u));
  const float seam =
      1 - Step(0, 0.03f, fx) * Step(0, 0.03f, 1 - fx) * Step(0, 0.01f, joint) * Step(0, 0.01f, 1 - joint);
  return Mix(c, c * 0.35f, seam);
}

Color Leaves(float u, float v) {
  const Cells c = CellNoise(u, v, 18, 131u);
  const Color leaf = Mix(Rgb(0.12f, 0.26f, 0.08f), Rgb(0.30f, 0.46f, 0.14f), c.id) * (1.1f - 0.5f * c.f1);
  return leaf * (0.8f + 0.4f * Fbm(u, v, 4, 3, 132u));
}

struct Generator {
  std::string_view name;
  Color (*color)(float u, float v);
};
constexpr Generator kGenerators[] = {
    {"dirt", Dirt},
    {"gravel", Gravel},
    {"asphalt", Asphalt},
    {"concrete", Concrete},
    {"grass", Grass},
    {"sand", Sand},
    {"snow", Snow},
    {"road_marking", RoadMarking},
    {"brick", Brick},
    {"corrugated", Corrugated},
    {"hazard_stripes", HazardStripes},
    {"wood", Wood},
    {"leaves", Leaves},
};

}  // namespace

std::string GeneratedTextureNames() {
  std::string names;
  for (const Generator& g : kGenerators) names.append(names.empty() ? "" : ", ").append(g.name);
  return names;
}

std::shared_ptr<Texture> GenerateTexture(std::string_view name) {
  const auto it = std::find_if(std::begin(kGenerators), std::end(kGenerators),
                               [name](const Generator& g) { return g.name == name; });
  if (it == std::end(kGenerators)) return nullptr;
  std::vector<uint8_t> pixels(size_t(kSize) * kSize * 4);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // Sampling at pixel centres keeps u and v strictly between 0 and 1: the first is 0.5 / 256.
      const Color c = glm::clamp(it->color((float(x) + 0.5f) / kSize, (float(y) + 0.5f) / kSize), 0.0f, 1.0f);
      uint8_t* p = &pixels[(size_t(y) * kSize + size_t(x)) * 4];
      for (int i = 0; i < 3; ++i) p[i] = uint8_t(c[i] * 255 + 0.5f);
      // Shading multiplies alpha along with the colour, so alpha is set here rather than taken
      // from c.
      p[3] = 255;
    }
  auto texture = std::make_shared<Texture>();
  texture->name = "builtin/" + std::string(name);
  texture->SetPixels(kSize, kSize, std::move(pixels));
  return texture;
}

}  // namespace gw::render_detail
