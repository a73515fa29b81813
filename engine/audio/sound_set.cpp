// The catalogue of the synthesised sound set and its rendering by name.
#include "engine/audio/sound_set.h"

#include <algorithm>

namespace gw::synth {
namespace {

const Catalogue& Sounds() {
  static const Catalogue catalogue = [] {
    Catalogue c;
    AddMachineSounds(c);
    AddLoadSounds(c);
    AddInterfaceSounds(c);
    AddAmbience(c);
    AddMusic(c);
    return c;
  }();
  return catalogue;
}

}  // namespace

std::shared_ptr<AudioClip> RenderSound(std::string_view name) {
  const Catalogue& c = Sounds();
  const auto it = std::find_if(c.begin(), c.end(), [&](const SoundEntry& e) { return e.name == name; });
  if (it == c.end()) return nullptr;
  Buffer right;
  Buffer left = it->render(right);
  auto clip = MakeClip(it->name, std::move(left), std::move(right));
  clip->SetDucksMusic(it->ducksMusic);
  return clip;
}

}  // namespace gw::synth

namespace gw {

std::vector<std::string> AudioClip::SoundSetNames() {
  std::vector<std::string> names;
  for (const synth::SoundEntry& e : synth::Sounds()) names.push_back(e.name);
  return names;
}

}  // namespace gw
