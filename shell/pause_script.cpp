// The pause dialog: time scale 0 while it shows, scene changes that restore time, and the
// stored control mode with its marks and driving sets.
#include "shell/pause_script.h"

#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "shell/pref_keys.h"
#include "shell/scene_flow.h"
#include "shell/scene_refs.h"

using gw::PlayerPrefs;
using gw::Time;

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

void PauseScript::Start() {
  const int mode = PlayerPrefs::GetInt(pref_keys::kControls);
  if (mode < 1 || mode > 3) return;
  gw::Input::SetControlMode(gw::ControlMode(mode));  // the driving input follows the stored mode
  SetShown(ButtonsTick, mode == 1);
  SetShown(SteeringTick, mode == 2);
  SetShown(TiltTick, mode == 3);
  gw::LogLine("Control " + std::to_string(mode));
}

void PauseScript::ShowPauseDialouge() {
  SetShown(Pausedialouge, true);
  Time::timeScale = 0;
}

// Only while the game runs: a briefing or another dialog that froze time stays as it is.
void PauseScript::Update() {
  if (!gw::Input::GetKeyDown("escape")) return;
  if (Pausedialouge && Pausedialouge->activeSelf())
    ResumeGame();
  else if (Time::timeScale != 0)
    ShowPauseDialouge();
}

void PauseScript::PauseIfPlaying() {
  auto* pause = gw::FindObjectOfType<PauseScript>();
  if (pause && Time::timeScale != 0) pause->ShowPauseDialouge();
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
  Time::timeScale = 1;
  HidePauseDialouge();
}

void PauseScript::GoToHome() {
  Time::timeScale = 1;
  gw::SceneManager::LoadScene(scene_names::kMainMenu);
}

void PauseScript::ButtonOption() {
  PlayerPrefs::SetInt(pref_keys::kControls, 1);
  gw::Input::SetControlMode(gw::ControlMode::Buttons);
  SetShown(Buttonss, true);
  SetShown(ButtonsTick, true);
  SetShown(Steering, false);
  SetShown(TiltTick, false);
  SetShown(SteeringTick, false);
}

void PauseScript::SelectSteering() {
  PlayerPrefs::SetInt(pref_keys::kControls, 2);
  gw::Input::SetControlMode(gw::ControlMode::SteeringWheel);
  SetShown(Buttonss, false);
  SetShown(ButtonsTick, false);
  SetShown(Steering, true);
  SetShown(TiltTick, false);
  SetShown(SteeringTick, true);
}

void PauseScript::SelectTilt() {
  PlayerPrefs::SetInt(pref_keys::kControls, 3);
  gw::Input::SetControlMode(gw::ControlMode::Tilt);
  SetShown(Buttonss, false);
  SetShown(ButtonsTick, false);
  SetShown(Steering, false);
  SetShown(SteeringTick, false);
  SetShown(TiltTick, true);
}
