// GamePlayScriptFreeMode: the controller of the free-roam scene — places the chosen vehicle and
// the site at load, runs the four-minute countdown, pauses, restarts and goes home.
#pragma once

#include <string>
#include <vector>

#include "engine/ads/ads.h"
#include "engine/core/core.h"
#include "engine/ui/ui.h"

class GamePlayScriptFreeMode : public gw::Component {
  GW_COMPONENT(GamePlayScriptFreeMode)
 public:
  // --- content ---------------------------------------------------------------------------------
  std::vector<gw::Ref<gw::GameObject>> FreeVehicles;  // vehicle templates by catalogue index
  std::vector<gw::Ref<gw::GameObject>> ProVehicles;
  gw::Ref<gw::GameObject> Env;  // the site environment template
  gw::Ref<gw::GameObject> TruckControls, CraneControls, LifterControls, DiggerControls;
  gw::Ref<gw::GameObject> PauseDialouge, TimeUpDialouge, Loading, NoCashimage;
  gw::Ref<gw::Text> TimeText;
  gw::Ref<gw::GameObject> Controls;  // present in content; no operation uses it

  // --- working state ---------------------------------------------------------------------------
  float currentTime = 0;  // seconds left

  // --- class-wide ------------------------------------------------------------------------------
  static inline gw::Ref<GamePlayScriptFreeMode> instance;
  static inline bool GameStart = false;     // the countdown runs only while true
  static inline bool GameComplete = false;  // the countdown is over

  // --- constants -------------------------------------------------------------------------------
  static constexpr float kRoamSeconds = 240;
  static constexpr const char* kVideoPlacement = "rewardedVideo";  // the fallback network's

  // --- operations ------------------------------------------------------------------------------
  void HideAllControls();
  void pausebuttonclicked();
  void ResumeGame();
  void RestartClicked();
  void HomeClicked();
  // With "Cash" >= 500: takes 500, adds 600 s, hides the time-up dialog and lets a countdown
  // that ran out run again. Below 500: shows NoCashimage for 1.5 s and changes nothing.
  void Add10Minutes();
  // The drive dialog's video button, straight to the fallback network: when its
  // "rewardedVideo" placement is ready, shows it and records reward type 4; else nothing.
  void ShowRewardedAd();
  // How that video ended (on the main thread): a diagnostic line; a finished video pays.
  void HandleShowResult(gw::ads::ShowResult result);
  // The drive-after-video reward: the scene's FreeModeScript drives the offered vehicle.
  void DriveVehicleOnVideo();

  // --- engine hooks ----------------------------------------------------------------------------
  void Describe(gw::Fields& f) override;
  static void Methods(gw::MethodTable<GamePlayScriptFreeMode>& m);
  static void Statics(gw::Fields& f);
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  // Places the model the garage chose (" Free" or " PRO"); nothing when neither key is 1.
  void PlaceChosenVehicle();
};
