// The entry point for rewarded videos: the primary network's loaded ad first, then the fallback
// network's placement, else a notice; the fallback's result is posted to the main thread.
#include "services/rewarded_ads_controller.h"

#include "engine/ui/ui.h"
#include "services/admob_zel.h"
#include "services/data_zel.h"

namespace {
// Picks the network that plays a rewarded video. The primary network reports through AdMob_Zel's
// handlers and the fallback through HandleShowResult; both end in Data_Zel::RewardedAdWatched,
// which pays the type pending at that moment. Screens reach the controller through Instance, so
// Awake has to run first.
constexpr const char* kPlacement = "rewardedVideo";
}

void RewardedAdsController::Methods(gw::MethodTable<RewardedAdsController>& m) {
  m("ShowRewardedAd", &RewardedAdsController::ShowRewardedAd);
  m("ShowRewarded", &RewardedAdsController::ShowRewarded);
}

// The first controller keeps the role; a later copy returns before it takes Instance or makes its
// object persistent.
void RewardedAdsController::Awake() {
  if (Instance && Instance.get() != this) return;
  Instance = this;
  gw::DontDestroyOnLoad(&gameObject());
}

void RewardedAdsController::ShowRewardedAd() {
  if (AdMob_Zel::rewardedAd && AdMob_Zel::rewardedAd->IsLoaded()) {
    AdMob_Zel::ShowRewardedAdmob();
  } else if (gw::ads::Advertisement::IsReady(kPlacement)) {
    gw::ads::ShowOptions options;
    // The result can arrive after this controller is gone, so the callback holds a Ref and tests
    // it on the main thread just before use.
    options.resultCallback = [self = gw::Ref<RewardedAdsController>(this)](gw::ads::ShowResult result) {
      gw::MainThread::Post([self, result] {
        if (self) self->HandleShowResult(result);
      });
    };
    gw::ads::Advertisement::Show(kPlacement, std::move(options));
  } else {
    gw::Toast::Show("Video ad not available at this time");
  }
}

void RewardedAdsController::ShowRewarded() { AdMob_Zel::ShowRewardedAdmob(); }

// Finished is the one result that pays; the other two show a notice and leave the pending type as
// it was.
void RewardedAdsController::HandleShowResult(gw::ads::ShowResult result) {
  switch (result) {
    case gw::ads::ShowResult::Failed:
      gw::Toast::Show("The ad failed to load");
      break;
    case gw::ads::ShowResult::Skipped:
      gw::Toast::Show("try again to get reward");
      break;
    case gw::ads::ShowResult::Finished:
      Data_Zel::RewardedAdWatched();
      gw::Toast::Show("Reward hase added");
      break;
  }
}
