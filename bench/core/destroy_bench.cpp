// Ending objects over growing counts (1k to 64k): destroying roots, children of one parent and
// objects that run routines; each reports the cost per object, which should stay flat. Every
// count starts with the objects out of the CPU caches (as a mission's objects are when it ends),
// so the figures compare the work per object rather than whether 1k or 64k fit in the cache.
// Each count runs five times and reports the median and the minimum: other work on the machine
// only ever adds time, and it falls on one count and not another.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/core.h"

namespace {

using namespace gw;

class Plain : public Component {
  GW_COMPONENT(Plain)
};

class Waiter : public Component {
  GW_COMPONENT(Waiter)
 public:
  void Start() override {
    StartCoroutine(Wait());
    StartCoroutine(Wait());
  }

 private:
  Routine Wait() {
    for (;;) co_await WaitForSeconds(100);
  }
};

enum class Shape { kRoots, kChildren, kWithRoutines };

// Writes and reads a buffer twice the size of the last-level cache, so what was built before
// is in memory only.
void EvictCaches() {
  static std::vector<uint64_t> junk(size_t(64) << 20 >> 3);
  uint64_t sum = 0;
  for (uint64_t& x : junk) sum += ++x;
  benchmark::DoNotOptimize(sum);
}

std::vector<GameObject*> Build(Shape shape, int n) {
  App::Reset();
  Transform* parent = shape == Shape::kChildren ? &GameObject::Create("parent")->transform() : nullptr;
  std::vector<GameObject*> made;
  made.reserve(size_t(n));
  for (int i = 0; i < n; ++i) {
    GameObject* go = GameObject::Create("o", parent);
    if (shape == Shape::kWithRoutines)
      go->AddComponent<Waiter>();
    else
      go->AddComponent<Plain>();
    made.push_back(go);
  }
  App::Frame(1.0f / 60);  // started, and the routines waiting
  EvictCaches();
  return made;
}

// Destroys every object in creation order; the end of the frame frees them, and the next frame
// sweeps their stopped routines out of the scheduler's list, so it counts too.
void RunDestroy(benchmark::State& state, Shape shape) {
  const int n = int(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    const std::vector<GameObject*> made = Build(shape, n);
    state.ResumeTiming();
    for (GameObject* go : made) Destroy(go);
    App::Frame(1.0f / 60);
    App::Frame(1.0f / 60);
  }
  state.counters["ns_per_object"] =
      benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  App::Reset();
}

void BM_DestroyRoots(benchmark::State& state) { RunDestroy(state, Shape::kRoots); }
void BM_DestroyChildrenOfOneParent(benchmark::State& state) { RunDestroy(state, Shape::kChildren); }
void BM_DestroyObjectsRunningRoutines(benchmark::State& state) { RunDestroy(state, Shape::kWithRoutines); }

// Switching every object off and on again in one frame.
void BM_SwitchObjectsOffAndOn(benchmark::State& state) {
  const int n = int(state.range(0));
  const std::vector<GameObject*> made = Build(Shape::kRoots, n);
  for (auto _ : state) {
    for (GameObject* go : made) go->SetActive(false);
    for (GameObject* go : made) go->SetActive(true);
    App::Frame(1.0f / 60);
  }
  state.counters["ns_per_object"] =
      benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  App::Reset();
}

// 1k, 4k, 16k and 64k objects.
void Counts(benchmark::internal::Benchmark* b) {
  b->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Unit(benchmark::kMillisecond);
}

// The destroying rows, repeated; the minimum is the figure least disturbed by other work. A fixed
// number of rounds, as building and evicting before each round dwarfs the timed part at 1k.
void RepeatedCounts(benchmark::internal::Benchmark* b) {
  Counts(b);
  b->Iterations(30)->Repetitions(5)->ReportAggregatesOnly(true)->ComputeStatistics(
      "min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
}
BENCHMARK(BM_DestroyRoots)->Apply(RepeatedCounts);
BENCHMARK(BM_DestroyChildrenOfOneParent)->Apply(RepeatedCounts);
BENCHMARK(BM_DestroyObjectsRunningRoutines)->Apply(RepeatedCounts);
BENCHMARK(BM_SwitchObjectsOffAndOn)->Apply(Counts);

}  // namespace
