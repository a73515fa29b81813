// Registration of the garage component types and the resets of their class-wide values.
#include "garage/garage.h"

namespace {

void ResetGarageStatics() {
  GamePlayScriptFreeMode::instance = nullptr;
  GamePlayScriptFreeMode::GameStart = false;
  GamePlayScriptFreeMode::GameComplete = false;
  // SelectVehicle sets these three together on entry, and leaving its trigger hides only the
  // dialog, so without this reset an old offer could carry over.
  FreeModeScript::Vehicle = nullptr;
  FreeModeScript::V_Controls = nullptr;
  FreeModeScript::VehiclePrice = 0;
  VehicleManager::CurrentSelected = nullptr;
  VehicleManager::SelectedCar = nullptr;
}

}  // namespace

void RegisterGarageComponents(gw::Registry& registry) {
  registry.Register<GamePlayScriptFreeMode>();
  registry.Register<FreeModeScript>();
  registry.Register<SelectVehicle>();
  registry.Register<VehicleManager>();
  registry.Register<SiteWalker>();
  registry.Register<WalkerCamera>();
  RegisterShowroom(registry);
  RegisterWallet(registry);

  // RegisterShowroom registers a separate reset for its own types; a new class-wide value must
  // join one of these functions or it survives App::Reset.
  gw::RegisterStaticsReset(ResetGarageStatics);
}
