// The mission's end: the win's pay-out, unlock and promotion, the loss, a mission that ends only
// once whatever reports come after, and the job bar that wins the sand and snow jobs.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "mission_test_util.h"

namespace mission_test {
namespace {

using gw::PlayerPrefs;

class MissionEndSequence : public ControllerTest {};

TEST_F(MissionEndSequence, WinPaysAndUnlocksOnlyFromTheHighestLevel) {
  struct Case {
    int level;
    int unlocked;  // "T_Levels" before; 0: absent
    int unlockedAfter;
  };
  const Case cases[] = {
      {1, 0, 2},                   // a fresh install: level 1 is the highest unlocked
      {5, 5, 6},                   // the highest unlocked level opens the next
      {3, 7, 7},                   // a lower level unlocks nothing
      {19, 19, 20}, {20, 20, 20},  // the last level stays the last
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    NewRun();
    PlayerPrefs::SetInt("C_Level", c.level);
    if (c.unlocked) PlayerPrefs::SetInt("T_Levels", c.unlocked);
    PlayerPrefs::SetInt("Cash", 40);
    LoadMission();
    StartCountdown();
    GamePlayScript::currentTime = 65.7f;
    controller().ShowGameComplete();
    EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 2540);
    EXPECT_EQ(PlayerPrefs::GetInt("T_Levels", 1), c.unlockedAfter);
    EXPECT_EQ(TextOf("CashText"), "2500");
    EXPECT_EQ(TextOf("CompleteTimeText"), "1 : 05");
  }
}

// The unlock compares "T_Levels" with the stored "C_Level", not with the controller's
// currentLevel, which Next raises before it leaves.
TEST_F(MissionEndSequence, UnlockComparesWithTheStoredLevel) {
  PlayerPrefs::SetInt("C_Level", 5);
  PlayerPrefs::SetInt("T_Levels", 5);
  LoadMission();
  StartCountdown();
  controller().NextClicked();  // currentLevel back to 5, "C_Level" still 5
  controller().ShowGameComplete();
  EXPECT_EQ(PlayerPrefs::GetInt("T_Levels"), 6);
}

TEST_F(MissionEndSequence, WinSequenceOrderAndTimings) {
  LoadMission();
  StartCountdown();
  gw::GameObject* sounds = gw::GameObject::Create("EngineSound");
  sounds->tag = "mysounds";
  gw::AudioSource& music = *objects.at("MAINMEUSOUND")->GetComponent<gw::AudioSource>();
  music.clip.Set(gw::AudioClip::Synthesize("music", gw::Synth::Engine, 1), "music");
  music.Play();
  controller().ShowGameComplete();
  EXPECT_TRUE(GamePlayScript::GameComplete);
  EXPECT_FALSE(sounds->activeSelf());
  EXPECT_FALSE(music.isPlaying());
  EXPECT_TRUE(gw::Audio::WasPlayed("complete"));
  EXPECT_TRUE(Shown("completeImg"));
  EXPECT_FALSE(Shown("CompleteDialog"));
  const float left = GamePlayScript::currentTime;
  Frames(10);
  EXPECT_EQ(GamePlayScript::currentTime, left);  // the countdown has stopped
  Seconds(2.8);
  EXPECT_FALSE(Shown("CompleteDialog"));
  Seconds(0.1);
  EXPECT_TRUE(Shown("CompleteDialog"));
  EXPECT_FALSE(Shown("completeImg"));
}

TEST_F(MissionEndSequence, PromotionShowsOnEverySecondWinAcrossRuns) {
  for (int win = 1; win <= 5; ++win) {
    SCOPED_TRACE(win);
    gw::App::Reset();  // a new app run keeps the store
    gw::Tween::Install();
    LoadMission();
    controller().ShowGameComplete();
    EXPECT_EQ(Shown("promoOnComplet"), win % 2 == 0);
    EXPECT_EQ(PlayerPrefs::GetInt("PromoOnComplete"), win % 2);
  }
}

// Each mission ends once: whatever end report follows the first only writes a log line.
TEST_F(MissionEndSequence, AMissionEndsOnce) {
  struct Case {
    const char* what;
    std::function<void(GamePlayScript&)> first, second;
    int cashAfter;
    bool won;
  };
  auto win = [](GamePlayScript& c) { c.ShowGameComplete(); };
  auto lose = [](GamePlayScript& c) { c.ShowGameOver(); };
  auto timeOut = [](GamePlayScript&) {
    GamePlayScript::currentTime = 0.01f;
    Frames(3);
  };
  const Case cases[] = {
      {"a second win pays nothing", win, win, 2500, true},
      {"a loss after a win shows no failure", win, lose, 2500, true},
      {"a win after a loss on time pays nothing", timeOut, win, 0, false},
      {"a second loss repeats nothing", lose, lose, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewRun();
    PlayerPrefs::SetInt("C_Level", 4);
    PlayerPrefs::SetInt("T_Levels", 4);
    LoadMission();
    StartCountdown();
    c.first(controller());
    gw::ClearLog();
    c.second(controller());
    EXPECT_TRUE(gw::LogContains("ignored, the mission has already ended"));
    Seconds(3.5);
    EXPECT_EQ(PlayerPrefs::GetInt("Cash"), c.cashAfter);
    EXPECT_EQ(PlayerPrefs::GetInt("T_Levels"), c.won ? 5 : 4);
    EXPECT_EQ(Shown("CompleteDialog"), c.won);
    EXPECT_EQ(Shown("FailDialog"), !c.won);
    EXPECT_FALSE(Shown("completeImg"));
    EXPECT_FALSE(Shown("failedImg"));
    EXPECT_EQ(PlayerPrefs::GetInt("PromoOnComplete"), c.won ? 1 : 0);
    EXPECT_EQ(gw::Audio::WasPlayed("complete"), c.won);
    EXPECT_EQ(gw::Audio::WasPlayed("failed"), !c.won);
  }
}

// The lump and snow reports keep their own steps after the mission has ended: they count and
// move the bar, and report no second end.
TEST_F(MissionEndSequence, JobBarReportsAfterTheEndOnlyMoveTheBar) {
  struct Case {
    const char* what;
    void (GamePlayScript::*report)();
    float fillBefore;
    int calls;
    float fillAfter;
  };
  const Case cases[] = {
      {"ten lumps after a loss", &GamePlayScript::SandFun, 0, 10, 1},
      {"snow on a full bar after a loss", &GamePlayScript::CleanSnowFun, 1, 3, 1},
      {"snow after a loss", &GamePlayScript::CleanSnowFun, 0, 20, 0.2f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewRun();
    LoadMission();
    StartCountdown();
    gw::Image& bar = *objects.at("Stonefiller")->GetComponent<gw::Image>();
    bar.fillAmount = c.fillBefore;
    controller().ShowGameOver();
    gw::ClearLog();
    for (int i = 0; i < c.calls; ++i) {
      (controller().*c.report)();
      Seconds(0.6);  // each step of the bar ends before the next report
    }
    EXPECT_NEAR(float(bar.fillAmount), c.fillAfter, 1e-4);
    if (c.report == &GamePlayScript::SandFun) {
      EXPECT_EQ(controller().sandCount, c.calls);
    }
    EXPECT_FALSE(gw::LogContains("ignored"));  // their own GameComplete test stops them first
    EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 0);
    EXPECT_FALSE(Shown("completeImg"));
    EXPECT_FALSE(gw::Audio::WasPlayed("complete"));
  }
}

TEST_F(MissionEndSequence, TenthLumpWinsAndFillsTheBar) {
  LoadMission();
  StartCountdown();
  for (int i = 0; i < 9; ++i) controller().SandFun();
  EXPECT_FALSE(GamePlayScript::GameComplete);
  controller().SandFun();  // the bar is still nearly empty: the tweens have not stepped
  EXPECT_TRUE(GamePlayScript::GameComplete);
  EXPECT_TRUE(controller().hasEnded());
  EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 2500);
  Seconds(1);
  EXPECT_EQ(float(objects.at("Stonefiller")->GetComponent<gw::Image>()->fillAmount), 1.0f);
  controller().SandFun();  // an eleventh lump reports nothing more
  EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 2500);
}

TEST_F(MissionEndSequence, SnowWinsOnlyOnceTheBarIsFull) {
  LoadMission();
  StartCountdown();
  gw::Image& bar = *objects.at("Stonefiller")->GetComponent<gw::Image>();
  bar.fillAmount = 0.995f;
  controller().CleanSnowFun();  // raises it to full, but the test reads the fill at the call
  Seconds(1);
  EXPECT_EQ(float(bar.fillAmount), 1.0f);
  EXPECT_FALSE(GamePlayScript::GameComplete);
  controller().CleanSnowFun();
  EXPECT_TRUE(GamePlayScript::GameComplete);
  EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 2500);
}

TEST_F(MissionEndSequence, HideAllControlsHidesTheFourPanels) {
  LoadMission();
  for (const char* panel : {"TruckControls", "CraneControls", "LifterControls", "DiggerControls"})
    objects.at(panel)->SetActive(true);
  controller().HideAllControls();
  for (const char* panel : {"TruckControls", "CraneControls", "LifterControls", "DiggerControls"})
    EXPECT_FALSE(Shown(panel)) << panel;
}

}  // namespace
}  // namespace mission_test
