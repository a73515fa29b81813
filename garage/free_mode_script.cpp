// The walk-to-drive switch: enabling the offered vehicle, swapping panels and cameras, and
// letting go of its body a moment later.
#include "garage/free_mode_script.h"

#include "engine/physics/physics.h"
#include "engine/prefs/prefs.h"
#include "engine/vehicle/vehicle.h"
#include "garage/game_play_script_free_mode.h"
#include "shell/pref_keys.h"
#include "shell/scene_refs.h"

void FreeModeScript::Describe(gw::Fields& f) {
  f("PlayerControls", PlayerControls);
  f("VehicleControls", VehicleControls);
  f("Cam1", Cam1);
  f("Cam2", Cam2);
  f("Player", Player);
  f("Dialouge", Dialouge);
  f("CashText", CashText);
}

void FreeModeScript::Methods(gw::MethodTable<FreeModeScript>& m) {
  m("SelectVehicle", &FreeModeScript::SelectVehicle);
  m("SelectVehicleOnVideo", &FreeModeScript::SelectVehicleOnVideo);
  m("DeactiveRigidbody", &FreeModeScript::DeactiveRigidbody);
}

void FreeModeScript::Statics(gw::Fields& f) { f("VehiclePrice", VehiclePrice); }

void FreeModeScript::Awake() { ReportUnsetRefs(*this); }

// The balance changes when time is bought and when a video pays, so it is shown as it stands.
void FreeModeScript::Update() {
  if (gw::Text* text = CashText.get()) text->text = std::to_string(gw::PlayerPrefs::GetInt(pref_keys::kCash));
}

void FreeModeScript::SelectVehicle() {
  gw::GameObject* vehicle = Vehicle.get();
  if (!vehicle) {
    gw::LogError(gameObject().Path() + " (FreeModeScript): no vehicle was offered; nothing to drive");
    return;
  }
  auto* controller = vehicle->GetComponent<gw::VehicleController>();
  if (controller)
    controller->SetEnabled(true);
  else
    gw::LogError(vehicle->Path() + ": the offered vehicle has no VehicleController; it cannot be driven");

  Invoke("DeactiveRigidbody", kReleaseDelay);

  if (GamePlayScriptFreeMode* roam = GamePlayScriptFreeMode::instance.get()) roam->HideAllControls();
  SetShown(V_Controls, true);
  SetShown(PlayerControls, false);
  SetShown(VehicleControls, true);

  SetShown(Cam1, false);
  SetShown(Cam2, true);
  if (gw::GameObject* cam = Cam2.get()) {
    if (auto* follow = cam->GetComponent<gw::VehicleCamera>())
      follow->target = controller;
    else
      gw::LogError(cam->Path() + " (FreeModeScript Cam2): no VehicleCamera to follow the vehicle");
  }

  GamePlayScriptFreeMode::GameStart = true;

  // The forklift's first child is its beacon and work lights, lit while it is driven.
  if (vehicle->name == "Forklift" && vehicle->transform().childCount() > 0)
    vehicle->transform().GetChild(0)->gameObject().SetActive(true);
}

void FreeModeScript::SelectVehicleOnVideo() {
  SetShown(Dialouge, false);
  SetShown(Player, false);
  SelectVehicle();
}

void FreeModeScript::DeactiveRigidbody() {
  gw::GameObject* vehicle = Vehicle.get();
  if (!vehicle) return;
  if (auto* body = vehicle->GetComponent<gw::Rigidbody>()) body->isKinematic = false;
}
