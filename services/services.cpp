// Registration of the service component types and the resets of their class-wide values.
#include "services/services.h"

void RegisterServiceComponents(gw::Registry& registry) {
  registry.Register<Data_Zel>();
  registry.Register<AdsIds_Vantor>();
  registry.Register<AdMob_Zel>();
  registry.Register<RewardedAdsController>();
  registry.Register<RewardOffersPanel>();
  registry.Register<DestroyAdsLoadPannel>();
  gw::RegisterStaticsReset([] {
    Data_Zel::AdType = 0;
    AdMob_Zel::appId.clear();
    AdMob_Zel::rewardedAdID.clear();
    AdMob_Zel::rewardedAd.reset();
    RewardedAdsController::Instance = nullptr;
  });
}
