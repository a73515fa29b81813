// Showing a free-roam machine's control panel; telling the driven machine from parked ones.
#include "vehicles/free_mode_panel.h"

#include "engine/vehicle/vehicle.h"
#include "shell/scene_refs.h"

void ShowFreeModePanel(const gw::Component& who, gw::Ref<gw::GameObject> GamePlayScriptFreeMode::*panel) {
  if (GamePlayScriptFreeMode* controller = GamePlayScriptFreeMode::instance.get())
    SetShown(controller->*panel, true);
  else
    gw::LogError(who.gameObject().Path() + " (" + who.Type().name + "): the scene has no free-roam controller");
}

bool IsDriven(const gw::Component& who) {
  const gw::VehicleController* vehicle = who.GetComponent<gw::VehicleController>();
  return !vehicle || vehicle->enabled();
}
