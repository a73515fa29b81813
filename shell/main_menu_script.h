// MainMenuScript: the main menu (privacy notice, first-run defaults, cash, play with its
// loading cover, rate, more games, exit, the free-cash video and its rewards).
#pragma once

#include "engine/core/core.h"
#include "engine/ui/ui.h"

class MainMenuScript : public gw::Component {
  GW_COMPONENT(MainMenuScript)
 public:
  gw::Ref<gw::GameObject> ExitDialouge;  // exit confirmation
  gw::Ref<gw::GameObject> loading;       // cover shown by the play button
  gw::Ref<gw::GameObject> privacyDial;   // privacy notice
  gw::Ref<gw::Text> cashText;            // cash balance

  // The menu of the loaded scene (the reward dispatcher pays into it).
  static inline gw::Ref<MainMenuScript> instance;

  void Describe(gw::Fields& f) override;
  static void Methods(gw::MethodTable<MainMenuScript>& m);

  void Awake() override;
  // Privacy notice, instance, menu music, first-run defaults, cash text, in this order.
  void Start() override;

  void PlayClicked();      // loading cover; LoadNextScene six seconds later
  void LoadNextScene();    // "LevelSelection"
  void privacyLink();      // the privacy-policy page
  void AcceptPrivacy();    // stores "AcceptPrivacy" = 1, hides the notice
  void DeclinePrivacy();   // quits
  void LikeClicked();      // this game's store page
  void MoreAppsClicked();  // the developer's store page
  void ShowExitdialouge();
  void ConfirmExit();  // quits

  // The free-cash button: asks the video service first, then records reward type 2.
  void ShowRewardedVideo();
  // Rewards of types 2 and 9: "Cash" + 500 / + 1000, shown at once in cashText.
  void AddCashOnRewardedVideo();
  void Add1000CashOnRewardedVideo();

  // Seconds between the play button and the level selection.
  static constexpr float kPlayDelay = 6;
  // What the free-cash video pays, and the larger offer of the rewards panel.
  static constexpr int kVideoCash = 500;
  static constexpr int kBigVideoCash = 1000;

 private:
  void AddCash(int amount);
};
