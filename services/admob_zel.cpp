// The primary network's wrapper: its ad's reward and close events come on the SDK's thread and
// are posted to the main thread before they reach the dispatcher.
#include "services/admob_zel.h"

#include "engine/ui/ui.h"
#include "services/data_zel.h"

void AdMob_Zel::Start() {
  gw::ads::MobileAds::SetiOSAppPauseOnBackground(true);
  gw::ads::MobileAds::Initialize(appId);
  gw::DontDestroyOnLoad(&gameObject());
  CreateAndLoadRewardedAd();
}

void AdMob_Zel::CreateAndLoadRewardedAd() {
  rewardedAd = std::make_unique<gw::ads::RewardedAd>(rewardedAdID);
  rewardedAd->OnUserEarnedReward = [](gw::ads::Reward reward) {
    gw::MainThread::Post([reward] { HandleUserEarnedReward(reward); });
  };
  rewardedAd->OnAdClosed = [] { gw::MainThread::Post([] { HandleRewardedAdClosed(); }); };
  rewardedAd->LoadAd(CreateAdRequest());
}

void AdMob_Zel::ShowRewardedAdmob() {
  if (rewardedAd && rewardedAd->IsLoaded())
    rewardedAd->Show();
  else
    CreateAndLoadRewardedAd();
}

gw::ads::AdRequest AdMob_Zel::CreateAdRequest() {
  gw::ads::AdRequestBuilder builder;
  const std::string& device = gw::ads::CurrentSettings().testDeviceId;
  if (!device.empty()) builder.AddTestDevice(device);
  return builder.Build();
}

void AdMob_Zel::HandleUserEarnedReward(const gw::ads::Reward&) {
  Data_Zel::RewardedAdWatched();
  gw::Toast::Show("Reward hase added");
}

void AdMob_Zel::HandleRewardedAdClosed() { CreateAndLoadRewardedAd(); }
