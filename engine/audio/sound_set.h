// The game's synthesised sound set: each group of sounds lists its clips by name with the
// function that renders them; clips are rendered on first use and kept.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/synth_dsp.h"

namespace gw::synth {

struct SoundEntry {
  std::string name;                             // "synth/NAME" loads it
  std::function<Buffer(Buffer& right)> render;  // mono, or stereo when it fills `right`
  bool ducksMusic = false;
};
using Catalogue = std::vector<SoundEntry>;

void AddMachineSounds(Catalogue& c);
void AddLoadSounds(Catalogue& c);
void AddInterfaceSounds(Catalogue& c);
void AddAmbience(Catalogue& c);
void AddMusic(Catalogue& c);

// nullptr when no sound of the set has that name.
std::shared_ptr<AudioClip> RenderSound(std::string_view name);

}  // namespace gw::synth
