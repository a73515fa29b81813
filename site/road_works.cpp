// Registration of the site's road segments, the road-works machines' counters and snow clearing.
#include "site/road_works.h"

void RegisterRoadWorks(gw::Registry&) {}
