// pointScript: the hazard watcher on the player's vehicle. A "Finish" volume ends the run as
// failed; a "hurdle" obstacle stops the countdown with a sound and no result screen.
#pragma once

#include "engine/audio/audio.h"
#include "engine/core/core.h"
#include "engine/physics/physics.h"
#include "engine/ui/ui.h"

class GamePlayScript;

class pointScript : public gw::Component {
  GW_COMPONENT(pointScript)
 public:
  gw::Ref<gw::AudioSource> ad1;  // on "checkPointSoundEffect" (held, not played)
  gw::Ref<gw::AudioSource> ad2;  // on "winerSoundEffect" (held, not played)
  gw::Ref<gw::AudioSource> ad3;  // on "LoseAudioEffect": played when an obstacle is hit
  int nextPoint = 0;
  gw::Ref<GamePlayScript> gm;
  gw::Ref<gw::GameObject> StuntFailedDialouge;
  gw::Ref<gw::Image> videoBar;
  gw::Ref<gw::GameObject> VideoBTN;
  gw::Ref<gw::GameObject> final;
  gw::Ref<gw::GameObject> character;

  // An end of the run has been registered; it blocks further ends. Cleared when a gameplay
  // scene starts and by GameOverCall.
  static inline bool over = false;
  static inline bool timlimit = false;

  static constexpr const char* kFinishTag = "Finish";
  static constexpr const char* kHurdleTag = "hurdle";

  // Shows the failure screen when an end of the run is pending, and re-arms the watcher.
  void GameOverCall();

  void Describe(gw::Fields& f) override;
  static void Methods(gw::MethodTable<pointScript>& m);
  static void Statics(gw::Fields& f);
  void OnEnable() override;
  void OnTriggerEnter(gw::Collider& other) override;
  void OnCollisionEnter(gw::Collision& collision) override;
};
