// Registration of the shell's component types and of the resets of their class-wide values,
// so that every new app run starts from the values of a fresh start.
#include "shell/shell.h"

void RegisterShellComponents(gw::Registry& registry) {
  registry.Register<PrefsManger>();
  registry.Register<SceneSwitch_Zel>();
  registry.Register<MainMenuScript>();
  registry.Register<CanvasCameraHandling>();
  registry.Register<LevelSelectionScript1>();
  registry.Register<PauseScript>();
  registry.Register<PauseKeys>();
  registry.Register<SettingScript>();
  registry.Register<MusicSettingsScript>();
  registry.Register<SoundManager>();
  registry.Register<musicScript>();
  registry.Register<PanelSwitch>();

  // The seams (garageHandOver, external_links::OpenUrl) are configuration and stay.
  gw::RegisterStaticsReset([] {
    MainMenuScript::instance = nullptr;
    LevelSelectionScript1::instance = nullptr;
    LevelSelectionScript1::currentLevelName.clear();
    SoundManager::_instance = nullptr;
    musicScript::instance = nullptr;
  });
}
