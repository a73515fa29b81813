// TerrainScript's per-frame stamp: a 50 x 50 patch on a 513 x 513 grid, with and without the
// terrain collider kept in step.
#include <benchmark/benchmark.h>

#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "site/site.h"

namespace {

// One frame's stamp, the script's Update as the frame calls it; the stamp walks over the grid
// so every frame writes a fresh patch.
void StampFrames(benchmark::State& state, bool withCollider) {
  gw::App::Reset();
  gw::SetLogEcho(false);
  gw::GameObject* ground = gw::GameObject::Create("Ground");
  auto* terrain = ground->AddComponent<gw::Terrain>();
  terrain->SetResolution(513);
  terrain->size = gw::Vec3(512, 20, 512);
  if (withCollider) ground->AddComponent<gw::TerrainCollider>();
  gw::GameObject* roller = gw::GameObject::Create("Roller");
  auto* stamp = roller->AddComponent<TerrainScript>();
  stamp->terr = terrain;
  stamp->val = 3;
  stamp->Start();
  gw::Time::deltaTime = 1.0f / 60;
  float x = 100;
  for (auto _ : state) {
    roller->transform().SetPosition(gw::Vec3(x, 0, 256));
    stamp->Update();
    benchmark::DoNotOptimize(terrain->heightsVersion());
    x = x > 400 ? 100 : x + 1;
  }
  state.SetItemsProcessed(state.iterations() * int64_t(stamp->size) * stamp->size);
  gw::App::Reset();
}

void BM_TerrainStampWithCollider(benchmark::State& state) { StampFrames(state, true); }
void BM_TerrainStampGridOnly(benchmark::State& state) { StampFrames(state, false); }

BENCHMARK(BM_TerrainStampWithCollider)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TerrainStampGridOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
