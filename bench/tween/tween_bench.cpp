// Stepping many value tweens at once: the cost per tween per frame of the tween system.
#include <benchmark/benchmark.h>

#include "engine/tween/tween.h"

namespace {

class Sink : public gw::Component {
  GW_COMPONENT(Sink)
 public:
  float value = 0;
  void Take(float v) { value = v; }
  static void Methods(gw::MethodTable<Sink>& m) { m("Take", &Sink::Take); }
};

void BM_ValueTweens(benchmark::State& state) {
  gw::App::Reset();
  gw::Tween::Install();
  const int n = int(state.range(0));
  for (int i = 0; i < n; ++i) {
    auto* sink = gw::GameObject::Create("s")->AddComponent<Sink>();
    gw::Tween::Value(*sink, 0, 1, 1e9f, "Take");  // never ends within the run
  }
  gw::App::Frame(1.0f / 60);
  for (auto _ : state) gw::App::Frame(1.0f / 60);
  state.counters["ns_per_tween"] =
      benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  gw::App::Reset();
}
BENCHMARK(BM_ValueTweens)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
