// TerrainScript: the per-frame flat stamp under its object, written one frame late, and the
// collider kept in step with it.
#include "site/terrain_script.h"

#include <algorithm>
#include <cmath>

#include "site/terrain_collider_sync.h"

namespace {

// The grid sample under a coordinate, truncated toward zero; false when it is no number or
// lies far outside any grid (so the conversion to int stays defined).
bool SampleOf(float metres, float span, int samples, int& out) {
  const double at = double(metres) / double(span) * double(samples);
  if (!std::isfinite(at) || std::abs(at) > 1e9) return false;
  out = static_cast<int>(at);
  return true;
}

}  // namespace

void TerrainScript::Describe(gw::Fields& f) {
  f("val", val);
  f("terr", terr);
  f("hmWidth", hmWidth);
  f("hmHeight", hmHeight);
  f("posXInTerrain", posXInTerrain);
  f("posYInTerrain", posYInTerrain);
  f("size", size);
  f("desiredHeight", desiredHeight);
}

void TerrainScript::Start() {
  gw::Terrain* terrain = terr.get();
  if (!terrain) {
    gw::LogError(gameObject().Path() + " (TerrainScript): \"terr\" is not set; no terrain is stamped");
    return;
  }
  hmWidth = terrain->resolution();
  hmHeight = terrain->resolution();
  if (auto* collider = terrain->gameObject().GetComponent<gw::TerrainCollider>())
    SyncWholeTerrainCollider(*terrain, *collider);
}

void TerrainScript::Update() {
  gw::Terrain* terrain = terr.get();
  if (!terrain) return;  // reported on the first run
  const gw::Vec3 p = transform().position() - terrain->transform().position();
  int column = 0, row = 0;
  if (!SampleOf(p.x, terrain->size.x, hmWidth, column) || !SampleOf(p.z, terrain->size.z, hmHeight, row)) return;
  posXInTerrain = column;
  posYInTerrain = row;
  const int half = size / 2;
  const int x = posXInTerrain - half, z = posYInTerrain - half;
  if (size <= 0 || x < 0 || z < 0 || x + size > hmWidth || z + size > hmHeight) return;  // past an edge: no edit

  gw::HeightBlock block = terrain->GetHeights(x, z, size, size);
  std::fill(block.values.begin(), block.values.end(), desiredHeight);
  desiredHeight = gw::Time::deltaTime * val;
  if (!terrain->SetHeights(x, z, block)) return;
  if (auto* collider = terrain->gameObject().GetComponent<gw::TerrainCollider>())
    SyncTerrainColliderBlock(*terrain, *collider, x, z, size, size);
}
