// The sequence synthesiser: band-limited oscillators, the instruments and drums built on them,
// and the mix (pan, level, echo, a gentle limiter).
#include "engine/audio/music_synth.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <functional>
#include <numeric>
#include <thread>
#include <vector>

namespace gw::synth {
namespace {

// Filter sweeps are retuned every this many samples (under 1.5 ms): smooth to the ear, cheap.
constexpr size_t kSweepEvery = 32;

// Voices rendered at once: enough to keep the cores busy, few enough to hold little memory.
constexpr size_t kVoiceBatch = 32;

// The longest the finished mix passes through float at once.
constexpr size_t kBlock = kRate;

// The ringing (echoes, long notes) rendered past a song's end.
constexpr double kTailSeconds = 3.0;

// Runs work(0) .. work(count - 1) on up to eight threads and returns when all are done.
void ParallelFor(size_t count, const std::function<void(size_t)>& work) {
  const size_t threads = std::min<size_t>({count, 8, std::max(1u, std::thread::hardware_concurrency())});
  std::atomic<size_t> next{0};
  const auto run = [&] {
    for (size_t k; (k = next.fetch_add(1)) < count;) work(k);
  };
  std::vector<std::thread> helpers;
  for (size_t t = 1; t < threads; ++t) helpers.emplace_back(run);
  run();
  for (std::thread& t : helpers) t.join();
}

// Removes the step of a saw or square at the phase wrap (polynomial band-limited step).
float PolyBlep(float t, float dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

struct Saw {
  float phase = 0;
  float Next(float hz) {
    const float dt = hz / kRate;
    const float out = 2 * phase - 1 - PolyBlep(phase, dt);
    phase += dt;
    if (phase >= 1) phase -= 1;
    return out;
  }
};

struct Square {
  float phase = 0;
  float Next(float hz, float width = 0.5f) {
    const float dt = hz / kRate;
    float out = phase < width ? 1.0f : -1.0f;
    const float other = phase + 1 - width;
    out += PolyBlep(phase, dt) - PolyBlep(other >= 1 ? other - 1 : other, dt);
    phase += dt;
    if (phase >= 1) phase -= 1;
    return out;
  }
};

struct Mix {
  float gain, pan;  // pan -1 left .. 1 right
  float release;    // seconds the note rings past its length
};

Mix MixOf(Instrument i) {
  switch (i) {
    case Instrument::Bass:
      return {0.55f, 0, 0.06f};
    case Instrument::Pad:
      return {0.16f, 0, 0.8f};
    case Instrument::Keys:
      return {0.28f, -0.4f, 0.5f};
    case Instrument::Pluck:
      return {0.3f, 0.5f, 0.8f};
    case Instrument::Lead:
      return {0.22f, 0.1f, 0.12f};
    case Instrument::Brass:
      return {0.2f, -0.15f, 0.15f};
    case Instrument::Bell:
      return {0.22f, 0.2f, 1.5f};
    case Instrument::Kick:
      return {0.9f, 0, 0.35f};
    case Instrument::Snare:
      return {0.45f, 0.05f, 0.25f};
    case Instrument::Hat:
      return {0.16f, 0.35f, 0.06f};
    case Instrument::OpenHat:
      return {0.12f, 0.35f, 0.3f};
    case Instrument::Shaker:
      return {0.12f, -0.45f, 0.08f};
    case Instrument::Clap:
      return {0.3f, -0.05f, 0.2f};
  }
  return {0, 0, 0};
}

// One note, mono, `held` seconds plus its release.
Buffer Voice(const Note& n, float held, float release, Rng& rng) {
  Buffer out(Samples(held + release));
  const float hz = NoteHz(n.pitch);
  const auto amp = [&](float t, float attack) { return Gate(t, held + release, attack, release); };
  switch (n.instrument) {
    case Instrument::Bass: {
      Saw saw;
      Svf filter;
      for (size_t i = 0; i < out.size(); ++i) {
        const float t = Seconds(i);
        if (i % kSweepEvery == 0) filter.Set(180 + 900 * std::exp(-t * 12), 1.1f);
        out[i] = amp(t, 0.004f) * (filter.Run(saw.Next(hz)).low + 0.6f * Sine(hz * t));
      }
      break;
    }
    case Instrument::Pad: {
      Saw a, b, c;
      Svf filter(1100, 0.8f);
      for (size_t i = 0; i < out.size(); ++i) {
        const float t = Seconds(i);
        const float x = a.Next(hz * 0.996f) + b.Next(hz * 1.004f) + 0.5f * c.Next(hz * 2.002f);
        out[i] = Gate(t, held + release, 0.35f, release) * filter.Run(x).low;
      }
      break;
    }
    case Instrument::Keys:  // an electric piano: a bell-like FM tone that mellows
      for (size_t i = 0; i < out.size(); ++i) {
        const float t = Seconds(i), index = 1.6f * std::exp(-t * 3);
        out[i] = amp(t, 0.003f) * std::exp(-t * 1.2f) * Sine(hz * t + index * Sine(hz * t) / kTwoPi);
      }
      break;
    case Instrument::Pluck: {  // a plucked string (a delay line of noise, averaged each pass)
      Buffer line(std::max<size_t>(2, size_t(float(kRate) / hz)));
      for (float& x : line) x = rng.Bipolar();
      for (size_t i = 0; i < out.size(); ++i) {
        const size_t k = i % line.size();
        const float next = line[(k + 1) % line.size()];
        out[i] = line[k] * amp(Seconds(i), 0.001f);
        line[k] = 0.497f * (line[k] + next);
      }
      break;
    }
    case Instrument::Lead: {
      Square sq;
      Svf filter(2600, 0.9f);
      for (size_t i = 0; i < out.size(); ++i) {
        const float t = Seconds(i), vibrato = 1 + 0.006f * std::min(1.0f, t * 3) * Sine(5.5f * t);
        out[i] = amp(t, 0.01f) * filter.Run(sq.Next(hz * vibrato, 0.35f)).low;
      }
      break;
    }
    case Instrument::Brass: {
      Saw a, b;
      Svf filter;
      for (size_t i = 0; i < out.size(); ++i) {
        const float t = Seconds(i);
        if (i % kSweepEvery == 0)
          filter.Set(500 + 2500 * std::min(1.0f, t * 12) * (0.6f + 0.4f * std::exp(-t * 4)), 1.2f);
        out[i] = amp(t, 0.025f) * filter.Run(a.Next(hz) + b.Next(hz * 1.003f)).low;
      }
      break;
    }
    case Instrument::Bell:
      for (size_t i = 0; i < out.size(); ++i) {
        const float t = Seconds(i);
        out[i] = amp(t, 0.002f) * (Sine(hz * t) * std::exp(-t * 2.5f) + 0.4f * Sine(hz * 2.76f * t) * std::exp(-t * 6) +
                                   0.2f * Sine(hz * 5.4f * t) * std::exp(-t * 11));
      }
      break;
    case Instrument::Kick: {
      float phase = 0;
      for (size_t i = 0; i < out.size(); ++i) {
        const float t = Seconds(i);
        phase += (45 + 90 * std::exp(-t * 30)) / kRate;
        out[i] = Gate(t, 1, 0.002f, 0.01f) * std::exp(-t * 7) * Sine(phase) + 0.2f * rng.Bipolar() * std::exp(-t * 300);
      }
      break;
    }
    case Instrument::Snare: {
      Svf band(1900, 0.8f);
      for (size_t i = 0; i < out.size(); ++i) {
        const float t = Seconds(i), env = Gate(t, 1, 0.001f, 0.01f);
        out[i] =
            env * (band.Run(rng.Bipolar()).band * 1.6f * std::exp(-t * 16) + 0.6f * Sine(185 * t) * std::exp(-t * 28));
      }
      break;
    }
    case Instrument::Hat:
    case Instrument::OpenHat:
    case Instrument::Shaker: {
      const bool shaker = n.instrument == Instrument::Shaker;
      const float decay = n.instrument == Instrument::Hat ? 55 : shaker ? 30 : 9;
      Svf filter(shaker ? 5500 : 7500, shaker ? 1.5f : 0.7f);
      for (size_t i = 0; i < out.size(); ++i) {
        const float t = Seconds(i);
        const auto f = filter.Run(rng.Bipolar());
        out[i] =
            Strike(t, shaker ? 0.012f : 0.0008f, decay) * (shaker ? f.band : f.high) * Gate(t, 9, 0.0005f, 0.0005f);
      }
      break;
    }
    case Instrument::Clap: {
      Svf band(1300, 1.4f);
      for (size_t i = 0; i < out.size(); ++i) {
        const float t = Seconds(i),
                    bursts = t < 0.03f ? std::exp(-std::fmod(t, 0.01f) * 300) : std::exp(-(t - 0.03f) * 20);
        out[i] = Gate(t, 1, 0.0008f, 0.01f) * bursts * band.Run(rng.Bipolar()).band * 2;
      }
      break;
    }
  }
  for (float& x : out) x *= n.velocity;
  FadeEnds(out, 0, 0.008f);  // every voice ends on silence, whatever its envelope left
  return out;
}

// Receives the finished mix in frame order: `count` frames from `first`, left and right.
using BlockSink = std::function<void(size_t first, const float* left, const float* right, size_t count)>;

// The voices' sum, finished (ping-pong echo, limiter) in frame order and handed on a block at a
// time: only the frames voices still ring into are held in float, and the echo's delay line.
class SongMix {
 public:
  SongMix(const Song& song, size_t frames, BlockSink sink)
      : frames_(frames),
        echo_(song.echo),
        delay_(Samples(0.75 * song.secondsPerBeat())),  // a dotted eighth
        ringL_(delay_),
        ringR_(delay_),
        sink_(std::move(sink)) {
    assert(delay_ > 0 && "SongMix: an echo at least one frame late");
  }

  // Adds a voice from frame `from`, at or after every voice added before it.
  void Add(size_t from, const Buffer& voice, float toLeft, float toRight) {
    if (from >= frames_) return;
    if (from >= start_ + kBlock) Finish(from);  // a block at a time: the sum moves down seldom
    const size_t end = std::min(frames_, from + voice.size());
    Reach(end - start_);
    for (size_t i = from; i < end; ++i) {
      left_[i - start_] += toLeft * voice[i - from];
      right_[i - start_] += toRight * voice[i - from];
    }
  }

  // Finishes and hands on every frame before `upTo`, which no voice added later reaches.
  void Finish(size_t upTo) {
    for (upTo = std::min(upTo, frames_); start_ < upTo;) FinishBlock(std::min(kBlock, upTo - start_));
  }

 private:
  void Reach(size_t count) {
    if (left_.size() >= count) return;
    left_.resize(count, 0);
    right_.resize(count, 0);
  }

  void FinishBlock(size_t count) {
    Reach(count);
    for (size_t i = 0; i < count; ++i) {
      // The echo feeds each side from the other, a delay late, darkened on each pass.
      const size_t frame = start_ + i, k = frame % delay_;
      float l = left_[i], r = right_[i];
      if (frame >= delay_) {
        l += echo_ * darkL_.Low(ringR_[k]);
        r += echo_ * darkR_.Low(ringL_[k]);
      }
      ringL_[k] = l;
      ringR_[k] = r;
      left_[i] = std::tanh(l * 0.9f);
      right_[i] = std::tanh(r * 0.9f);
    }
    sink_(start_, left_.data(), right_.data(), count);
    left_.erase(left_.begin(), left_.begin() + ptrdiff_t(count));
    right_.erase(right_.begin(), right_.begin() + ptrdiff_t(count));
    start_ += count;
  }

  const size_t frames_;
  const float echo_;
  const size_t delay_;
  Buffer ringL_, ringR_;  // the last `delay_` frames with their echo, before the limiter
  OnePole darkL_{3000}, darkR_{3000};
  BlockSink sink_;
  size_t start_ = 0;     // the first frame not yet finished
  Buffer left_, right_;  // the sum from `start_` on
};

// Mixes `frames` of the song into `sink`; false, part done, once `stop` is requested.
bool MixSong(const Song& song, size_t frames, BlockSink sink, std::stop_token stop) {
  const float spb = song.secondsPerBeat();
  const auto startOf = [&](size_t note) { return Samples(song.notes[note].beat * spb); };
  std::vector<size_t> order(song.notes.size());
  std::iota(order.begin(), order.end(), size_t(0));
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return startOf(a) < startOf(b); });
  SongMix mix(song, frames, std::move(sink));
  // The voices are rendered a batch at a time on every core, each note with a noise seed of its
  // own, and mixed in order of their start: the same samples every run, whatever the cores.
  std::vector<Buffer> voices(std::min(kVoiceBatch, order.size()));
  for (size_t first = 0; first < order.size(); first += kVoiceBatch) {
    const size_t count = std::min(kVoiceBatch, order.size() - first);
    ParallelFor(count, [&](size_t k) {
      if (stop.stop_requested()) return;
      const Note& n = song.notes[order[first + k]];
      Rng rng(uint32_t(7 + order[first + k]));
      voices[k] = Voice(n, n.length * spb, MixOf(n.instrument).release, rng);
    });
    if (stop.stop_requested()) return false;
    for (size_t k = 0; k < count; ++k) {
      const Note& n = song.notes[order[first + k]];
      const Mix m = MixOf(n.instrument);
      // Equal-power pan.
      const float angle = (m.pan + 1) * kTwoPi / 8;
      mix.Add(startOf(order[first + k]), voices[k], m.gain * std::cos(angle) * 1.41f, m.gain * std::sin(angle) * 1.41f);
      voices[k] = Buffer();
    }
  }
  mix.Finish(frames);
  return true;
}

}  // namespace

