// Registration of the garage component types and the resets of their class-wide values.
#include "garage/garage.h"

void RegisterGarageComponents(gw::Registry&) {}
