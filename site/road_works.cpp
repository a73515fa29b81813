// Registration of the site's road segments, the road-works machines' counters and snow clearing.
#include "site/road_works.h"

namespace {

template <class... Counter>
void RegisterCounters(gw::Registry& registry) {
  (registry.Register<Counter>(), ...);
  gw::RegisterStaticsReset([] { (Counter::ResetStatics(), ...); });
}

}  // namespace

void RegisterRoadWorks(gw::Registry& registry) {
  registry.Register<IncreaseSand>();
  registry.Register<DescreaseSand>();
  registry.Register<IncreaseCement>();
  RegisterCounters<RoadRollerScript, SandFillerScript, SandFillerFreeMode, ConcreateMachineController, WaterFiller>(
      registry);
  registry.Register<SnowCleanScript>();
  registry.Register<SnowCover>();
}
