// What the mission and free-roam controllers share on their screens: the paid time extension,
// the no-cash notice and the loading cover shown before a scene change.
#pragma once

#include <string>

#include "engine/core/core.h"

namespace play_screens {

inline constexpr int kExtensionPrice = 500;       // cash for more time
inline constexpr float kExtensionSeconds = 600;   // what it buys
inline constexpr float kNoCashSeconds = 1.5f;     // the no-cash notice stays this long
inline constexpr float kLoadingCoverSeconds = 4;  // the cover stays this long before a load

// Takes the extension's price from "Cash" and returns true; with less cash it changes nothing,
// shows `noCash` for kNoCashSeconds (a routine of `owner`) and returns false.
bool PayForExtension(gw::Component& owner, const gw::Ref<gw::GameObject>& noCash);

// Shows the loading cover, waits kLoadingCoverSeconds of game time, then loads `scene`.
gw::Routine CoverThenLoad(gw::Ref<gw::GameObject> cover, std::string scene);

}  // namespace play_screens
