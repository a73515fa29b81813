// Lookups every site component shares: a content error naming the object and component, and
// the scene's class-wide instances (mission controller, counters) reported when missing.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/core.h"

class GamePlayScript;

namespace site_refs {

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

}  // namespace site_refs
