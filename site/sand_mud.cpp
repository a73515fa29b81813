// Registration of the site's sand loads, loose lumps and mud.
#include "site/sand_mud.h"

void RegisterSandAndMud(gw::Registry&) {}
