// The site's ambience bed: wind in gusts, machines working far off, a distant clank now and
// then, and birds; a stereo loop.
#include <algorithm>

#include "engine/audio/sound_set.h"

namespace gw::synth {
namespace {

// A bird's call: a few quick chirps sweeping down from a high note.
void Bird(Buffer& b, float at, float hz, int chirps, Rng& rng) {
  for (int k = 0; k < chirps; ++k) {
    const float start = at + 0.11f * float(k), top = hz * (1 + 0.1f * rng.Bipolar());
    AddAt(b, start, 0.08f,
          [&](float t) { return 0.25f * Sine(top * t - 9000 * t * t) * Gate(t, 0.07f, 0.008f, 0.04f); });
  }
}

constexpr float kBedSeconds = 24;

Buffer Bed(uint32_t seed, float side) {
  const size_t overlap = Samples(0.5);
  Buffer b(Samples(kBedSeconds) + overlap);
  Rng rng(seed);
  Svf wind(500, 0.6f), machines(70, 2.5f), far(140, 1.5f);
  for (size_t i = 0; i < b.size(); ++i) {
    const float t = Seconds(i);
    const float gust = 0.55f + 0.3f * Sine(t / 8 + side) + 0.15f * Sine(t / 3.1f);
    wind.Set(350 + 450 * gust, 0.6f);
    const float engines = 0.8f + 0.2f * Sine(t / 6 + 1);
    b[i] = 0.9f * gust * wind.Run(rng.Bipolar()).band +
           engines * (1.3f * machines.Run(rng.Bipolar() * (1 + 0.5f * Sine(31 * t))).band +
                      0.6f * far.Run(rng.Bipolar()).band);
  }
  for (float at = 1.5f + side; at < kBedSeconds - 1; at += 3 + 4 * rng.Unit()) {  // far-off clanks
    const float hz = 380 + 300 * rng.Unit();
    AddAt(b, at, 0.8f,
          [&](float t) { return 0.12f * (Sine(hz * t) + 0.5f * Sine(hz * 2.7f * t)) * Strike(t, 0.002f, 9); });
  }
  for (float at = 0.7f + 2 * side; at < kBedSeconds - 1; at += 1.5f + 3.5f * rng.Unit())
    Bird(b, at, 3600 + 1400 * rng.Unit(), 2 + int(rng.Unit() * 4), rng);
  CrossfadeLoop(b, overlap);
  return b;
}

// Both sides, each a loop of its own, rendered one at a time straight into the clip; a cancelled
// render stops between them. The right is written at its own peak and, should the left's be
// higher, scaled down to their common one.
bool RenderBeds(std::vector<int16_t>& samples, std::stop_token stop) {
  samples.assign(2 * Samples(kBedSeconds), 0);
  float rightPeak = 0;
  {
    const Buffer right = Bed(302, 1);
    rightPeak = Peak(right);
    WritePcm16(samples, right, 1, 2, rightPeak > 0 ? kPeak / rightPeak : 0);
  }
  if (stop.stop_requested()) return false;
  const Buffer left = Bed(301, 0);
  const float peak = std::max(rightPeak, Peak(left));
  WritePcm16(samples, left, 0, 2, peak > 0 ? kPeak / peak : 0);
  if (rightPeak < peak) RescalePcm16(samples, 1, samples.size(), 2, rightPeak / peak);
  return true;
}

}  // namespace

void AddAmbience(Catalogue& c) { c.push_back({"ambience_site", nullptr, false, {Samples(kBedSeconds), RenderBeds}}); }

}  // namespace gw::synth
