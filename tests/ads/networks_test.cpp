// The two simulated networks on the game's unscaled clock: loads and readiness after the delay,
// events in order on an SDK thread, none for a destroyed ad, results per viewer, and the video's
// overlay with its countdown and close button.
#include "engine/input/input.h"
#include "engine/ui/ui.h"
#include "tests/ads/ads_test_util.h"

namespace ads_test {
namespace {

using gw::ads::RewardedAd;
using gw::ads::ShowResult;
using gw::ads::Viewer;
using ::testing::ElementsAre;

// An ad whose six events are written to `log`.
std::unique_ptr<RewardedAd> LoggedAd(EventLog& log) {
  // The handlers hold `log` by reference, so the log must outlive the ad; the tests declare the
  // log first, which destroys it last.
  auto ad = std::make_unique<RewardedAd>("unit-1");
  ad->OnAdLoaded = [&log] { log.Add("loaded"); };
  ad->OnAdFailedToLoad = [&log](std::string) { log.Add("failed to load"); };
  ad->OnAdOpening = [&log] { log.Add("opening"); };
  ad->OnAdFailedToShow = [&log](std::string) { log.Add("failed to show"); };
  ad->OnUserEarnedReward = [&log](gw::ads::Reward) { log.Add("reward"); };
  ad->OnAdClosed = [&log] { log.Add("closed"); };
  return ad;
}

gw::ads::AdRequest TestRequest() { return gw::ads::AdRequestBuilder().AddTestDevice("000000000000001").Build(); }

// A logged ad, loaded: its request made and the load delay passed.
std::unique_ptr<RewardedAd> LoadedAd(EventLog& log) {
  // Steps the frames itself because AdsTest::Frames is a protected member that a free function
  // can't call. The 60 frames of 1/60 s match the 1 s `loadDelay` of TestSettings, so a test with
  // a longer delay would get an ad that is not loaded yet.
  auto ad = LoggedAd(log);
  ad->LoadAd(TestRequest());
  for (int i = 0; i < 60; ++i) gw::App::Frame(1.0f / 60);
  return ad;
}

using Primary = AdsTest;

TEST_F(Primary, LoadsAfterTheDelayOnUnscaledTimeAndNamesTheRequest) {
  // With the time scale at 0 scaled time stands still, so the load can finish only if the delay
  // counts unscaled time.
  gw::Time::timeScale = 0;  // the game paused behind the ad
  EventLog log;
  auto ad = LoggedAd(log);
  ad->LoadAd(TestRequest());
  EXPECT_TRUE(gw::LogContains("rewarded ad request for unit unit-1, test device 000000000000001"));
  // 59 frames are about 0.983 s, just short of the 1 s delay; the single frame further down
  // completes it. The pair pins the delay to the exact frame.
  Frames(59);
  EXPECT_FALSE(ad->IsLoaded());
  EXPECT_TRUE(log.names().empty());
  Frames(1);
  EXPECT_TRUE(ad->IsLoaded());
  EXPECT_THAT(log.names(), ElementsAre("loaded"));
}

TEST_F(Primary, NoFillFailsToLoadAndCannotShow) {
  // Changing the fixture's `settings` has no effect on the ads system until Apply passes them on.
  settings.primaryFills = false;
  Apply();
  EventLog log;
  auto ad = LoggedAd(log);
  ad->LoadAd(TestRequest());
  Frames(60);
  EXPECT_FALSE(ad->IsLoaded());
  // Showing an ad that never loaded must report the failure through OnAdFailedToShow and start no
  // video; the frame after it lets the event come through before the log is read.
  ad->Show();
  Frames(1);
  EXPECT_FALSE(gw::ads::VideoPlaying());
  EXPECT_THAT(log.names(), ElementsAre("failed to load", "failed to show"));
}

// One viewer behaviour and the events it must cause, in order. Only a video watched to the end
// earns the reward; a skipped one still opens and closes, and a failed one does neither.
struct ViewerCase {
  Viewer viewer;
  std::vector<std::string> events;  // after "loaded"
};

TEST_F(Primary, ShowReportsEventsInOrderOnAnSdkThread) {
  const ViewerCase cases[] = {
      {Viewer::Finish, {"opening", "reward", "closed"}},
      {Viewer::Skip, {"opening", "closed"}},
      {Viewer::Fail, {"failed to show"}},
  };
  // Each case starts from a reset app with its own log and ad, so no event or running video
  // carries over into the next viewer's list.
  for (const ViewerCase& c : cases) {
    SCOPED_TRACE(int(c.viewer));
    gw::App::Reset();
    settings.viewer = c.viewer;
    Apply();
    EventLog log;
    auto ad = LoadedAd(log);
    ad->Show();
    EXPECT_FALSE(ad->IsLoaded());  // an ad plays once
    // The 3 s video takes 180 frames; the one extra frame puts the check past its end.
    Frames(3 * 60 + 1);
    EXPECT_FALSE(gw::ads::VideoPlaying());
    // LoadedAd has already put "loaded" in the log, so it leads every expected list.
    std::vector<std::string> expected{"loaded"};
    expected.insert(expected.end(), c.events.begin(), c.events.end());
    EXPECT_EQ(log.names(), expected);
    // Handlers run on a thread other than the one that built the log, so game code that listens to
    // an ad can't assume it is on the main thread.
    EXPECT_FALSE(log.anyOnMainThread());
  }
}

TEST_F(Primary, ADestroyedAdGetsNoEvent) {
  EventLog log;
  auto ad = LoadedAd(log);
  ad->Show();
  Frames(60);  // mid-video
  // The ad dies 1 s into its 3 s video. The 180 frames that follow run well past the video's end,
  // where "reward" and "closed" would have come had the ad lived.
  ad.reset();
  Frames(3 * 60);
  EXPECT_THAT(log.names(), ElementsAre("loaded", "opening"));
}

TEST_F(Primary, ResetCancelsPendingWork) {
  EventLog log;
  auto ad = LoggedAd(log);
  ad->LoadAd(TestRequest());
  // Half of the 1 s delay has passed when the reset comes. The 120 frames after it are twice the
  // full delay, so a request that survived the reset would show up in the log.
  Frames(30);
  gw::App::Reset();
  Frames(120);
  EXPECT_TRUE(log.names().empty());
  EXPECT_FALSE(ad->IsLoaded());
}

using Fallback = AdsTest;

TEST_F(Fallback, ReadyOnlyAfterInitialiseAndTheDelay) {
  // Nothing is ready before Initialize, and the delay counts from that call: not ready after 59
  // frames, ready after 60.
  EXPECT_FALSE(gw::ads::Advertisement::IsReady("rewardedVideo"));
  gw::ads::Advertisement::Initialize("0000003", false);
  Frames(59);
  EXPECT_FALSE(gw::ads::Advertisement::IsReady("rewardedVideo"));
  Frames(1);
  EXPECT_TRUE(gw::ads::Advertisement::IsReady("rewardedVideo"));
  // Readiness belongs to a placement: the network is up by now, yet this other name stays unready.
  EXPECT_FALSE(gw::ads::Advertisement::IsReady("interstitial"));
  // Switching the network off takes effect at once, with no frame in between, even though the
  // placement was ready a moment before.
  settings.fallbackReady = false;
  Apply();
  EXPECT_FALSE(gw::ads::Advertisement::IsReady("rewardedVideo"));
}

TEST_F(Fallback, ResultPerViewerOnAnSdkThread) {
  const std::pair<Viewer, ShowResult> cases[] = {
      {Viewer::Finish, ShowResult::Finished},
      {Viewer::Skip, ShowResult::Skipped},
      {Viewer::Fail, ShowResult::Failed},
      {Viewer::Player, ShowResult::Finished},  // no one at a window watches to the end
  };
  for (const auto& [viewer, expected] : cases) {
    SCOPED_TRACE(int(viewer));
    gw::App::Reset();
    settings.viewer = viewer;
    Apply();
    // The reset at the top of the loop means the network has to be initialised again and its 60
    // frames of delay waited out for each case.
    gw::ads::Advertisement::Initialize("0000003", false);
    Frames(60);
    // The log serves only to tell which thread the callback ran on; the value itself goes into
    // `results`, where ElementsAre also proves that the callback came exactly once.
    EventLog log;
    std::vector<ShowResult> results;
    gw::ads::Advertisement::Show("rewardedVideo", {[&](ShowResult r) {
                                   results.push_back(r);
                                   log.Add("result");
                                 }});
    Frames(3 * 60 + 1);
    EXPECT_THAT(results, ElementsAre(expected));
    EXPECT_FALSE(log.anyOnMainThread());
  }
}

// Without Initialize the placement can't be ready. The callback must still come, with Failed, so
// that a caller waiting for a result is not left hanging.
TEST_F(Fallback, ShowWhenNotReadyFails) {
  std::vector<ShowResult> results;
  gw::ads::Advertisement::Show("rewardedVideo", {[&](ShowResult r) { results.push_back(r); }});
  Frames(1);
  EXPECT_THAT(results, ElementsAre(ShowResult::Failed));
  EXPECT_FALSE(gw::ads::VideoPlaying());
}

using Video = AdsTest;

// The overlay's countdown follows the unscaled clock; its close button skips the video.
TEST_F(Video, CountdownThenCloseSkips) {
  // Viewer::Player leaves the choice to a person at the window. Without this flag the same viewer
  // watches to the end, as the case table above expects, and the close button would not decide the
  // result. The fixture doesn't restore the flag, so the test sets it back to false itself.
  gw::ads::SetPlayerPresent(true);
  settings.viewer = Viewer::Player;
  // With a length of 5 s, the 60 frames after Show leave 4 s, which both the number and the
  // countdown text must give although the game's time scale is 0.
  settings.videoLength = 5;
  Apply();
  gw::Time::timeScale = 0;
  gw::ads::Advertisement::Initialize("0000003", false);
  Frames(60);
  std::vector<ShowResult> results;
  gw::ads::Advertisement::Show("rewardedVideo", {[&](ShowResult r) { results.push_back(r); }});
  Frames(60);
  ASSERT_TRUE(gw::ads::VideoPlaying());
  EXPECT_NEAR(gw::ads::VideoSecondsLeft(), 4, 1e-4);
  gw::GameObject* countdown = gw::GameObject::Find("AdVideoOverlay/Countdown");
  ASSERT_NE(countdown, nullptr);
  EXPECT_EQ(gw::Ui::TextOf(*countdown), "Reward in 4");
  EXPECT_TRUE(gw::Input::heldBack()) << "the game behind the ad gets no keys";
  auto* close = gw::GameObject::Find("AdVideoOverlay/Close")->GetComponent<gw::Button>();
  // The click ends the video within the call: playback, the hold on input and the seconds left are
  // all checked before another frame runs. The result and the hidden overlay are checked one frame
  // later.
  close->Click();
  EXPECT_FALSE(gw::ads::VideoPlaying());
  EXPECT_FALSE(gw::Input::heldBack());
  EXPECT_EQ(gw::ads::VideoSecondsLeft(), 0);
  Frames(1);
  EXPECT_THAT(results, ElementsAre(ShowResult::Skipped));
  EXPECT_EQ(gw::GameObject::Find("AdVideoOverlay"), nullptr);  // hidden
  gw::ads::SetPlayerPresent(false);
}

// Closing from code after 30 frames, 0.5 s into a 3 s video, must act as a skip for the primary
// network too: the ad reports "closed" but no "reward".
TEST_F(Video, CloseVideoBeforeTheEndSkipsThePrimaryAd) {
  gw::ads::SetPlayerPresent(true);
  settings.viewer = Viewer::Player;
  Apply();
  EventLog log;
  auto ad = LoadedAd(log);
  ad->Show();
  Frames(30);
  gw::ads::CloseVideo();
  Frames(1);
  EXPECT_THAT(log.names(), ElementsAre("loaded", "opening", "closed"));
  gw::ads::SetPlayerPresent(false);
}

}  // namespace
}  // namespace ads_test
