// Sounds of the loads a site moves: gravel pouring, a bucket scraping, stones knocking, a crate
// set down, sand thrown, concrete poured, snow pushed and the roller's rumble.
#include <algorithm>

#include "engine/audio/sound_set.h"

namespace gw::synth {
namespace {

// Many small stones: short ringing grains, `perSecond` of them, louder where `density(t)` is.
template <class Density>
void Grains(Buffer& b, uint32_t seed, float perSecond, float lowHz, float highHz, Density density) {
  Rng rng(seed);
  const float end = Seconds(b.size());
  for (float at = 0; at < end; at += (0.3f + 1.4f * rng.Unit()) / perSecond) {
    const float hz = lowHz + (highHz - lowHz) * rng.Unit(), amp = density(at) * (0.2f + 0.8f * rng.Unit() * rng.Unit());
    const float decay = 120 + 300 * rng.Unit();
    AddAt(b, at, 0.04f, [&](float t) { return amp * Sine(hz * t) * Strike(t, 0.0005f, decay); });
  }
}

// Noise through a band, scaled by `level(t)`, added to `b`.
template <class Level>
void Rush(Buffer& b, uint32_t seed, float hz, float q, float gain, Level level) {
  Rng rng(seed);
  Svf band(hz, q);
  for (size_t i = 0; i < b.size(); ++i) b[i] += gain * level(Seconds(i)) * band.Run(rng.Bipolar()).band;
}

Buffer GravelPour() {
  Buffer b(Samples(2.6));
  const auto swell = [](float t) { return Gate(t, 2.6f, 0.25f, 0.9f); };
  Grains(b, 71, 260, 700, 3600, swell);
  Rush(b, 72, 300, 0.8f, 2.2f, swell);
  FadeEnds(b, 0.005f, 0.1f);
  return b;
}

// Steel dragged over stone: a resonant band that moves, stick-slip jerks and metal ringing.
Buffer BucketScrape() {
  Buffer b(Samples(1.3));
  Rng rng(81);
  Svf grind(1500, 6);
  float jerk = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    const float t = Seconds(i);
    grind.Set(1300 + 500 * Sine(1.3f * t) + 200 * Sine(7 * t), 6);
    jerk = std::fmod(jerk + (28 + 10 * rng.Unit()) / kRate, 1.0f);
    const float slip = 0.4f + 0.6f * (1 - jerk);
    const float ring = 0.15f * Sine(2170 * t) + 0.1f * Sine(3390 * t);
    b[i] = Gate(t, 1.3f, 0.06f, 0.3f) * (slip * grind.Run(rng.Bipolar()).band * 3 + ring * slip);
  }
  FadeEnds(b, 0.003f, 0.05f);
  return b;
}

// One stone on stone: a click with two dull partials.
float Knock(float t, float hz) { return (Sine(hz * t) + 0.5f * Sine(hz * 2.31f * t)) * Strike(t, 0.0005f, 60); }

// Stones dropping into a load space, bouncing closer together.
Buffer StonesKnock() {
  Buffer b(Samples(0.9));
  Rng rng(91);
  float at = 0.01f, gap = 0.16f;
  for (int k = 0; k < 7; ++k, at += gap, gap *= 0.72f) {
    const float hz = 520 + 500 * rng.Unit(), amp = 1 - 0.1f * float(k);
    AddAt(b, at, 0.12f, [&](float t) { return amp * Knock(t, hz); });
  }
  Grains(b, 92, 60, 1500, 4000, [](float t) { return 0.3f * std::exp(-t * 4); });
  FadeEnds(b, 0.001f, 0.08f);
  return b;
}

// A wooden crate put down: a low thud, boxy resonances and a small second touch.
Buffer CrateSetDown() {
  Buffer b(Samples(0.55));
  Rng rng(101);
  OnePole dull(1200);
  const auto hit = [&](float t, float amp) {
    return amp * (Sine(105 * t - 20 * t * t) * Strike(t, 0.002f, 16) +
                  0.6f * (Sine(238 * t) + 0.7f * Sine(411 * t) + 0.4f * Sine(687 * t)) * Strike(t, 0.001f, 35));
  };
  AddAt(b, 0, 0.5f, [&](float t) { return hit(t, 1); });
  AddAt(b, 0.085f, 0.4f, [&](float t) { return hit(t, 0.35f); });
  for (size_t i = 0; i < b.size(); ++i) b[i] = dull.Low(b[i] + 0.3f * rng.Bipolar() * Strike(Seconds(i), 0.0005f, 90));
  FadeEnds(b, 0.001f, 0.08f);
  return b;
}

// A shovelful of sand: the throw's whoosh, then grains pattering down.
Buffer SandThrown() {
  Buffer b(Samples(1.1));
  Rng rng(111);
  Svf whoosh(500, 1.5f);
  for (size_t i = 0; i < b.size(); ++i) {
    const float t = Seconds(i);
    whoosh.Set(400 + 1600 * std::min(t / 0.35f, 1.0f), 1.5f);
    b[i] = 1.5f * whoosh.Run(rng.Bipolar()).band * Gate(t, 0.45f, 0.15f, 0.25f);
  }
  Rush(b, 112, 5200, 1.2f, 0.9f, [](float t) { return Gate(t - 0.3f, 0.8f, 0.05f, 0.5f); });
  Grains(b, 113, 400, 2500, 6000, [](float t) { return 0.35f * Gate(t - 0.3f, 0.8f, 0.05f, 0.5f); });
  FadeEnds(b, 0.003f, 0.05f);
  return b;
}

// Concrete sliding down a chute: a thick low slop with bubbles that pop; loops.
Buffer ConcretePour() {
  const size_t overlap = Samples(0.15);
  Buffer b(Samples(2.0) + overlap);
  Rng rng(121);
  Rush(b, 122, 180, 0.9f, 2.5f, [](float t) { return 0.8f + 0.2f * Sine(1.5f * t); });
  for (float at = 0; at < Seconds(b.size()); at += 0.03f + 0.09f * rng.Unit()) {
    const float hz = 180 + 260 * rng.Unit(), amp = 0.3f + 0.5f * rng.Unit();
    AddAt(b, at, 0.08f, [&](float t) { return amp * Sine(hz * t + 900 * t * t) * Gate(t, 0.08f, 0.004f, 0.04f); });
  }
  CrossfadeLoop(b, overlap);
  return b;
}

// A blade pushing snow: soft, dense, muffled crunch; loops.
Buffer SnowPush() {
  const size_t overlap = Samples(0.15);
  Buffer b(Samples(2.0) + overlap);
  Grains(b, 131, 500, 400, 1500, [](float t) { return 0.5f + 0.2f * Sine(0.5f * t); });
  Rush(b, 132, 700, 0.7f, 1.2f, [](float) { return 1.0f; });
  OnePole muffle(1800);
  for (float& x : b) x = muffle.Low(x);
  CrossfadeLoop(b, overlap);
  return b;
}

// The roller's vibrating drum: a heavy low throb with the rattle of the ground under it; loops.
Buffer RollerRumble() {
  const size_t overlap = Samples(0.15);
  Buffer b(Samples(2.0) + overlap);
  Grains(b, 141, 120, 300, 1200, [](float) { return 0.35f; });
  Rush(b, 142, 90, 1.5f, 1.5f, [](float) { return 1.0f; });
  for (size_t i = 0; i < b.size(); ++i) {
    const float t = Seconds(i);
    b[i] += (0.8f * Sine(32 * t) + 0.4f * Sine(64 * t)) * (0.7f + 0.3f * Sine(4 * t));
  }
  CrossfadeLoop(b, overlap);
  return b;
}

}  // namespace

void AddLoadSounds(Catalogue& c) {
  c.push_back({"gravel_pour", [](Buffer&) { return GravelPour(); }});
  c.push_back({"bucket_scrape", [](Buffer&) { return BucketScrape(); }});
  c.push_back({"stones_knock", [](Buffer&) { return StonesKnock(); }});
  c.push_back({"crate_set_down", [](Buffer&) { return CrateSetDown(); }});
  c.push_back({"sand_thrown", [](Buffer&) { return SandThrown(); }});
  c.push_back({"concrete_pour", [](Buffer&) { return ConcretePour(); }});
  c.push_back({"snow_push", [](Buffer&) { return SnowPush(); }});
  c.push_back({"roller_rumble", [](Buffer&) { return RollerRumble(); }});
}

}  // namespace gw::synth
