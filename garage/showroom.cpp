// Registration of the garage screen's and the pro vehicles' component types.
#include "garage/garage.h"

void RegisterShowroom(gw::Registry&) {}
