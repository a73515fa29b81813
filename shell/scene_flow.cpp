// The opening scene's timer: one delayed call to Switch, which loads the main menu.
// Other screens load their scenes themselves by the names in scene_flow.h.
#include "shell/scene_flow.h"

void SceneSwitch_Zel::Start() { Invoke("Switch", float(time)); }

void SceneSwitch_Zel::Switch() { gw::SceneManager::LoadScene(scene_names::kMainMenu); }
