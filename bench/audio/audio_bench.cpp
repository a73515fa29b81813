// Audio costs: mixing 32 pitched voices for one 1,024-frame device block, rendering each clip of
// the sound set, cancelling a loop's render, and opening and closing the device.
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>
#include <vector>

#include "engine/audio/audio_internal.h"

using namespace gw;

namespace {

// 32 streams of engine and music clips at spread pitches, each ramping its gains.
void Mix32Voices(benchmark::State& state) {
  const auto engine = AudioClip::LoadAsset("synth/engine_truck");
  const auto music = AudioClip::LoadAsset("synth/music_driving");
  std::vector<audio_detail::DeviceStream> streams(32);
  for (size_t i = 0; i < streams.size(); ++i) {
    streams[i].clip = i % 4 ? engine : music;
    streams[i].loop = true;
    streams[i].step = 0.6 + 0.05 * double(i);
    streams[i].targetLeft = 0.5f;
    streams[i].targetRight = 0.7f;
  }
  constexpr int kFrames = 1024;
  std::vector<int16_t> block(kFrames * 2), sum(kFrames * 2);
  for (auto _ : state) {
    std::fill(sum.begin(), sum.end(), int16_t(0));
    for (auto& s : streams) {
      s.targetLeft = s.targetLeft == 0.5f ? 0.6f : 0.5f;  // a level change every block
      audio_detail::MixStream(s, block.data(), kFrames, 2, 44100);
      for (size_t k = 0; k < block.size(); ++k) sum[k] = int16_t(sum[k] + block[k] / 32);
    }
    benchmark::DoNotOptimize(sum.data());
  }
}
BENCHMARK(Mix32Voices)->Unit(benchmark::kMicrosecond);

// Each sound rendered from nothing: what the first scene that uses it pays, or for the long
// loops (music, ambience) what the audio worker spends while the scene goes on.
const bool kRenderBenchmarks = [] {
  for (const std::string& name : AudioClip::SoundSetNames())
    benchmark::RegisterBenchmark(("RenderSound/" + name).c_str(),
                                 [name](benchmark::State& state) {
                                   for (auto _ : state) {
                                     audio_detail::ResetClips();
                                     benchmark::DoNotOptimize(AudioClip::LoadAsset("synth/" + name)->samples().data());
                                   }
                                 })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
  return true;
}();

// A loop's render cancelled 30 ms in: what App::Reset() and the end of the process wait for.
// Argument: 0 the driving song, 1 the ambience.
void CancelRender(benchmark::State& state) {
  const std::string path = state.range(0) ? "synth/ambience_site" : "synth/music_driving";
  for (auto _ : state) {
    audio_detail::ResetClips();
    const auto clip = AudioClip::LoadAsset(path);
    audio_detail::StartBackgroundRenders();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    const auto start = std::chrono::steady_clock::now();
    audio_detail::CancelBackgroundRenders();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    state.counters["cancelled"] = clip->samples().empty();
  }
}
BENCHMARK(CancelRender)
    ->ArgName("ambience")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

// Closing the silent device: the time from the last frame to the process being free to exit.
void CloseDevice(benchmark::State& state) {
  for (auto _ : state) {
    Audio::Open(true);
    const auto start = std::chrono::steady_clock::now();
    Audio::Close();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
}
BENCHMARK(CloseDevice)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
