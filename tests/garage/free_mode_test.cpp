// The free-roam controller: which model is placed from the garage keys, the four-minute
// countdown and its one time-up, the paid extension both ways, pause and leaving.
#include <gtest/gtest.h>

#include "engine/ads/ads.h"
#include "free_mode_test_util.h"
#include "services/data_zel.h"
#include "shell/pref_keys.h"

namespace garage_test {
namespace {

using gw::PlayerPrefs;

// Plays the free-roam controller through placement, countdown, paid extension, pause and exit.
// Garage keys and cash are stored before the load, because placement happens while the scene
// starts. After that the tests call the controller's button handlers through roamer(), move time
// on with Frames or Seconds, and read the result from `roam`, the static flags and the recorded
// scene loads. Most countdown tests overwrite currentTime instead of waiting out the four minutes.
TEST_F(FreeModeTest, PlacesTheChosenModelFromTheGarageKeys) {
  struct Case {
    int freeVehicle, selected, premium, pro;
    const char* name;  // nullptr: no vehicle
    float x;           // where the copied template stood
  };
  // The x of the copy tells both list and index, since free template i stands at i and pro
  // template i at 100 + i. So {0, 3, 1, 5} must land at 105: the pro list is indexed by
  // kProVehicle, and the 3 in kSelectedVehicle is ignored.
  const Case cases[] = {
      {1, 3, 1, 5, " Free", 3},  // the free model wins whatever the pro keys hold
      {1, 0, 0, 0, " Free", 0}, {0, 3, 1, 5, " PRO", 105}, {2, 3, 1, 9, " PRO", 109},  // only 1 counts as chosen
      {0, 0, 0, 0, nullptr, 0},                                                        // an empty store: nothing placed
      {0, 4, 2, 4, nullptr, 0},
  };
  for (const Case& c : cases) {
    NewRun();
    PlayerPrefs::SetInt(pref_keys::kFreeVehicle, c.freeVehicle);
    PlayerPrefs::SetInt(pref_keys::kSelectedVehicle, c.selected);
    PlayerPrefs::SetInt(pref_keys::kPremiumVehicle, c.premium);
    PlayerPrefs::SetInt(pref_keys::kProVehicle, c.pro);
    LoadFreeMode();
    // Placed copies carry a name with a leading blank, which keeps them distinct from templates
    // such as "Free3".
    const auto free = RootsNamed(" Free"), pro = RootsNamed(" PRO");
    SCOPED_TRACE(testing::Message() << c.freeVehicle << c.selected << c.premium << c.pro);
    if (!c.name) {
      EXPECT_TRUE(free.empty() && pro.empty());
      continue;
    }
    const auto& placed = std::string(c.name) == " Free" ? free : pro;
    ASSERT_EQ(placed.size(), 1u);
    // The templates are staged inactive, so the copy has to be activated as part of placing it.
    EXPECT_TRUE(placed[0]->activeInHierarchy());
    EXPECT_FLOAT_EQ(placed[0]->transform().position().x, c.x);
    EXPECT_TRUE((std::string(c.name) == " Free" ? pro : free).empty());
    ASSERT_EQ(RootsNamed("Site").size(), 2u);  // the template and its live copy
    EXPECT_TRUE(RootsNamed("Site")[1]->activeSelf());
  }
}

TEST_F(FreeModeTest, AChoiceBeyondTheListPlacesNothingAndSaysWhy) {
  PlayerPrefs::SetInt(pref_keys::kFreeVehicle, 1);
  // The lists hold ten templates, 0 to 9, which makes 10 the first index out of range.
  PlayerPrefs::SetInt(pref_keys::kSelectedVehicle, 10);
  LoadFreeMode();
  EXPECT_TRUE(RootsNamed(" Free").empty());
  EXPECT_TRUE(gw::LogContains("\"FreeVehicles\" has no template at 10"));
}

TEST_F(FreeModeTest, CountsDownFromFourMinutesToOneTimeUp) {
  Load("FreeMode", [&](gw::Scene& scene) { StageController(scene); });
  EXPECT_TRUE(GamePlayScriptFreeMode::GameStart);
  // Loading has already run one frame of 1/60 s, so about 239.98 s remain, and the text drops the
  // fraction to show 3 : 59.
  EXPECT_NEAR(roamer().currentTime, 240 - 1.0f / 60, 1e-3);
  EXPECT_EQ(RoamText("TimeText"), "3 : 59");

  roamer().currentTime = 9.5f;
  Frames(1);
  EXPECT_EQ(RoamText("TimeText"), "0 : 09");
  EXPECT_FALSE(RoamShown("TimeUpDialouge"));

  // About 9.48 s are left after the frame above, so this wait and two spare frames are sure to
  // cross zero.
  Seconds(9.5);
  Frames(2);
  EXPECT_TRUE(RoamShown("TimeUpDialouge"));
  EXPECT_TRUE(GamePlayScriptFreeMode::GameComplete);
  const float stopped = roamer().currentTime;
  // The last step can overshoot, so the clock may stop slightly below zero rather than exactly on
  // it.
  EXPECT_LE(stopped, 0);

  // Once over, later frames neither count nor open the dialog again.
  roam.at("TimeUpDialouge")->SetActive(false);
  Seconds(5);
  EXPECT_FALSE(RoamShown("TimeUpDialouge"));
  EXPECT_EQ(roamer().currentTime, stopped);
}

TEST_F(FreeModeTest, TheCountdownShowsFourMinutesBeforeItsFirstTick) {
  scenes().fills["FreeMode"] = [&](gw::Scene& scene) { StageController(scene); };
  // LoadSceneNow is used in place of Load so that the text is read before a frame has counted
  // anything down.
  ASSERT_TRUE(gw::SceneManager::LoadSceneNow("FreeMode"));
  EXPECT_EQ(RoamText("TimeText"), "4 : 00");
}

TEST_F(FreeModeTest, TenMoreMinutesAreBoughtWithFiveHundredCash) {
  struct Case {
    int cash;
    bool bought;
  };
  // 500 and 499 sit on either side of the price; having exactly the price is enough.
  for (const Case c : {Case{500, true}, Case{1200, true}, Case{499, false}, Case{0, false}}) {
    NewRun();
    SCOPED_TRACE(c.cash);
    PlayerPrefs::SetInt(pref_keys::kCash, c.cash);
    LoadFreeMode();
    // 0.01 s is shorter than one frame of 1/60 s, so the first frame already brings the time-up.
    roamer().currentTime = 0.01f;
    Frames(3);
    ASSERT_TRUE(GamePlayScriptFreeMode::GameComplete);

    roamer().Add10Minutes();
    if (c.bought) {
      EXPECT_EQ(PlayerPrefs::GetInt(pref_keys::kCash), c.cash - 500);
      EXPECT_FALSE(RoamShown("TimeUpDialouge"));
      EXPECT_FALSE(GamePlayScriptFreeMode::GameComplete);
      EXPECT_FALSE(RoamShown("NoCashimage"));
      Seconds(0.5);  // the countdown runs again from the bought time
      // The 600 s are added to a clock that stopped just below zero; the tolerance covers that
      // overshoot and the frame steps.
      EXPECT_NEAR(roamer().currentTime, 600 - 0.5f, 0.1f);
      EXPECT_EQ(RoamText("TimeText"), "9 : 59");
    } else {
      EXPECT_EQ(PlayerPrefs::GetInt(pref_keys::kCash), c.cash);
      EXPECT_TRUE(RoamShown("NoCashimage"));
      EXPECT_TRUE(RoamShown("TimeUpDialouge"));
      EXPECT_TRUE(GamePlayScriptFreeMode::GameComplete);
      // The no-cash image hides itself between 1.4 s and 1.6 s after the refused purchase.
      Seconds(1.4);
      EXPECT_TRUE(RoamShown("NoCashimage"));
      Seconds(0.2);
      EXPECT_FALSE(RoamShown("NoCashimage"));
      EXPECT_LE(roamer().currentTime, 0);
    }
  }
}

TEST_F(FreeModeTest, BuyingTimeWhileCountingAddsToWhatIsLeft) {
  PlayerPrefs::SetInt(pref_keys::kCash, 700);
  LoadFreeMode();
  roamer().currentTime = 30;
  roamer().Add10Minutes();
  // The purchase adds to the running clock instead of resetting it: 30 + 600 = 630.
  EXPECT_FLOAT_EQ(roamer().currentTime, 630);
  EXPECT_EQ(PlayerPrefs::GetInt(pref_keys::kCash), 200);
}

TEST_F(FreeModeTest, PausesAndLeavesThroughTheLoadingCover) {
  LoadFreeMode();
  roamer().pausebuttonclicked();
  EXPECT_TRUE(RoamShown("PauseDialouge"));
  EXPECT_EQ(gw::Time::timeScale, 0);
  EXPECT_TRUE(gw::Audio::WasPlayed("paused"));
  const float frozen = roamer().currentTime;
  Seconds(2);
  EXPECT_EQ(roamer().currentTime, frozen);
  roamer().ResumeGame();
  EXPECT_EQ(gw::Time::timeScale, 1);

  struct Case {
    void (GamePlayScriptFreeMode::*leave)();
    const char* scene;
  };
  for (const Case c : {Case{&GamePlayScriptFreeMode::RestartClicked, "FreeMode"},
                       Case{&GamePlayScriptFreeMode::HomeClicked, "MainMenu"}}) {
    SCOPED_TRACE(c.scene);
    scenes().loads.clear();
    // Pausing again sets the time scale to 0, so the check for 1 below proves that each exit
    // restores it.
    roamer().pausebuttonclicked();
    (roamer().*c.leave)();
    EXPECT_EQ(gw::Time::timeScale, 1);
    EXPECT_TRUE(RoamShown("Loading"));
    // The scene switch falls between 3.9 s and 4.1 s, with the loading cover up in the meantime.
    Seconds(3.9);
    EXPECT_TRUE(scenes().loads.empty());
    Seconds(0.2);
    ASSERT_EQ(scenes().loads, std::vector<std::string>{c.scene});
    // The next round needs a running controller. Restart has already requested free roam, so a
    // frame carries on with it, while after the menu the test loads that scene itself.
    if (std::string(c.scene) == "FreeMode")
      Frames(1);
    else
      LoadFreeMode();
  }
}

TEST_F(FreeModeTest, HideAllControlsHidesTheFourPanels) {
  LoadFreeMode();
  for (const char* panel : {"TruckControls", "CraneControls", "LifterControls", "DiggerControls"})
    roam.at(panel)->SetActive(true);
  roamer().HideAllControls();
  for (const char* panel : {"TruckControls", "CraneControls", "LifterControls", "DiggerControls"})
    EXPECT_FALSE(RoamShown(panel)) << panel;
}

TEST_F(FreeModeTest, TheVideoButtonDoesNothingBeforeTheFallbackNetworkStarts) {
  LoadFreeMode();
  roamer().ShowRewardedAd();
  EXPECT_FALSE(gw::ads::VideoPlaying());
  EXPECT_EQ(Data_Zel::AdType, 0);
}

}  // namespace
}  // namespace garage_test