void Song::Chord(Instrument i, float beat, float length, float root, bool minor, float velocity, bool seventh) {
  Add(i, beat, length, root, velocity);
  Add(i, beat, length, root + (minor ? 3 : 4), velocity * 0.9f);
  Add(i, beat, length, root + 7, velocity * 0.9f);
  if (seventh) Add(i, beat, length, root + (minor ? 10 : 10), velocity * 0.7f);
}

size_t LoopFrames(const Song& song) { return Samples(song.beats * song.secondsPerBeat()); }

void RenderSong(const Song& song, Buffer& left, Buffer& right) {
  const size_t frames = LoopFrames(song) + Samples(kTailSeconds);
  left.assign(frames, 0);
  right.assign(frames, 0);
  MixSong(song, frames,
          [&](size_t first, const float* l, const float* r, size_t count) {
            std::copy(l, l + count, left.begin() + ptrdiff_t(first));
            std::copy(r, r + count, right.begin() + ptrdiff_t(first));
          },
          {});
  TrimSilence(left, right, 0.002f);
  FadeEnds(left, 0.002f, 0.3f);
  FadeEnds(right, 0.002f, 0.3f);
}

bool RenderLoop(const Song& song, std::vector<int16_t>& samples, std::stop_token stop) {
  const size_t length = LoopFrames(song), head = std::min(Samples(kTailSeconds), length);
  assert(length > 0 && "RenderLoop: a song of at least one frame");
  samples.assign(2 * length, 0);
  // The head stays in float until the tail past the end is added onto it. The rest is stored as it
  // is finished, at full scale (the limiter keeps it below), and scaled to kPeak at the end.
  Buffer headL(head, 0), headR(head, 0);
  float peak = 0;
  const auto store = [&](size_t first, const float* l, const float* r, size_t count) {
    for (size_t i = 0; i < count; ++i) {
      const size_t f = first + i;
      if (f < head || f >= length) {
        headL[f % length] += l[i];
        headR[f % length] += r[i];
      } else {
        samples[2 * f] = Pcm16(l[i]);
        samples[2 * f + 1] = Pcm16(r[i]);
        peak = std::max({peak, std::abs(l[i]), std::abs(r[i])});
      }
    }
  };
  if (!MixSong(song, length + Samples(kTailSeconds), store, stop)) return false;
  peak = std::max({peak, Peak(headL), Peak(headR)});
  const float gain = peak > 0 ? kPeak / peak : 0;
  RescalePcm16(samples, 2 * head, 2 * length, 1, gain);
  WritePcm16(samples, headL, 0, 2, gain);
  WritePcm16(samples, headR, 1, 2, gain);
  return true;
}

}  // namespace gw::synth
