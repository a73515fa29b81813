// The song renderer: a loop comes out as the one-shot's mix at the common peak, whatever the
// blocks it passes through, with the ringing past its end carried onto its start.
#include "engine/audio/music_synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace gw::synth;

namespace {

float Frame(const std::vector<int16_t>& s, size_t frame, int channel) { return float(s[2 * frame + size_t(channel)]); }

// Notes over several one-second blocks: a chord held for most of the loop, with short notes and
// drums laid over it and all ringing out before the end; no echo.
Song Dry() {
  Song song(120, 16, 0);
  song.Chord(Instrument::Pad, 0.5f, 12, 57, true);
  for (float beat = 1; beat < 14; beat += 0.5f) {
    song.Add(Instrument::Bass, beat, 0.4f, 45 + float(int(beat) % 5));
    song.Add(beat == std::floor(beat) ? Instrument::Kick : Instrument::Hat, beat, 0.25f, 60);
  }
  song.Add(Instrument::Bell, 3.25f, 1, 81);
  return song;
}

TEST(MusicSynth, ALoopIsTheOneShotMixAtTheCommonPeak) {
  const Song song = Dry();
  std::vector<int16_t> loop;
  ASSERT_TRUE(RenderLoop(song, loop));
  ASSERT_EQ(loop.size(), 2 * LoopFrames(song));
  Buffer left, right;
  RenderSong(song, left, right);
  // The one-shot fades its first milliseconds and its last 0.3 s: compare between.
  const size_t from = Samples(0.01), to = left.size() - Samples(0.3);
  ASSERT_LT(to, LoopFrames(song));
  double cross = 0, energy = 0;
  for (size_t i = from; i < to; ++i) {
    cross += double(Frame(loop, i, 0)) * left[i] + double(Frame(loop, i, 1)) * right[i];
    energy += double(left[i]) * left[i] + double(right[i]) * right[i];
  }
  const float gain = float(cross / energy);
  float worst = 0;
  for (size_t i = from; i < to; ++i)
    worst = std::max({worst, std::abs(Frame(loop, i, 0) - float(Pcm16(left[i] * gain / 32767))),
                      std::abs(Frame(loop, i, 1) - float(Pcm16(right[i] * gain / 32767)))});
  EXPECT_LE(worst, 2) << "the loop strays from the mix by more than rounding";
  int16_t peak = 0;
  for (int16_t s : loop) peak = std::max<int16_t>(peak, int16_t(std::abs(s)));
  EXPECT_NEAR(peak, kPeak * 32767, 1);
}

// Notes that start while a long chord rings cut its mix into pieces finished at different
// times; once they have faded, the chord goes on exactly as it sounds alone.
TEST(MusicSynth, NotesStartingLaterLeaveWhatRingsOnUntouched) {
  Song alone(120, 32, 0);
  alone.Chord(Instrument::Pad, 0.25f, 24, 57, true);
  Song interrupted = alone;
  for (float beat : {1.1f, 2.3f, 3.7f, 5.05f}) interrupted.Add(Instrument::Hat, beat, 0.1f, 0);
  Buffer left, right, busyLeft, busyRight;
  RenderSong(alone, left, right);
  RenderSong(interrupted, busyLeft, busyRight);
  ASSERT_GE(std::min(left.size(), busyLeft.size()), Samples(12));
  for (size_t i = Samples(4); i < Samples(12); ++i) {
    ASSERT_EQ(busyLeft[i], left[i]) << "left, frame " << i;
    ASSERT_EQ(busyRight[i], right[i]) << "right, frame " << i;
  }
}

struct LoopCase {
  const char* name;
  Song song;
  float silentUntil;  // seconds at the start where no note sounds, whatever wraps onto them
};

TEST(MusicSynth, RingingPastTheEndComesBackAtTheStart) {
  Song bellAtTheEnd(120, 8, 0.3f);  // 4 s: a bell struck in the last beat rings 1.5 s on
  bellAtTheEnd.Add(Instrument::Bell, 7.5f, 0.5f, 76);
  bellAtTheEnd.Add(Instrument::Kick, 4, 0.25f, 0);
  Song shorterThanItsRinging(120, 1, 0.5f);  // 0.5 s: the tail wraps round several times
  shorterThanItsRinging.Add(Instrument::Pluck, 0.5f, 0.5f, 64);
  Song silent(120, 4, 0.25f);
  const LoopCase cases[] = {{"bell at the end", bellAtTheEnd, 0.2f},
                            {"shorter than its ringing", shorterThanItsRinging, 0.2f},
                            {"no notes", silent, 0}};
  for (const LoopCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int16_t> loop;
    ASSERT_TRUE(RenderLoop(c.song, loop));
    ASSERT_EQ(loop.size(), 2 * LoopFrames(c.song));
    int16_t peak = 0, head = 0;
    for (size_t i = 0; i < loop.size(); ++i) {
      peak = std::max<int16_t>(peak, int16_t(std::abs(loop[i])));
      if (i < 2 * Samples(c.silentUntil)) head = std::max<int16_t>(head, int16_t(std::abs(loop[i])));
    }
    if (c.silentUntil == 0) {
      EXPECT_EQ(peak, 0) << "a song without notes stays silent";
      continue;
    }
    EXPECT_NEAR(peak, kPeak * 32767, 1);
    EXPECT_GT(head, 100) << "nothing of the ringing reached the start";
  }
}

TEST(MusicSynth, AStopRequestedEndsTheLoopUnfinished) {
  std::stop_source stop;
  stop.request_stop();
  std::vector<int16_t> loop;
  EXPECT_FALSE(RenderLoop(Dry(), loop, stop.get_token()));
}

}  // namespace
