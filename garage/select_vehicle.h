// SelectVehicle: the trigger volume beside a parked vehicle of the free-roam site; the on-foot
// player stepping in gets the drive dialog with the vehicle's name and price.
#pragma once

#include <string>

#include "engine/core/core.h"
#include "engine/ui/ui.h"

class SelectVehicle : public gw::Component {
  GW_COMPONENT(SelectVehicle)
 public:
  int Price = 0;
  std::string VehicleName;
  gw::Ref<gw::Text> PriceText, VehicleNameText;  // texts of the drive dialog
  gw::Ref<gw::GameObject> Dialouge;              // the drive dialog
  gw::Ref<gw::GameObject> Vehicle;               // the parked vehicle
  gw::Ref<gw::GameObject> VehicleControls;       // its control panel

  void Describe(gw::Fields& f) override;
  void Awake() override;
  // An object tagged "Player" entering shows the dialog and makes this vehicle the offer.
  void OnTriggerEnter(gw::Collider& other) override;
  // An object tagged "Player" leaving hides the dialog; the offer stays.
  void OnTriggerExit(gw::Collider& other) override;
};
