// The menu scenes' music at start: the menu music object playing.
// "MAINMEUSOUND" is found by name, so a music object kept across scenes serves as well.
#include "shell/menu_music.h"

#include "engine/audio/audio.h"

void PlayMenuMusic(const gw::Component& caller) {
  gw::GameObject* music = gw::GameObject::Find(kMenuMusicObject);
  gw::AudioSource* source = music ? music->GetComponent<gw::AudioSource>() : nullptr;
  if (!source) {
    const gw::Scene* scene = caller.gameObject().scene();
    gw::LogError(std::string(scene ? scene->name : "?") + ": " + caller.gameObject().Path() + " (" +
                 caller.Type().name + "): no active object \"" + kMenuMusicObject + "\" with an AudioSource");
    return;
  }
  source->Play();
}
