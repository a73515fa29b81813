// PauseKeys: the pause button of a play scene, shown exactly while a pause is accepted, the keys
// that press it (Escape, a phone's back button, a lost window focus) and the stored control mode.
#pragma once

#include <vector>

#include "engine/core/core.h"
#include "engine/ui/ui.h"
#include "shell/pause_script.h"

// Sits on an object that stays active while the game runs (the pause dialog's own component
// sleeps with its dialog). A pause through the keys clicks the pause button, so it does exactly
// what the button's wiring does in that scene; Escape while the dialog shows clicks its resume
// button.
class PauseKeys : public gw::Component {
  GW_COMPONENT(PauseKeys)
 public:
  gw::Ref<gw::Button> PauseButton;   // the HUD's pause button
  gw::Ref<gw::Button> ResumeButton;  // the pause dialog's resume button
  gw::Ref<PauseScript> Dialog;       // the pause dialog, whose stored control mode applies at start
  // Screens during which no pause is accepted (briefing, end dialogs, the loading cover).
  std::vector<gw::Ref<gw::GameObject>> Blockers;

  void Describe(gw::Fields& f) override;
  static void Methods(gw::MethodTable<PauseKeys>& m);

  void Awake() override;
  // The driving set of the stored control mode shows from the first frame, not only once the
  // dialog has opened.
  void Start() override;
  // Escape or the pad's east button pauses or resumes; while a pause is accepted, menu focus is
  // suspended.
  void Update() override;

  // Game time runs and none of the blockers shows.
  bool PauseAccepted() const;
  // Clicks the pause button when a pause is accepted; does nothing otherwise.
  void Pause();
};
