// The renderer list over growing counts (1k to 64k): switching mesh renderers off and on, and
// unloading a scene full of them; each reports the cost per renderer, which should stay flat.
// The unloading row starts each round with the scene out of the CPU caches, so every count
// compares the work per renderer rather than whether the scene still fits in the cache.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/render/render.h"

namespace {

using namespace gw;

void Prepare() {
  App::Reset();
  RegisterRenderComponents(Types());
}

void PerRenderer(benchmark::State& state, int n) {
  state.counters["ns_per_renderer"] =
      benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Writes and reads a buffer twice the size of the last-level cache, so what was built before
// is in memory only.
void EvictCaches() {
  static std::vector<uint64_t> junk(size_t(64) << 20 >> 3);
  uint64_t sum = 0;
  for (uint64_t& x : junk) sum += ++x;
  benchmark::DoNotOptimize(sum);
}

// Every renderer off, then on again, in creation order.
void BM_SwitchRenderersOffAndOn(benchmark::State& state) {
  const int n = int(state.range(0));
  Prepare();
  std::vector<MeshRenderer*> renderers;
  for (int i = 0; i < n; ++i) renderers.push_back(GameObject::Create("r")->AddComponent<MeshRenderer>());
  for (auto _ : state) {
    for (MeshRenderer* r : renderers) r->SetEnabled(false);
    for (MeshRenderer* r : renderers) r->SetEnabled(true);
  }
  benchmark::DoNotOptimize(Render::Renderers().size());
  PerRenderer(state, n);
  App::Reset();
}

// Loading an empty scene over one of `n` renderers.
void BM_UnloadSceneOfRenderers(benchmark::State& state) {
  const int n = int(state.range(0));
  Prepare();
  SceneManager::SetSceneBuilder([n](const std::string& name, Scene& scene) {
    if (name == "full")
      for (int i = 0; i < n; ++i) SceneManager::CreateStaged(scene, "r", nullptr)->AddComponent<MeshRenderer>();
    return true;
  });
  for (auto _ : state) {
    state.PauseTiming();
    SceneManager::LoadSceneNow("full");
    EvictCaches();
    state.ResumeTiming();
    SceneManager::LoadSceneNow("empty");
  }
  PerRenderer(state, n);
  SceneManager::SetSceneBuilder(nullptr);
  App::Reset();
}

// 1k, 4k, 16k and 64k renderers.
void Counts(benchmark::internal::Benchmark* b) {
  b->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_SwitchRenderersOffAndOn)->Apply(Counts);
// The unloading row, repeated; the minimum is the figure least disturbed by other work. A fixed
// number of rounds, as building and evicting before each round dwarfs the timed part at 1k.
void RepeatedCounts(benchmark::internal::Benchmark* b) {
  Counts(b);
  b->Iterations(30)->Repetitions(5)->ReportAggregatesOnly(true)->ComputeStatistics(
      "min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
}
BENCHMARK(BM_UnloadSceneOfRenderers)->Apply(RepeatedCounts);

}  // namespace
