// The offer panel's video requests by reward type, and the load panel that removes itself.
#include "services/reward_offers_panel.h"

#include "services/data_zel.h"
#include "services/rewarded_ads_controller.h"

// Turns button presses into video requests: the wanted type goes into Data_Zel::AdType, the
// controller shows the video, and the dispatcher reads the type once the video has been watched.
// With no controller alive nothing is shown, though the type still changes.
void RewardOffersPanel::Describe(gw::Fields& f) { f("rewardType", rewardType); }

void RewardOffersPanel::Methods(gw::MethodTable<RewardOffersPanel>& m) {
  // RewardedAd is overloaded, so the casts pick the signature whose address is taken.
  m("RewardedAd", static_cast<void (RewardOffersPanel::*)(int)>(&RewardOffersPanel::RewardedAd));
  m("RewardedAdNoReward", static_cast<void (RewardOffersPanel::*)()>(&RewardOffersPanel::RewardedAd));
  m("Back", &RewardOffersPanel::Back);
}

void RewardOffersPanel::RewardedAd() {
  if (RewardedAdsController::Instance) RewardedAdsController::Instance->ShowRewardedAd();
  Data_Zel::AdType = 0;
}

void RewardOffersPanel::RewardedAd(int value) {
  rewardType = value;
  // Stored before the request, so the type is in place whenever the reward arrives.
  Data_Zel::AdType = value;
  if (RewardedAdsController::Instance) RewardedAdsController::Instance->ShowRewardedAd();
}

void RewardOffersPanel::Back() { gameObject().SetActive(false); }

void DestroyAdsLoadPannel::Methods(gw::MethodTable<DestroyAdsLoadPannel>& m) {
  m("DestroyPanel", &DestroyAdsLoadPannel::DestroyPanel);
}

void DestroyAdsLoadPannel::OnEnable() {
  // A hide and show while the timer is pending does not queue a second one.
  if (!IsInvoking("DestroyPanel")) Invoke("DestroyPanel", kSeconds);
}

void DestroyAdsLoadPannel::DestroyPanel() { gw::Destroy(&gameObject()); }
