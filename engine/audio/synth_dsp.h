// The small synthesiser's building blocks: a seeded noise source, filters, envelopes and the
// finishing step that turns float buffers into clips that start, end and loop without clicks.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/audio.h"

namespace gw::synth {

constexpr int kRate = 22050;
constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
constexpr float kPeak = 0.7f;  // every clip peaks here, about -3 dBFS

inline size_t Samples(double seconds) { return size_t(std::lround(seconds * kRate)); }
inline float Seconds(size_t i) { return float(i) / float(kRate); }
inline float Sine(float phase) { return std::sin(kTwoPi * phase); }
inline float NoteHz(float midi) { return 440.0f * std::exp2((midi - 69) / 12); }

// The same noise on every run for the same seed.
class Rng {
 public:
  explicit Rng(uint32_t seed) : state_(seed * 2654435761u + 12345u) {}
  float Bipolar() { return Unit() * 2 - 1; }
  float Unit() {
    state_ = state_ * 1664525u + 1013904223u;
    return float(state_ >> 8) / float(1u << 24);
  }

 private:
  uint32_t state_;
};

// A one-pole smoother: low pass, and high pass as what it removes.
class OnePole {
 public:
  explicit OnePole(float hz = 1000) { SetHz(hz); }
  void SetHz(float hz) { a_ = 1 - std::exp(-kTwoPi * hz / kRate); }
  float Low(float x) { return y_ += a_ * (x - y_); }
  float High(float x) { return x - Low(x); }

 private:
  float a_ = 0, y_ = 0;
};

// A state-variable filter (trapezoidal): low, band and high pass from one state.
class Svf {
 public:
  struct Out {
    float low, band, high;
  };
  Svf(float hz = 1000, float q = 0.7f) { Set(hz, q); }
  void Set(float hz, float q) {
    const float g = std::tan(std::numbers::pi_v<float> * std::min(hz, kRate * 0.45f) / kRate);
    k_ = 1 / q;
    a1_ = 1 / (1 + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
  }
  Out Run(float x) {
    const float v3 = x - ic2_;
    const float v1 = a1_ * ic1_ + a2_ * v3;
    const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2 * v1 - ic1_;
    ic2_ = 2 * v2 - ic2_;
    return {v2, v1, x - k_ * v1 - v2};
  }

 private:
  float k_ = 1, a1_ = 0, a2_ = 0, a3_ = 0, ic1_ = 0, ic2_ = 0;
};

// Linear attack, then exponential decay at `decay` per second.
inline float Strike(float t, float attack, float decay) {
  if (t < 0) return 0;
  return t < attack ? t / attack : std::exp(-(t - attack) * decay);
}
// Rises over `attack`, holds, falls over `release` before `length`.
inline float Gate(float t, float length, float attack, float release) {
  if (t < 0 || t > length) return 0;
  return std::min({1.0f, t / attack, (length - t) / release});
}

using Buffer = std::vector<float>;

// Adds a struck sound into `out` at `start`: fn(t) for t in [0, seconds).
template <class Fn>
void AddAt(Buffer& out, float start, float seconds, Fn fn) {
  const size_t from = Samples(start), count = Samples(seconds);
  for (size_t i = 0; i < count && from + i < out.size(); ++i) out[from + i] += fn(Seconds(i));
}

// A loop rendered with `overlap` extra samples: fades the tail into the head so the last sample
// leads into the first as the rendering did; returns the loop without the tail.
void CrossfadeLoop(Buffer& b, size_t overlap);
// Cuts a one-shot's tail once both channels stay below `floor` times the peak (keeping a few
// milliseconds for the fade), so it lasts as long as it is heard.
void TrimSilence(Buffer& left, Buffer& right, float floor);
// Fades the first and last milliseconds of a one-shot to silence.
void FadeEnds(Buffer& b, float inSeconds, float outSeconds);
// The largest magnitude in `b` (0 when empty).
float Peak(const Buffer& b);
// The 16-bit sample of `x`, clipped to full scale.
inline int16_t Pcm16(float x) { return int16_t(std::lround(std::clamp(x, -1.0f, 1.0f) * 32767)); }
// Writes `b` times `gain` as channel `channel` of `channels` interleaved into `samples`.
void WritePcm16(std::vector<int16_t>& samples, const Buffer& b, size_t channel, size_t channels, float gain);
// Multiplies samples[from], samples[from + step], ... before `to` by `gain`: a clip written
// before its final scale was known.
void RescalePcm16(std::vector<int16_t>& samples, size_t from, size_t to, size_t step, float gain);
// A clip of `left` (and `right`, stereo when it has samples) scaled to kPeak; a silent buffer
// stays silent.
std::shared_ptr<AudioClip> MakeClip(std::string name, const Buffer& left, const Buffer& right = {});

}  // namespace gw::synth
