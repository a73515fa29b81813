// The rewarded-video service: which network serves a request, what a finished, skipped or failed
// video pays and shows, the fresh primary ad after every close, the offer panels and the inert
// second copy of the services object.
#include "engine/ui/ui.h"
#include "tests/services/services_test_util.h"

namespace services_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* kPaidToast = "Reward hase added";
constexpr const char* kNoVideoToast = "Video ad not available at this time";

using Service = ServicesTest;

TEST_F(Service, LoadedPrimaryIsUsedEvenWithTheFallbackReadyAndPaysOnce) {
  StartServices();
  ASSERT_TRUE(AdMob_Zel::rewardedAd->IsLoaded());
  ASSERT_TRUE(gw::ads::Advertisement::IsReady("rewardedVideo"));
  const gw::ads::RewardedAd* first = AdMob_Zel::rewardedAd.get();
  Data_Zel::AdType = 2;
  RewardedAdsController::Instance->ShowRewardedAd();
  EXPECT_FALSE(first->IsLoaded());  // the primary ad is playing
  WatchVideo();
  EXPECT_THAT(paid, ElementsAre(2));
  EXPECT_EQ(Toasts(kPaidToast), 1);
  // Closed: a fresh ad replaced the shown one and is loading.
  EXPECT_NE(AdMob_Zel::rewardedAd.get(), first);
  EXPECT_EQ(Logged("rewarded ad request for unit test-app/0000000002, test device 000000000000001"), 2);
  EXPECT_FALSE(AdMob_Zel::rewardedAd->IsLoaded());
  Frames(60);
  EXPECT_TRUE(AdMob_Zel::rewardedAd->IsLoaded());
  EXPECT_THAT(paid, ElementsAre(2));
}

TEST_F(Service, PrimaryClosedBeforeTheEndPaysNothingAndReloads) {
  settings.viewer = gw::ads::Viewer::Skip;
  Apply();
  StartServices();
  RewardedAdsController::Instance->ShowRewardedAd();
  WatchVideo();
  EXPECT_THAT(paid, IsEmpty());
  EXPECT_EQ(gw::LogHistory().end(), std::find_if(gw::LogHistory().begin(), gw::LogHistory().end(),
                                                 [](const std::string& l) { return l.rfind("toast: ", 0) == 0; }));
  EXPECT_EQ(Logged("rewarded ad request"), 2);
}

TEST_F(Service, UnfilledPrimaryFallsBackWithoutLoadingAgain) {
  settings.primaryFills = false;
  Apply();
  StartServices();
  Data_Zel::AdType = 5;
  RewardedAdsController::Instance->ShowRewardedAd();
  EXPECT_TRUE(gw::ads::VideoPlaying());
  WatchVideo();
  EXPECT_THAT(paid, ElementsAre(5));
  EXPECT_EQ(Toasts(kPaidToast), 1);
  EXPECT_EQ(Logged("rewarded ad request"), 1);
}

TEST_F(Service, WithNoPrimaryAdObjectYetTheFallbackServes) {
  settings.loadDelay = 0;
  Apply();
  ASSERT_TRUE(gw::SceneManager::LoadSceneNow("Site"));
  ASSERT_EQ(AdMob_Zel::rewardedAd, nullptr);  // its Start has not run
  RewardedAdsController::Instance->ShowRewardedAd();
  EXPECT_TRUE(gw::ads::VideoPlaying());
  WatchVideo();
  EXPECT_EQ(paid.size(), 1u);
}

TEST_F(Service, NeitherNetworkReadyShowsTheNotice) {
  settings.primaryFills = false;
  settings.fallbackReady = false;
  Apply();
  StartServices();
  RewardedAdsController::Instance->ShowRewardedAd();
  EXPECT_FALSE(gw::ads::VideoPlaying());
  EXPECT_EQ(gw::Toast::Current(), kNoVideoToast);
  WatchVideo();
  EXPECT_THAT(paid, IsEmpty());
}

TEST_F(Service, FallbackSkippedOrFailedShowsItsNoticeAndPaysNothing) {
  const std::pair<gw::ads::Viewer, const char*> cases[] = {
      {gw::ads::Viewer::Skip, "try again to get reward"},
      {gw::ads::Viewer::Fail, "The ad failed to load"},
  };
  for (const auto& [viewer, toast] : cases) {
    SCOPED_TRACE(toast);
    gw::App::Reset();
    paid.clear();
    settings.primaryFills = false;
    settings.viewer = viewer;
    Apply();
    StartServices();
    RewardedAdsController::Instance->ShowRewardedAd();
    WatchVideo();
    EXPECT_EQ(Toasts(toast), 1);
    EXPECT_EQ(Toasts(kPaidToast), 0);
    EXPECT_THAT(paid, IsEmpty());
  }
}

// The second request fails (a video already plays) but its type is the one the first video pays.
TEST_F(Service, TwoRequestsInARowPayTheTypeWrittenLast) {
  StartServices();
  Data_Zel::AdType = 2;
  RewardedAdsController::Instance->ShowRewardedAd();
  Data_Zel::AdType = 5;
  RewardedAdsController::Instance->ShowRewardedAd();
  WatchVideo();
  EXPECT_THAT(paid, ElementsAre(5));
}

TEST_F(Service, OfferPanelTypes) {
  StartServices();
  gw::GameObject* panelObject = gw::GameObject::Create("Offers");
  auto* panel = panelObject->AddComponent<RewardOffersPanel>();
  panel->RewardedAd(7);
  EXPECT_EQ(panel->rewardType, 7);
  EXPECT_EQ(Data_Zel::AdType, 7);
  WatchVideo();
  Frames(60);  // the fresh primary ad loads
  panel->RewardedAd();
  EXPECT_EQ(Data_Zel::AdType, 0);
  WatchVideo();
  EXPECT_THAT(paid, ElementsAre(7, 0));  // type 0 has no row in the game's table
  panel->Back();
  EXPECT_FALSE(panelObject->activeSelf());
}

// Every scene carries the services: a later copy neither initialises the networks again nor
// replaces the loaded ad, and is gone at once.
TEST_F(Service, ASecondCopyOfTheServicesIsInert) {
  StartServices();
  const RewardedAdsController* controller = RewardedAdsController::Instance.get();
  const gw::ads::RewardedAd* ad = AdMob_Zel::rewardedAd.get();
  ASSERT_TRUE(gw::SceneManager::LoadSceneNow("Site"));
  Frames(2);
  EXPECT_EQ(RewardedAdsController::Instance.get(), controller);
  EXPECT_EQ(AdMob_Zel::rewardedAd.get(), ad);
  EXPECT_TRUE(ad->IsLoaded());
  EXPECT_EQ(gw::FindObjectsOfType<RewardedAdsController>(true).size(), 1u);
  EXPECT_EQ(Logged("primary ads: initialised"), 1);
  EXPECT_EQ(Logged("fallback ads: initialised"), 1);
  EXPECT_EQ(Logged("rewarded ad request"), 1);
}

TEST_F(Service, LoadPanelGoesAFewTenthsAfterItShows) {
  gw::GameObject* panel = gw::GameObject::Create("AdsLoad");
  panel->SetActive(false);
  panel->AddComponent<DestroyAdsLoadPannel>();
  gw::Ref<gw::GameObject> ref = panel;
  Frames(30);
  panel->SetActive(true);
  Frames(17);  // 0.283 s
  EXPECT_TRUE(ref);
  Frames(2);
  EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace services_test
