// The two music loops: an easy-going menu tune (keys, plucked arpeggios, soft kit) and a
// driving tune for the site (busy bass, riff, brass stabs, full kit), each over a minute.
#include "engine/audio/music_synth.h"
#include "engine/audio/sound_set.h"

namespace gw::synth {
namespace {

using I = Instrument;

struct Bar {
  float root;  // MIDI note of the chord's root, octave 3
  bool minor;
};

// C major at 92 beats a minute: four sections of six bars, 24 bars, 62.6 s.
Song MenuSong() {
  Song s;
  s.bpm = 92;
  s.echo = 0.3f;
  const Bar a[] = {{48, false}, {57, true}, {53, false}, {55, false}, {52, true}, {57, true}};   // C Am F G Em Am
  const Bar b[] = {{53, false}, {55, false}, {48, false}, {57, true}, {50, true}, {55, false}};  // F G C Am Dm G
  // The tune over section A: (beat in the bar's group, length, MIDI note).
  const float melody[][3] = {{0, 1.5f, 76}, {1.5f, 0.5f, 74}, {2, 1, 72},        {3, 1, 74},  {4, 2, 76},  {6, 1, 79},
                             {7, 1, 76},    {8, 1.5f, 77},    {9.5f, 0.5f, 76},  {10, 1, 74}, {11, 1, 72}, {12, 3, 71},
                             {15, 1, 74},   {16, 1.5f, 76},   {17.5f, 0.5f, 72}, {18, 2, 71}, {20, 4, 69}};
  for (int section = 0; section < 4; ++section) {
    const Bar* bars = section % 2 == 0 ? a : b;
    for (int k = 0; k < 6; ++k) {
      const float at = float((section * 6 + k) * 4);
      const Bar c = bars[k];
      s.Chord(I::Pad, at, 4, c.root + 12, c.minor, 0.8f);
      s.Chord(I::Keys, at, 1.2f, c.root + 12, c.minor, 0.7f);
      s.Chord(I::Keys, at + 2.5f, 1.2f, c.root + 12, c.minor, 0.55f);
      s.Add(I::Bass, at, 1.5f, c.root - 12, 0.9f);
      s.Add(I::Bass, at + 2, 1, c.root - 5, 0.7f);
      s.Add(I::Bass, at + 3.5f, 0.5f, c.root - 12, 0.6f);
      if (section > 0) {  // plucked arpeggio, eighths, up and down the chord
        const float steps[] = {0, 7, 12, 16, 19, 16, 12, 7};
        for (int e = 0; e < 8; ++e)
          s.Add(I::Pluck, at + 0.5f * float(e), 0.5f, c.root + 12 + steps[e] - (c.minor && (e == 3 || e == 5) ? 1 : 0),
                e % 2 ? 0.5f : 0.75f);
      }
      if (section >= 1) {  // the kit comes in after the first section
        s.Add(I::Kick, at, 0.5f, 0, 0.8f);
        s.Add(I::Kick, at + 2.5f, 0.5f, 0, 0.6f);
        s.Add(I::Clap, at + 1, 0.5f, 0, 0.5f);
        s.Add(I::Clap, at + 3, 0.5f, 0, 0.5f);
      }
      for (int e = 0; e < 8; ++e) s.Add(I::Shaker, at + 0.5f * float(e), 0.25f, 0, e % 2 ? 0.9f : 0.5f);
    }
    if (section % 2 == 0)
      for (const auto& m : melody)
        s.Add(section == 0 ? I::Bell : I::Lead, float(section * 24) + m[0], m[1], m[2], 0.8f);
  }
  s.beats = 96;
  return s;
}

// E minor at 124 beats a minute: 32 bars, 61.9 s. Groove, riff, brass section, breakdown, build.
Song DrivingSong() {
  Song s;
  s.bpm = 124;
  s.echo = 0.18f;
  const Bar verse[] = {{52, true}, {48, false}, {55, false}, {50, false}};  // Em C G D
  const Bar chorus[] = {{57, true}, {52, true}, {48, false}, {50, false}};  // Am Em C D
  // The riff over two bars, relative to the chord's root: (beat, length, semitones).
  const float riff[][3] = {{0, 0.5f, 12},    {0.5f, 0.5f, 15}, {1, 0.5f, 19}, {1.5f, 1, 17},    {3, 0.5f, 15},
                           {3.5f, 0.5f, 12}, {4, 1, 10},       {5, 0.5f, 12}, {5.5f, 1.5f, 15}, {7, 1, 7}};
  for (int bar = 0; bar < 32; ++bar) {
    const int part = bar / 8;  // 0 groove, 1 brass, 2 groove with riff, 3 breakdown and build
    const Bar c = (part == 1 ? chorus : verse)[bar % 4];
    const float at = float(bar * 4);
    const bool breakdown = part == 3 && bar < 28, build = part == 3 && bar >= 28;
    for (int e = 0; e < 8; ++e) {  // the bass runs in eighths, jumping the octave on the off-beats
      const float pitch = c.root - 24 + ((e % 4 == 3) ? 12.0f : 0.0f) + ((e == 6) ? 7.0f : 0.0f);
      s.Add(I::Bass, at + 0.5f * float(e), 0.45f, pitch, breakdown ? 0.5f : (e % 2 ? 0.7f : 0.95f));
    }
    s.Chord(I::Pad, at, 4, c.root, c.minor, breakdown ? 1.0f : 0.6f);
    if (!breakdown) {
      for (int q = 0; q < 4; ++q) s.Add(I::Kick, at + float(q), 0.5f, 0, q % 2 ? 0.85f : 1.0f);
      s.Add(I::Snare, at + 1, 0.5f, 0, 0.9f);
      s.Add(I::Snare, at + 3, 0.5f, 0, 0.9f);
    }
    for (int h = 0; h < 8; ++h) s.Add(h % 2 ? I::OpenHat : I::Hat, at + 0.5f * float(h), 0.25f, 0, h % 2 ? 0.6f : 0.9f);
    if (part == 1) {  // brass stabs on the off-beats of each bar
      s.Chord(I::Brass, at + 0.5f, 0.35f, c.root + 12, c.minor, 0.9f);
      s.Chord(I::Brass, at + 1.5f, 0.35f, c.root + 12, c.minor, 0.7f);
      s.Chord(I::Brass, at + 3.5f, 0.5f, c.root + 12, c.minor, 0.8f);
    }
    if ((part == 0 || part == 2) && bar % 2 == 0) {
      const float rootOfPair = verse[0].root;  // the riff keeps to the key
      for (const auto& r : riff) s.Add(I::Lead, at + r[0], r[1], rootOfPair + r[2], 0.85f);
    }
    if (part == 2)
      for (int e = 0; e < 8; ++e)
        s.Add(I::Pluck, at + 0.5f * float(e), 0.4f, c.root + 24 + (e % 2 ? 7.0f : 0.0f), 0.5f);
    if (build) {  // a snare roll that thickens into the top of the loop
      const int perBeat = bar < 30 ? 2 : 4;
      for (int h = 0; h < 4 * perBeat; ++h)
        s.Add(I::Snare, at + float(h) / float(perBeat), 0.2f, 0, 0.35f + 0.5f * float(bar - 28) / 4);
      s.Add(I::Kick, at, 0.5f, 0, 0.9f);
    }
  }
  s.beats = 128;
  return s;
}

}  // namespace

void AddMusic(Catalogue& c) {
  c.push_back({"music_menu", nullptr, false, LoopInBackground(MenuSong())});
  c.push_back({"music_driving", nullptr, false, LoopInBackground(DrivingSong())});
}

}  // namespace gw::synth
