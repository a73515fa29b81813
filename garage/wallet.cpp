// Registration of the wallet's component types and installation of the reward table.
#include "garage/garage.h"

void RegisterWallet(gw::Registry&) {}
