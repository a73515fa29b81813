// The hazard watcher of the player's vehicle: the sounds it picks up by name, the finish
// volumes that fail the run, the obstacles that stop it, and the pending failure screen.
#include "site/point_script.h"

#include "mission/game_play_script.h"
#include "site/site_refs.h"

namespace {

// The audio source on the active object named `name`; empty when there is none.
gw::Ref<gw::AudioSource> SoundNamed(const char* name) {
  gw::GameObject* go = gw::GameObject::Find(name);
  return go ? gw::Ref<gw::AudioSource>(go->GetComponent<gw::AudioSource>()) : gw::Ref<gw::AudioSource>();
}

}  // namespace

void pointScript::Describe(gw::Fields& f) {
  f("ad1", ad1);
  f("ad2", ad2);
  f("ad3", ad3);
  f("nextPoint", nextPoint);
  f("gm", gm);
  f("StuntFailedDialouge", StuntFailedDialouge);
  f("videoBar", videoBar);
  f("VideoBTN", VideoBTN);
  f("final", final);
  f("character", character);
}

void pointScript::Methods(gw::MethodTable<pointScript>& m) { m("GameOverCall", &pointScript::GameOverCall); }

void pointScript::Statics(gw::Fields& f) {
  f("over", over);
  f("timlimit", timlimit);
}

void pointScript::OnEnable() {
  ad1 = SoundNamed("checkPointSoundEffect");
  ad2 = SoundNamed("winerSoundEffect");
  ad3 = SoundNamed("LoseAudioEffect");
}

void pointScript::OnTriggerEnter(gw::Collider& other) {
  if (!other.gameObject().CompareTag(kFinishTag) || over) return;
  over = true;
  if (GamePlayScript* controller = site_refs::MissionController(*this)) controller->ShowGameOver();
}

void pointScript::OnCollisionEnter(gw::Collision& collision) {
  if (!collision.gameObject || !collision.gameObject->CompareTag(kHurdleTag) || over) return;
  over = true;
  if (gw::AudioSource* sound = ad3.get()) sound->Play();
  GamePlayScript::GameComplete = true;
}

void pointScript::GameOverCall() {
  if (!over) return;
  if (GamePlayScript* controller = site_refs::MissionController(*this)) controller->ShowGameOver();
  over = false;
}
