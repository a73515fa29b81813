// The catalogue of the synthesised sound set and its rendering by name.
#include "engine/audio/sound_set.h"

#include <algorithm>

#include "engine/audio/audio_internal.h"

namespace gw::synth {
namespace {

// Finds sounds by name in a catalogue that is built once, on the first call, and renders the
// match. An entry with a background render gives back its clip at once and gets its samples later
// from a worker; any other is rendered inside the call. Lookup is a linear scan, so the first
// entry with a name wins.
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

// The clip at once, its samples from the audio worker.
std::shared_ptr<AudioClip> RenderLater(const std::string& name, const SoundEntry::Background& background) {
  auto clip = std::make_shared<AudioClip>(name, kRate, 2, background.frames);
  // The job holds its own share of the clip and a copy of the render function, so it doesn't
  // depend on the caller keeping either.
  audio_detail::RenderInBackground([clip, render = background.render](std::stop_token stop) {
    std::vector<int16_t> samples;
    if (render(samples, stop))
      audio_detail::ClipDelivery::Deliver(*clip, std::move(samples));
    else
      audio_detail::ClipDelivery::Cancel(*clip);
  });
  return clip;
}

const SoundEntry* Find(std::string_view name) {
  const Catalogue& c = Sounds();
  const auto it = std::find_if(c.begin(), c.end(), [&](const SoundEntry& e) { return e.name == name; });
  // The pointer stays good because the catalogue is static and unchanged once built.
  return it == c.end() ? nullptr : &*it;
}

}  // namespace

SoundEntry::Background LoopInBackground(Song song) {
  // Measured first, since the capture below moves the song away.
  const size_t frames = LoopFrames(song);
  return {frames,
          [song = std::move(song)](std::vector<int16_t>& samples, std::stop_token stop) {
            return RenderLoop(song, samples, stop);
          },
          true};
}

bool IsMusic(std::string_view name) {
  const SoundEntry* e = Find(name);
  return e && e->background.music;
}

std::shared_ptr<AudioClip> RenderSound(std::string_view name) {
  const SoundEntry* it = Find(name);
  if (!it) return nullptr;
  if (it->background.render) return RenderLater(it->name, it->background);
  Buffer right;
  // A mono sound leaves `right` empty, and MakeClip then writes one channel.
  Buffer left = it->render(right);
  auto clip = MakeClip(it->name, left, right);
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
