// The store's video offers: counters shown when the panel opens, one video counted per reward,
// the payment when a counter reaches its offer's number, and short content lists.
#include <gtest/gtest.h>

#include "engine/prefs/prefs.h"
#include "wallet_test_util.h"

namespace wallet_test {
namespace {

using gw::PlayerPrefs;

class StoreTest : public WalletTest {
 protected:
  StoreScript* store = nullptr;
  // Offers of 3, 1 and 0 videos paying 2000, 500 and 4000.
  void LoadStore(std::vector<int> numberOfvideo = {3, 1, 0}, std::vector<int> reward = {2000, 500, 4000}) {
    Load("MainMenu", [&](gw::Scene& scene) { store = StageStore(scene, numberOfvideo, reward); });
  }
  // One video toward `offer`, asked at the offer's button and watched to the end.
  void WatchFor(int offer) {
    store->ShowRewardedAd(offer);
    Data_Zel::RewardedAdWatched();
  }
};

TEST_F(StoreTest, OpeningShowsTheStoredCountersTheRewardsAndTheWallet) {
  PlayerPrefs::SetInt("Cash", 1234);
  PlayerPrefs::SetInt("GetWatchVideo0", 2);
  PlayerPrefs::SetInt("GetWatchVideo2", 7);
  LoadStore();
  EXPECT_EQ(StoreScript::instance.get(), store);
  EXPECT_EQ(ScreenText("Store.Count0"), "2 / 3");
  EXPECT_EQ(ScreenText("Store.Count1"), "0 / 1");
  EXPECT_EQ(ScreenText("Store.Count2"), "7 / 0");
  EXPECT_EQ(ScreenText("Store.Reward0"), "2000");
  EXPECT_EQ(ScreenText("Store.Reward1"), "500");
  EXPECT_EQ(ScreenText("Store.Reward2"), "4000");
  EXPECT_EQ(ScreenText("Store.Money"), "1234");
}

TEST_F(StoreTest, AnOfferPaysWhenItsCounterReachesItsNumberAndStartsOver) {
  struct Case {
    int stored;  // the offer's counter before
    int offer, videos;
    int counter;        // the stored counter after
    const char* shown;  // and its text
    int cash;
  };
  const Case cases[] = {
      {0, 0, 2, 2, "2 / 3", 0},    {0, 0, 3, 0, "0 / 3", 2000},
      {0, 0, 4, 1, "1 / 3", 2000}, {0, 1, 2, 0, "0 / 1", 1000},  // one video needed: every video pays
      {0, 2, 3, 3, "3 / 0", 0},                                  // none needed: never pays, only counts
      {5, 0, 2, 7, "7 / 3", 0},                                  // already past its number: never again
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "offer " << c.offer << ", " << c.videos << " videos from " << c.stored);
    NewRun();
    const std::string key = "GetWatchVideo" + std::to_string(c.offer);
    PlayerPrefs::SetInt(key, c.stored);
    LoadStore();
    for (int i = 0; i < c.videos; ++i) WatchFor(c.offer);
    EXPECT_EQ(store->CurrentVideoNo, c.offer);
    EXPECT_EQ(ScreenText("Store.Count" + std::to_string(c.offer)), c.shown);
    EXPECT_EQ(PlayerPrefs::GetInt(key), c.counter);
    EXPECT_EQ(PlayerPrefs::GetInt("Cash"), c.cash);
    EXPECT_EQ(ScreenText("Store.Money"), std::to_string(c.cash));
    EXPECT_EQ(ScreenText("Store.CashText"), std::to_string(c.cash));
    EXPECT_TRUE(gw::LogContains("Watch Status Called"));
  }
}

TEST_F(StoreTest, ShortListsAndUnknownOffersAreReportedAndCountNothing) {
  LoadStore({3, 1}, {500});
  EXPECT_TRUE(gw::LogContains("Store (StoreScript): field \"reward\" has 1 entries for 2 offers"));
  for (int offer : {1, 2, -1}) {
    SCOPED_TRACE(offer);
    WatchFor(offer);
    EXPECT_TRUE(gw::LogContains("for offer " + std::to_string(offer) + ", which the store does not have"));
    EXPECT_EQ(PlayerPrefs::GetInt("GetWatchVideo" + std::to_string(offer)), 0);
  }
  WatchFor(0);
  EXPECT_EQ(ScreenText("Store.Count0"), "1 / 3");
}

}  // namespace
}  // namespace wallet_test
