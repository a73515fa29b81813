// The jingle player: registration on wake, the lazy scene search of Instance, one-shot plays
// on the manager's own audio source.
#include "shell/sound_manager.h"

void SoundManager::Describe(gw::Fields& f) {
  f("failedClip", failedClip);
  f("pausedClip", pausedClip);
  f("completeClip", completeClip);
}

SoundManager* SoundManager::Instance() {
  if (!_instance) _instance = gw::FindObjectOfType<SoundManager>();
  return _instance.get();
}

void SoundManager::Awake() { _instance = this; }

void SoundManager::Start() { audioSource = GetComponent<gw::AudioSource>(); }

void SoundManager::PlaySfx(const gw::Asset<gw::AudioClip>& clip) {
  // A caller may come before the scene started (the manager's Start has not run yet).
  if (!audioSource) audioSource = GetComponent<gw::AudioSource>();
  if (!audioSource) {
    gw::LogError(gameObject().Path() + " (SoundManager): no AudioSource on this object to play " + clip.path);
    return;
  }
  audioSource->PlayOneShot(clip.get());
}
