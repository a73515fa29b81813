// The reward table: each reward type pays its own row once per finished video, into the screen
// that asked while it is loaded; the cash-only rows pay anywhere.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/prefs/prefs.h"
#include "wallet_test_util.h"

namespace wallet_test {
namespace {

using gw::PlayerPrefs;

int LinesWith(const std::string& text) {
  const auto& log = gw::LogHistory();
  return int(std::count_if(log.begin(), log.end(), [&](const std::string& l) { return l.find(text) != l.npos; }));
}

// What a row does, at most one of these per reward type.
enum class Pays { Nothing, MenuCash, MissionTime, Drive, GarageCash, StoreVideo, CashOnly };

TEST_F(WalletTest, EachRewardTypePaysItsOwnRowOncePerFinishedVideo) {
  struct Case {
    int adType;
    Pays pays;
    int cashPerVideo;
  };
  const Case cases[] = {
      {0, Pays::Nothing, 0},     {1, Pays::Nothing, 0},      {2, Pays::MenuCash, 500}, {3, Pays::MissionTime, 0},
      {4, Pays::Drive, 0},       {5, Pays::GarageCash, 500}, {6, Pays::StoreVideo, 0}, {7, Pays::CashOnly, 500},
      {8, Pays::CashOnly, 1000}, {9, Pays::MenuCash, 1000},  {10, Pays::Nothing, 0},   {-1, Pays::Nothing, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.adType);
    NewRun();
    PlayerPrefs::SetInt("Cash", 1000);
    LoadEveryScreen();
    GamePlayScript::currentTime = 50;
    objects.at("TimeUpDialouge")->SetActive(true);
    controller().lessTime = true;
    const std::string menuBefore = ScreenText("Menu.cashText"), garageBefore = ScreenText("Garage.cashText");

    // Two videos and no new request in between: the same type pays twice.
    Data_Zel::AdType = c.adType;
    Data_Zel::RewardedAdWatched();
    Data_Zel::RewardedAdWatched();

    const int cash = 1000 + 2 * c.cashPerVideo;
    EXPECT_EQ(PlayerPrefs::GetInt("Cash"), cash);
    EXPECT_EQ(LinesWith("Reward Received"), 2);
    EXPECT_EQ(Data_Zel::AdType, c.adType);
    EXPECT_EQ(ScreenText("Menu.cashText"), c.pays == Pays::MenuCash ? std::to_string(cash) : menuBefore);
    EXPECT_EQ(ScreenText("Garage.cashText"), c.pays == Pays::GarageCash ? std::to_string(cash) : garageBefore);

    const bool extended = c.pays == Pays::MissionTime;
    EXPECT_FLOAT_EQ(GamePlayScript::currentTime, extended ? 1250 : 50);
    EXPECT_EQ(Shown("TimeUpDialouge"), !extended);
    EXPECT_EQ(controller().lessTime, !extended);

    const bool drove = c.pays == Pays::Drive;
    EXPECT_EQ(ScreenShown("Drive.Dialouge"), !drove);
    EXPECT_EQ(ScreenShown("Drive.Player"), !drove);

    const bool counted = c.pays == Pays::StoreVideo;
    EXPECT_EQ(PlayerPrefs::GetInt("GetWatchVideo0"), counted ? 2 : 0);
    EXPECT_EQ(ScreenText("Store.Count0"), counted ? "2 / 3" : "0 / 3");
  }
}

TEST_F(WalletTest, AwayFromTheAskingScreenOnlyTheCashRowsPay) {
  PlayerPrefs::SetInt("Cash", 1000);
  LoadEveryScreen();
  // Every screen's instance now belongs to an unloaded scene.
  Load("Elsewhere", [](gw::Scene& scene) { gw::SceneManager::CreateStaged(scene, "Empty", nullptr); });
  GamePlayScript::currentTime = 50;
  int cash = 1000;
  for (int adType = 2; adType <= 9; ++adType) {
    SCOPED_TRACE(adType);
    Data_Zel::AdType = adType;
    Data_Zel::RewardedAdWatched();
    cash += adType == 7 ? 500 : adType == 8 ? 1000 : 0;
    EXPECT_EQ(PlayerPrefs::GetInt("Cash"), cash);
  }
  EXPECT_FLOAT_EQ(GamePlayScript::currentTime, 50);
  EXPECT_EQ(PlayerPrefs::GetInt("GetWatchVideo0"), 0);
  EXPECT_EQ(LinesWith("the reward is dropped"), 6);
}

}  // namespace
}  // namespace wallet_test
