// RewardedAdsController: the one entry point through which screens ask for a rewarded video;
// it prefers the primary network and falls back to the second, else shows a notice.
#pragma once

#include "engine/ads/ads.h"
#include "engine/core/core.h"

class RewardedAdsController : public gw::Component {
  GW_COMPONENT(RewardedAdsController)
 public:
  // The controller in use: the first one loaded in the run.
  static inline gw::Ref<RewardedAdsController> Instance;

  static void Methods(gw::MethodTable<RewardedAdsController>& m);
  void Awake() override;

  // Primary network when its ad is loaded, else the fallback's "rewardedVideo", else the toast
  // "Video ad not available at this time".
  void ShowRewardedAd();
  // The primary network only.
  void ShowRewarded();
  // The fallback network's result (called on the main thread).
  void HandleShowResult(gw::ads::ShowResult result);
};
