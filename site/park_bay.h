// VehiclePark: a parking bay on the transporter; a vehicle resting in it fills the dwell bar.
// The "car1" vehicle is frozen there and brings the second into play; "car2" wins the mission.
#pragma once

#include "engine/physics/physics.h"
#include "site/park_dwell.h"

class VehiclePark : public DwellZone {
  GW_COMPONENT(VehiclePark)
 public:
  // filler: see DwellZone.
  bool complete1 = false;             // the "car1" vehicle was parked here
  bool complete2 = false;             // the "car2" vehicle was parked here
  gw::Ref<gw::GameObject> SecondCar;  // made active once the first vehicle is parked

  static constexpr float kDwellRate = 0.004f;  // per physics tick while a vehicle rests

  // Finishes the parking of `obj`: re-tagged, bar emptied, bay gone at the end of the frame.
  void Fun(gw::GameObject& obj);

  void Describe(gw::Fields& f) override;
  void OnTriggerStay(gw::Collider& other) override;
  void OnTriggerExit(gw::Collider& other) override;

 private:
  // What the first vehicle's delivery sets off: the radar, the second vehicle, the notice and
  // the freeze of the vehicle whose collider `car` is.
  void BringSecondCar(gw::GameObject& car);
};
