// The main menu: first-run defaults and the privacy notice at start, the play button's
// delayed scene change, store links, quitting and the free-cash video.
#include "shell/main_menu_script.h"

#include "engine/prefs/prefs.h"
#include "services/data_zel.h"
#include "services/rewarded_ads_controller.h"
#include "shell/external_links.h"
#include "shell/menu_music.h"
#include "shell/pref_keys.h"
#include "shell/scene_flow.h"
#include "shell/scene_refs.h"
#include "shell/stored_values.h"

using gw::PlayerPrefs;

// Runs the menu on saved preferences: Start reads them to decide on the privacy notice, the
// first-run volume and the cash shown, and later handlers write acceptance and rewards back. Both
// reward methods go through AddCash, which keeps the stored balance and the label in step. Start
// also publishes the instance, through which code outside the menu can reach it.
void MainMenuScript::Describe(gw::Fields& f) {
  f("ExitDialouge", ExitDialouge);
  f("loading", loading);
  f("privacyDial", privacyDial);
  f("cashText", cashText);
}

void MainMenuScript::Methods(gw::MethodTable<MainMenuScript>& m) {
  m("PlayClicked", &MainMenuScript::PlayClicked);
  m("LoadNextScene", &MainMenuScript::LoadNextScene);
  m("privacyLink", &MainMenuScript::privacyLink);
  m("AcceptPrivacy", &MainMenuScript::AcceptPrivacy);
  m("DeclinePrivacy", &MainMenuScript::DeclinePrivacy);
  m("LikeClicked", &MainMenuScript::LikeClicked);
  m("MoreAppsClicked", &MainMenuScript::MoreAppsClicked);
  m("ShowExitdialouge", &MainMenuScript::ShowExitdialouge);
  m("ConfirmExit", &MainMenuScript::ConfirmExit);
  m("ShowRewardedVideo", &MainMenuScript::ShowRewardedVideo);
  m("AddCashOnRewardedVideo", &MainMenuScript::AddCashOnRewardedVideo);
  m("Add1000CashOnRewardedVideo", &MainMenuScript::Add1000CashOnRewardedVideo);
}

void MainMenuScript::Awake() { ReportUnsetRefs(*this); }

void MainMenuScript::Start() {
  // Any stored value other than 1 keeps the notice up, so it returns at each start until it is
  // accepted.
  SetShown(privacyDial, PlayerPrefs::GetInt(pref_keys::kAcceptPrivacy) != 1);
  instance = this;
  PlayMenuMusic(*this);
  // First run only, so a player who lowered the volume keeps it.
  if (PlayerPrefs::GetInt(pref_keys::kFirstRun) == 0) {
    // The flag is set together with the volume, so later starts skip this block.
    PlayerPrefs::SetInt(pref_keys::kFirstRun, 1);
    PlayerPrefs::SetFloat(pref_keys::kSound, 1.0f);
  }
  if (cashText) cashText->text = std::to_string(PlayerPrefs::GetInt(pref_keys::kCash));
}

void MainMenuScript::PlayClicked() {
  SetShown(loading, true);
  // The cover stays up for the six seconds of kPlayDelay before the scene changes.
  Invoke("LoadNextScene", kPlayDelay);
}

void MainMenuScript::LoadNextScene() { gw::SceneManager::LoadScene(scene_names::kLevelSelection); }

// The link is read from Settings at the click, so a value the app has overwritten is used. The
// default opener passes on only links that match those settings.
void MainMenuScript::privacyLink() { external_links::OpenUrl(external_links::Settings().privacyPolicy); }

void MainMenuScript::AcceptPrivacy() {
  // This is the value Start tests, so the notice stays hidden on later visits.
  PlayerPrefs::SetInt(pref_keys::kAcceptPrivacy, 1);
  SetShown(privacyDial, false);
}

// Nothing is stored on a refusal, so the next run asks again.
void MainMenuScript::DeclinePrivacy() { gw::App::Quit(); }

void MainMenuScript::LikeClicked() { external_links::OpenUrl(external_links::GameStorePage()); }

void MainMenuScript::MoreAppsClicked() { external_links::OpenUrl(external_links::Settings().developerPage); }

void MainMenuScript::ShowExitdialouge() { SetShown(ExitDialouge, true); }

void MainMenuScript::ConfirmExit() { gw::App::Quit(); }

// --- rewarded videos ---------------------------------------------------------------------------

void MainMenuScript::ShowRewardedVideo() {
  if (RewardedAdsController* ads = RewardedAdsController::Instance.get())
    ads->ShowRewardedAd();
  else
    gw::LogError(gameObject().Path() + " (MainMenuScript): no RewardedAdsController to show a video");
  Data_Zel::AdType = 2;
}

void MainMenuScript::AddCashOnRewardedVideo() { AddCash(kVideoCash); }

void MainMenuScript::Add1000CashOnRewardedVideo() { AddCash(kBigVideoCash); }

void MainMenuScript::AddCash(int amount) {
  // The balance is read from the preferences and not from the label: a stored 1200 plus 500 gives
  // 1700, and the reward is kept even when cashText is unset.
  const int cash = SaturatingAdd(PlayerPrefs::GetInt(pref_keys::kCash), amount);
  if (cashText) cashText->text = std::to_string(cash);
  PlayerPrefs::SetInt(pref_keys::kCash, cash);
}
