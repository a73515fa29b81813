// Registration of the site's terrain stamping, mesh shaping and the site effects.
#include "site/terrain_effects.h"

void RegisterTerrainAndEffects(gw::Registry&) {}
