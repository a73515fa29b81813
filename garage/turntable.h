// Turntable: turns its object steadily about its own vertical axis, for the garage's display
// plinth and anything else that should revolve on show.
#pragma once

#include "engine/core/core.h"

class Turntable : public gw::Component {
  GW_COMPONENT(Turntable)
 public:
  float degreesPerSecond = 12;  // scaled time: it stands still while the game is paused

  void Describe(gw::Fields& f) override { f("degreesPerSecond", degreesPerSecond); }
  void Update() override;
};
