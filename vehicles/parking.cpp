// The parking bar, the controls take-over and the parking snap of the mission machines.
#include "vehicles/parking.h"

#include "engine/vehicle/vehicle.h"
#include "shell/scene_refs.h"

GamePlayScript* MissionController(const gw::Component& who) {
  GamePlayScript* controller = GamePlayScript::instance.get();
  // The error is logged here and null is still returned, so callers must test the result before
  // using it.
  if (!controller)
    gw::LogError(who.gameObject().Path() + " (" + who.Type().name + "): the scene has no mission controller");
  return controller;
}

void ParkingController::OnTriggerExit(gw::Collider& other) {
  if (IsMarker(other)) ispark = false;
}

void ParkingController::TakeControls(gw::Ref<gw::GameObject> GamePlayScript::*panel) {
  GamePlayScript* controller = MissionController(*this);
  if (!controller) return;
  // Hiding comes first because it covers every panel; in the reverse order it would hide the one
  // just shown.
  controller->HideAllControls();
  SetShown(controller->*panel, true);
  filler = controller->filler;
}

void ParkingController::TickBar() {
  gw::Image* bar = filler.get();
  if (!bar) return;
  const float d = kBarRate * gw::Time::deltaTime;
  // With a 0.02 s frame the bar moves by 0.002, so an empty one needs 500 frames in the marker.
  // Leaving halfway drains it at the same speed and does not reset it.
  bar->fillAmount = bar->fillAmount + (ispark ? d : -d);
}

bool ParkingController::BarFull() const {
  const gw::Image* bar = filler.get();
  // The exact comparison works only because the image holds its fill at 1; a bar at 0.999 is not
  // full. A machine with no bar never counts as full, so its parking sequence cannot start.
  return bar && bar->fillAmount == 1.0f;
}

void ParkingController::Retire() {
  SetEnabled(false);
  if (gw::Image* bar = filler.get()) bar->fillAmount = 0;
}

void ParkingController::MoveOnto(const gw::GameObject& marker) {
  const gw::Transform& to = marker.transform();
  transform().SetPositionAndRotation(to.position(), to.rotation());
}

void ParkingController::Freeze(gw::GameObject& marker) {
  if (gw::Rigidbody* body = GetComponent<gw::Rigidbody>())
    body->isKinematic = true;
  else
    gw::LogError(gameObject().Path() + " (" + Type().name + "): no Rigidbody to hold the parked machine");
  // The marker goes even when no rigid body was found. Callers that need its pose take it with
  // `MoveOnto` beforehand.
  marker.SetActive(false);
}

void ParkingController::StopDriving() {
  if (gw::VehicleController* drive = GetComponent<gw::VehicleController>()) drive->SetEnabled(false);
}

void ParkingController::ReportWin() {
  if (GamePlayScript* controller = MissionController(*this)) controller->ShowGameComplete();
}
