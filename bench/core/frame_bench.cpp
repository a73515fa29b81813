// The cost of the core's frame loop: 10,000 objects with one ticking component each, and a busy
// frame of systems, delayed calls and routines; both report heap allocations per frame.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/core.h"

namespace {
std::atomic<size_t> allocations{0};
}  // namespace

// Counts every allocation, so the figures show that a warm frame allocates nothing.
void* operator new(size_t size) {
  ++allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

namespace {

class Spinner : public gw::Component {
  GW_COMPONENT(Spinner)
 public:
  float angle = 0;
  void Update() override { angle += gw::Time::deltaTime; }
};

// Asks a delayed call for the next frame from each call, and runs a routine every frame.
class Busy : public gw::Component {
  GW_COMPONENT(Busy)
 public:
  int count = 0;
  void Start() override {
    StartCoroutine(Loop());
    Invoke("Call", 0);
  }
  void Call() {
    ++count;
    Invoke("Call", 0);
  }
  static void Methods(gw::MethodTable<Busy>& m) { m("Call", &Busy::Call); }

 private:
  gw::Routine Loop() {
    for (;;) {
      co_await gw::NextFrame();
      ++count;
    }
  }
};

class IdleSystem : public gw::System {};

// Runs warm frames and reports the time per component and the allocations per frame.
void RunFrames(benchmark::State& state, int components) {
  for (int i = 0; i < 3; ++i) gw::App::Frame(1.0f / 60);
  const size_t before = allocations;
  for (auto _ : state) gw::App::Frame(1.0f / 60);
  state.SetItemsProcessed(state.iterations() * components);
  state.counters["ns_per_tick"] = benchmark::Counter(
      double(components), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_frame"] = double(allocations - before) / double(state.iterations());
}

void BM_FrameOfTickingObjects(benchmark::State& state) {
  gw::App::Reset();
  const int n = int(state.range(0));
  for (int i = 0; i < n; ++i) gw::GameObject::Create("o")->AddComponent<Spinner>();
  RunFrames(state, n);
  gw::App::Reset();
}
BENCHMARK(BM_FrameOfTickingObjects)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_FrameOfCallsRoutinesAndSystems(benchmark::State& state) {
  gw::App::Reset();
  IdleSystem systems[6];
  for (auto& s : systems) gw::App::AddSystem(&s);
  const int n = int(state.range(0));
  for (int i = 0; i < n; ++i) gw::GameObject::Create("o")->AddComponent<Busy>();
  RunFrames(state, n);
  gw::App::Reset();
  for (auto& s : systems) gw::App::RemoveSystem(&s);
}
BENCHMARK(BM_FrameOfCallsRoutinesAndSystems)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
