// The garage screen: showing one catalogue entry, browsing, the mission's pair of kinds,
// buying with cash, choosing the free or pro model and leaving the scene.
#include "garage/vehicle_selection_script.h"

#include <algorithm>

#include "engine/prefs/prefs.h"
#include "garage/pro_controller.h"
#include "services/data_zel.h"
#include "services/rewarded_ads_controller.h"
#include "shell/level_selection_script1.h"
#include "shell/pref_keys.h"
#include "shell/prefs_manger.h"
#include "shell/scene_flow.h"
#include "shell/scene_refs.h"

using gw::PlayerPrefs;

namespace {

constexpr int kGarageVideoReward = 5;  // the reward type that pays the garage's video cash
// The pro model's lead over the free one on each bar.
constexpr float kProSpeedLead = 30, kProHandlingLead = 30, kProBrakeLead = 20, kProPowerLead = 20;

// Scores run on a 0 to 100 scale and the fill is a fraction: a Speed of 60 fills the free bar to
// 0.6 and, with the lead of 30, the pro bar to 0.9. A bar that is not set is skipped.
void Fill(const gw::Ref<gw::Image>& bar, float score, float lead = 0) {
  if (gw::Image* image = bar.get()) image->SetFillAmount((score + lead) / 100);
}

// Reads the store on each call and keeps no copy, so cash paid elsewhere, as by wallet::AddCash,
// counts in the next price check.
int Cash() { return PlayerPrefs::GetInt(pref_keys::kCash); }

}  // namespace

void VehicleSpecification::Describe(gw::Fields& f) {
  f("Carname", Carname);
  f("Speed", Speed);
  f("Handling", Handling);
  f("Brake", Brake);
  f("Power", Power);
}

void VehicleSelectionScript::Describe(gw::Fields& f) {
  f("VehiclePrices", VehiclePrices);
  f("Vehicles", Vehicles);
  f("VS_free", VS_free);
  f("totalVehicles", totalVehicles);
  f("cashText", cashText);
  f("VehiclePriceText", VehiclePriceText);
  f("BuyButton", BuyButton);
  f("SelectButton", SelectButton);
  f("BuyDialog", BuyDialog);
  f("NotEnoughCashDialog", NotEnoughCashDialog);
  f("Loading", Loading);
  f("right", right);
  f("left", left);
  f("LevelLeftRightButtons", LevelLeftRightButtons);
  f("SelectionVehicles", SelectionVehicles);
  f("Garage_UI", Garage_UI);
  f("VideoButton", VideoButton);
  f("SpeedBar", SpeedBar);
  f("HandlingBar", HandlingBar);
  f("BrakeBar", BrakeBar);
  f("PowerBar", PowerBar);
  f("SpeedBarPro", SpeedBarPro);
  f("HandlingBarPro", HandlingBarPro);
  f("BrakeBarPro", BrakeBarPro);
  f("PowerBarPro", PowerBarPro);
}

void VehicleSelectionScript::Methods(gw::MethodTable<VehicleSelectionScript>& m) {
  m("ShowFirstVehicle", &VehicleSelectionScript::ShowFirstVehicle);
  m("LeftClicked", &VehicleSelectionScript::LeftClicked);
  m("RightClicked", &VehicleSelectionScript::RightClicked);
  m("LeftPress", &VehicleSelectionScript::LeftPress);
  m("RightPress", &VehicleSelectionScript::RightPress);
  m("ShowLeftRightButtons", &VehicleSelectionScript::ShowLeftRightButtons);
  m("HideLeftRightButtons", &VehicleSelectionScript::HideLeftRightButtons);
  m("HideGarageLeftRightButtons", &VehicleSelectionScript::HideGarageLeftRightButtons);
  m("VehicleStatus", &VehicleSelectionScript::VehicleStatus);
  m("BuyButtonClicked", &VehicleSelectionScript::BuyButtonClicked);
  m("YesButtonClickedBuyDialog", &VehicleSelectionScript::YesButtonClickedBuyDialog);
  m("NoButtonClickedBuyDialog", &VehicleSelectionScript::NoButtonClickedBuyDialog);
  m("OkButtonNotEnoughCash", &VehicleSelectionScript::OkButtonNotEnoughCash);
  m("SelectButtonClicked", &VehicleSelectionScript::SelectButtonClicked);
  m("SelectProVehicle", &VehicleSelectionScript::SelectProVehicle);
  m("BackButtonClicked", &VehicleSelectionScript::BackButtonClicked);
  m("LoadNextScene", &VehicleSelectionScript::LoadNextScene);
  m("LoadLevelNextttt", &VehicleSelectionScript::LoadLevelNextttt);
  m("ShowRewardedVideo", &VehicleSelectionScript::ShowRewardedVideo);
  m("AddCashOnRewardedVideo", &VehicleSelectionScript::AddCashOnRewardedVideo);
}

