// RewardOffersPanel: a panel whose buttons ask for rewarded videos of a reward type, and
// DestroyAdsLoadPannel: a panel that removes itself shortly after it shows.
#pragma once

#include "engine/core/core.h"

class RewardOffersPanel : public gw::Component {
  GW_COMPONENT(RewardOffersPanel)
 public:
  int rewardType = 0;  // the last reward type its buttons asked for

  void Describe(gw::Fields& f) override;
  // Wiring: "RewardedAd" takes the reward type; "RewardedAdNoReward" is the plain RewardedAd().
  static void Methods(gw::MethodTable<RewardOffersPanel>& m);

  // Asks for a video, then sets the pending type to 0: its completion pays nothing.
  void RewardedAd();
  // Asks for a video that pays reward type `value`.
  void RewardedAd(int value);
  // Hides the panel.
  void Back();
};

class DestroyAdsLoadPannel : public gw::Component {
  GW_COMPONENT(DestroyAdsLoadPannel)
 public:
  static constexpr float kSeconds = 0.3f;
  static void Methods(gw::MethodTable<DestroyAdsLoadPannel>& m);
  // Each time its object becomes active: destroyed kSeconds of game time later.
  void OnEnable() override;
  void DestroyPanel();
};
