// VehicleManager: a component of the free-roam scene with two class-wide object references
// that content may carry; it has no behaviour.
#pragma once

#include "engine/core/core.h"

class VehicleManager : public gw::Component {
  GW_COMPONENT(VehicleManager)
 public:
  static inline gw::Ref<gw::GameObject> CurrentSelected;
  static inline gw::Ref<gw::GameObject> SelectedCar;
};
