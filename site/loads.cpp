// Registration of the site's crates, parking bays, stones, checkpoints and hazards, pedestrians,
// and the lookups they share.
#include "site/loads.h"

#include <string>

#include "mission/game_play_script.h"

namespace {

void ResetLoadsStatics() {
  StonesScript::stonesAmount = 0;
  pointScript::over = false;
  pointScript::timlimit = false;
}

}  // namespace

void RegisterLoadsAndParking(gw::Registry& registry) {
  registry.Register<CrateScript>();
  registry.Register<VehiclePark>();
  registry.Register<StonesScript>();
  registry.Register<pointScript>();
  registry.Register<CharacterScript>();
  registry.Register<ParentScript>();
  registry.Register<ChildScript>();
  registry.Register<GroundScript>();

  gw::RegisterStaticsReset(ResetLoadsStatics);
  // Without this a hurdle hit in one mission would leave the finish volumes of every later
  // mission switched off.
  GamePlayScript::AddGameplayStartReset([] { pointScript::over = false; });
  GamePlayScript::okClickHook = [] { pointScript::over = true; };
}
