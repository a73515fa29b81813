// The script of one demo level: the menus from where the autopilot stands into the mission, the
// level's plan, and the complete dialog's way back to the level strip.
#pragma once

#include <string>

namespace demo {

// Where the autopilot stands when a level's road begins.
enum class Start {
  Opening,   // the app's first scene, on its way to the main menu
  MainMenu,  // anywhere: the main menu is loaded afresh (after a mission that was not won)
  Strip,     // the level strip, after the complete dialog's NEXT
};

struct Road {
  int level = 1;
  Start start = Start::Opening;
  bool privacyShown = true;  // the main menu will show its privacy notice
  std::string plan;          // the plan file, as the harness's `include` takes it
};

// The script text of `road` (docs/harness.md's commands).
std::string RoadScript(const Road& road);

}  // namespace demo
