// The dump trucks: bed and tailgate on sliders 1 and 2, the hand-over and the winning parking
// sequences, and the free-roam truck.
#include "vehicles/dump_trucks.h"

#include "mission/objectives.h"
#include "mission/radar.h"
#include "mission/slider_handler.h"
#include "shell/scene_refs.h"
#include "vehicles/free_mode_panel.h"

namespace {

// TuckScript may go without SecondObj, so only its hinges are checked.
void ReportUnsetHinge(const gw::Component& c, const char* field, const gw::Ref<gw::Transform>& part) {
  if (!part)
    gw::LogError(c.gameObject().Path() + " (" + c.Type().name + "): field \"" + field +
                 "\" needs a Transform and is not set");
}

}  // namespace

void TruckParts::DescribeParts(gw::Fields& f) {
  f("truckBackSide", truckBackSide);
  DescribeGate(f);
}

void TruckParts::MoveParts() const {
  // With a 0.02 s frame the bed steps by 1 degree, from 0 to -1, and reaches -35 after 0.7 s. An
  // angle read back as 325 is folded to -35 first; unfolded, it would be clamped to 0.
  joints::Drive(truckBackSide, SliderHandler::Slider1Val, kBed);
  // The gate's rate is positive where the bed's is negative, so the same push turns the two
  // opposite ways. Its limits are this truck's `min` and `max`.
  MoveGate(SliderHandler::Slider2Val, kDeadZone, kGateRate);
}

// --- TuckScript ---------------------------------------------------------------------------------

void TuckScript::Describe(gw::Fields& f) {
  f("truckBackSide", truckBackSide);
  f("TruckGate", TruckGate);
  f("SecondObj", SecondObj);
  f("ispark", ispark);
  f("min", min);
  f("max", max);
}

void TuckScript::Methods(gw::MethodTable<TuckScript>& m) { m("ActiveNext", &TuckScript::ActiveNext); }

void TuckScript::Awake() {
  if (!enabled()) return;
  ReportUnsetHinge(*this, "truckBackSide", truckBackSide);
  ReportUnsetHinge(*this, "TruckGate", TruckGate);
}

void TuckScript::Start() {
  // `MoveGate` reads `min` and `max`, not the constants, so the fixed limits have to be copied
  // over whatever content loaded before the first move.
  min = kGateMin;
  max = kGateMax;
  TakeControls(&GamePlayScript::TruckControls);
}

void TuckScript::Update() {
  TickBar();
  MoveParts();
}

void TuckScript::OnTriggerStay(gw::Collider& other) {
  if (!IsMarker(other)) return;
  ispark = true;
  // Without a second vehicle there is nothing to hand over to, so the sequence never begins: the
  // truck stays drivable and the marker stays in place.
  if (!BarFull() || !SecondObj) return;
  gw::GameObject& marker = other.gameObject();
  MoveOnto(marker);
  Freeze(marker);
  // The bar image belongs to the mission controller and is handed to each machine that takes the
  // controls, so it is emptied before the next vehicle appears.
  Retire();
  // `Retire` disables only this script. The driving controller is a separate component and would
  // go on answering the player.
  StopDriving();
  // A missing objective panel or radar is logged and passed over, so the second vehicle still
  // becomes active and the mission can go on.
  if (ObjectivePanelScript* objectives = ObjectivePanelScript::instance.get())
    objectives->ShowObjectiveText(1);
  else
    gw::LogError(gameObject().Path() + " (TuckScript): the scene has no objective panel for the next objective");
  if (RadarScript* radar = RadarScript::instance.get())
    radar->ChangeTrackedObjects();
  else
    gw::LogError(gameObject().Path() + " (TuckScript): the scene has no radar to switch to the next vehicle");
  // This comes last, once the first truck is frozen, its bar emptied and its driving stopped, so
  // the two vehicles are not driven at once.
  ActiveNext();
}

void TuckScript::ActiveNext() { SetShown(SecondObj, true); }

// --- TuckScript1 --------------------------------------------------------------------------------

void TuckScript1::Describe(gw::Fields& f) {
  DescribeParts(f);
  f("ispark", ispark);
}

void TuckScript1::Awake() {
  if (enabled()) ReportUnsetRefs(*this);
}

// Unlike `TuckScript`, this sets no gate limits, so `min` and `max` from content stay in force.
void TuckScript1::Start() { TakeControls(&GamePlayScript::TruckControls); }

void TuckScript1::Update() {
  TickBar();
  MoveParts();
}

void TuckScript1::OnTriggerStay(gw::Collider& other) {
  if (!IsMarker(other)) return;
  ispark = true;
  if (!BarFull()) return;
  // The truck stays where it stands: it is not moved onto the marker.
  Freeze(other.gameObject());
  // The emptied bar fails the `BarFull` test above, which keeps a later contact from reporting a
  // second win.
  Retire();
  StopDriving();
  ReportWin();
}

// --- TuckScriptFreeMode -------------------------------------------------------------------------

void TuckScriptFreeMode::Describe(gw::Fields& f) { DescribeParts(f); }

void TuckScriptFreeMode::Awake() {
  if (enabled()) ReportUnsetRefs(*this);
}

void TuckScriptFreeMode::Start() { ShowFreeModePanel(*this, &GamePlayScriptFreeMode::TruckControls); }
