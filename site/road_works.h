// The site's road segments, the road-works machines' counters and snow clearing.
#pragma once

#include "engine/core/core.h"

// Registers the component types of this group and the resets of their class-wide values.
void RegisterRoadWorks(gw::Registry& registry);
