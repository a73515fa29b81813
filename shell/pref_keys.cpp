// Builders of the preference keys that carry a number: vehicle status, pro choice and
// store-offer video counters.
#include "shell/pref_keys.h"

namespace pref_keys {

std::string VehicleStatusKey(int catalogueIndex) { return "Vehicle" + std::to_string(catalogueIndex) + "Status"; }

// The pro keys count from 1: catalogue index 0 (the truck) is "Vehicle1Pro".
std::string VehicleProKey(int catalogueIndex) { return "Vehicle" + std::to_string(catalogueIndex + 1) + "Pro"; }

std::string WatchVideoKey(int offer) { return "GetWatchVideo" + std::to_string(offer); }

}  // namespace pref_keys
