// The screens' video offers through the simulated ad networks: the free-roam drive on the
// fallback network, and the main menu's cash and the mission's time through the video service.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ads/ads.h"
#include "engine/prefs/prefs.h"
#include "wallet_test_util.h"

namespace wallet_test {
namespace {

using gw::PlayerPrefs;
using gw::ads::Viewer;

// Runs each screen's video request through the simulated ad networks and checks what it pays.
// Every test configures the networks before loading its scene, presses the screen's own button
// method, then lets enough time pass for the video to end. The request leaves its reward type in
// Data_Zel::AdType, and the viewer's outcome decides whether that type is paid. Because the
// settings are applied globally, the fixture puts the defaults back when a test ends.
class VideoOffersTest : public WalletTest {
 protected:
  void SetUp() override {
    WalletTest::SetUp();
    gw::ads::Install();
  }
  void TearDown() override {
    gw::ads::Configure(gw::ads::Settings{});
    WalletTest::TearDown();
  }
  // Networks that answer within a few frames and play one-second videos.
  static void Networks(bool primaryFills, bool fallbackReady, Viewer viewer) {
    gw::ads::Settings s;
    s.primaryFills = primaryFills;
    s.fallbackReady = fallbackReady;
    s.viewer = viewer;
    s.loadDelay = 0.1;
    // The tests wait two seconds after a request, so a video of this length has ended before they
    // look at the reward.
    s.videoLength = 1;
    gw::ads::Configure(s);
  }
  // Free roam with its drive switch, the fallback network started and settled.
  void LoadFreeRoam() {
    LoadFreeMode([this](gw::Scene& scene) { StageDriveSwitch(scene); });
    gw::ads::Advertisement::Initialize("roam-test", false);
    // Half a second outlasts the 0.1 s load delay, so the fallback's readiness is settled before a
    // test presses the button.
    Seconds(0.5);
  }
};

TEST_F(VideoOffersTest, TheFreeRoamButtonShowsTheFallbackVideoOnlyWhenOneIsReady) {
  for (bool ready : {false, true}) {
    SCOPED_TRACE(ready);
    NewRun();
    // The primary network would fill in both runs, so only the fallback's readiness can make the
    // difference.
    Networks(true, ready, Viewer::Finish);
    LoadFreeRoam();
    roamer().ShowRewardedAd();
    EXPECT_EQ(gw::ads::VideoPlaying(), ready);
    // A refused request leaves the type at 0, which pays nothing.
    EXPECT_EQ(Data_Zel::AdType, ready ? 4 : 0);
  }
}

TEST_F(VideoOffersTest, AFreeRoamVideoDrivesOnlyWhenWatchedToTheEnd) {
  struct Case {
    Viewer viewer;
    const char* line;
    bool drives;
  };
  const Case cases[] = {
      {Viewer::Finish, "The ad was successfully shown.", true},
      {Viewer::Skip, "The ad was skipped before reaching the end.", false},
      {Viewer::Fail, "error: The ad failed to be shown.", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    NewRun();
    Networks(true, true, c.viewer);
    LoadFreeRoam();
    // Drops the lines logged while loading, so the count below covers only the request and its
    // video.
    gw::ClearLog();
    roamer().ShowRewardedAd();
    Seconds(2);
    EXPECT_FALSE(gw::ads::VideoPlaying());
    EXPECT_TRUE(gw::LogContains(c.line));
    EXPECT_EQ(gw::LogContains("Reward Received"), c.drives);
    // The fixture staged both the dialog and the character visible, so finding them hidden shows
    // that the drive started.
    EXPECT_EQ(ScreenShown("Drive.Dialouge"), !c.drives);
    EXPECT_EQ(ScreenShown("Drive.Player"), !c.drives);
    if (!c.drives) {
      EXPECT_EQ(gw::LogHistory().size(), 1u) << "only the diagnostic line";
    }
  }
}

int LinesWith(const std::string& text) {
  const auto& log = gw::LogHistory();
  return int(std::count_if(log.begin(), log.end(), [&](const std::string& l) { return l.find(text) != l.npos; }));
}

TEST_F(VideoOffersTest, AFinishedPrimaryVideoInTheMainMenuPaysFiveHundredOnce) {
  // With no fallback ready, a video that plays here can only come from the primary network.
  Networks(true, false, Viewer::Finish);
  Load("MainMenu", [this](gw::Scene& scene) {
    StageServices(scene);
    StageMainMenu(scene);
  });
  Seconds(0.5);  // the primary ad loads
  MainMenuScript::instance->ShowRewardedVideo();
  EXPECT_TRUE(gw::ads::VideoPlaying());
  EXPECT_EQ(Data_Zel::AdType, 2);
  Seconds(2);
  EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 500);
  EXPECT_EQ(ScreenText("Menu.cashText"), "500");
  Seconds(3);  // the next ad loads; nothing pays again
  EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 500);
  EXPECT_EQ(LinesWith("Reward Received"), 1);
}

TEST_F(VideoOffersTest, TheTimeUpVideoAddsTenMinutesOnlyWhenWatchedToTheEnd) {
  for (Viewer viewer : {Viewer::Finish, Viewer::Skip}) {
    const bool finished = viewer == Viewer::Finish;
    SCOPED_TRACE(finished ? "finished" : "skipped");
    NewRun();
    Networks(true, false, viewer);
    PlayerPrefs::SetInt("Cash", 300);
    // Must be set before LoadMission, which stages the video services along with the mission.
    alsoStage = StageServices;
    LoadMission();
    StartCountdown();
    GamePlayScript::currentTime = 61;
    Seconds(1.5);  // the one-minute warning opens the dialog
    ASSERT_TRUE(Shown("TimeUpDialouge"));
    controller().ShowRewardedAd();
    EXPECT_EQ(Data_Zel::AdType, 3);
    Seconds(2);
    // The countdown runs on during the video: 61 - 1.5 - 2 = 57.5, and a finished video adds 600
    // seconds to make 657.5.
    EXPECT_NEAR(GamePlayScript::currentTime, finished ? 657.5f : 57.5f, 0.05f);
    EXPECT_EQ(Shown("TimeUpDialouge"), !finished);
    EXPECT_EQ(controller().lessTime, !finished);
    EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 300);
  }
}

}  // namespace
}  // namespace wallet_test
