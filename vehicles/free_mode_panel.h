// What the free-roam machines share: showing their own control panel of the free-roam
// controller when they first run, and telling whether the player is driving them.
#pragma once

#include "engine/core/core.h"
#include "garage/game_play_script_free_mode.h"

// Shows `panel` of GamePlayScriptFreeMode::instance; an error line naming `who` when the
// scene has no free-roam controller.
void ShowFreeModePanel(const gw::Component& who, gw::Ref<gw::GameObject> GamePlayScriptFreeMode::*panel);

// True while the machine is the one being driven: its VehicleController is enabled (or it has
// none). The sliders are shared by every machine on the site, so the parked ones keep still.
bool IsDriven(const gw::Component& who);
