// Registration of the site's crates, parking bays, stones, checkpoints and hazards, pedestrians.
#include "site/loads.h"

void RegisterLoadsAndParking(gw::Registry&) {}
