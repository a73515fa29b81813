// Terrain: the height grid with bounds-checked block reads and writes, sampling on the grid's
// triangles, normals, the version physics follows, and the grid as a mesh for drawing.
#include <algorithm>
#include <cmath>

#include "engine/render/render_internal.h"

namespace gw {
namespace {
// Two samples a side make one cell, the least that keeps resolution_ - 1 from being zero where it
// is a divisor.
constexpr int kMinResolution = 2;
constexpr int kMaxResolution = 4097;

// Empty for a resolution the grid takes, else the error's text.
std::string ResolutionProblem(int resolution) {
  if (resolution >= kMinResolution && resolution <= kMaxResolution) return {};
  return "resolution " + std::to_string(resolution) + " is outside " + std::to_string(kMinResolution) + ".." +
         std::to_string(kMaxResolution) + "; clamped";
}
}  // namespace

// heights_ is sized from resolution_, so resolution_ must be declared before it in the class.
Terrain::Terrain() : heights_(size_t(resolution_) * size_t(resolution_), 0.0f) {}

// Flattens the terrain even when the resolution stays the same. A value out of range is logged and
// then clamped, so 5000 gives a 4097 grid.
void Terrain::SetResolution(int resolution) {
  if (const std::string problem = ResolutionProblem(resolution); !problem.empty())
    LogError(render_detail::Where(*this) + ": " + problem);
  Allocate(resolution);
}

// Keeps heights_ at resolution_ squared, row by row along z, which the index arithmetic elsewhere
// relies on. Old heights are dropped, not resampled.
void Terrain::Allocate(int resolution) {
  resolution_ = std::clamp(resolution, kMinResolution, kMaxResolution);
  heights_.assign(size_t(resolution_) * size_t(resolution_), 0.0f);
  Changed();
}

// Indices outside the grid read the nearest edge sample, which lets GetInterpolatedNormal ask for
// neighbours of a border sample.
float Terrain::GetHeight(int x, int z) const {
  x = std::clamp(x, 0, resolution_ - 1);
  z = std::clamp(z, 0, resolution_ - 1);
  return heights_[size_t(z) * size_t(resolution_) + size_t(x)];
}

// Unlike GetHeight, a block that leaves the grid is refused whole, and the caller gets an empty
// block.
HeightBlock Terrain::GetHeights(int x, int z, int w, int h) const {
  if (x < 0 || z < 0 || w <= 0 || h <= 0 || x + w > resolution_ || z + h > resolution_) {
    LogError(render_detail::Where(*this) + ": GetHeights of " + std::to_string(w) + "x" + std::to_string(h) + " at (" +
             std::to_string(x) + ", " + std::to_string(z) + ") leaves the " + std::to_string(resolution_) + "x" +
             std::to_string(resolution_) + " grid");
    return {};
  }
  HeightBlock block{w, h, std::vector<float>(size_t(w) * size_t(h))};
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) block.at(i, j) = GetHeight(x + i, z + j);
  return block;
}

// All or nothing: the checks come before the first write. Heights are stored as fractions of
// size.y, so values are clamped to 0..1.
bool Terrain::SetHeights(int x, int z, const HeightBlock& block) {
  // The sign tests come first, so a negative side is not cast to a huge size_t.
  const bool shaped =
      block.width > 0 && block.height > 0 && block.values.size() == size_t(block.width) * size_t(block.height);
  if (!shaped || x < 0 || z < 0 || x + block.width > resolution_ || z + block.height > resolution_) {
    LogError(render_detail::Where(*this) + ": SetHeights of " + std::to_string(block.width) + "x" +
             std::to_string(block.height) + (shaped ? "" : " (values do not fill it)") + " at (" + std::to_string(x) +
             ", " + std::to_string(z) + ") refused: the grid is " + std::to_string(resolution_) + "x" +
             std::to_string(resolution_) + "; nothing changed");
    return false;
  }
  for (int j = 0; j < block.height; ++j)
    for (int i = 0; i < block.width; ++i)
      heights_[size_t(z + j) * size_t(resolution_) + size_t(x + i)] = std::clamp(block.at(i, j), 0.0f, 1.0f);
  // Once per block and after the last write, so a listener sees the finished heights.
  Changed();
  return true;
}

