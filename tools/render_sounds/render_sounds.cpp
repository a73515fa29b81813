// Renders two-second excerpts of the sound set to 16-bit WAV files: the two music loops and
// machines at work (engine under load with hydraulics and the load it moves), for listening.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "engine/audio/audio.h"

namespace {

// Mixes layers of synth clips into stereo float buffers and writes each mix as a WAV file into the
// folder named on the command line. For every excerpt in its table, main starts from silence, lets
// AddClip add each layer, and passes the sum to WriteWav, which limits it and converts it to 16
// bits. The first failed write ends the run with exit code 1.
constexpr int kRate = 22050;
constexpr int kFrames = 2 * kRate;

// Stereo float frames of a clip from `start` seconds, played at `pitch`, scaled by `gain`.
void AddClip(std::vector<float>& out, const std::string& name, float start, float pitch, float gain) {
  const auto clip = gw::AudioClip::LoadAsset("synth/" + name);
  const auto& s = clip->samples();
  const int channels = clip->channels();
  const size_t frames = clip->frames();
  // An empty clip would make the modulo below divide by zero.
  if (frames == 0) return;
  for (int f = 0; f < kFrames; ++f) {
    // At pitch 1.5 a 22050 Hz clip advances 1.5 source frames per output frame, so from start 0, f
    // = 100 reads frame 150.
    const double at = (double(start) * clip->frequency()) + double(f) * pitch * clip->frequency() / kRate;
    // The modulo loops a clip that ends before the excerpt does.
    const size_t i = size_t(at) % frames;
    // For a mono clip c % 1 is 0, so its one channel feeds both sides.
    for (int c = 0; c < 2; ++c)
      out[size_t(2 * f + c)] += gain * float(s[i * size_t(channels) + size_t(c % channels)]) / 32768;
  }
}

// Lowest byte first, as WAV requires: 22050 is 0x5622 and goes out as 22 56 00 00.
void Put(std::ofstream& f, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) f.put(char((v >> (8 * i)) & 0xff));
}

bool WriteWav(const std::string& path, const std::vector<float>& frames) {
  std::ofstream f(path, std::ios::binary);
  const uint32_t data = uint32_t(frames.size() * 2);
  f.write("RIFF", 4);
  // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 24 for the format chunk and 8 for
  // the data header make 36.
  Put(f, 36 + data, 4);
  f.write("WAVEfmt ", 8);
  Put(f, 16, 4);
  Put(f, 1, 2);
  Put(f, 2, 2);
  Put(f, kRate, 4);
  Put(f, kRate * 4, 4);
  Put(f, 4, 2);
  Put(f, 16, 2);
  f.write("data", 4);
  Put(f, data, 4);
  // Clamping comes first because converting an out-of-range float to int16_t is undefined.
  for (float x : frames) Put(f, uint32_t(uint16_t(int16_t(std::clamp(x, -1.0f, 1.0f) * 32767))), 2);
  return bool(f);
}

struct Layer {
  const char* clip;
  float start, pitch, gain;
};
struct Excerpt {
  const char* file;
  std::vector<Layer> layers;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: render_sounds OUTPUT_DIR\n";
    return 2;
  }
  const Excerpt excerpts[] = {
      {"music_menu.wav", {{"music_menu", 20, 1, 1}}},
      {"music_driving.wav", {{"music_driving", 16, 1, 1}}},
      {"truck_dumping_gravel.wav",
       {{"engine_truck", 0, 1.5f, 0.5f}, {"hydraulic", 0, 1, 0.3f}, {"gravel_pour", 0, 1, 0.6f}}},
      {"digger_scraping.wav",
       {{"engine_digger", 0, 1.7f, 0.5f}, {"hydraulic", 0.3f, 1.1f, 0.35f}, {"bucket_scrape", 0, 1, 0.5f}}},
      {"roller_rolling.wav",
       {{"engine_roller", 0, 1.4f, 0.45f}, {"roller_rumble", 0, 1, 0.5f}, {"tyre_gravel", 0, 1, 0.2f}}},
  };
  for (const Excerpt& e : excerpts) {
    std::vector<float> frames(size_t(2 * kFrames), 0);
    for (const Layer& l : e.layers) AddClip(frames, l.clip, l.start, l.pitch, l.gain);
    const std::string path = std::string(argv[1]) + "/" + e.file;
    if (!WriteWav(path, frames)) {
      std::cerr << path << ": cannot write\n";
      return 1;
    }
    std::cout << path << "\n";
  }
  return 0;
}
