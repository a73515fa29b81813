// VehicleSelectionScript: the garage screen of "LevelSelection" — one catalogue entry on show
// with its free and pro bars, buying with cash, the free or pro choice, and leaving for the
// mission or free roam.
#pragma once

#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/ui/ui.h"

// One catalogue entry's free-model performance on a 0..100 scale; Carname labels it in content.
struct VehicleSpecification {
  std::string Carname;
  float Speed = 0;
  float Handling = 0;
  float Brake = 0;
  float Power = 0;
  void Describe(gw::Fields& f);
};

class VehicleSelectionScript : public gw::Component {
  GW_COMPONENT(VehicleSelectionScript)
 public:
  // --- content ---------------------------------------------------------------------------------
  std::vector<int> VehiclePrices;                 // price in cash per catalogue index
  std::vector<gw::Ref<gw::GameObject>> Vehicles;  // display model per catalogue index
  std::vector<VehicleSpecification> VS_free;      // free-model figures per catalogue index
  int totalVehicles = 10;
  gw::Ref<gw::Text> cashText;
  gw::Ref<gw::Text> VehiclePriceText;
  gw::Ref<gw::GameObject> BuyButton, SelectButton;
  gw::Ref<gw::GameObject> BuyDialog, NotEnoughCashDialog;
  gw::Ref<gw::GameObject> Loading;                // loading panel shown when leaving
  gw::Ref<gw::GameObject> right, left;            // the browse arrows of free roam
  gw::Ref<gw::GameObject> LevelLeftRightButtons;  // the pair arrows of a two-kind mission
  gw::Ref<gw::GameObject> SelectionVehicles;      // parent of the display models
  gw::Ref<gw::GameObject> Garage_UI;              // the garage panel
  gw::Ref<gw::GameObject> VideoButton;            // the +500 cash video button (wired only)
  gw::Ref<gw::Image> SpeedBar, HandlingBar, BrakeBar, PowerBar;
  gw::Ref<gw::Image> SpeedBarPro, HandlingBarPro, BrakeBarPro, PowerBarPro;

  // --- working state ---------------------------------------------------------------------------
  int currentCar = 0;  // the catalogue index on show

  // --- class-wide ------------------------------------------------------------------------------
  static inline gw::Ref<VehicleSelectionScript> instance;
  static inline int currentVehicle = 0;  // the index last passed to VehicleStatus

  static constexpr float kFreeRoamDelay = 5;  // seconds from the choice to the free-roam scene
  static constexpr int kVideoCash = 500;      // paid by a watched garage video

  // --- operations ------------------------------------------------------------------------------
  // Entry 0 with the garage arrows, for free roam.
  void ShowFirstVehicle();
  // Browse the whole catalogue, wrapping at the ends.
  void LeftClicked();
  void RightClicked();
  // The mission's first kind (LeftPress) or its companion (RightPress).
  void LeftPress();
  void RightPress();
  void ShowLeftRightButtons();        // pair arrows shown, garage arrows hidden
  void HideLeftRightButtons();        // pair arrows hidden
  void HideGarageLeftRightButtons();  // garage arrows hidden
  // Bars, price and buttons of entry `VehicleNumber`.
  void VehicleStatus(int VehicleNumber);
  // The buy dialog, or the not-enough-cash dialog when "Cash" is below the price.
  void BuyButtonClicked();
  void YesButtonClickedBuyDialog();  // pays and takes ownership
  void NoButtonClickedBuyDialog();
  void OkButtonNotEnoughCash();
  // The free model: chosen and leaving, owned or not.
  void SelectButtonClicked();
  // The pro model: chosen and leaving when owned, else the buy step; the pro flag is set.
  void SelectProVehicle();
  void BackButtonClicked();  // "LevelSelection" now
  // Loading panel up, garage hidden; free roam 5 s later, else the mission through ProController.
  void LoadNextScene();
  void LoadLevelNextttt();  // the scene LevelSelectionScript1::currentLevelName names
  // Asks for a rewarded video worth kVideoCash (reward type 5).
  void ShowRewardedVideo();
  // The reward of a watched garage video.
  void AddCashOnRewardedVideo();

  // The garage's part of confirming level `levelNo` in the level list: the mission's pair of
  // kinds, the first on show, the arrows that fit.
  static void HandOverFromLevelList(int levelNo);

  // --- engine hooks ----------------------------------------------------------------------------
  void Describe(gw::Fields& f) override;
  static void Methods(gw::MethodTable<VehicleSelectionScript>& m);
  static void Statics(gw::Fields& f) { f("currentVehicle", currentVehicle); }
  void Awake() override;

 private:
  bool HasEntry(int n) const;
  // Hides every display model and shows entry `n`'s.
  void ShowOnly(int n);
  // LeftPress / RightPress: entry `n` on show as the current one.
  void ShowPairKind(int n, const char* what);
  // The garage arrows for the entry on show.
  void UpdateGarageArrows();
  void ShowCash(const std::string& text);
};
