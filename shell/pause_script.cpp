// The pause dialog: time scale 0 while it shows, scene changes that restore time, and the
// stored control mode with its marks and driving sets.
#include "shell/pause_script.h"

#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "shell/pause_keys.h"
#include "shell/pref_keys.h"
#include "shell/scene_flow.h"
#include "shell/scene_refs.h"

using gw::PlayerPrefs;
using gw::Time;

// Couples two pieces of state that have to agree: the dialog's visibility with the global time
// scale, and the stored control mode with the input mode, marks and driving sets. A mode button
// writes the preference and then calls ApplyMode; ApplyStoredMode reads the same preference and
// ends in the same ApplyMode, so a picked and a restored mode look alike.
void PauseScript::Describe(gw::Fields& f) {
  f("Pausedialouge", Pausedialouge);
  f("ButtonsTick", ButtonsTick);
  f("SteeringTick", SteeringTick);
  f("TiltTick", TiltTick);
  f("Buttonss", Buttonss);
  f("Steering", Steering);
}

void PauseScript::Methods(gw::MethodTable<PauseScript>& m) {
  m("ShowPauseDialouge", &PauseScript::ShowPauseDialouge);
  m("HidePauseDialouge", &PauseScript::HidePauseDialouge);
  m("ResumeGame", &PauseScript::ResumeGame);
  m("RestartGame", &PauseScript::RestartGame);
  m("GoToHome", &PauseScript::GoToHome);
  m("ButtonOption", &PauseScript::ButtonOption);
  m("SelectSteering", &PauseScript::SelectSteering);
  m("SelectTilt", &PauseScript::SelectTilt);
}

void PauseScript::Awake() { ReportUnsetRefs(*this); }

void PauseScript::Start() { ApplyStoredMode(); }

void PauseScript::ApplyStoredMode() {
  const int mode = PlayerPrefs::GetInt(pref_keys::kControls);
  // The range check matters because ApplyMode casts its argument unchecked. A stored 0 or 7
  // returns here and leaves the input mode, marks and driving sets untouched.
  if (mode < 1 || mode > 3) return;  // none chosen yet: as the scene lays it out
  ApplyMode(mode);
  gw::LogLine("Control " + std::to_string(mode));
}

void PauseScript::ShowPauseDialouge() {
  SetShown(Pausedialouge, true);
  // Waits that count game time, such as the one in CoverThenLoad, stand still until the scale is
  // back at 1.
  Time::timeScale = 0;
}

// Does nothing when the loaded scene has no PauseKeys, or when PauseKeys accepts no pause at that
// moment.
void PauseScript::PauseIfPlaying() {
  if (auto* keys = gw::FindObjectOfType<PauseKeys>()) keys->Pause();
}

void PauseScript::HidePauseDialouge() {
  SetShown(Pausedialouge, false);
  Time::timeScale = 1;
}

void PauseScript::ResumeGame() {
  Time::timeScale = 1;
  HidePauseDialouge();
}

void PauseScript::RestartGame() {
  // A scene started outside the build list (tests, --scene) has no index: reload it by name.
  const gw::Scene& scene = gw::SceneManager::GetActiveScene();
  if (scene.buildIndex >= 0)
    gw::SceneManager::LoadScene(scene.buildIndex);
  else
    gw::SceneManager::ReloadScene();
  // The time scale is a static value, not part of the scene, so it is set back explicitly instead
  // of being left to the reload.
  Time::timeScale = 1;
  HidePauseDialouge();
}

void PauseScript::GoToHome() {
  Time::timeScale = 1;
  gw::SceneManager::LoadScene(scene_names::kMainMenu);
}

void PauseScript::ButtonOption() {
  PlayerPrefs::SetInt(pref_keys::kControls, 1);
  ApplyMode(1);
}

void PauseScript::SelectSteering() {
  PlayerPrefs::SetInt(pref_keys::kControls, 2);
  ApplyMode(2);
}

void PauseScript::SelectTilt() {
  PlayerPrefs::SetInt(pref_keys::kControls, 3);
  ApplyMode(3);
}

// Tilt has a mark but no driving set: mode 3 hides both Buttonss and Steering and shows TiltTick
// alone.
void PauseScript::ApplyMode(int mode) {
  gw::Input::SetControlMode(gw::ControlMode(mode));
  SetShown(Buttonss, mode == 1);
  SetShown(Steering, mode == 2);
  SetShown(ButtonsTick, mode == 1);
  SetShown(SteeringTick, mode == 2);
  SetShown(TiltTick, mode == 3);
}
