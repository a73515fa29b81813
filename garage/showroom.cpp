// Registration of the garage screen's and the pro vehicles' component types, the resets of
// their class-wide values, and the garage's part of the level list's confirm step.
#include "garage/garage.h"
#include "garage/name_plate.h"
#include "garage/pro_controller.h"
#include "garage/pro_selection_finalizer.h"
#include "garage/turntable.h"
#include "garage/vehicle_selection_script.h"
#include "shell/level_selection_script1.h"

namespace {

void ResetShowroomStatics() {
  VehicleSelectionScript::instance = nullptr;
  VehicleSelectionScript::currentVehicle = 0;
  ProController::Instance = nullptr;
  ProController::PreviousNum = 0;
  ProController::nextNum = 0;
  ProSelectionFinalizer::Vehicle = nullptr;
}

}  // namespace

void RegisterShowroom(gw::Registry& registry) {
  registry.Register<VehicleSelectionScript>();
  registry.Register<ProController>();
  registry.Register<ProSelectionFinalizer>();
  registry.Register<ProSelectionFinalizer1>();
  registry.Register<Turntable>();
  registry.Register<NamePlate>();
  gw::RegisterStaticsReset(ResetShowroomStatics);
  LevelSelectionScript1::garageHandOver = [](LevelSelectionScript1& levels) {
    VehicleSelectionScript::HandOverFromLevelList(levels.levelNo);
  };
}
