// Registration of every game folder's component types, in dependency order.
#include "app/game_types.h"

#include "engine/core/core.h"
#include "garage/garage.h"
#include "mission/mission.h"
#include "services/services.h"
#include "shell/shell.h"
#include "site/site.h"
#include "vehicles/vehicles.h"

// Fills the single gw::Types() registry from inside a static's initializer, which C++ runs once
// even when first calls race. The calls run top to bottom, so a folder's types follow those they
// depend on.
void RegisterGameTypes() {
  static const bool registered = [] {
    RegisterServiceComponents(gw::Types());
    RegisterShellComponents(gw::Types());
    RegisterMissionComponents(gw::Types());
    RegisterVehicleControllers(gw::Types());
    RegisterSiteComponents(gw::Types());
    RegisterGarageComponents(gw::Types());
    return true;
  }();
  (void)registered;
}
