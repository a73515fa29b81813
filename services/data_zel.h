// Data_Zel: the reward dispatcher. A screen that asks for a rewarded video writes the reward
// type it stands for; a video watched to the end pays that type through the game's reward table.
#pragma once

#include <functional>

#include "engine/core/core.h"

class Data_Zel : public gw::Component {
  GW_COMPONENT(Data_Zel)
 public:
  // The pending reward type: written by the screen that asks, read when a video ends, never
  // cleared.
  static inline int AdType = 0;
  // The game's reward table: pays one reward type (the garage unit installs it; types with no
  // row, or a screen that is not loaded, pay nothing).
  static inline std::function<void(int adType)> payReward;

  // Made persistent across scene loads when its scene starts.
  void Start() override;

  // "Reward Received", then the row of AdType. Main thread only.
  static void RewardedAdWatched();
};
