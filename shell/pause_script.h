// PauseScript: the pause dialog of the play scenes (show, hide, resume, restart, home) and its
// three control-mode buttons with their check marks.
#pragma once

#include "engine/core/core.h"

class PauseScript : public gw::Component {
  GW_COMPONENT(PauseScript)
 public:
  gw::Ref<gw::GameObject> Pausedialouge;
  // Check marks beside the mode buttons, and the two on-screen driving sets.
  gw::Ref<gw::GameObject> ButtonsTick, SteeringTick, TiltTick;
  gw::Ref<gw::GameObject> Buttonss, Steering;

  void Describe(gw::Fields& f) override;
  static void Methods(gw::MethodTable<PauseScript>& m);

  void Awake() override;
  // Applies the stored control mode: its marks, its driving set and the driving input, so a
  // tilt player never sees steer buttons that would be ignored.
  void Start() override;

  // Shows the dialog and freezes game time.
  void ShowPauseDialouge();
  // The window lost focus: the loaded scene's PauseKeys pauses a running game, as its pause
  // button would (this dialog's component sleeps while the game runs).
  static void PauseIfPlaying();
  // Hides the dialog and lets game time run.
  void HidePauseDialouge();
  void ResumeGame();
  // Reloads the scene that is loaded now (by build index) with time running.
  void RestartGame();
  // Loads "MainMenu" at once, with time running.
  void GoToHome();

  // Control modes: "Controls" = 1 buttons, 2 steering wheel, 3 tilt.
  void ButtonOption();
  void SelectSteering();
  void SelectTilt();
  // Start's work, also done by the scene's PauseKeys while this dialog still sleeps.
  void ApplyStoredMode();

 private:
  // Shows the driving set and mark of `mode` (1..3), hides the others, sets the driving input.
  void ApplyMode(int mode);
};
