// The script of one demo level: the menus from the opening scene into the mission, the level's
// plan, and the complete dialog's way back to the level strip.
#pragma once

#include <string>

namespace demo {

struct Road {
  int level = 1;
  bool privacyShown = true;  // the main menu will show its privacy notice
  std::string plan;          // the plan file, as the harness's `include` takes it
};

// The script text of `road` (docs/harness.md's commands).
std::string RoadScript(const Road& road);

}  // namespace demo
