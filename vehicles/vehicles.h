// The machines' own controllers: the hinged parts moved from the hydraulic sliders, the parking
// bar and parking sequences, their pro and free-roam variants, and the simple movers.
// Include this header to use any of them; it reads as the unit's manual.
#pragma once

#include "engine/core/core.h"

// Registers every vehicle controller type with `registry` and the resets of their class-wide
// values with App::Reset. Call it once per process.
void RegisterVehicleControllers(gw::Registry& registry);
