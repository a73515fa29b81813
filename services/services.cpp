// Registration of the service component types and the resets of their class-wide values.
#include "services/services.h"

void RegisterServiceComponents(gw::Registry& registry) {
  registry.Register<Data_Zel>();
  gw::RegisterStaticsReset([] { Data_Zel::AdType = 0; });
}
