// Registration of the mission component types and of the resets of their class-wide values,
// so that every new app run starts from the values of a fresh start.
#include "mission/mission.h"

namespace {

void ResetMissionStatics() {
  GamePlayScript::instance = nullptr;
  GamePlayScript::GameStart = false;
  GamePlayScript::GameComplete = false;
  GamePlayScript::currentTime = 0;
  LevelScript::instance = nullptr;
  ObjectivePanelScript::instance = nullptr;
  SliderHandler::ResetStatics();
  InputControls::Instance = nullptr;
  RadarScript::ResetStatics();
  CoinManagerScript::instance = nullptr;
  CoinManagerScript::cointCount = 0;
  CrateManager::instance = nullptr;
  VehicleManagerScript::instance = nullptr;
}

}  // namespace

void RegisterMissionComponents(gw::Registry& registry) {
  registry.Register<GamePlayScript>();
  registry.Register<LevelsHandlerScript>();
  registry.Register<LevelScript>();
  registry.Register<OffInLevels>();
  registry.Register<ObjectivePanelScript>();
  registry.Register<ObjectiveScript>();
  registry.Register<TimeUpScript>();
  registry.Register<SliderHandler>();
  registry.Register<InputControls>();
  registry.Register<PausedScript>();
  registry.Register<RadarScript>();
  registry.Register<RadarObjectScript>();
  registry.Register<CoinScript>();
  registry.Register<CoinManagerScript>();
  registry.Register<CrateManager>();
  registry.Register<VehicleManagerScript>();
  registry.Register<OnScreenAxis>();
  registry.Register<ControlHints>();

  gw::RegisterStaticsReset(ResetMissionStatics);
}
