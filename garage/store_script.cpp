// The store's video offers: counters kept in the preference store per offer, paid and started
// over when they reach the offer's number, and the texts that show them and the wallet.
#include "garage/store_script.h"

#include <string>
#include <utility>

#include "engine/prefs/prefs.h"
#include "garage/wallet.h"
#include "services/data_zel.h"
#include "services/rewarded_ads_controller.h"
#include "shell/pref_keys.h"
#include "shell/scene_refs.h"
#include "shell/stored_values.h"

using gw::PlayerPrefs;

namespace {

void SetText(const gw::Ref<gw::Text>& text, const std::string& s) {
  if (gw::Text* t = text.get()) t->text = s;
}

int Counter(int offer) { return PlayerPrefs::GetInt(pref_keys::WatchVideoKey(offer)); }

}  // namespace

void StoreScript::Describe(gw::Fields& f) {
  f("numberOfvideo", numberOfvideo);
  f("reward", reward);
  f("watchvideoCount", watchvideoCount);
  f("rewardText", rewardText);
  f("money", money);
  f("cashtext", cashtext);
}

void StoreScript::Methods(gw::MethodTable<StoreScript>& m) {
  m("ShowRewardedAd", &StoreScript::ShowRewardedAd);
  m("WatchStatus", &StoreScript::WatchStatus);
}

// Each list has one entry per offer; a list that is shorter leaves offers without a number, a
// payment or a text, which the operations below skip.
void StoreScript::Awake() {
  ReportUnsetRefs(*this);
  const size_t offers = numberOfvideo.size();
  const std::pair<const char*, size_t> lists[] = {
      {"reward", reward.size()}, {"watchvideoCount", watchvideoCount.size()}, {"rewardText", rewardText.size()}};
  for (const auto& [field, size] : lists)
    if (size != offers) {
      const gw::Scene* scene = gameObject().scene();
      gw::LogError((scene ? scene->name : std::string("?")) + ": " + gameObject().Path() + " (StoreScript): field \"" +
                   field + "\" has " + std::to_string(size) + " entries for " + std::to_string(offers) +
                   " offers in \"numberOfvideo\"");
    }
}

void StoreScript::Start() {
  SetText(money, std::to_string(PlayerPrefs::GetInt(pref_keys::kCash)));
  instance = this;
  for (int k = 0; k < kShownOffers; ++k) ShowCounter(k);
  for (size_t j = 0; j < reward.size() && j < rewardText.size(); ++j) SetText(rewardText[j], std::to_string(reward[j]));
}

void StoreScript::ShowRewardedAd(int no) {
  CurrentVideoNo = no;
  Data_Zel::AdType = 6;
  if (RewardedAdsController* ads = RewardedAdsController::Instance.get())
    ads->ShowRewardedAd();
  else
    gw::LogError(gameObject().Path() + " (StoreScript): no RewardedAdsController to show a video");
}

void StoreScript::WatchStatus() {
  const int k = CurrentVideoNo;
  if (!IsOffer(k)) {
    gw::LogError(gameObject().Path() + " (StoreScript): a video was watched for offer " + std::to_string(k) +
                 ", which the store does not have; nothing is counted");
    return;
  }
  const std::string key = pref_keys::WatchVideoKey(k);
  const int count = SaturatingAdd(Counter(k), 1);
  PlayerPrefs::SetInt(key, count);
  gw::LogLine("Watch Status Called");
  // Equal, not at least: a counter already past a lowered number only grows.
  if (count == numberOfvideo[size_t(k)]) {
    wallet::AddCash(reward[size_t(k)]);
    PlayerPrefs::SetInt(key, 0);
  }
  ShowCounter(k);
  ShowCash();
}

bool StoreScript::IsOffer(int offer) const {
  return offer >= 0 && size_t(offer) < numberOfvideo.size() && size_t(offer) < reward.size();
}

void StoreScript::ShowCounter(int offer) {
  const size_t k = size_t(offer);
  if (offer < 0 || k >= watchvideoCount.size() || k >= numberOfvideo.size()) return;
  SetText(watchvideoCount[k], std::to_string(Counter(offer)) + " / " + std::to_string(numberOfvideo[k]));
}

void StoreScript::ShowCash() {
  const std::string cash = std::to_string(PlayerPrefs::GetInt(pref_keys::kCash));
  SetText(money, cash);
  SetText(cashtext, cash);
}
