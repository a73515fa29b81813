// The transporter: its loading gate on slider 7, its parking bar and the park that wins the
// mission once; and the free-roam transporter's gate.
#include "vehicles/transporter.h"

#include "mission/slider_handler.h"
#include "shell/scene_refs.h"

void TransporterGate::MoveLoadingGate() const { MoveGate(SliderHandler::Slider7Val, kDeadZone, kRate); }

void TransporterTuckScript::Describe(gw::Fields& f) {
  DescribeGate(f);
  f("filler", filler);
  f("ispark", ispark);
}

void TransporterTuckScript::Awake() {
  if (enabled()) ReportUnsetRefs(*this);
}

void TransporterTuckScript::Update() {
  TickBar();
  MoveLoadingGate();
}

void TransporterTuckScript::OnTriggerStay(gw::Collider& other) {
  if (!IsMarker(other)) return;
  ispark = true;
  // A mission that ended already (won by another component, or lost) is not won again.
  if (!BarFull() || GamePlayScript::GameComplete) return;
  Freeze(other.gameObject());
  ReportWin();
}

void TransporterTuckScriptFreeMode::Awake() {
  if (enabled()) ReportUnsetRefs(*this);
}
