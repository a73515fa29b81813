// Registration of the site's terrain stamping, mesh shaping and the site effects.
#include "site/terrain_effects.h"

void RegisterTerrainAndEffects(gw::Registry& registry) {
  registry.Register<TerrainScript>();
  registry.Register<MeshMaker>();
  registry.Register<EnanleDustEffect>();
  registry.Register<ParticalHandler>();
  registry.Register<AnimationOffSet>();
  registry.Register<ChainHandler>();
  registry.Register<RotateScript>();
}
