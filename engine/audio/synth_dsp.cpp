// Finishing synthesised buffers: loop seams, fades at the ends and the scale to a common peak
// before the samples become a 16-bit clip.
#include "engine/audio/synth_dsp.h"

#include <algorithm>
#include <cassert>

namespace gw::synth {

void CrossfadeLoop(Buffer& b, size_t overlap) {
  assert(b.size() > 2 * overlap && "CrossfadeLoop: a loop longer than twice its overlap");
  const size_t length = b.size() - overlap;
  // A straight blend: the head turns into the rendering that followed the loop's last sample.
  // Engines and beats repeat in step across the seam, where an equal-power blend would swell.
  for (size_t i = 0; i < overlap; ++i) {
    const float k = (float(i) + 0.5f) / float(overlap);
    b[i] = b[i] * k + b[length + i] * (1 - k);
  }
  b.resize(length);
}

void WrapLoop(Buffer& b, size_t length) {
  for (size_t i = length; i < b.size(); ++i) b[i % length] += b[i];
  b.resize(length);
}

void TrimSilence(Buffer& left, Buffer& right, float floor) {
  float peak = 0;
  for (float x : left) peak = std::max(peak, std::abs(x));
  for (float x : right) peak = std::max(peak, std::abs(x));
  size_t end = left.size();
  while (end > 0 && std::abs(left[end - 1]) <= floor * peak &&
         (right.empty() || std::abs(right[end - 1]) <= floor * peak))
    --end;
  end = std::min(left.size(), end + Samples(0.02));
  left.resize(end);
  if (!right.empty()) right.resize(end);
}

void FadeEnds(Buffer& b, float inSeconds, float outSeconds) {
  const size_t in = std::min(b.size(), Samples(inSeconds)), out = std::min(b.size(), Samples(outSeconds));
  for (size_t i = 0; i < in; ++i) b[i] *= float(i) / float(in);
  for (size_t i = 0; i < out; ++i) b[b.size() - 1 - i] *= float(i) / float(out);
}

std::vector<int16_t> ToPcm16(const Buffer& left, const Buffer& right) {
  const bool stereo = !right.empty();
  assert((!stereo || right.size() == left.size()) && "ToPcm16: both channels of one length");
  float peak = 0;
  for (float x : left) peak = std::max(peak, std::abs(x));
  for (float x : right) peak = std::max(peak, std::abs(x));
  const float gain = peak > 0 ? kPeak / peak : 0;
  std::vector<int16_t> samples(left.size() * (stereo ? 2 : 1));
  const auto to16 = [&](float x) { return int16_t(std::lround(std::clamp(x * gain, -1.0f, 1.0f) * 32767)); };
  for (size_t i = 0; i < left.size(); ++i) {
    if (stereo) {
      samples[2 * i] = to16(left[i]);
      samples[2 * i + 1] = to16(right[i]);
    } else {
      samples[i] = to16(left[i]);
    }
  }
  return samples;
}

std::shared_ptr<AudioClip> MakeClip(std::string name, const Buffer& left, const Buffer& right) {
  return std::make_shared<AudioClip>(std::move(name), kRate, right.empty() ? 1 : 2, ToPcm16(left, right));
}

}  // namespace gw::synth
