// Interface sounds: the button click, the level strip's tick, the coin chime, the cash counter,
// the time-up warning, the win jingle and fail sting (which duck the music) and the pop-ups.
#include <algorithm>

#include "engine/audio/music_synth.h"
#include "engine/audio/sound_set.h"

namespace gw::synth {
namespace {

using I = Instrument;

// A tap on glass: a bright tick over a small body.
Buffer Click(float hz, float seconds, uint32_t seed) {
  Buffer b(Samples(seconds));
  Rng rng(seed);
  Svf snap(hz * 2, 1.5f);
  for (size_t i = 0; i < b.size(); ++i) {
    const float t = Seconds(i);
    b[i] = Sine(hz * t) * Strike(t, 0.0008f, 90) + 0.5f * snap.Run(rng.Bipolar()).band * Strike(t, 0.0003f, 400) +
           0.4f * Sine(hz * 0.25f * t) * Strike(t, 0.001f, 60);
  }
  FadeEnds(b, 0.0005f, 0.005f);
  return b;
}

Buffer Mono(const Song& song) {
  Buffer left, right;
  RenderSong(song, left, right);
  for (size_t i = 0; i < left.size(); ++i) left[i] = 0.5f * (left[i] + right[i]);
  return left;
}

Buffer Stereo(const Song& song, Buffer& right) {
  Buffer left;
  RenderSong(song, left, right);
  return left;
}

// Two bright bell notes, the second ringing.
Buffer CoinChime() {
  Song s(400, 4, 0.1f);
  s.Add(I::Bell, 0, 0.5f, 83);
  s.Add(I::Bell, 0.5f, 2, 88);
  return Mono(s);
}

// Coins counted up: quick ticks that climb, then a ding.
Buffer CashCounter() {
  Song s(120, 3, 0);
  for (int k = 0; k < 14; ++k) s.Add(I::Bell, 0.1f * float(k), 0.05f, 84 + float(k % 4), 0.35f);
  s.Add(I::Bell, 1.5f, 1, 91, 0.9f);
  s.Add(I::Bell, 1.5f, 1, 96, 0.5f);
  return Mono(s);
}

// Urgent pairs of square beeps, three times.
Buffer TimeUp() {
  Song s(240, 7, 0);
  for (int k = 0; k < 3; ++k) {
    s.Add(I::Lead, float(2 * k), 0.45f, 81, 1);
    s.Add(I::Lead, float(2 * k) + 0.5f, 0.45f, 76, 1);
  }
  return Mono(s);
}

// A short fanfare: a rising brass arpeggio over a drum fill, then a bright held chord.
Buffer WinJingle(Buffer& right) {
  Song s(150, 9, 0.2f);
  const float rise[] = {60, 64, 67, 72};
  for (int k = 0; k < 4; ++k) {
    s.Add(I::Brass, 0.5f * float(k), 0.45f, rise[k], 0.9f);
    s.Add(I::Snare, 0.5f * float(k), 0.25f, 0, 0.3f + 0.15f * float(k));
  }
  s.Chord(I::Brass, 2, 3, 72, false, 1);
  s.Chord(I::Bell, 2, 2, 84, false, 0.6f);
  s.Add(I::Kick, 2, 1, 0, 1);
  s.Add(I::OpenHat, 2, 1, 0, 1);
  s.Add(I::Bass, 2, 3, 36, 0.9f);
  return Stereo(s, right);
}

// The sad trombone: four falling notes, the last one wobbling.
Buffer FailSting(Buffer& right) {
  Song s(110, 7, 0.15f);
  const float fall[] = {67, 66, 65};
  for (int k = 0; k < 3; ++k) s.Add(I::Brass, float(k), 0.9f, fall[k], 0.9f);
  s.Add(I::Brass, 3, 2.5f, 64, 1);
  s.Add(I::Bass, 3, 2.5f, 40, 0.8f);
  Buffer left = Stereo(s, right);
  // The last note's wobble: a slow tremolo once it has sounded a moment.
  const float last = 3 * s.secondsPerBeat() + 0.25f;
  for (size_t i = 0; i < left.size(); ++i) {
    const float t = Seconds(i) - last, wobble = t > 0 ? 1 - 0.45f * (0.5f + 0.5f * Sine(6 * t)) : 1;
    left[i] *= wobble;
    right[i] *= wobble;
  }
  return left;
}

// A soft upward blip and a chime: something opened in front of you. `notes` rising tones.
Buffer PopUp(float base, int notes) {
  Buffer b(Samples(0.35 + 0.07 * notes));
  for (size_t i = 0; i < b.size(); ++i) {
    const float t = Seconds(i);
    const float blip = Sine(base * t + base * 2 * t * t) * Gate(t, 0.09f, 0.004f, 0.06f);
    b[i] = 0.7f * blip;
  }
  for (int k = 0; k < notes; ++k) {
    const float hz = base * 2 * (k ? 1.5f : 1.0f);
    AddAt(b, 0.05f + 0.07f * float(k), 0.3f, [&](float t) { return 0.5f * Sine(hz * t) * Strike(t, 0.003f, 14); });
  }
  FadeEnds(b, 0.001f, 0.04f);
  return b;
}

// Pause: a soft falling two-note blip.
Buffer Pause() {
  Buffer b(Samples(0.3));
  AddAt(b, 0, 0.15f, [](float t) { return Sine(880 * t) * Strike(t, 0.003f, 25); });
  AddAt(b, 0.09f, 0.2f, [](float t) { return Sine(660 * t) * Strike(t, 0.003f, 18); });
  FadeEnds(b, 0.001f, 0.03f);
  return b;
}

}  // namespace

void AddInterfaceSounds(Catalogue& c) {
  c.push_back({"button_click", [](Buffer&) { return Click(1900, 0.05f, 201); }});
  c.push_back({"strip_tick", [](Buffer&) { return Click(1300, 0.035f, 202); }});
  c.push_back({"coin_chime", [](Buffer&) { return CoinChime(); }});
  c.push_back({"cash_counter", [](Buffer&) { return CashCounter(); }});
  c.push_back({"time_up", [](Buffer&) { return TimeUp(); }});
  c.push_back({"win_jingle", WinJingle, true});
  c.push_back({"fail_sting", FailSting, true});
  c.push_back({"popup_privacy", [](Buffer&) { return PopUp(520, 1); }});
  c.push_back({"popup_dialog", [](Buffer&) { return PopUp(440, 2); }});
  c.push_back({"pause", [](Buffer&) { return Pause(); }});
}

}  // namespace gw::synth
