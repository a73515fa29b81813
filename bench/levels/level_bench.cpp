// Headless costs of the twenty missions: loading "GamePlay" on a level, and one frame of the
// level while its machine drives (game logic, physics, animation, audio mixing; no GL).
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "bench/levels/level_run.h"
#include "engine/core/core.h"

namespace gw::bench {
namespace {

constexpr float kFrame = 1.0f / 60;

// The first load in the process (registered first, so it runs first): it also synthesizes the
// mission's sounds and generates its textures, which later loads find cached. The music and the
// ambience render on the audio worker after the load has returned, so they are not counted.
void BM_LoadGamePlayCold(benchmark::State& state) {
  LevelRun run;
  std::string error;
  for (auto _ : state) {
    if (!run.Load(int(state.range(0)), error)) return state.SkipWithError(error.c_str());
  }
}
BENCHMARK(BM_LoadGamePlayCold)->Arg(11)->Unit(benchmark::kMillisecond)->Iterations(1);

// Argument: the level. Each iteration loads the whole scene again, as the level strip does.
void BM_LoadGamePlay(benchmark::State& state) {
  LevelRun run;
  std::string error;
  if (!run.Load(int(state.range(0)), error)) return state.SkipWithError(error.c_str());
  for (auto _ : state) {
    if (!run.Load(int(state.range(0)), error)) return state.SkipWithError(error.c_str());
  }
  state.counters["objects"] = double(FindObjectsOfType(TypeOf<Transform>(), true).size());
  state.counters["cores"] = std::thread::hardware_concurrency();
}
BENCHMARK(BM_LoadGamePlay)->DenseRange(1, 20)->Unit(benchmark::kMillisecond)->MinTime(1);

// Argument: the level. Two seconds of play first, so loads have settled and sounds run.
void BM_LevelFrame(benchmark::State& state) {
  LevelRun run;
  std::string error;
  if (!run.Load(int(state.range(0)), error)) return state.SkipWithError(error.c_str());
  if (!run.Start()) return state.SkipWithError("no briefing to confirm");
  LevelRun::Drive();
  for (int i = 0; i < 120; ++i) App::Frame(kFrame);
  for (auto _ : state) App::Frame(kFrame);
  state.counters["cores"] = std::thread::hardware_concurrency();
}
BENCHMARK(BM_LevelFrame)->DenseRange(1, 20)->Unit(benchmark::kMicrosecond)->Iterations(600);

}  // namespace
}  // namespace gw::bench
