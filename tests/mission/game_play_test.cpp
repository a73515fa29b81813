// The mission controller from scene start to leaving: briefing, countdown and its time-up
// warning, the cash extension, running out of time, pause, and the end dialogs' buttons.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "mission_test_util.h"
#include "services/data_zel.h"

namespace mission_test {
namespace {

using gw::PlayerPrefs;

class MissionGamePlay : public ControllerTest {};

// One frame of exactly `seconds` of game time (a binary fraction keeps the countdown exact).
void FrameOf(float seconds) { gw::App::Frame(seconds); }

TEST_F(MissionGamePlay, SceneStartShowsLevelAndTimeAndFreezes) {
  PlayerPrefs::SetInt("C_Level", 7);
  PlayerPrefs::SetInt("Cash", 1234);
  PlayerPrefs::SetFloat("sound", 0.25f);
  levelTimes[6] = 480;
  LoadMission();
  EXPECT_EQ(TextOf("levelText"), "Level7");
  EXPECT_EQ(TextOf("TotalCashText"), "1234");
  EXPECT_EQ(controller().currentLevel, 6);
  EXPECT_FLOAT_EQ(GamePlayScript::currentTime, 480);
  EXPECT_EQ(gw::Time::timeScale, 0);
  EXPECT_FLOAT_EQ(gw::AudioListener::volume, 0.25f);
  EXPECT_FALSE(GamePlayScript::GameStart);
  EXPECT_FALSE(GamePlayScript::GameComplete);
  // The environment template is copied into the scene, active.
  int envs = 0;
  for (gw::GameObject* root : gw::SceneManager::GetActiveScene().roots())
    if (root->name == "Env" && root->activeSelf()) ++envs;
  EXPECT_EQ(envs, 1);

  Seconds(5);  // frozen: nothing counts
  EXPECT_FLOAT_EQ(GamePlayScript::currentTime, 480);
  StartCountdown();
  EXPECT_EQ(gw::Time::timeScale, 1);
  Frames(60);
  EXPECT_NEAR(GamePlayScript::currentTime, 479, 1e-3);
  EXPECT_EQ(TextOf("TimeText"), "7 : 59");
}

TEST_F(MissionGamePlay, TimeUpDialogOpensAtExactlySixtySeconds) {
  LoadMission();
  StartCountdown();
  GamePlayScript::currentTime = 60.5f;
  FrameOf(0.25f);  // 60.25 left
  EXPECT_FALSE(Shown("TimeUpDialouge"));
  FrameOf(0.25f);  // exactly 60.0 left
  EXPECT_EQ(GamePlayScript::currentTime, 60.0f);
  EXPECT_TRUE(Shown("TimeUpDialouge"));
  EXPECT_TRUE(controller().lessTime);
  // The dialog does not pause: the countdown goes on behind it.
  FrameOf(0.25f);
  EXPECT_EQ(GamePlayScript::currentTime, 59.75f);
}

TEST_F(MissionGamePlay, CashExtensionTable) {
  struct Case {
    int cash;
    bool paid;
  };
  for (const Case c : {Case{500, true}, Case{499, false}, Case{2000, true}, Case{0, false}}) {
    SCOPED_TRACE(c.cash);
    NewRun();
    PlayerPrefs::SetInt("Cash", c.cash);
    LoadMission();
    StartCountdown();
    GamePlayScript::currentTime = 55;
    controller().ShowTimeUpDialouge();
    controller().lessTime = true;
    controller().Add10Minutes();
    EXPECT_EQ(PlayerPrefs::GetInt("Cash"), c.paid ? c.cash - 500 : c.cash);
    EXPECT_FLOAT_EQ(GamePlayScript::currentTime, c.paid ? 655 : 55);
    EXPECT_EQ(Shown("TimeUpDialouge"), !c.paid);
    EXPECT_EQ(controller().lessTime, !c.paid);
    EXPECT_EQ(Shown("NoCashimage"), !c.paid);
    Seconds(1.6);  // the low-cash notice shows for 1.5 s only
    EXPECT_FALSE(Shown("NoCashimage"));
  }
}

TEST_F(MissionGamePlay, TimeUpDialogReopensAfterAnExtension) {
  PlayerPrefs::SetInt("Cash", 500);
  LoadMission();
  StartCountdown();
  GamePlayScript::currentTime = 55.25f;
  FrameOf(0.25f);
  ASSERT_TRUE(Shown("TimeUpDialouge"));
  controller().Add10Minutes();  // 655 left
  EXPECT_FALSE(Shown("TimeUpDialouge"));
  GamePlayScript::currentTime = 60.25f;
  FrameOf(0.25f);
  EXPECT_TRUE(Shown("TimeUpDialouge"));
}

TEST_F(MissionGamePlay, RunningOutOfTimeFailsAfterTheLastZeroFrame) {
  PlayerPrefs::SetInt("Cash", 100);
  LoadMission();
  StartCountdown();
  GamePlayScript::currentTime = 0.25f;
  FrameOf(0.25f);  // reaches 0: the text shows 0 : 00, no failure yet
  EXPECT_EQ(TextOf("TimeText"), "0 : 00");
  EXPECT_FALSE(GamePlayScript::GameComplete);
  EXPECT_FALSE(Shown("failedImg"));
  Frames(1);  // the next tick runs the failure sequence
  EXPECT_TRUE(GamePlayScript::GameComplete);
  EXPECT_TRUE(gw::Audio::WasPlayed("failed"));
  EXPECT_TRUE(Shown("failedImg"));
  EXPECT_FALSE(Shown("Controls"));
  EXPECT_FALSE(Shown("FailDialog"));
  Seconds(2.9);
  EXPECT_FALSE(Shown("FailDialog"));
  Seconds(0.2);
  EXPECT_TRUE(Shown("FailDialog"));
  EXPECT_FALSE(Shown("failedImg"));
  EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 100);  // nothing paid or stored
}

TEST_F(MissionGamePlay, TimeUpCloseButtonFails) {
  LoadMission();
  StartCountdown();
  controller().ShowTimeUpDialouge();
  controller().ShowTimeUpGameOver();
  EXPECT_FALSE(Shown("TimeUpDialouge"));
  EXPECT_TRUE(Shown("failedImg"));
  EXPECT_TRUE(GamePlayScript::GameComplete);
}

TEST_F(MissionGamePlay, PauseFreezesTheCountdownAndTheDialogDelays) {
  LoadMission();
  StartCountdown();
  GamePlayScript::currentTime = 100;
  controller().pausebuttonclicked();
  EXPECT_TRUE(gw::Audio::WasPlayed("paused"));
  EXPECT_TRUE(Shown("PauseDialouge"));
  EXPECT_EQ(gw::Time::timeScale, 0);
  Seconds(10);
  EXPECT_EQ(GamePlayScript::currentTime, 100);
  controller().ResumeGame();
  EXPECT_EQ(gw::Time::timeScale, 1);

  // A pause between the complete banner and the complete dialog delays the dialog.
  controller().ShowGameComplete();
  Seconds(2);
  controller().pausebuttonclicked();
  Seconds(10);
  EXPECT_FALSE(Shown("CompleteDialog"));
  controller().ResumeGame();
  Seconds(1.1);
  EXPECT_TRUE(Shown("CompleteDialog"));
}

TEST_F(MissionGamePlay, LeavingShowsTheCoverAndLoadsFourSecondsLater) {
  struct Case {
    const char* what;
    void (GamePlayScript::*button)();
    const char* scene;
  };
  const Case cases[] = {
      {"next", &GamePlayScript::NextClicked, "LevelSelection"},
      {"restart", &GamePlayScript::RestartClicked, "GamePlay"},
      {"home", &GamePlayScript::HomeClicked, "MainMenu"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewRun();
    PlayerPrefs::SetInt("C_Level", 20);
    LoadMission();
    controller().pausebuttonclicked();  // restart and home set the time running again
    (controller().*c.button)();
    EXPECT_TRUE(Shown("Loading"));
    if (c.button == &GamePlayScript::NextClicked) {
      controller().ResumeGame();  // next leaves the time scale as it was
    } else {
      EXPECT_EQ(gw::Time::timeScale, 1);
    }
    scenes().loads.clear();
    Seconds(3.9);
    EXPECT_TRUE(scenes().loads.empty());
    Seconds(0.2);
    EXPECT_THAT(scenes().loads, ::testing::ElementsAre(c.scene));
    EXPECT_EQ(PlayerPrefs::GetInt("C_Level"), 20);  // next stores the level just played
  }
}

TEST_F(MissionGamePlay, RateDialogButtons) {
  std::vector<std::string> opened;
  auto saved = external_links::OpenUrl;
  external_links::OpenUrl = [&](std::string link) { opened.push_back(link); };
  LoadMission();
  objects.at("RateDialouge")->SetActive(true);
  controller().LaterClicked();
  EXPECT_FALSE(Shown("RateDialouge"));
  EXPECT_EQ(PlayerPrefs::GetInt("AlreadyRated"), 0);
  objects.at("RateDialouge")->SetActive(true);
  controller().LikeClicked();
  EXPECT_FALSE(Shown("RateDialouge"));
  EXPECT_EQ(PlayerPrefs::GetInt("AlreadyRated"), 1);
  EXPECT_THAT(opened, ::testing::ElementsAre(external_links::GameStorePage()));
  external_links::OpenUrl = saved;
}

TEST_F(MissionGamePlay, RadarPanelShowsOneSecondAfterActiveRadar) {
  LoadMission();
  StartCountdown();
  controller().ActiveRadar();
  Seconds(0.9);
  EXPECT_FALSE(Shown("RadarObj"));
  Seconds(0.2);
  EXPECT_TRUE(Shown("RadarObj"));
}

TEST_F(MissionGamePlay, VideoExtensionAddsTimeWithoutCash) {
  PlayerPrefs::SetInt("Cash", 300);
  LoadMission();
  StartCountdown();
  GamePlayScript::currentTime = 50;
  controller().ShowTimeUpDialouge();
  controller().lessTime = true;
  controller().ShowRewardedAd();  // no video service in this scene: only the type is recorded
  EXPECT_EQ(Data_Zel::AdType, 3);
  EXPECT_TRUE(Shown("TimeUpDialouge"));
  controller().Add10MintsOnVideo();
  EXPECT_FLOAT_EQ(GamePlayScript::currentTime, 650);
  EXPECT_FALSE(Shown("TimeUpDialouge"));
  EXPECT_FALSE(controller().lessTime);
  EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 300);
}

TEST_F(MissionGamePlay, NoticeLineClearsTwoSecondsAfterEachMessage) {
  LoadMission();
  StartCountdown();
  controller().ShowText("Fill Again...");
  EXPECT_EQ(TextOf("objText"), "Fill Again...");
  Seconds(1);
  controller().ShowText("second");
  Seconds(1.05);  // the first message's routine clears the line, the second's too
  EXPECT_EQ(TextOf("objText"), "");
}

// The hazard watcher's end flag is class-wide (the site unit owns it): OK_Click sets it through
// the hook, and every gameplay scene start clears it through the start reset, before the
// controller's own steps, so that one mission's end does not block the next.
TEST_F(MissionGamePlay, GameplayStartResetsRunAtEveryScenesStart) {
  static bool over = false;  // stands for the hazard watcher's flag
  static int resets = 0;
  static bool sawLastMissionEnded = false;
  static bool added = false;
  if (!added)
    GamePlayScript::AddGameplayStartReset([] {
      over = false;
      ++resets;
      sawLastMissionEnded = GamePlayScript::GameComplete;
    });
  added = true;
  resets = 0;
  over = true;  // left set by an earlier mission
  GamePlayScript::okClickHook = [] { over = true; };
  LoadMission();
  EXPECT_EQ(resets, 1);
  EXPECT_FALSE(over);
  controller().OK_Click();
  EXPECT_TRUE(over);
  controller().ShowGameOver();
  controller().RestartClicked();
  Seconds(4.1);
  Frames(1);
  EXPECT_EQ(resets, 2);
  EXPECT_FALSE(over);
  EXPECT_TRUE(sawLastMissionEnded);  // ran before the controller cleared GameComplete
  EXPECT_FALSE(GamePlayScript::GameComplete);
  GamePlayScript::okClickHook = nullptr;
}

// Every delay counts game time: it stands still while the time scale is 0 and then runs its
// full length.
TEST_F(MissionGamePlay, DelaysStandStillWhileTheGameIsFrozen) {
  struct Case {
    const char* what;
    std::function<void()> start;
    double seconds;
    std::function<bool()> done;
  };
  const Case cases[] = {
      {"low-cash notice", [this] { controller().Add10Minutes(); }, 1.5, [this] { return !Shown("NoCashimage"); }},
      {"notice line", [this] { controller().ShowText("Fill Again..."); }, 2,
       [this] { return TextOf("objText").empty(); }},
      {"radar panel", [this] { controller().ActiveRadar(); }, 1, [this] { return Shown("RadarObj"); }},
      {"complete dialog", [this] { controller().ShowGameComplete(); }, 3, [this] { return Shown("CompleteDialog"); }},
      {"failed dialog", [this] { controller().ShowGameOver(); }, 3, [this] { return Shown("FailDialog"); }},
      {"loading cover", [this] { controller().NextClicked(); }, 4, [this] { return !scenes().loads.empty(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewRun();
    LoadMission();
    StartCountdown();
    scenes().loads.clear();
    c.start();
    gw::Time::timeScale = 0;
    Seconds(10);
    EXPECT_FALSE(c.done());
    gw::Time::timeScale = 1;
    Seconds(c.seconds - 0.1);
    EXPECT_FALSE(c.done());
    Seconds(0.2);
    EXPECT_TRUE(c.done());
  }
}

TEST_F(MissionGamePlay, OkClickRunsTheHazardWatchersHook) {
  bool armed = false;
  GamePlayScript::okClickHook = [&] { armed = true; };
  LoadMission();
  controller().OK_Click();
  EXPECT_TRUE(armed);
  GamePlayScript::okClickHook = nullptr;
}

}  // namespace
}  // namespace mission_test
