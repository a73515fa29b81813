// A mission set up as a player starts it: a fresh store on level N with the free machine, the
// real "GamePlay" scene from content/, the briefing confirmed. Shared by the level benchmarks.
#pragma once

#include <string>

#include "tests/support/temp_store.h"

namespace gw::bench {

// Installs the engine and registers the game's types (once per process), then starts a fresh
// app run.
void FreshGameRun();

class LevelRun {
 public:
  LevelRun();  // a fresh store on a temporary folder; the real content's scenes
  ~LevelRun();
  LevelRun(const LevelRun&) = delete;
  LevelRun& operator=(const LevelRun&) = delete;

  // Loads "GamePlay" on level `level`; false with `error` set when it does not build.
  bool Load(int level, std::string& error);
  // Confirms the briefing so the clock and the machine run; false when there is none.
  bool Start();
  // Holds the throttle and a steady steer so the machine and the physics work every frame.
  static void Drive();

 private:
  test::TempStore store_{"gw-level-bench"};
};

}  // namespace gw::bench
