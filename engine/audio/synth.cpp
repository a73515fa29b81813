// Synthesised clips: short interface and game sounds made from sine, square-ish and noise waves
// at start, so the game has sound without shipping every file.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/audio_internal.h"

namespace gw {
namespace {

constexpr int kRate = 22050;
constexpr double kTwoPi = 2 * std::numbers::pi;

// Rises over `attack` seconds and falls over the last `release` seconds of `length`.
double Envelope(double t, double length, double attack, double release) {
  return std::clamp(std::min(t / attack, (length - t) / release), 0.0, 1.0);
}

double Tone(double hz, double t) { return std::sin(kTwoPi * hz * t); }

std::function<float(double)> Wave(Synth kind, double length) {
  switch (kind) {
    case Synth::Beep:
      return [=](double t) { return float(0.5 * Tone(880, t) * Envelope(t, length, 0.005, 0.03)); };
    case Synth::Click:
      return [](double t) { return float(0.6 * std::exp(-t * 120) * Tone(1800, t)); };
    case Synth::Coin:
      // Two rising notes; the second rings out.
      return [=](double t) {
        const double second = 0.08;
        const double hz = t < second ? 988 : 1319;
        const double decay = t < second ? 1 : std::exp(-(t - second) * 10);
        return float(0.4 * Tone(hz, t) * decay * Envelope(t, length, 0.003, 0.02));
      };
    case Synth::Jingle:
      // A rising major arpeggio, four notes sharing the length.
      return [=](double t) {
        constexpr double kNotes[] = {523.25, 659.25, 783.99, 1046.5};
        const double note = length / 4;
        const int i = std::min(3, int(t / note));
        const double local = t - note * i;
        const double hz = kNotes[i];
        return float(0.4 * (Tone(hz, local) + 0.3 * Tone(2 * hz, local)) * std::exp(-local * 6) *
                     Envelope(local, note, 0.005, 0.01));
      };
    case Synth::Engine: {
      // Whole cycles per clip so it loops without a click; a slow throb on top.
      const auto whole = [=](double hz) { return std::max(1.0, std::round(hz * length)) / length; };
      const double f1 = whole(55), f2 = whole(110), f3 = whole(165), throb = whole(5);
      return [=](double t) {
        return float(0.45 * (0.6 * Tone(f1, t) + 0.3 * Tone(f2, t) + 0.15 * Tone(f3, t)) *
                     (0.85 + 0.15 * Tone(throb, t)));
      };
    }
    case Synth::Horn:
      return [=](double t) {
        return float(0.3 * (std::tanh(2 * Tone(392, t)) + std::tanh(2 * Tone(494, t))) *
                     Envelope(t, length, 0.02, 0.08));
      };
    case Synth::Noise:
      // Softened white noise from a fixed seed, the same on every run.
      return [=, state = uint32_t(22222), smooth = 0.0](double t) mutable {
        state = state * 1664525u + 1013904223u;
        const double white = double(state >> 8) / double(1u << 24) * 2 - 1;
        smooth += 0.25 * (white - smooth);
        return float(0.6 * smooth * Envelope(t, length, 0.01, 0.3));
      };
  }
  return [](double) { return 0.0f; };
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Synthesize(std::string name, Synth kind, float seconds) {
  return Synthesize(std::move(name), Wave(kind, double(seconds)), seconds);
}

std::shared_ptr<AudioClip> AudioClip::Synthesize(std::string name, const std::function<float(double)>& wave,
                                                 float seconds) {
  const size_t count = size_t(std::lround(std::max(0.0f, seconds) * kRate));
  std::vector<int16_t> samples(count);
  for (size_t i = 0; i < count; ++i)
    samples[i] = int16_t(std::lround(std::clamp(wave(double(i) / kRate), -1.0f, 1.0f) * 32767.0f));
  return std::make_shared<AudioClip>(std::move(name), kRate, 1, std::move(samples));
}

}  // namespace gw
