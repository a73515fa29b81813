// The site's road segments, the road-works machines' counters and snow clearing.
#pragma once

#include "engine/core/core.h"
#include "site/road_counters.h"
#include "site/road_segments.h"
#include "site/snow_clean.h"

// Registers the component types of this group and the resets of their class-wide values.
void RegisterRoadWorks(gw::Registry& registry);
