// AdMob_Zel: the primary ad network's wrapper. It keeps one rewarded ad loading or loaded, shows
// it on request, and pays and reloads when the network reports a reward and a close.
#pragma once

#include <memory>
#include <string>

#include "engine/ads/ads.h"
#include "engine/core/core.h"

class AdMob_Zel : public gw::Component {
  GW_COMPONENT(AdMob_Zel)
 public:
  static inline std::string appId;         // from AdsIds_Vantor
  static inline std::string rewardedAdID;  // from AdsIds_Vantor
  // The current rewarded ad; empty until the first is created.
  static inline std::unique_ptr<gw::ads::RewardedAd> rewardedAd;

  // Initialises the primary network, stays across scene loads and loads the first ad.
  void Start() override;

  // A fresh ad for rewardedAdID replaces the current one and loads.
  static void CreateAndLoadRewardedAd();
  // Shows the loaded ad; without one, starts loading one and shows nothing this time.
  static void ShowRewardedAdmob();
  // A request carrying the settings' test device.
  static gw::ads::AdRequest CreateAdRequest();

  // The network's events, handed to the main thread and called there.
  static void HandleUserEarnedReward(const gw::ads::Reward& reward);
  static void HandleRewardedAdClosed();
};
