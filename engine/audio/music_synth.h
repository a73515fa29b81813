// A small synthesiser that plays sequences: instruments (bass, pad, keys, pluck, lead, brass,
// bell), a drum kit, a stereo mix with panning and an echo. Music and jingles are written for it.
#pragma once

#include <cstdint>
#include <stop_token>
#include <vector>

#include "engine/audio/synth_dsp.h"

namespace gw::synth {

enum class Instrument { Bass, Pad, Keys, Pluck, Lead, Brass, Bell, Kick, Snare, Hat, OpenHat, Shaker, Clap };

struct Note {
  float beat;    // start, in beats from the song's start
  float length;  // in beats
  float pitch;   // MIDI note number (drums ignore it)
  float velocity;
  Instrument instrument;
};

struct Song {
  Song() = default;
  Song(float bpm, float beats, float echo) : bpm(bpm), beats(beats), echo(echo) {}

  float bpm = 120;
  float beats = 16;    // the loop's length
  float echo = 0.25f;  // level of the dotted-eighth echo
  std::vector<Note> notes;

  void Add(Instrument i, float beat, float length, float pitch, float velocity = 1) {
    notes.push_back({beat, length, pitch, velocity, i});
  }
  // A triad (or seventh with `seventh`) on `root`: minor when `minor`.
  void Chord(Instrument i, float beat, float length, float root, bool minor, float velocity = 1, bool seventh = false);
  float secondsPerBeat() const { return 60 / bpm; }
};

// Renders the song once into a stereo pair, ending when its echoes and ringing notes fade.
void RenderSong(const Song& song, Buffer& left, Buffer& right);
// Renders the song as a loop into interleaved stereo 16-bit samples at kPeak, the ringing past
// its end added onto its start. False, with `samples` unfinished, once `stop` is requested.
bool RenderLoop(const Song& song, std::vector<int16_t>& samples, std::stop_token stop = {});
// The frames of the song as a loop: what RenderLoop gives.
size_t LoopFrames(const Song& song);

}  // namespace gw::synth
