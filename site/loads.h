// The site's crates, parking bays, stones, checkpoints and hazards, pedestrians.
#pragma once

#include "engine/core/core.h"
#include "site/character_script.h"
#include "site/crate_script.h"
#include "site/park_bay.h"
#include "site/point_script.h"
#include "site/stones_script.h"

// Registers the component types of this group and the resets of their class-wide values; arms
// the mission controller's seams (OK_Click ends the hazard watcher's run, a gameplay start
// clears it).
void RegisterLoadsAndParking(gw::Registry& registry);
