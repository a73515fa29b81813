// The soak's random player: every few frames one thing a player's fingers and keys could do,
// drawn from a seeded generator, through the same routing and input a real player's go through.
#pragma once

#include <cstdint>
#include <random>
#include <string>

#include "engine/core/core.h"
#include "engine/ui/ui.h"

namespace demo {

class RandomPlayer {
 public:
  struct Counts {
    int taps = 0;       // buttons tapped that clicked
    int worldTaps = 0;  // taps on no control
    int sliderMoves = 0;
    int keys = 0;
    int axes = 0;
    int focusLosses = 0;
  };

  explicit RandomPlayer(std::mt19937& random) : random_(random) {}

  // Runs before each frame: acts when its next action falls due, and lets go of what it holds
  // once that has been held long enough.
  void BeforeFrame();
  // Lets go of every key, axis and slider (a scene change, the end of the run).
  void LetGo();
  const Counts& counts() const { return counts_; }

 private:
  void Act();
  void TapButton();
  void TapWorld();
  void MoveSlider();
  void PressKey();
  void HoldAxis();
  int Frames(int low, int high);

  std::mt19937& random_;
  Counts counts_;
  int untilAction_ = 0;
  int untilRelease_ = 0;
  std::string key_;             // held until the release
  gw::Ref<gw::Slider> slider_;  // the slider a finger is on
  bool axisHeld_ = false;
};

}  // namespace demo
