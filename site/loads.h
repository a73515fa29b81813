// The site's crates, parking bays, stones, checkpoints and hazards, pedestrians: their
// registration and the lookups they share.
#pragma once

#include <string_view>

#include "engine/core/core.h"
#include "site/character_script.h"
#include "site/crate_script.h"
#include "site/park_bay.h"
#include "site/point_script.h"
#include "site/stones_script.h"

class GamePlayScript;

// Registers the component types of this group and the resets of their class-wide values; arms
// the mission controller's seams (OK_Click ends the hazard watcher's run, a gameplay start
// clears it).
void RegisterLoadsAndParking(gw::Registry& registry);

namespace loads {

// Logs a content error naming the object and component type of `who`.
void ContentError(const gw::Component& who, std::string_view what);
// The scene's mission controller; a content error naming `who` when there is none.
GamePlayScript* MissionController(const gw::Component& who);
// Mission, crate counter or vehicle counter instance used by `who`; an error when missing.
template <class T>
T* SharedInstance(const gw::Component& who, const char* typeName) {
  T* found = T::instance.get();
  if (!found) ContentError(who, std::string("the scene has no ") + typeName);
  return found;
}

}  // namespace loads
