// Registration of the vehicle controller types and the resets of their class-wide values.
#include "vehicles/vehicles.h"

namespace {

// Class-wide values outlive the components that set them, so without this a new run would start
// with the last run's values and instance pointers.
void ResetVehicleStatics() {
  DiggerScript::instance = nullptr;
  DiggerScriptFreeMode::instance = nullptr;
  CraneScript::sliderValue = 0;
  // A rate in degrees per second, not a dead zone like the sliderValue fields: at 20 a 0.05 s
  // frame turns the crane's hand 1 degree, while 0 would hold it still.
  CraneScript::smoothVal = 20;
  ProCraneScript::sliderValue = 0;
  CraneScriptFreeMode::sliderValue = 0;
  CraneHydrolicScript::sliderValue = 0;
}

}  // namespace

void RegisterVehicleControllers(gw::Registry& registry) {
  registry.Register<DiggerScript>();
  registry.Register<DiggerScriptFreeMode>();
  registry.Register<TuckScript>();
  registry.Register<TuckScript1>();
  registry.Register<TuckScriptFreeMode>();
  registry.Register<CraneScript>();
  registry.Register<ProCraneScript>();
  registry.Register<CraneScriptFreeMode>();
  registry.Register<CraneHydrolicScript>();
  registry.Register<ForkLifter>();
  registry.Register<ForkLifterPro>();
  registry.Register<ForkLifterFreeMode>();
  registry.Register<TransporterTuckScript>();
  registry.Register<TransporterTuckScriptFreeMode>();
  registry.Register<CarController>();
  registry.Register<PlayerControlScript>();
  registry.Register<WheelRotationScript>();
  registry.Register<BallController>();

  // Only stores the function; App::Reset runs it later.
  gw::RegisterStaticsReset(ResetVehicleStatics);
}
