// The parked-vehicle offer: fills and shows the drive dialog and records the offer with
// FreeModeScript when the player walks into the trigger beside the vehicle.
#include "garage/select_vehicle.h"

#include "engine/physics/physics.h"
#include "garage/free_mode_script.h"
#include "shell/scene_refs.h"

namespace {
constexpr const char* kPlayerTag = "Player";
}

void SelectVehicle::Describe(gw::Fields& f) {
  f("Price", Price);
  f("VehicleName", VehicleName);
  f("PriceText", PriceText);
  f("VehicleNameText", VehicleNameText);
  f("Dialouge", Dialouge);
  f("Vehicle", Vehicle);
  f("VehicleControls", VehicleControls);
}

void SelectVehicle::Awake() { ReportUnsetRefs(*this); }

void SelectVehicle::OnTriggerEnter(gw::Collider& other) {
  if (!other.gameObject().CompareTag(kPlayerTag)) return;
  SetShown(Dialouge, true);
  if (gw::Text* text = PriceText.get()) text->text = "-" + std::to_string(Price);
  if (gw::Text* text = VehicleNameText.get()) text->text = VehicleName;
  FreeModeScript::VehiclePrice = Price;
  FreeModeScript::Vehicle = Vehicle;
  FreeModeScript::V_Controls = VehicleControls;
}

void SelectVehicle::OnTriggerExit(gw::Collider& other) {
  if (other.gameObject().CompareTag(kPlayerTag)) SetShown(Dialouge, false);
}
