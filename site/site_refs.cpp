// The site components' shared lookups and their content errors.
#include "site/site_refs.h"

#include "mission/game_play_script.h"

namespace site_refs {

void ContentError(const gw::Component& who, std::string_view what) {
  gw::LogError(who.gameObject().Path() + " (" + who.Type().name + "): " + std::string(what));
}

GamePlayScript* MissionController(const gw::Component& who) {
  return SharedInstance<GamePlayScript>(who, "mission controller");
}

}  // namespace site_refs
