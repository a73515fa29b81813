// The autopilot: plays missions from a fresh store through the real menus, the level strip and
// the garage into each level's plan, and prints a transcript. This header is the unit's manual.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/platform.h"

namespace demo {

// ---------------------------------------------------------------------------------------------
// How a demo goes.
//
// The demo is one app run on one store, as a player's session: the autopilot drives the run's
// frames (RunOptions::driver) with a script of its own per level. The first level starts at the
// opening scene and goes to the main menu (the privacy notice accepted through its button while
// it shows), PLAY, the level's button on the strip, the missions button, NEXT, SELECT in the
// garage, the objective's OK; then the level's plan (content/demo/level_NN.gw, see
// content/demo/README.md) plays the mission through the player's controls; then the complete
// dialog's NEXT goes back to the strip, where the next level's road begins with its button. A
// level above the store's highest unlocked one is unlocked first (a transcript line says so),
// so any level can be shown on its own; the strip then comes anew from the main menu, as it
// does after a mission that was not won.

// The transcript, one line each: the level and its objective, the events seen while it plays
// (hand-over, objective changes, notices, the bars at half and full, crates and vehicles
// delivered, sand half filled and filled), the result with the time left and coins collected,
// and at the end "demo: N of M missions won". The game's own plain log lines are not echoed;
// its error lines go to standard error as they come.

// ---------------------------------------------------------------------------------------------
// Functions

// "all" is levels 1 to 20, a number from 1 to 20 that level; nullopt with a reason otherwise.
std::optional<std::vector<int>> ParseLevels(std::string_view text, std::string& error);

// The plan of a level, relative to the content root: "demo/level_03.gw".
std::string PlanFile(int level);

// Plays `levels` in order in one app run with the run options of `base` (headless, content
// root, frame limit; dataDir: the store to use, else a fresh temporary one that is removed
// afterwards; a script of its own is ignored). Returns kExitOk when every level was won,
// kExitFailed otherwise, or 128 + the signal's number when a signal stopped the run.
int Play(const gw::RunOptions& base, const std::vector<int>& levels);

}  // namespace demo
