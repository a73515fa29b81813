// The names of the game's scenes and SceneSwitch_Zel, which leaves the opening scene for the
// main menu after a set time.
#pragma once

#include "engine/core/core.h"

namespace scene_names {
inline constexpr const char* kOpening = "Opening";  // first scene of the build list
inline constexpr const char* kMainMenu = "MainMenu";
inline constexpr const char* kLevelSelection = "LevelSelection";  // level strip and garage
inline constexpr const char* kGamePlay = "GamePlay";
inline constexpr const char* kFreeMode = "FreeMode";
}  // namespace scene_names

// On the opening scene: when the scene starts, Switch runs `time` seconds (game time) later.
class SceneSwitch_Zel : public gw::Component {
  GW_COMPONENT(SceneSwitch_Zel)
 public:
  int time = 0;  // seconds the opening scene stays

  void Describe(gw::Fields& f) override { f("time", time); }
  static void Methods(gw::MethodTable<SceneSwitch_Zel>& m) { m("Switch", &SceneSwitch_Zel::Switch); }

  void Start() override;
  // Loads "MainMenu".
  void Switch();
};
