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

void TrimSilence(Buffer& left, Buffer& right, float floor) {
  const float peak = std::max(Peak(left), Peak(right));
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

float Peak(const Buffer& b) {
  float peak = 0;
  for (float x : b) peak = std::max(peak, std::abs(x));
  return peak;
}

void WritePcm16(std::vector<int16_t>& samples, const Buffer& b, size_t channel, size_t channels, float gain) {
  assert(b.size() * channels <= samples.size() && "WritePcm16: room for the channel");
  for (size_t i = 0; i < b.size(); ++i) samples[i * channels + channel] = Pcm16(b[i] * gain);
}

void RescalePcm16(std::vector<int16_t>& samples, size_t from, size_t to, size_t step, float gain) {
  for (size_t i = from; i < to; i += step) samples[i] = Pcm16(float(samples[i]) / 32767 * gain);
}

std::shared_ptr<AudioClip> MakeClip(std::string name, const Buffer& left, const Buffer& right) {
  const bool stereo = !right.empty();
  assert((!stereo || right.size() == left.size()) && "MakeClip: both channels of one length");
  const float peak = std::max(Peak(left), Peak(right));
  const float gain = peak > 0 ? kPeak / peak : 0;
  const size_t channels = stereo ? 2 : 1;
  std::vector<int16_t> samples(left.size() * channels);
  WritePcm16(samples, left, 0, channels, gain);
  if (stereo) WritePcm16(samples, right, 1, channels, gain);
  return std::make_shared<AudioClip>(std::move(name), kRate, int(channels), std::move(samples));
}

}  // namespace gw::synth
