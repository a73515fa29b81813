// The wallet's cash change, and the registration of its component types with the installation
// of the reward table.
#include "garage/wallet.h"

#include "engine/prefs/prefs.h"
#include "garage/garage.h"
#include "garage/reward_table.h"
#include "garage/store_script.h"
#include "services/data_zel.h"
#include "shell/pref_keys.h"
#include "shell/stored_values.h"

int wallet::AddCash(int amount) {
  const int cash = SaturatingAdd(gw::PlayerPrefs::GetInt(pref_keys::kCash), amount);
  gw::PlayerPrefs::SetInt(pref_keys::kCash, cash);
  return cash;
}

void RegisterWallet(gw::Registry& registry) {
  registry.Register<StoreScript>();
  gw::RegisterStaticsReset([] { StoreScript::instance = nullptr; });
  Data_Zel::payReward = PayReward;
}
