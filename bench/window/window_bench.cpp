// Frames per second of the windowed renderer at 1280x720 (software GL under Xvfb on CI):
// the heavy scene (2,000 boxes, 200 particles, 100 UI elements) at three quality levels, its
// canvas alone, the game's real main menu, the ten vehicles on one screen and each mission. Draw calls,
// instances, the GPU time of each pass and a mission's resident memory come as counters.
#include <benchmark/benchmark.h>
#include <time.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "bench/levels/level_run.h"
#include "bench/window/heavy_scene.h"
#include "engine/content/content.h"
#include "engine/platform/platform.h"
#include "engine/platform/window/window_internal.h"
#include "engine/prefs/prefs.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"
#include "tests/support/temp_store.h"

namespace gw::bench {
namespace {

constexpr float kFrame = 1.0f / 60;

bool Window1280x720() {
  static const bool open = [] {
    WindowOptions o;
    o.title = "window_bench";
    o.resizable = false;
    o.vsync = false;
    return OpenWindow(o);
  }();
  return open;
}

double ProcessCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

// Starts the kernel's resident high-water mark over from what is resident now, so a benchmark's
// peak no longer carries the peaks of those run before it in this process.
void ResetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }

// A "Vm...:" line of /proc/self/status in megabytes; 0 when it cannot be read.
double StatusMb(std::string_view field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with(field)) return std::stod(line.substr(field.size())) / 1024.0;  // kB
  return 0;
}

// Mean GPU milliseconds per pass over the timed frames (timer queries; zero without them).
void Report(benchmark::State& state, const std::array<double, gl::kPassCount>& passMs) {
  const gl::FrameStats& f = Window::LastFrameStats();
  for (int p = 0; p < gl::kPassCount; ++p)
    state.counters[std::string("gpu_ms_") + gl::kPassNames[p]] = passMs[size_t(p)] / double(state.iterations());
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["drawCalls"] = f.drawCalls;
  state.counters["instances"] = f.instances;
  state.counters["triangles"] = f.triangles;
  state.counters["cores"] = std::thread::hardware_concurrency();
}

void Run(benchmark::State& state) {
  for (int i = 0; i < 120; ++i) App::Frame(kFrame);  // particles reach their steady count
  std::array<double, gl::kPassCount> passMs{};
  const double cpuBefore = ProcessCpuMs();
  for (auto _ : state) {
    PumpEvents();
    App::Frame(kFrame);
    const auto& ms = Window::LastFrameStats().passMs;
    for (size_t p = 0; p < ms.size(); ++p) passMs[p] += ms[p];
  }
  // With LP_NUM_THREADS=1 software GL draws on one thread of this process, so its CPU time per
  // frame is the frame's cost however loaded the machine is.
  state.counters["cpu_ms_per_frame"] = (ProcessCpuMs() - cpuBefore) / double(state.iterations());
  Report(state, passMs);
}

// Argument: the quality level (0 no shadows, 3 shadows, 5 shadows and 4x multisampling).
void BM_HeavyScene(benchmark::State& state) {
  if (!Window1280x720()) return state.SkipWithError("no window (run under a display)");
  FreshGameRun();
  QualitySettings::SetQualityLevel(int(state.range(0)));
  BuildHeavyScene();
  Run(state);
}
BENCHMARK(BM_HeavyScene)->Arg(0)->Arg(3)->Arg(5)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

// The canvas of the heavy scene over the bare ground and sky: what a menu costs.
void BM_CanvasOnly(benchmark::State& state) {
  if (!Window1280x720()) return state.SkipWithError("no window (run under a display)");
  FreshGameRun();
  HeavySceneDef def;
  def.objects = 0;
  def.particles = 0;
  BuildHeavyScene(def);
  Run(state);
}
BENCHMARK(BM_CanvasOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

// The game's main menu from content/, on a fresh save (the privacy dialog up).
void BM_MainMenu(benchmark::State& state) {
  if (!Window1280x720()) return state.SkipWithError("no window (run under a display)");
  FreshGameRun();
  std::optional<test::TempStore> store(std::in_place, "gw-bench");
  std::vector<ContentError> errors;
  SceneManager::SetSceneBuilder([&](const std::string& name, Scene& scene) { return BuildScene(name, scene, errors); });
  if (!SceneManager::LoadSceneNow("MainMenu")) {
    for (const ContentError& e : errors) LogError(e.ToString());
    state.SkipWithError("the main menu does not build");
  } else {
    Run(state);
  }
  App::Reset();
  store.reset();
}
BENCHMARK(BM_MainMenu)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

// The free model of every vehicle, parked in two rows under one camera (the showroom's
// "Parade" scene, built from the real templates and model files). Argument: quality level.
void BM_Vehicles(benchmark::State& state) {
  if (!Window1280x720()) return state.SkipWithError("no window (run under a display)");
  FreshGameRun();
  QualitySettings::SetQualityLevel(int(state.range(0)));
  const std::filesystem::path saved = ContentRoot();
  SetContentRoot(GW_SHOWROOM_DIR);
  std::vector<ContentError> errors;
  SceneManager::SetSceneBuilder([&](const std::string& name, Scene& scene) { return BuildScene(name, scene, errors); });
  if (!SceneManager::LoadSceneNow("Parade")) {
    state.SkipWithError("the showroom's Parade scene does not build");
  } else {
    Run(state);
    state.counters["renderers"] = double(Render::Renderers().size());
  }
  App::Reset();
  SetContentRoot(saved);
}
BENCHMARK(BM_Vehicles)->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

// A mission as the player starts it (the briefing confirmed, the machine driving), with the
// peak resident memory from its load to its last frame and what is resident at the end.
// Argument: the level.
void BM_LevelWindow(benchmark::State& state) {
  if (!Window1280x720()) return state.SkipWithError("no window (run under a display)");
  ResetPeakMemory();
  LevelRun run;
  std::string error;
  if (!run.Load(int(state.range(0)), error)) return state.SkipWithError(error.c_str());
  if (!run.Start()) return state.SkipWithError("no briefing to confirm");
  LevelRun::Drive();
  Run(state);
  state.counters["peak_mb"] = StatusMb("VmHWM:");
  state.counters["rss_mb"] = StatusMb("VmRSS:");
}
BENCHMARK(BM_LevelWindow)->DenseRange(1, 20)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

}  // namespace
}  // namespace gw::bench
