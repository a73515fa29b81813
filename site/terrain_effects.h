// The site's terrain stamping, mesh shaping and the site effects.
#pragma once

#include "engine/core/core.h"

// Registers the component types of this group and the resets of their class-wide values.
void RegisterTerrainAndEffects(gw::Registry& registry);