// Runs when the scene loads, before the level list starts, so the hand-over finds the garage.
void VehicleSelectionScript::Awake() {
  ReportUnsetRefs(*this);
  // The per-entry tables come from content: the catalogue shown is the part they all cover.
  const int covered = int(std::min({VehiclePrices.size(), Vehicles.size(), VS_free.size()}));
  // With totalVehicles 10 and tables of 10, 8 and 9 entries, covered is 8 and the total drops to
  // 8. A total below the shortest table stays as it is and simply shows fewer entries; a negative
  // one becomes covered.
  if (totalVehicles > covered || totalVehicles < 0) {
    const gw::Scene* scene = gameObject().scene();
    gw::LogError((scene ? scene->name : std::string("?")) + ": " + gameObject().Path() +
                 " (VehicleSelectionScript): totalVehicles " + std::to_string(totalVehicles) +
                 " needs that many VehiclePrices, Vehicles and VS_free entries (" +
                 std::to_string(VehiclePrices.size()) + ", " + std::to_string(Vehicles.size()) + ", " +
                 std::to_string(VS_free.size()) + "); showing " + std::to_string(covered));
    totalVehicles = covered;
  }

  // The static HandOverFromLevelList reaches the garage through this reference.
  instance = this;
  // Both stored picks start at entry 1 on each load, although the screen opens on entry 0;
  // SelectButtonClicked and SelectProVehicle overwrite them with the entry on show.
  PlayerPrefs::SetInt(pref_keys::kSelectedVehicle, 1);
  PlayerPrefs::SetInt(pref_keys::kProVehicle, 1);
  currentCar = 0;
  currentVehicle = 0;
  gw::Time::timeScale = 1;
  if (HasEntry(0)) SetShown(Vehicles[0], true);
  ShowCash(" " + std::to_string(Cash()));
  VehicleStatus(0);
}

// Awake has cut totalVehicles to the shortest table, so a true answer means n can index
// VehiclePrices, Vehicles and VS_free alike.
bool VehicleSelectionScript::HasEntry(int n) const { return n >= 0 && n < totalVehicles; }

void VehicleSelectionScript::ShowCash(const std::string& text) {
  if (gw::Text* t = cashText.get()) t->text = text;
}

// Hides first and shows last, or the chosen model would be switched off again by the loop. An n
// outside the catalogue, such as -1, leaves no model on show.
void VehicleSelectionScript::ShowOnly(int n) {
  for (int i = 0; i < totalVehicles; ++i) SetShown(Vehicles[size_t(i)], false);
  if (HasEntry(n)) SetShown(Vehicles[size_t(n)], true);
}

// Changes neither the models nor currentCar; callers pair it with ShowOnly and set currentCar
// themselves. An index outside the catalogue is logged and leaves the bars, buttons and price as
// they were.
void VehicleSelectionScript::VehicleStatus(int n) {
  if (!HasEntry(n)) {
    gw::LogError(gameObject().Path() + " (VehicleSelectionScript): no catalogue entry " + std::to_string(n));
    return;
  }
  // Content holds only the free model's figures; the pro bars are the same figures plus the fixed
  // leads.
  const VehicleSpecification& figures = VS_free[size_t(n)];
  Fill(SpeedBar, figures.Speed);
  Fill(HandlingBar, figures.Handling);
  Fill(BrakeBar, figures.Brake);
  Fill(PowerBar, figures.Power);
  Fill(SpeedBarPro, figures.Speed, kProSpeedLead);
  Fill(HandlingBarPro, figures.Handling, kProHandlingLead);
  Fill(BrakeBarPro, figures.Brake, kProBrakeLead);
  Fill(PowerBarPro, figures.Power, kProPowerLead);
  // Set before the ownership check below, so it follows the bars even when the buttons and price
  // stay unchanged.
  currentVehicle = n;

  // Any other ownership value leaves the buttons and price of the entry shown before.
  const int owned = PlayerPrefs::GetInt(pref_keys::VehicleStatusKey(n));
  // 0 means for sale and 1 means owned; YesButtonClickedBuyDialog writes the 1.
  if (owned != 0 && owned != 1) return;
  SetShown(SelectButton, owned == 1);
  SetShown(BuyButton, owned == 0);
  if (gw::Text* price = VehiclePriceText.get())
    price->text = owned == 1 ? "" : std::to_string(VehiclePrices[size_t(n)]);
}

// --- browsing --------------------------------------------------------------------------------

