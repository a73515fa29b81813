// Registration of the vehicle controller types and the resets of their class-wide values.
#include "vehicles/vehicles.h"

void RegisterVehicleControllers(gw::Registry&) {}
