// The digger: its hinges on sliders 8 and 9, the parking bar and snap, and the goal report;
// and its free-roam twin with the hinges only.
#include "vehicles/digger.h"

#include "mission/slider_handler.h"
#include "shell/scene_refs.h"
#include "vehicles/free_mode_panel.h"

void DiggerParts::DescribeParts(gw::Fields& f) {
  f("truckBackSide", truckBackSide);
  DescribeGate(f);
  f("sandParticles", sandParticles);
}

void DiggerParts::MoveParts() const {
  joints::Drive(truckBackSide, SliderHandler::Slider8Val, kTipping);
  MoveGate(SliderHandler::Slider9Val, 0, -kGateRate);
}

void DiggerScript::Describe(gw::Fields& f) {
  DescribeParts(f);
  f("ispark", ispark);
  f("isdiggerComplete", isdiggerComplete);
}

void DiggerScript::Awake() {
  if (enabled()) ReportUnsetRefs(*this);
}

void DiggerScript::Start() {
  instance = this;
  TakeControls(&GamePlayScript::DiggerControls);
}

void DiggerScript::Update() {
  TickBar();
  MoveParts();
}

void DiggerScript::OnTriggerStay(gw::Collider& other) {
  gw::GameObject& o = other.gameObject();
  // The goal is reported whatever the countdown did meanwhile; only the digger's own flag guards.
  if (o.CompareTag(kGoalTag) && !isdiggerComplete) {
    ReportWin();
    isdiggerComplete = true;
  }
  if (IsMarker(other)) {
    ispark = true;
    if (BarFull()) {
      MoveOnto(o);
      Freeze(o);
    }
  }
}

void DiggerScriptFreeMode::Awake() {
  if (enabled()) ReportUnsetRefs(*this);
}

void DiggerScriptFreeMode::Start() {
  instance = this;
  ShowFreeModePanel(*this, &GamePlayScriptFreeMode::DiggerControls);
}
