// The one step the free-roam machines take when they first run: showing their own control
// panel of the free-roam controller, leaving the other panels as they are.
#pragma once

#include "engine/core/core.h"
#include "garage/game_play_script_free_mode.h"

// Shows `panel` of GamePlayScriptFreeMode::instance; an error line naming `who` when the
// scene has no free-roam controller.
void ShowFreeModePanel(const gw::Component& who, gw::Ref<gw::GameObject> GamePlayScriptFreeMode::*panel);
