// AudioSource and AudioListener: the components content places; the sounds themselves are the
// module's voices.
#include <array>

#include "engine/audio/audio_internal.h"

namespace gw {

// Passes each request to the voice functions, with the source itself as the key to its voices, so
// no playing state is kept here. Play restarts the source's own clip and lets its one-shots ring
// on, while Stop and disabling end both.
void AudioSource::Play() {
  audio_detail::StopVoices(*this, false);
  // The voice shares ownership, so changing `clip` later doesn't take the samples from under it.
  if (AudioClip* c = clip.get()) audio_detail::StartVoice(*this, c->shared_from_this(), false, 1);
}

void AudioSource::Stop() { audio_detail::StopVoices(*this, true); }
void AudioSource::Pause() { audio_detail::PauseVoices(*this, true); }
void AudioSource::UnPause() { audio_detail::PauseVoices(*this, false); }

void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) {
  if (oneShot) audio_detail::StartVoice(*this, oneShot->shared_from_this(), true, volumeScale);
}

// One-shots count too; a paused voice, or any voice under the listener's global pause, does not.
bool AudioSource::isPlaying() const { return audio_detail::IsPlaying(*this); }

void AudioSource::Describe(Fields& f) {
  f("clip", clip);
  f("volume", volume);
  f("pitch", pitch);
  f("loop", loop);
  f("playOnAwake", playOnAwake);
  f("mute", mute);
  f.Choice("group", group, std::array{"effects", "music", "ambience"});
  f("spatialBlend", spatialBlend);
  f("minDistance", minDistance);
  f("maxDistance", maxDistance);
}

void AudioSource::Methods(MethodTable<AudioSource>& m) {
  m("Play", &AudioSource::Play);
  m("Stop", &AudioSource::Stop);
  m("Pause", &AudioSource::Pause);
  m("UnPause", &AudioSource::UnPause);
}

void AudioSource::OnEnable() {
  // Runs on each enable, so switching the source off and on starts the clip again.
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { audio_detail::StopVoices(*this, true); }

void AudioListener::OnEnable() { audio_detail::AddListener(this); }
// With several listeners, the one enabled before this takes over.
void AudioListener::OnDisable() { audio_detail::RemoveListener(this); }

void AudioListener::Statics(Fields& f) {
  f("volume", volume);
  f("pause", pause);
}

}  // namespace gw
