// The site's sand loads, loose lumps and mud.
#pragma once

#include "engine/core/core.h"

// Registers the component types of this group and the resets of their class-wide values.
void RegisterSandAndMud(gw::Registry& registry);
