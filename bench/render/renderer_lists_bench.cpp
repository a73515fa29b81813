// The renderer list over growing counts (1k to 64k): switching mesh renderers off and on, and
// unloading a scene full of them; each reports the cost per renderer, which should stay flat.
#include <benchmark/benchmark.h>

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
BENCHMARK(BM_UnloadSceneOfRenderers)->Apply(Counts);

}  // namespace
