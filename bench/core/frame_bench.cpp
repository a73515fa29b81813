// A frame of 10,000 objects with one ticking component each: the cost of the core's frame loop.
#include <benchmark/benchmark.h>

#include "engine/core/core.h"

namespace {

class Spinner : public gw::Component {
  GW_COMPONENT(Spinner)
 public:
  float angle = 0;
  void Update() override { angle += gw::Time::deltaTime; }
};

void BM_FrameOfTickingObjects(benchmark::State& state) {
  gw::App::Reset();
  const int n = int(state.range(0));
  for (int i = 0; i < n; ++i) gw::GameObject::Create("o")->AddComponent<Spinner>();
  gw::App::Frame(1.0f / 60);
  for (auto _ : state) gw::App::Frame(1.0f / 60);
  state.SetItemsProcessed(state.iterations() * n);
  state.counters["ns_per_tick"] =
      benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  gw::App::Reset();
}
BENCHMARK(BM_FrameOfTickingObjects)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
