// GamePlayScriptFreeMode: the controller of the free-roam scene — places the chosen vehicle and
// the site at load, runs the four-minute countdown, pauses, restarts and goes home.
#pragma once

#include <string>
#include <vector>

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

  static constexpr float kRoamSeconds = 240;

  // --- operations ------------------------------------------------------------------------------
  void HideAllControls();
  void pausebuttonclicked();
  void ResumeGame();
  void RestartClicked();
  void HomeClicked();
  void Add10Minutes();

  // --- engine hooks ----------------------------------------------------------------------------
  void Describe(gw::Fields& f) override;
  static void Methods(gw::MethodTable<GamePlayScriptFreeMode>& m);
  static void Statics(gw::Fields& f);
  void Awake() override;
  void Start() override;
  void Update() override;
};
