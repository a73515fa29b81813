// Machine sounds: a diesel engine per vehicle family (idle loops whose pitch the game raises),
// the start-up, hydraulics, the reverse beeper, the air brake and tyres on gravel.
#include <algorithm>

#include "engine/audio/sound_set.h"

namespace gw::synth {
namespace {

// What makes one family's engine its own.
struct EngineTimbre {
  const char* family;
  float firingHz;   // combustion pulses per second at idle
  int cylinders;    // pulses before the pattern repeats
  float roughness;  // how unequal the cylinders are
  float bodyHz;     // exhaust and body resonance
  float bodyQ;
  float knock;  // diesel clatter on each pulse
  float whineHz;
  float whine;  // turbo or gear whine
  float crank;  // low rumble at half the firing rate
  uint32_t seed;
};

constexpr EngineTimbre kEngines[] = {
    // A six-cylinder road truck: deep, even, with a turbo whistle.
    {"truck", 36, 6, 0.12f, 110, 2.5f, 0.25f, 2350, 0.035f, 0.45f, 11},
    // The crane's big slow engine: heavy, with a gearbox whine.
    {"crane", 27, 8, 0.18f, 80, 3.0f, 0.2f, 640, 0.05f, 0.7f, 12},
    // The digger: a rough four with loud clatter.
    {"digger", 30, 4, 0.3f, 150, 2.0f, 0.6f, 1200, 0.02f, 0.5f, 13},
    // The forklift: a small, quick, nasal four.
    {"forklift", 48, 4, 0.15f, 380, 4.0f, 0.35f, 1800, 0.015f, 0.2f, 14},
    // The roller: a lumpy three that rattles.
    {"roller", 22, 3, 0.45f, 120, 2.2f, 0.45f, 900, 0.01f, 0.8f, 15},
};

// Combustion pulses through a resonant body; `rate(t)` scales the firing rate and `level(t)`
// the loudness, so the start-up can reuse the engine.
template <class Rate, class Level>
Buffer RunEngine(const EngineTimbre& e, float seconds, Rate rate, Level level) {
  Buffer out(Samples(seconds));
  Rng rng(e.seed);
  std::vector<float> cylinder(size_t(e.cylinders));
  for (float& g : cylinder) g = 1 + e.roughness * rng.Bipolar();
  Svf body(e.bodyHz, e.bodyQ), chest(e.bodyHz * 0.5f, 1.2f), clatter(3200, 1.5f);
  OnePole soften(1800);
  float phase = 0.5f, crankPhase = 0, since = 1, amp = 0;  // mid-cycle: no pulse on the loop point
  size_t cyl = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = Seconds(i), hz = e.firingHz * rate(t) * (1 + 0.006f * Sine(0.5f * t));
    phase += hz / kRate;
    crankPhase += 0.5f * hz / kRate;
    if (phase >= 1) {
      phase -= 1;
      cyl = (cyl + 1) % cylinder.size();
      amp = cylinder[cyl] * (1 + 0.08f * rng.Bipolar());
      since = 0;
    }
    since += 1.0f / kRate;
    const float pulse = amp * std::exp(-since * hz * 6) * (0.7f + 0.3f * rng.Bipolar());
    const float tone = body.Run(pulse).band * 2.5f + chest.Run(pulse).low * 1.5f;
    const float crank = e.crank * Sine(crankPhase) * (0.6f + 0.4f * amp);
    const float knock = e.knock * clatter.Run(rng.Bipolar()).band * amp * std::exp(-since * 700);
    const float whine = e.whine * Sine(e.whineHz * t + 0.4f * Sine(2.3f * t));
    out[i] = level(t) * (soften.Low(std::tanh(1.6f * (tone + crank))) + knock + whine);
  }
  return out;
}

// Two seconds holding a whole number of pulses, so the crossfade at the seam meets pulse on pulse.
Buffer EngineLoop(EngineTimbre e) {
  constexpr float kLength = 2.0f;
  e.firingHz = std::round(e.firingHz * kLength) / kLength;
  const size_t overlap = Samples(0.15);
  Buffer b = RunEngine(
      e, kLength + Seconds(overlap), [](float) { return 1.0f; }, [](float) { return 1.0f; });
  CrossfadeLoop(b, overlap);
  return b;
}

// The starter motor grinds against compression, the engine catches, revs and settles to idle.
Buffer EngineStart() {
  const float length = 2.4f;
  Buffer b = RunEngine(
      kEngines[0], length,
      [](float t) {
        return t < 0.8f ? 0.3f : std::min(1.6f, 0.3f + (t - 0.8f) * 2.5f) - std::max(0.0f, t - 1.3f) * 0.9f;
      },
      [](float t) { return std::clamp((t - 0.75f) * 6, 0.0f, 1.0f) * Gate(t, 2.4f, 0.01f, 0.6f); });
  Svf buzz(420, 3);
  Rng rng(21);
  for (size_t i = 0; i < b.size(); ++i) {
    const float t = Seconds(i);
    const float strokes = 0.55f + 0.45f * Sine(9 * t);  // compression strokes slow the starter
    const float starter = buzz.Run(std::tanh(3 * Sine(150 * t + 3 * t * t)) + 0.3f * rng.Bipolar()).band;
    b[i] += 0.8f * starter * strokes * Gate(t, 0.95f, 0.02f, 0.2f);
  }
  FadeEnds(b, 0.005f, 0.3f);
  return b;
}

// Pump whine with its harmonics, oil hiss and the gurgle of flow; loops.
Buffer Hydraulic() {
  const size_t overlap = Samples(0.1);
  Buffer b(Samples(1.5) + overlap);
  Rng rng(31);
  Svf hiss(3400, 1.2f), gurgle(260, 4);
  OnePole wobble(3);
  for (size_t i = 0; i < b.size(); ++i) {
    const float t = Seconds(i), w = wobble.Low(rng.Bipolar()) * 40;
    const float whine = Sine(440 * t + w * 0.02f) + 0.45f * Sine(880 * t) + 0.2f * Sine(1320 * t + 0.1f);
    const float flow = gurgle.Run(rng.Bipolar()).band * (0.8f + 0.4f * Sine(6 * t));
    b[i] = 0.35f * whine + 0.5f * hiss.Run(rng.Bipolar()).band + 0.6f * flow;
  }
  CrossfadeLoop(b, overlap);
  return b;
}

// A ram hitting its end stop: a dull metal thud with ringing partials.
Buffer Clunk() {
  Buffer b(Samples(0.45));
  Rng rng(41);
  Svf knock(1800, 1);
  for (size_t i = 0; i < b.size(); ++i) {
    const float t = Seconds(i);
    const float thud = Sine(95 * t - 8 * t * t) * Strike(t, 0.002f, 14);
    const float ring = (0.4f * Sine(317 * t) + 0.3f * Sine(533 * t) + 0.2f * Sine(861 * t)) * Strike(t, 0.001f, 22);
    b[i] = thud + ring + knock.Run(rng.Bipolar()).band * Strike(t, 0.0005f, 120);
  }
  FadeEnds(b, 0.001f, 0.05f);
  return b;
}

// The reversing alarm: half a second on, half off; loops.
Buffer ReverseBeep() {
  Buffer b(Samples(1.0));
  for (size_t i = 0; i < b.size(); ++i) {
    const float t = Seconds(i), hz = 1150;
    b[i] = std::tanh(2.5f * Sine(hz * t)) * Gate(t - 0.02f, 0.45f, 0.008f, 0.015f);
  }
  return b;
}

// Air let out of the brakes: a click of the valve and a hiss that sighs away.
Buffer AirBrake() {
  Buffer b(Samples(1.1));
  Rng rng(51);
  Svf hiss(4200, 0.9f), valve(900, 3);
  for (size_t i = 0; i < b.size(); ++i) {
    const float t = Seconds(i);
    hiss.Set(4800 - 1600 * std::min(t, 1.0f), 0.9f);
    b[i] = hiss.Run(rng.Bipolar()).band * Strike(t, 0.03f, 3.2f) +
           0.8f * valve.Run(rng.Bipolar()).band * Strike(t, 0.001f, 80);
  }
  FadeEnds(b, 0.002f, 0.2f);
  return b;
}

// Small stones cracking under a tyre: dense short grains over a low roll; loops.
Buffer TyreGravel() {
  const size_t overlap = Samples(0.1);
  Buffer b(Samples(2.0) + overlap);
  Rng rng(61);
  for (float at = 0; at < Seconds(b.size()); at += 0.004f + 0.012f * rng.Unit()) {
    const float hz = 900 + 2600 * rng.Unit(), amp = 0.2f + 0.8f * rng.Unit() * rng.Unit();
    const float decay = 180 + 250 * rng.Unit();
    AddAt(b, at, 0.03f, [&](float t) { return amp * Sine(hz * t) * Strike(t, 0.0005f, decay); });
  }
  OnePole roll(120);
  for (size_t i = 0; i < b.size(); ++i) b[i] += 1.5f * roll.Low(rng.Bipolar());
  CrossfadeLoop(b, overlap);
  return b;
}

}  // namespace

void AddMachineSounds(Catalogue& c) {
  for (const EngineTimbre& e : kEngines)
    c.push_back({std::string("engine_") + e.family, [e](Buffer&) { return EngineLoop(e); }});
  c.push_back({"engine_start", [](Buffer&) { return EngineStart(); }});
  c.push_back({"hydraulic", [](Buffer&) { return Hydraulic(); }});
  c.push_back({"hydraulic_clunk", [](Buffer&) { return Clunk(); }});
  c.push_back({"reverse_beep", [](Buffer&) { return ReverseBeep(); }});
  c.push_back({"air_brake", [](Buffer&) { return AirBrake(); }});
  c.push_back({"tyre_gravel", [](Buffer&) { return TyreGravel(); }});
}

}  // namespace gw::synth