void VehicleSelectionScript::ShowFirstVehicle() {
  // -1 matches no entry, so this hides every model before entry 0 is shown.
  ShowOnly(-1);
  currentCar = 0;
  currentVehicle = 0;
  gw::Time::timeScale = 1;
  if (HasEntry(0)) SetShown(Vehicles[0], true);
  // Entry 0 is the left end of the catalogue, so only the right arrow shows; later clicks set both
  // through UpdateGarageArrows.
  SetShown(left, false);
  SetShown(right, true);
  VehicleStatus(0);
}

// Reads currentCar, so it has to run after the index has moved. With 10 entries, index 0 hides the
// left arrow, index 9 hides the right one, and those between show both.
void VehicleSelectionScript::UpdateGarageArrows() {
  SetShown(right, currentCar != totalVehicles - 1);
  SetShown(left, currentCar != 0);
}

void VehicleSelectionScript::RightClicked() {
  // In an empty catalogue index 0 is not the last entry (-1), so the step below would move to an
  // entry 1 that does not exist.
  if (totalVehicles <= 0) return;
  // With 10 entries, 9 goes to 0 and 4 goes to 5. The wrap still matters although the arrow is
  // hidden at the end, because the method can also be called by name.
  currentCar = currentCar == totalVehicles - 1 ? 0 : currentCar + 1;
  ShowOnly(currentCar);
  VehicleStatus(currentCar);
  UpdateGarageArrows();
}

void VehicleSelectionScript::LeftClicked() {
  if (totalVehicles <= 0) return;
  // With 10 entries, 0 goes to 9. The empty check above keeps the index from becoming -1.
  currentCar = currentCar == 0 ? totalVehicles - 1 : currentCar - 1;
  ShowOnly(currentCar);
  VehicleStatus(currentCar);
  UpdateGarageArrows();
}

// --- the mission's pair ----------------------------------------------------------------------

void VehicleSelectionScript::ShowPairKind(int n, const char* what) {
  // Leaves the arrows alone, unlike the browse clicks, since the pair has its own. currentCar then
  // becomes n, which is the entry that buying and selecting act on.
  ShowOnly(n);
  VehicleStatus(n);
  currentCar = n;
  gw::LogLine(std::string(what) + std::to_string(n));
}

// The two indices are ProController's class-wide values, so they have to be current before either
// press; the hand-over calls GetVehiclesNum first for that reason.
void VehicleSelectionScript::LeftPress() { ShowPairKind(ProController::PreviousNum, "Left Press : "); }
void VehicleSelectionScript::RightPress() { ShowPairKind(ProController::nextNum, "Right Press : "); }

// Swaps the whole-catalogue arrows for the pair's. HideLeftRightButtons is not its reverse: it
// does not bring the garage arrows back.
void VehicleSelectionScript::ShowLeftRightButtons() {
  SetShown(left, false);
  SetShown(right, false);
  SetShown(LevelLeftRightButtons, true);
}

void VehicleSelectionScript::HideLeftRightButtons() { SetShown(LevelLeftRightButtons, false); }

void VehicleSelectionScript::HideGarageLeftRightButtons() {
  SetShown(right, false);
  SetShown(left, false);
}

void VehicleSelectionScript::HandOverFromLevelList(int levelNo) {
  ProController* kinds = ProController::Instance.get();
  VehicleSelectionScript* garage = instance.get();
  // Both objects are checked before anything changes, so a failed hand-over leaves the screen as
  // it was. When both are absent, the message names ProController.
  if (!kinds || !garage) {
    gw::LogError(std::string("garage hand-over: the scene has no ") +
                 (kinds ? "VehicleSelectionScript" : "ProController") + "; the garage cannot open for level " +
                 std::to_string(levelNo));
    return;
  }
  kinds->GetVehiclesNum(levelNo);
  // Levels count from 1 and levelType from 0, so level 3 reads levelType[2]. The range tests come
  // first and stop the lookup for level 0 or a level past the list, which then counts as having
  // one kind.
  const bool twoKinds = levelNo >= 1 && size_t(levelNo) <= kinds->levelType.size() &&
                        kinds->levelType[size_t(levelNo - 1)].vehicleTypes.size() > 1;
  garage->LeftPress();
  if (twoKinds)
    garage->ShowLeftRightButtons();
  else
    garage->HideLeftRightButtons();
  // Needed for a mission with one kind, because HideLeftRightButtons hides only the pair arrows.
  garage->HideGarageLeftRightButtons();
}

// --- buying ----------------------------------------------------------------------------------

