// The reward dispatcher: logs the reward and pays the pending type through the game's table.
#include "services/data_zel.h"

void Data_Zel::Start() { gw::DontDestroyOnLoad(&gameObject()); }

void Data_Zel::RewardedAdWatched() {
  gw::LogLine("Reward Received");
  if (payReward) payReward(AdType);
}
