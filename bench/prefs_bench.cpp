// Benchmarks of the preference store: one SetInt or GetInt per iteration on a temp directory,
// the tail of 20,000 writes in a row, and opening a store of typical size.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/prefs/prefs.h"
#include "tests/support/temp_store.h"

namespace {

using Clock = std::chrono::steady_clock;

// A store on a fresh temp folder with the log kept quiet, for one benchmark run.
gw::test::TempStore QuietStore() {
  gw::SetLogEcho(false);
  return gw::test::TempStore("gw-prefs-bench");
}

// The median, 99th and 99.9th percentile of single calls, in microseconds: the mean hides a
// stall once every thousand or so writes, when the log is copied back into the file.
void ReportSpread(benchmark::State& state, std::vector<double>& us) {
  if (us.empty()) return;
  std::sort(us.begin(), us.end());
  const auto at = [&](size_t permille) { return us[std::min(us.size() - 1, us.size() * permille / 1000)]; };
  state.counters["median_us"] = at(500);
  state.counters["p99_us"] = at(990);
  state.counters["p99.9_us"] = at(999);
}

void BM_PrefsSetInt(benchmark::State& state) {
  const auto store = QuietStore();
  std::vector<double> us;
  us.reserve(1 << 16);
  int value = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    gw::PlayerPrefs::SetInt("progress.level", ++value);
    us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  if (gw::LogContains("error: ")) state.SkipWithError("the store logged an error");
  ReportSpread(state, us);
}
BENCHMARK(BM_PrefsSetInt)->UseRealTime()->Repetitions(5)->Unit(benchmark::kMicrosecond);

// 20,000 writes to 50 keys, as a session's progress saves: the 99.9th percentile must stay
// under 0.5 ms (no frame hitch).
void BM_PrefsTwentyThousandWrites(benchmark::State& state) {
  std::vector<double> us;
  us.reserve(20000 * 4);
  for (auto _ : state) {
    const auto store = QuietStore();
    for (int n = 0; n < 20000; ++n) {
      const std::string key = "progress.key." + std::to_string(n % 50);
      auto start = Clock::now();
      gw::PlayerPrefs::SetInt(key, n);
      us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    if (gw::LogContains("error: ")) state.SkipWithError("the store logged an error");
  }
  ReportSpread(state, us);
}
BENCHMARK(BM_PrefsTwentyThousandWrites)->UseRealTime()->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);

void BM_PrefsGetInt(benchmark::State& state) {
  const auto store = QuietStore();
  for (int n = 0; n < 100; ++n) gw::PlayerPrefs::SetInt("key." + std::to_string(n), n);
  std::vector<double> us;
  us.reserve(1 << 16);
  int sum = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    sum += gw::PlayerPrefs::GetInt("key.42", -1);
    us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  benchmark::DoNotOptimize(sum);
  ReportSpread(state, us);
}
BENCHMARK(BM_PrefsGetInt)->UseRealTime()->Repetitions(5)->Unit(benchmark::kMicrosecond);

// Open() plus Close() of a store with 200 keys, as at every start of the game.
void BM_PrefsOpenClose(benchmark::State& state) {
  const auto store = QuietStore();
  for (int n = 0; n < 200; ++n) gw::PlayerPrefs::SetFloat("garage.vehicle." + std::to_string(n), float(n));
  gw::PlayerPrefs::Close();
  for (auto _ : state) {
    gw::PlayerPrefs::Open(store.dir());
    gw::PlayerPrefs::Close();
  }
  if (gw::LogContains("error: ")) state.SkipWithError("the store logged an error");
}
BENCHMARK(BM_PrefsOpenClose)->UseRealTime()->Repetitions(3)->Unit(benchmark::kMicrosecond);

}  // namespace
