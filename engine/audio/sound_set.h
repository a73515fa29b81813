// The game's synthesised sound set: each group of sounds lists its clips by name with the
// function that renders them (or the song, for the music); clips are rendered on first use and kept.
#pragma once

#include <functional>
#include <memory>
#include <stop_token>
#include <string>
#include <vector>

#include "engine/audio/music_synth.h"
#include "engine/audio/synth_dsp.h"

namespace gw::synth {

struct SoundEntry {
  std::string name;                             // "synth/NAME" loads it
  std::function<Buffer(Buffer& right)> render;  // mono, or stereo when it fills `right`
  bool ducksMusic = false;
  // Instead of `render`, for the long loops (music, ambience): rendered on the audio worker.
  struct Background {
    size_t frames = 0;  // the loop's length, known before it is rendered
    // Fills `samples` with the interleaved stereo clip; false, unfinished, once `stop` is requested.
    std::function<bool(std::vector<int16_t>& samples, std::stop_token stop)> render;
    bool music = false;  // only the latest music asked for stays cached
  } background;
};
using Catalogue = std::vector<SoundEntry>;

void AddMachineSounds(Catalogue& c);
void AddLoadSounds(Catalogue& c);
void AddInterfaceSounds(Catalogue& c);
void AddAmbience(Catalogue& c);
void AddMusic(Catalogue& c);

// The background entry of a looping song.
SoundEntry::Background LoopInBackground(Song song);

// Whether the sound of that name is one of the music loops.
bool IsMusic(std::string_view name);

// nullptr when no sound of the set has that name.
std::shared_ptr<AudioClip> RenderSound(std::string_view name);

}  // namespace gw::synth
