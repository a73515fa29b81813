// The reward table: one row per paying reward type. Rows that pay into a screen reach it through
// its class-wide instance and drop the reward when that screen is not loaded.
#include "garage/reward_table.h"

#include <algorithm>
#include <array>
#include <string>

#include "garage/game_play_script_free_mode.h"
#include "garage/store_script.h"
#include "garage/vehicle_selection_script.h"
#include "garage/wallet.h"
#include "mission/game_play_script.h"
#include "shell/main_menu_script.h"

namespace {

void Dropped(int adType, const char* screen) {
  gw::LogLine("Reward type " + std::to_string(adType) + ": no " + screen + " in this scene; the reward is dropped");
}

// Pays into the loaded screen of type Screen (its class-wide instance reads empty once its scene
// unloaded).
template <class Screen, void (Screen::*pay)()>
void PayScreen(int adType) {
  if (Screen* screen = Screen::instance.get())
    (screen->*pay)();
  else
    Dropped(adType, Screen::kTypeName);
}

// The store found in the current scene, whatever its class-wide instance holds.
void PayStore(int adType) {
  if (StoreScript* store = gw::FindObjectOfType<StoreScript>())
    store->WatchStatus();
  else
    Dropped(adType, StoreScript::kTypeName);
}

// Cash wherever the video finished; no text shows it until a screen reads "Cash" again.
template <int amount>
void PayCash(int) {
  wallet::AddCash(amount);
}

struct Row {
  int adType;
  void (*pay)(int adType);
};

constexpr std::array kRows{
    Row{2, PayScreen<MainMenuScript, &MainMenuScript::AddCashOnRewardedVideo>},
    Row{3, PayScreen<GamePlayScript, &GamePlayScript::Add10MintsOnVideo>},
    Row{4, PayScreen<GamePlayScriptFreeMode, &GamePlayScriptFreeMode::DriveVehicleOnVideo>},
    Row{5, PayScreen<VehicleSelectionScript, &VehicleSelectionScript::AddCashOnRewardedVideo>},
    Row{6, PayStore},
    Row{7, PayCash<500>},
    Row{8, PayCash<1000>},
    Row{9, PayScreen<MainMenuScript, &MainMenuScript::Add1000CashOnRewardedVideo>},
};

}  // namespace

void PayReward(int adType) {
  const auto row = std::find_if(kRows.begin(), kRows.end(), [adType](const Row& r) { return r.adType == adType; });
  if (row != kRows.end()) row->pay(adType);
}
