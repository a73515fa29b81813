// Registration of the site's sand loads, loose lumps and mud.
#include "site/sand_mud.h"

void RegisterSandAndMud(gw::Registry& registry) {
  registry.Register<SandScript>();
  registry.Register<BucketScript>();
  registry.Register<BucketScriptFreeMode>();
  registry.Register<MudScript>();
  registry.Register<MudScriptFreeMode>();
}
