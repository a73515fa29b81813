// The site's crates, parking bays, stones, checkpoints and hazards, pedestrians.
#pragma once

#include "engine/core/core.h"

// Registers the component types of this group and the resets of their class-wide values.
void RegisterLoadsAndParking(gw::Registry& registry);
