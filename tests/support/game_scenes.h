// Tests that load the game's real scenes: every game type registered and every engine module
// installed (once per process), scenes read from content/, each content error failing the test.
#pragma once

#include "app/game_types.h"
#include "tests/support/game_test.h"

namespace game_test {

inline void UseGameScenes() {
  RegisterGameTypes();
  UseContentScenes();
}

}  // namespace game_test
