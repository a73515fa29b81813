// SoundManager: the jingle player of the play scenes (pause, mission failed, mission complete),
// reached through SoundManager::Instance() and played over whatever its source plays.
#pragma once

#include "engine/audio/audio.h"
#include "engine/core/core.h"

class SoundManager : public gw::Component {
  GW_COMPONENT(SoundManager)
 public:
  gw::Asset<gw::AudioClip> failedClip;    // a mission fails
  gw::Asset<gw::AudioClip> pausedClip;    // the game is paused
  gw::Asset<gw::AudioClip> completeClip;  // a mission is won

  // The registered manager; when none is (never woken, or its scene is gone) the loaded scene
  // is searched for one. nullptr when the scene has none.
  static SoundManager* Instance();

  void Describe(gw::Fields& f) override;

  void Awake() override;
  // Takes the audio source of its own object.
  void Start() override;
  // Plays `clip` once over whatever the source plays; calls overlap.
  void PlaySfx(const gw::Asset<gw::AudioClip>& clip);

 private:
  friend void RegisterShellComponents(gw::Registry&);
  gw::Ref<gw::AudioSource> audioSource;
  static inline gw::Ref<SoundManager> _instance;
};
