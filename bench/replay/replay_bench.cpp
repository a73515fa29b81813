// What recording costs a frame (the same feeds with and without a recorder; the difference is
// the recorder's share, target under 5 µs) and how fast a recorded mission replays headless.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <regex>

#include "app/game_types.h"
#include "engine/platform/platform.h"
#include "engine/replay/replay.h"

namespace {

const std::filesystem::path kWork = std::filesystem::temp_directory_path() / "groundworks_replay_bench";

// A busy player's frame: the mouse moves, a key goes down or up, a held axis changes.
void FeedAFrame(int64_t frame) {
  gw::Input::MouseMove(gw::Vec2(float(frame % 1280), float(frame % 720)));
  gw::Input::SetKey("w", frame % 2 == 0);
  gw::Input::HoldAxis("Horizontal", float(frame % 7) / 7);
}

void BM_FramesFed(benchmark::State& state, bool recording) {
  gw::App::Reset();
  gw::Input::Install();
  std::filesystem::create_directories(kWork);
  std::optional<gw::ReplayRecorder> recorder;
  std::string error;
  if (recording && !recorder.emplace().Start(kWork / "frames.gwreplay", gw::ReplayHeader{}, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  int64_t frame = 0;
  for (auto _ : state) {
    FeedAFrame(frame);
    if (recorder) recorder->BeforeFrame(frame);
    gw::App::Frame(1.0f / 60);
    ++frame;
    if (recorder) recorder->AfterFrame(frame);
  }
  if (recorder) recorder->Finish(frame);
}
BENCHMARK_CAPTURE(BM_FramesFed, without_recorder, false);
BENCHMARK_CAPTURE(BM_FramesFed, recording, true);

// The frames a replay ran, from its last line.
int64_t ReplayedFrames() {
  static const std::regex line(": ([0-9]+) frames, world hash");
  std::smatch m;
  for (const std::string& text : gw::LogHistory())
    if (std::regex_search(text, m, line)) return std::stoll(m[1]);
  return 0;
}

// The mission of tests/replay/mission_run.gw (a forklift run with a pause and the way home),
// recorded once, then replayed headless: frames per second, the start-up included.
void BM_ReplayMission(benchmark::State& state) {
  gw::SetLogEcho(false);
  RegisterGameTypes();
  const std::filesystem::path file = kWork / "mission.gwreplay";
  gw::RunOptions record;
  record.headless = true;
  record.dataDir = (kWork / "store").string();
  record.script = GW_MISSION_SCRIPT;
  record.record = file.string();
  if (gw::RunApp(record) != gw::kExitOk) {
    state.SkipWithError("the mission script did not pass");
    return;
  }
  gw::RunOptions replay;
  replay.headless = true;
  replay.replay = file.string();
  int64_t frames = 0;
  double seconds = 0;
  for (auto _ : state) {
    gw::ClearLog();
    const auto start = std::chrono::steady_clock::now();
    gw::RunApp(replay);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    frames += ReplayedFrames();
  }
  state.counters["frames_per_second"] = double(frames) / seconds;
  state.counters["file_bytes"] = double(std::filesystem::file_size(file));
}
BENCHMARK(BM_ReplayMission)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
