// Cash and counters stored near the ends of the int range: a win, a coin or a promotion count
// holds at the end of the range instead of wrapping, so the player never loses cash.
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "mission_test_util.h"

namespace mission_test {
namespace {

using gw::PlayerPrefs;

class MissionStoredLimits : public ControllerTest {
 protected:
  CoinManagerScript* coins = nullptr;

  void LoadWithCoins() {
    alsoStage = [this](gw::Scene& scene) {
      coins = AddStaged<CoinManagerScript>(scene, "CoinManager");
      RefFiller filler(scene, &coins->transform());
      coins->Describe(filler);
    };
    LoadMission();
    StartCountdown();
  }
};

TEST_F(MissionStoredLimits, CashAndCountersHoldAtTheEndsOfTheIntRange) {
  struct Case {
    const char* name;
    const char* key;
    int before;
    std::function<void()> act;
    int after;
  };
  const auto win = [this] { controller().ShowGameComplete(); };
  const auto coin = [this](int amount) { return [this, amount] { coins->AddCoins(amount); }; };
  const Case cases[] = {
      {"win just below the top", "Cash", INT_MAX - 1000, win, INT_MAX},
      {"win at the top", "Cash", INT_MAX, win, INT_MAX},
      {"coin at the top", "Cash", INT_MAX, coin(1), INT_MAX},
      {"huge coin value", "Cash", 1000, coin(INT_MAX), INT_MAX},
      {"negative coin value at the bottom", "Cash", INT_MIN + 2, coin(-5), INT_MIN},
      // A full count still counts as a repeat win: the promotion shows and the count restarts.
      {"promotion count at the top", "PromoOnComplete", INT_MAX, win, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewRun();
    PlayerPrefs::SetInt(c.key, c.before);
    LoadWithCoins();
    c.act();
    EXPECT_EQ(PlayerPrefs::GetInt(c.key), c.after);
  }
}

}  // namespace
}  // namespace mission_test
