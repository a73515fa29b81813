// Once-per-field reports of the references that sand, lump and mud components find unset when
// they act.
#include "site/sand_refs.h"

#include <algorithm>

#include "mission/game_play_script.h"
#include "site/site_refs.h"

GamePlayScript* NeededRefs::Controller(const gw::Component& who) {
  GamePlayScript* controller = GamePlayScript::instance.get();
  if (!controller) ReportOnce(who, "GamePlayScript.instance", "the scene has no mission controller");
  return controller;
}

void NeededRefs::ReportOnce(const gw::Component& who, std::string_view key, std::string_view what) {
  if (std::find(reported_.begin(), reported_.end(), key) != reported_.end()) return;
  reported_.push_back(key);
  site_refs::ContentError(who, what);
}
