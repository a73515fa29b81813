// The work site: sand and mud, road works and snow, loads, parking and hazards, terrain
// stamping and site effects. Include this header to use any of them; it reads as the unit's manual.
#pragma once

#include "engine/core/core.h"
#include "site/loads.h"
#include "site/road_works.h"
#include "site/sand_mud.h"
#include "site/terrain_effects.h"

// Registers every site component type with `registry` and the resets of their class-wide
// values with App::Reset. Call it once per process.
void RegisterSiteComponents(gw::Registry& registry);
