// The pause keys of the play scenes and the visibility of the pause button: one test of "a pause
// is accepted now" serves the button, Escape, the pad's back, a lost focus and the menu focus.
#include "shell/pause_keys.h"

#include "engine/input/input.h"
#include "shell/scene_refs.h"

void PauseKeys::Describe(gw::Fields& f) {
  f("PauseButton", PauseButton);
  f("ResumeButton", ResumeButton);
  f("Dialog", Dialog);
  f("Blockers", Blockers);
}

void PauseKeys::Methods(gw::MethodTable<PauseKeys>& m) { m("Pause", &PauseKeys::Pause); }

void PauseKeys::Awake() { ReportUnsetRefs(*this); }

void PauseKeys::Start() {
  if (Dialog) Dialog->ApplyStoredMode();
}

void PauseKeys::Update() {
  // Escape and the pad's back button; a dialog's own back control may have taken them already.
  const bool back = gw::Input::GetKeyDown("escape") || gw::Input::GetKeyDown("pad east");
  if (back && !gw::Focus::backTakenThisFrame()) {
    if (ResumeButton && ResumeButton->IsInteractable())
      ResumeButton->Click();
    else
      Pause();
  }
  const bool accepted = PauseAccepted();
  // While the mission runs the keys drive; menu focus returns with the next dialog.
  if (accepted) gw::Focus::Suspend();
  if (PauseButton) SetShown(&PauseButton->gameObject(), accepted);
}

bool PauseKeys::PauseAccepted() const {
  if (gw::Time::timeScale == 0) return false;  // briefing, paused, another freeze
  for (const auto& blocker : Blockers)
    if (blocker && blocker->activeInHierarchy()) return false;
  return true;
}

void PauseKeys::Pause() {
  if (!PauseButton || !PauseAccepted()) return;
  // The state may have changed since this frame's Update: show the button before clicking it.
  SetShown(&PauseButton->gameObject(), true);
  PauseButton->Click();
  SetShown(&PauseButton->gameObject(), PauseAccepted());
}