void VehicleSelectionScript::BuyButtonClicked() {
  if (!HasEntry(currentCar)) return;
  // Cash equal to the price is enough: 900 against 900 opens the buy dialog, 899 the other one.
  // Nothing is paid until the dialog is confirmed.
  SetShown(Cash() < VehiclePrices[size_t(currentCar)] ? NotEnoughCashDialog : BuyDialog, true);
}

void VehicleSelectionScript::OkButtonNotEnoughCash() {
  SetShown(NotEnoughCashDialog, false);
  SetShown(BuyButton, true);
}

void VehicleSelectionScript::NoButtonClickedBuyDialog() {
  SetShown(BuyDialog, false);
  SetShown(BuyButton, true);
}

// Relies on BuyButtonClicked having compared cash and price before the dialog opened; here the
// price is subtracted without another comparison. With 1200 in cash and a price of 900, 300 is
// stored and shown.
void VehicleSelectionScript::YesButtonClickedBuyDialog() {
  SetShown(BuyDialog, false);
  if (!HasEntry(currentCar)) return;
  PlayerPrefs::SetInt(pref_keys::VehicleStatusKey(currentCar), 1);
  const int cash = Cash() - VehiclePrices[size_t(currentCar)];
  PlayerPrefs::SetInt(pref_keys::kCash, cash);
  ShowCash(std::to_string(cash));
  // Sets by hand what VehicleStatus shows for an owned entry: no price, Select visible, Buy
  // hidden.
  if (gw::Text* price = VehiclePriceText.get()) price->text = "";
  SetShown(SelectButton, true);
  SetShown(BuyButton, false);
}

// --- choosing and leaving --------------------------------------------------------------------

void VehicleSelectionScript::SelectButtonClicked() {
  // The choice is stored before LoadNextScene, so ProController::CheckProStatus runs with it
  // already in place. The free and premium flags are written as opposites; SelectProVehicle writes
  // them the other way round.
  PlayerPrefs::SetInt(pref_keys::kSelectedVehicle, currentCar);
  PlayerPrefs::SetInt(pref_keys::kFreeVehicle, 1);
  PlayerPrefs::SetInt(pref_keys::kPremiumVehicle, 0);
  LoadNextScene();
  PrefsManger::SetVehicleStatus(currentCar, 0);
}

void VehicleSelectionScript::SelectProVehicle() {
  if (PlayerPrefs::GetInt(pref_keys::VehicleStatusKey(currentCar)) == 1) {
    PlayerPrefs::SetInt(pref_keys::kProVehicle, currentCar);
    PlayerPrefs::SetInt(pref_keys::kPremiumVehicle, 1);
    PlayerPrefs::SetInt(pref_keys::kFreeVehicle, 0);
    LoadNextScene();
  } else {
    BuyButtonClicked();
  }
  // Runs on both paths, so an entry not yet owned is passed with 1 as well, while its stored pick
  // and the free and premium flags change only on the owned path.
  PrefsManger::SetVehicleStatus(currentCar, 1);
}

void VehicleSelectionScript::BackButtonClicked() { gw::SceneManager::LoadScene(scene_names::kLevelSelection); }

void VehicleSelectionScript::LoadNextScene() {
  SetShown(Loading, true);
  SetShown(Garage_UI, false);
  SetShown(SelectionVehicles, false);
  if (LevelSelectionScript1::currentLevelName == scene_names::kFreeMode) {
    // The string has to match the name registered in Methods.
    Invoke("LoadLevelNextttt", kFreeRoamDelay);
  } else if (ProController* kinds = ProController::Instance.get()) {
    kinds->CheckProStatus(0);
  } else {
    gw::LogError(gameObject().Path() + " (VehicleSelectionScript): no ProController to start the mission");
  }
}

void VehicleSelectionScript::LoadLevelNextttt() {
  // The name is read when the delay ends, not when the choice was made.
  gw::SceneManager::LoadScene(LevelSelectionScript1::currentLevelName);
}

// --- the video reward ------------------------------------------------------------------------

void VehicleSelectionScript::ShowRewardedVideo() {
  // Set before the request, so the reward type is already in place when the video is asked for.
  Data_Zel::AdType = kGarageVideoReward;
  if (RewardedAdsController* ads = RewardedAdsController::Instance.get())
    ads->ShowRewardedAd();
  else
    gw::LogError(gameObject().Path() + " (VehicleSelectionScript): no RewardedAdsController to show a video");
}

void VehicleSelectionScript::AddCashOnRewardedVideo() {
  // Adds to the balance stored now, so changes made while the video ran are kept: 1200 becomes
  // 1700.
  const int cash = Cash() + kVideoCash;
  ShowCash(std::to_string(cash));
  PlayerPrefs::SetInt(pref_keys::kCash, cash);
}
