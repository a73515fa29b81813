// GamePlayScript: the mission controller of the gameplay scene — briefing, countdown, time
// extension, win and loss sequences, job bar, notices, pause, leaving, and its seams.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/core.h"
#include "engine/ui/ui.h"
#include "shell/play_screens.h"

class GamePlayScript : public gw::Component {
  GW_COMPONENT(GamePlayScript)
 public:
  // --- content ---------------------------------------------------------------------------------
  std::vector<float> LevelTime;        // seconds per level, index level - 1; 20 entries
  gw::Ref<gw::Text> CompleteTimeText;  // complete dialog: time left at the win
  gw::Ref<gw::Text> TimeText;          // heads-up countdown
  gw::Ref<gw::Text> levelText;         // heads-up level caption
  gw::Ref<gw::Text> CashText;          // complete dialog: cash earned
  gw::Ref<gw::Text> objText;           // heads-up notice line
  gw::Ref<gw::Text> TotalCashText;     // heads-up cash balance
  gw::Ref<gw::GameObject> Controls;    // root of the on-screen controls
  gw::Ref<gw::GameObject> PauseDialouge, RateDialouge, CompleteDialog, FailDialog;
  gw::Ref<gw::GameObject> completeImg, failedImg;  // banners of the 3 s before the end dialogs
  gw::Ref<gw::GameObject> promoOnComplet;          // promotion after every second win
  gw::Ref<gw::GameObject> TruckControls, CraneControls, LifterControls, DiggerControls;
  gw::Ref<gw::Image> Stonefiller;   // job bar of the sand and snow jobs
  gw::Ref<gw::Image> filler;        // parking bar of the vehicles
  gw::Ref<gw::GameObject> Loading;  // cover shown before a scene change
  gw::Ref<gw::GameObject> Env;      // environment template, copied into the scene at start
  gw::Ref<gw::GameObject> TimeUpDialouge, NoCashimage;
  gw::Ref<gw::Image> timeUpbar;
  gw::Ref<gw::GameObject> RadarObj;  // the radar panel
  gw::Ref<gw::AudioSource> MAINMEUSOUND;

  // --- working state ---------------------------------------------------------------------------
  int sandCount = 0;      // loose lumps counted by SandFun
  int currentLevel = 0;   // after scene start: level number - 1
  bool lessTime = false;  // the one-minute warning showed since the last extension

  // --- class-wide ------------------------------------------------------------------------------
  static inline gw::Ref<GamePlayScript> instance;
  static inline bool GameStart = false;     // the countdown runs only while true
  static inline bool GameComplete = false;  // the mission has ended (won or lost)
  static inline float currentTime = 0;      // seconds left

  // --- seams for other folders (configuration: App::Reset keeps them) -------------------------
  // Runs for OK_Click: the site unit sets it to arm its hazard watcher's end flag
  // (pointScript.over = true). Empty: OK_Click only logs.
  static inline std::function<void()> okClickHook;
  // Adds a reset that runs each time a gameplay scene starts, before the controller's own
  // steps: class-wide flags of other units that must not leak from one mission into the next
  // (the site unit adds `pointScript.over = false`).
  static void AddGameplayStartReset(std::function<void()> reset);

  // --- operations ------------------------------------------------------------------------------
  void GameStartFun();
  void ShowGameComplete();
  void ShowGameOver();
  void HideAllControls();
  void SandFun();
  void CleanSnowFun();
  void ShowText(std::string s);
  void FillFillerBar(float v);
  void FillerFun(float v);
  void ShowTimeUpDialouge();
  void ShowTimeUpGameOver();
  void Add10Minutes();
  // The time-up dialog's video button: records reward type 3, then asks the video service.
  void ShowRewardedAd();
  // Reward type 3 (and the paid extension): 600 s more, the dialog hidden; cash untouched.
  void Add10MintsOnVideo();
  void LikeClicked();
  void LaterClicked();
  void pausebuttonclicked();
  void ResumeGame();
  void NextClicked();
  void RestartClicked();
  void HomeClicked();
  void ActiveRadar();
  void RadarActiveStatus();
  void HideVehicleSounds();
  void OK_Click();
  // Steps of the end sequences, run as delayed calls.
  void ShowAdGameComplete();
  void GameCompleteFun();
  void ShowAdGameOver();
  void GameOverFun();

  // "m : ss" of the seconds truncated toward zero; minutes unpadded ("10 : 00", "0 : 09").
  static std::string ToMinuteSeconds(float time);

  // --- constants -------------------------------------------------------------------------------
  static constexpr int kWinReward = 2500;
  static constexpr int kExtensionPrice = play_screens::kExtensionPrice;
  static constexpr float kExtensionSeconds = play_screens::kExtensionSeconds;
  static constexpr float kWarningSeconds = 60;
  static constexpr float kFallbackLevelTime = 600;  // when LevelTime lacks the level

  // --- engine hooks ----------------------------------------------------------------------------
  void Describe(gw::Fields& f) override;
  static void Methods(gw::MethodTable<GamePlayScript>& m);
  static void Statics(gw::Fields& f);
  void Awake() override;
  void Start() override;
  void Update() override;

  // True once an end sequence (win or loss) has run in this mission.
  bool hasEnded() const { return ended_; }

 private:
  gw::Routine ShowTextRoutine(std::string s);
  // True when no end sequence ran yet (and marks it run); else logs that `which` is ignored.
  bool BeginEndSequence(const char* which);
  void AnimateJobBar(float from, float to);
  void SetTextOf(const gw::Ref<gw::Text>& text, const std::string& s);

  bool ended_ = false;
};