// Only the object's position is taken into account, not its rotation or scale. The result is
// measured from the terrain's origin; the object's own y is not added.
float Terrain::SampleHeight(Vec3 worldPosition) const {
  const Vec3 local = worldPosition - transform().position();
  const float cells = float(resolution_ - 1);
  const float gx = std::clamp(local.x / size.x, 0.0f, 1.0f) * cells;
  const float gz = std::clamp(local.z / size.z, 0.0f, 1.0f) * cells;
  // On the far edge gx equals cells, so the cell is held one back and fx becomes 1. With
  // resolution 3 and size.x 10, local x 7.5 gives gx 1.5, cell 1, fx 0.5; local x 10 gives cell 1,
  // fx 1.
  const int x = std::min(int(gx), resolution_ - 2), z = std::min(int(gz), resolution_ - 2);
  const float fx = gx - float(x), fz = gz - float(z);
  const float h00 = GetHeight(x, z), h10 = GetHeight(x + 1, z), h01 = GetHeight(x, z + 1),
              h11 = GetHeight(x + 1, z + 1);
  // The diagonal from (x + 1, z) to (x, z + 1) splits the cell.
  const float h =
      fx + fz <= 1 ? h00 + fx * (h10 - h00) + fz * (h01 - h00) : h11 + (1 - fx) * (h01 - h11) + (1 - fz) * (h10 - h11);
  return h * size.y;
}

Vec3 Terrain::GetInterpolatedNormal(float u, float v) const {
  const float cells = float(resolution_ - 1);
  const float gx = std::clamp(u, 0.0f, 1.0f) * cells, gz = std::clamp(v, 0.0f, 1.0f) * cells;
  // Rounding also brings mesh()'s u = x / cells back to exactly x despite float error.
  const int x = int(std::round(gx)), z = int(std::round(gz));
  // Central differences of the nearest sample, in metres.
  const float dx = (GetHeight(x + 1, z) - GetHeight(x - 1, z)) * size.y;
  const float dz = (GetHeight(x, z + 1) - GetHeight(x, z - 1)) * size.y;
  // The two samples lie two cells apart. With size.x 100 and resolution 101 that is 2 metres, so a
  // rise of 2 metres gives slope 1 and a normal leaning 45 degrees towards -x.
  const float stepX = 2 * size.x / cells, stepZ = 2 * size.z / cells;
  return glm::normalize(Vec3(-dx / stepX, 1, -dz / stepZ));
}

// Built on demand and kept until version_ moves on.
std::shared_ptr<Mesh> Terrain::mesh() const {
  if (mesh_ && meshVersion_ == version_) return mesh_;
  const int n = resolution_;
  const float cells = float(n - 1);
  std::vector<Vec3> positions, normals;
  std::vector<Vec2> uvs;
  positions.reserve(size_t(n) * size_t(n));
  for (int z = 0; z < n; ++z)
    for (int x = 0; x < n; ++x) {
      const float u = float(x) / cells, v = float(z) / cells;
      positions.emplace_back(u * size.x, GetHeight(x, z) * size.y, v * size.z);
      normals.push_back(GetInterpolatedNormal(u, v));
      uvs.emplace_back(u, v);
    }
  std::vector<uint32_t> indices;
  indices.reserve(size_t(n - 1) * size_t(n - 1) * 6);
  for (int z = 0; z + 1 < n; ++z)
    for (int x = 0; x + 1 < n; ++x) {
      const uint32_t a = uint32_t(z * n + x), b = a + 1, c = a + uint32_t(n), d = c + 1;
      // Both triangles share the edge b to c, the same diagonal SampleHeight splits on, so sampled
      // heights match the drawn surface. This winding faces up, +y.
      indices.insert(indices.end(), {a, c, b, b, c, d});
    }
  // The same Mesh object is refilled on later rebuilds, so holders of the pointer see the new
  // shape.
  if (!mesh_) {
    mesh_ = std::make_shared<Mesh>();
    mesh_->name = "terrain " + gameObject().name;
  }
  mesh_->Set(std::move(positions), std::move(normals), std::move(uvs), std::move(indices));
  meshVersion_ = version_;
  return mesh_;
}

// The version rises before the callback, so a listener that calls mesh() gets a rebuilt one.
void Terrain::Changed() {
  ++version_;
  if (onHeightsChanged) onHeightsChanged(*this);
}

// The resolution passes through a local, so a visit that leaves it unchanged keeps the heights,
// while a changed one reallocates and flattens them.
void Terrain::Describe(Fields& f) {
  int resolution = resolution_;
  f("size", size);
  f("resolution", resolution);
  if (resolution != resolution_) {
    // Describe may run before the component is on an object: the message names the field.
    if (const std::string problem = ResolutionProblem(resolution); !problem.empty()) LogError("Terrain." + problem);
    Allocate(resolution);
  }
  f("texture", texture);
  f("textureTiling", textureTiling);
}

void Terrain::OnEnable() { render_detail::Join(render_detail::GetLists().terrains, this); }
void Terrain::OnDisable() { render_detail::Leave(render_detail::GetLists().terrains, this); }

}  // namespace gw
