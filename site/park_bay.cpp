// The vehicle parking bay: the dwell bar that a resting vehicle fills, the loss when it drives
// out, and the two deliveries (the first brings the second vehicle, the second wins).
#include "site/park_bay.h"

#include "engine/vehicle/vehicle.h"
#include "mission/delivery_counters.h"
#include "mission/game_play_script.h"
#include "mission/radar.h"
#include "shell/scene_refs.h"  // SetShown
#include "site/site_refs.h"

namespace {

// Turns contact ticks into parking progress and retires the bay on delivery. OnTriggerStay matches
// the collider's tag and calls Dwell; once that returns true, it sets the flag, lets Fun clear up,
// and then either brings the second vehicle into play or reports the win. OnTriggerExit takes
// progress away for either tag.
constexpr const char* kFirstCarTag = "car1";
constexpr const char* kSecondCarTag = "car2";

}  // namespace

void VehiclePark::Describe(gw::Fields& f) {
  f("filler", filler);
  f("complete1", complete1);
  f("complete2", complete2);
  f("SecondCar", SecondCar);
}

void VehiclePark::OnTriggerStay(gw::Collider& other) {
  gw::GameObject& car = other.gameObject();
  if (car.CompareTag(kFirstCarTag) && !complete1) {
    if (Dwell(kDwellRate)) {
      // The bay survives until the end of the frame, so the flag keeps a further contact tick from
      // delivering the same vehicle twice.
      complete1 = true;
      Fun(car);
      // Fun has already marked the bay for destruction, but its fields stay usable here because
      // removal waits for the end of the frame.
      BringSecondCar(car);
    }
  }
  if (car.CompareTag(kSecondCarTag) && !complete2) {
    if (Dwell(kDwellRate)) {
      complete2 = true;
      Fun(car);
      if (GamePlayScript* controller = site_refs::MissionController(*this)) controller->ShowGameComplete();
    }
  }
}

void VehiclePark::BringSecondCar(gw::GameObject& car) {
  if (RadarScript* radar = site_refs::SharedInstance<RadarScript>(*this, "radar")) radar->ChangeTrackedObjects();
  SetShown(SecondCar, true);
  if (auto* counter = site_refs::SharedInstance<VehicleManagerScript>(*this, "vehicle counter")) counter->ShowText();

  gw::Transform* holder = car.transform().parent();
  // The tag sits on the collider's object, while the controller and body are looked up two parents
  // above it. If that root is missing, the radar, second vehicle and counter steps have already
  // happened and only the freeze is skipped.
  gw::Transform* root = holder ? holder->parent() : nullptr;
  if (!root) {
    site_refs::ContentError(*this, "the parked vehicle " + car.Path() + " has no root two levels above its collider");
    return;
  }
  gw::GameObject& vehicle = root->gameObject();
  if (auto* drive = vehicle.GetComponent<gw::VehicleController>())
    drive->SetEnabled(false);
  else
    site_refs::ContentError(*this, vehicle.Path() + " has no VehicleController to stop");
  // Disabling the controller alone would leave the body to gravity and collisions; a kinematic
  // body ignores forces. Each component is checked separately, so one missing does not prevent the
  // other step.
  if (auto* body = vehicle.GetComponent<gw::Rigidbody>())
    body->isKinematic = true;
  else
    site_refs::ContentError(*this, vehicle.Path() + " has no Rigidbody to hold in the bay");
}

void VehiclePark::OnTriggerExit(gw::Collider& other) {
  const gw::GameObject& car = other.gameObject();
  if (car.CompareTag(kFirstCarTag)) LoseProgress();
  if (car.CompareTag(kSecondCarTag)) LoseProgress();
}

void VehiclePark::Fun(gw::GameObject& obj) {
  ClearDelivered(obj);
  gw::Destroy(&gameObject());
}
