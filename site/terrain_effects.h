// The site's terrain stamping, mesh shaping and the site effects.
#pragma once

#include "engine/core/core.h"
#include "site/effects.h"
#include "site/mesh_maker.h"
#include "site/terrain_collider_sync.h"
#include "site/terrain_script.h"

// Registers the component types of this group (none of them has class-wide values).
void RegisterTerrainAndEffects(gw::Registry& registry);
