// The ad networks' identifiers and the one-services-object rule of every scene's copy.
#include "services/ads_ids_vantor.h"

#include "engine/ads/ads.h"
#include "services/admob_zel.h"
#include "services/rewarded_ads_controller.h"

void AdsIds_Vantor::Describe(gw::Fields& f) {
  f("adAppId", adAppId);
  f("adMobRewarded", adMobRewarded);
  f("gameId", gameId);
}

void AdsIds_Vantor::Awake() {
  const RewardedAdsController* live = RewardedAdsController::Instance.get();
  if (live && &live->gameObject() != &gameObject()) {
    // Every scene carries the services; the first copy of the run serves it. Deactivating first
    // keeps the rest of this object from waking.
    gameObject().SetActive(false);
    gw::Destroy(&gameObject());
    return;
  }
  AdMob_Zel::rewardedAdID = adMobRewarded;
  gw::ads::Advertisement::Initialize(gameId, false);
  AdMob_Zel::appId = adAppId;
}
