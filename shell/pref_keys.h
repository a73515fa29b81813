// The names of every preference key the game keeps, and the builders of the per-vehicle keys.
// Readers and writers all over the game use these instead of repeating the literals.
#pragma once

#include <string>
#include <string_view>

namespace pref_keys {

// ---------------------------------------------------------------------------------------------
// Keys. Ints unless noted; a key that was never written reads as the reader's default.

inline constexpr std::string_view kCurrentLevel = "C_Level";         // level chosen (1..20)
inline constexpr std::string_view kTotalLevels = "T_Levels";         // highest unlocked level, default 1
inline constexpr std::string_view kCash = "Cash";                    // cash balance
inline constexpr std::string_view kSound = "sound";                  // float: master volume
inline constexpr std::string_view kMusic = "Music";                  // music switch, 1 on
inline constexpr std::string_view kControls = "Controls";            // 1 buttons, 2 wheel, 3 tilt
inline constexpr std::string_view kFirstRun = "g";                   // 1 once the main menu ran
inline constexpr std::string_view kAcceptPrivacy = "AcceptPrivacy";  // 1 once accepted
inline constexpr std::string_view kAlreadyRated = "AlreadyRated";
inline constexpr std::string_view kPromoOnComplete = "PromoOnComplete";
inline constexpr std::string_view kFreeVehicle = "FreeVehicle";
inline constexpr std::string_view kPremiumVehicle = "PremiumVehicle";
inline constexpr std::string_view kSelectedVehicle = "SelectedVehicle";
inline constexpr std::string_view kProVehicle = "ProVehicle";

// Entries of the vehicle catalogue (0 truck ... 9 new truck).
inline constexpr int kCatalogueSize = 10;

// ---------------------------------------------------------------------------------------------
// Per-vehicle keys, built from the catalogue index n (0..9).

// "Vehicle<n>Status": 1 when the pro model of vehicle n is owned.
std::string VehicleStatusKey(int catalogueIndex);
// "Vehicle<n+1>Pro": 1 when the pro model of vehicle n was chosen for the coming mission.
std::string VehicleProKey(int catalogueIndex);
// "GetWatchVideo<offer>": videos watched toward a store offer.
std::string WatchVideoKey(int offer);

}  // namespace pref_keys
