// Registration of every site component type, group by group.
#include "site/site.h"

void RegisterSiteComponents(gw::Registry& registry) {
  RegisterSandAndMud(registry);
  RegisterRoadWorks(registry);
  RegisterLoadsAndParking(registry);
  RegisterTerrainAndEffects(registry);
}
