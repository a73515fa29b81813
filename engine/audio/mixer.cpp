// The stream mixer: resamples a clip at its pitch into one device block and eases the left and
// right gains towards their targets across the block, so nothing clicks.
#include <cmath>

#include "engine/audio/audio_internal.h"

namespace gw::audio_detail {

void MixStream(DeviceStream& s, int16_t* out, int count, int outChannels, int outFrequency) {
  const AudioClip& clip = *s.clip;
  const int16_t* in = clip.samples().data();
  const size_t frames = clip.frames();
  const int inChannels = clip.channels();
  // Pausing and stopping both aim the gains at zero, so the block that first sees either flag
  // still plays, fading out.
  const bool quiet = s.paused.load(std::memory_order_relaxed) || s.stopping.load(std::memory_order_relaxed);
  const float toLeft = quiet ? 0 : s.targetLeft.load(std::memory_order_relaxed);
  const float toRight = quiet ? 0 : s.targetRight.load(std::memory_order_relaxed);
  // Reached a block after that fade: `faded` is set only once a silent block follows, and
  // DeviceUpdate then frees the channel. A paused stream keeps its position.
  if (quiet && s.left == 0 && s.right == 0) {  // held or stopped: nothing to hear, nothing moves
    std::fill(out, out + count * outChannels, int16_t(0));
    if (s.stopping.load(std::memory_order_relaxed)) s.faded.store(true, std::memory_order_release);
    return;
  }
  // A 22050 Hz clip on a 44100 Hz device at pitch 1 advances 0.5 clip frames per output frame.
  const double step = s.step.load(std::memory_order_relaxed) * double(clip.frequency()) / double(outFrequency);
  const float dl = (toLeft - s.left) / float(count), dr = (toRight - s.right) / float(count);
  float gl = s.left, gr = s.right;
  double pos = s.position;
  for (int f = 0; f < count; ++f, out += outChannels) {
    float left = 0, right = 0;
    // The remainder keeps the overshoot, so the loop stays in time: 100.25 of 100 frames resumes
    // at 0.25.
    if (s.loop && pos >= double(frames)) pos = std::fmod(pos, double(frames));
    if (pos < double(frames)) {
      const size_t i0 = size_t(pos);
      // The last frame blends into the first when looping, otherwise into itself, never reading
      // past the end.
      const size_t i1 = i0 + 1 < frames ? i0 + 1 : s.loop ? 0 : i0;
      const float k = float(pos - double(i0));
      const int16_t* a = in + i0 * size_t(inChannels);
      const int16_t* b = in + i1 * size_t(inChannels);
      left = float(a[0]) + k * float(b[0] - a[0]);
      right = inChannels == 2 ? float(a[1]) + k * float(b[1] - a[1]) : left;
      pos += step;
    }
    gl += dl;
    gr += dr;
    left *= gl;
    right *= gr;
    if (outChannels == 1) {
      out[0] = int16_t((left + right) * 0.5f);
    } else {
      out[0] = int16_t(left);
      out[1] = int16_t(right);
      for (int c = 2; c < outChannels; ++c) out[c] = 0;
    }
  }
  s.position = pos;
  // Stores the exact targets, since summed steps can miss by rounding and the silence test
  // compares with zero.
  s.left = toLeft;
  s.right = toRight;
}

}  // namespace gw::audio_detail
