// The synthesised sound set rendered offline: every clip audible, below full scale, free of a
// step where it loops or ends; the music long and varied; each engine its own timbre.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/audio/audio.h"

using namespace gw;

namespace {

float At(const AudioClip& c, size_t frame, int channel) {
  return float(c.samples()[frame * size_t(c.channels()) + size_t(channel)]) / 32768;
}

// Loudness in windows of `seconds`, first channel.
std::vector<float> Envelope(const AudioClip& c, float seconds) {
  const size_t window = size_t(seconds * float(c.frequency()));
  std::vector<float> out;
  for (size_t from = 0; from + window <= c.frames(); from += window) {
    double sum = 0;
    for (size_t i = from; i < from + window; ++i) sum += double(At(c, i, 0)) * At(c, i, 0);
    out.push_back(float(std::sqrt(sum / double(window))));
  }
  return out;
}

// Crossings of zero per second: a rough measure of how bright a sound is.
float Brightness(const AudioClip& c) {
  int crossings = 0;
  for (size_t i = 1; i < c.frames(); ++i) crossings += (At(c, i - 1, 0) < 0) != (At(c, i, 0) < 0);
  return float(crossings) / c.length();
}

class SoundSet : public ::testing::Test {
 protected:
  void SetUp() override { App::Reset(); }
};

TEST_F(SoundSet, EveryClipIsAudibleBelowFullScaleAndSeamless) {
  const auto names = AudioClip::SoundSetNames();
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const auto clip = AudioClip::LoadAsset("synth/" + name);
    ASSERT_GT(clip->frames(), 100u);
    EXPECT_EQ(clip->name(), name);
    for (int ch = 0; ch < clip->channels(); ++ch) {
      float peak = 0;
      double energy = 0;
      std::vector<float> steps;
      for (size_t i = 0; i < clip->frames(); ++i) {
        const float x = At(*clip, i, ch);
        peak = std::max(peak, std::abs(x));
        energy += double(x) * x;
        if (i) steps.push_back(std::abs(x - At(*clip, i - 1, ch)));
      }
      std::nth_element(steps.begin(), steps.begin() + ptrdiff_t(steps.size() * 99 / 100), steps.end());
      const float usualStep = steps[steps.size() * 99 / 100];
      EXPECT_GT(peak, 0.3f) << "channel " << ch << " is silent or nearly";
      EXPECT_LT(peak, 0.99f) << "channel " << ch << " reaches full scale";
      EXPECT_GT(std::sqrt(energy / double(clip->frames())), 0.01) << "channel " << ch;
      // Looping from the last sample to the first (or ending, then starting again) is no jump:
      // within a small tolerance, or for bright sounds no larger than 99 in 100 of the clip's
      // own sample-to-sample steps.
      const float seam = std::abs(At(*clip, 0, ch) - At(*clip, clip->frames() - 1, ch));
      EXPECT_LT(seam, std::max(0.05f, usualStep)) << "channel " << ch;
    }
  }
}

TEST_F(SoundSet, RenderingIsTheSameEveryTime) {
  const auto first = AudioClip::LoadAsset("synth/tyre_gravel")->samples();
  App::Reset();  // drops the cache: the clip is rendered again
  EXPECT_EQ(AudioClip::LoadAsset("synth/tyre_gravel")->samples(), first);
}

// Over a minute, stereo, with a beat: loudness changes from one eighth of a second to the next.
TEST_F(SoundSet, MusicLoopsAreLongStereoAndMove) {
  for (const char* name : {"music_menu", "music_driving"}) {
    SCOPED_TRACE(name);
    const auto clip = AudioClip::LoadAsset(std::string("synth/") + name);
    EXPECT_GE(clip->length(), 60.0f);
    EXPECT_EQ(clip->channels(), 2);
    const std::vector<float> env = Envelope(*clip, 0.06f);
    float mean = 0, spread = 0;
    for (float e : env) mean += e / float(env.size());
    for (float e : env) spread += std::abs(e - mean) / float(env.size());
    EXPECT_GT(spread / mean, 0.12f) << "no beat in the loudness";
    bool leftDiffers = false;
    for (size_t i = 0; i < clip->frames() && !leftDiffers; i += 97) leftDiffers = At(*clip, i, 0) != At(*clip, i, 1);
    EXPECT_TRUE(leftDiffers) << "the mix is not spread over both speakers";
  }
}

// Five engines, five timbres: no two families sound alike by brightness, and each loop is
// steady (an idle, not a swell) so the game's pitch and volume alone make it work harder.
TEST_F(SoundSet, EachEngineFamilyHasItsOwnSteadyTimbre) {
  std::map<std::string, float> bright;
  for (const char* family : {"truck", "crane", "digger", "forklift", "roller"}) {
    const auto clip = AudioClip::LoadAsset(std::string("synth/engine_") + family);
    bright[family] = Brightness(*clip);
    const std::vector<float> env = Envelope(*clip, 0.25f);
    const auto [lo, hi] = std::minmax_element(env.begin(), env.end());
    EXPECT_LT(*hi / *lo, 1.6f) << family;
  }
  for (const auto& [a, ba] : bright)
    for (const auto& [b, bb] : bright)
      if (a < b) {
        EXPECT_GT(std::abs(ba - bb) / std::max(ba, bb), 0.04f) << a << " and " << b << " sound alike";
      }
  EXPECT_GT(bright["forklift"], bright["crane"]);  // the small engine is the nasal one
}

TEST_F(SoundSet, OnlyTheStingsDuckTheMusic) {
  for (const std::string& name : AudioClip::SoundSetNames())
    EXPECT_EQ(AudioClip::LoadAsset("synth/" + name)->ducksMusic(), name == "win_jingle" || name == "fail_sting")
        << name;
}

}  // namespace
