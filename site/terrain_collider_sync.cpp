// Keeping a terrain's collider in step with its height grid, block by block where the shapes
// already agree.
#include "site/terrain_collider_sync.h"

#include <vector>

namespace {

// Both grids must share resolution, sample count and X/Z size, since the block copy uses one index
// for both; a collider without heights fails here and gets the full copy.
bool SameGrid(const gw::Terrain& terrain, const gw::TerrainCollider& collider) {
  const int n = terrain.resolution();
  return collider.resolution == n && collider.heights().size() == size_t(n) * size_t(n) &&
         collider.size == gw::Vec2(terrain.size.x, terrain.size.z);
}

}  // namespace

void SyncWholeTerrainCollider(const gw::Terrain& terrain, gw::TerrainCollider& collider) {
  const std::vector<float>& grid = terrain.heights();
  std::vector<float> metres(grid.size());
  // Grid values are fractions of the terrain's height: 0.5 with a `size.y` of 20 becomes 10
  // metres.
  for (size_t i = 0; i < grid.size(); ++i) metres[i] = grid[i] * terrain.size.y;
  collider.resolution = terrain.resolution();
  collider.size = gw::Vec2(terrain.size.x, terrain.size.z);
  collider.SetHeights(std::move(metres));
}

void SyncTerrainColliderBlock(const gw::Terrain& terrain, gw::TerrainCollider& collider, int x, int z, int width,
                              int height) {
  if (!SameGrid(terrain, collider)) {
    SyncWholeTerrainCollider(terrain, collider);
    return;
  }
  const int n = terrain.resolution();
  const std::vector<float>& grid = terrain.heights();
  // Starts from the collider's present heights, so samples outside the block keep their values
  // when the whole grid is set again.
  std::vector<float> metres = collider.heights();
  for (int row = z; row < z + height; ++row)
    for (int col = x; col < x + width; ++col) {
      // Row-major index: with n = 513, column 3 of row 2 is 2 × 513 + 3 = 1029. Nothing is clipped
      // here, so the caller must pass a block that lies inside the grid, as TerrainScript::Update
      // checks before it calls.
      const size_t i = size_t(row) * size_t(n) + size_t(col);
      metres[i] = grid[i] * terrain.size.y;
    }
  collider.SetHeights(std::move(metres));
}
