// The mission controller's scene start, countdown, time extension, pause, leaving, rate dialog,
// radar panel and its seams; the end sequences live in game_play_end.cpp.
#include "mission/game_play_script.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/prefs/prefs.h"
#include "mission/mission_level.h"
#include "mission/mission_sounds.h"
#include "services/data_zel.h"
#include "services/rewarded_ads_controller.h"
#include "shell/external_links.h"
#include "shell/play_screens.h"
#include "shell/pref_keys.h"
#include "shell/scene_flow.h"
#include "shell/scene_refs.h"
#include "shell/stored_values.h"

using gw::PlayerPrefs;

namespace {

std::vector<std::function<void()>>& GameplayStartResets() {
  // Being local to the function, the list is built on first use, so resets can be registered
  // during static initialisation whatever order the source files are initialised in.
  static std::vector<std::function<void()>> resets;
  return resets;
}

constexpr float kNoticeSeconds = 2;
constexpr float kRadarDelaySeconds = 1;

}  // namespace

void GamePlayScript::AddGameplayStartReset(std::function<void()> reset) {
  // Entries are never taken out and run at every scene start, so whatever a reset captures must
  // stay valid for the rest of the program.
  GameplayStartResets().push_back(std::move(reset));
}

void GamePlayScript::Describe(gw::Fields& f) {
  f("LevelTime", LevelTime);
  f("CompleteTimeText", CompleteTimeText);
  f("TimeText", TimeText);
  f("levelText", levelText);
  f("CashText", CashText);
  f("objText", objText);
  f("TotalCashText", TotalCashText);
  f("Controls", Controls);
  f("PauseDialouge", PauseDialouge);
  f("RateDialouge", RateDialouge);
  f("CompleteDialog", CompleteDialog);
  f("FailDialog", FailDialog);
  f("completeImg", completeImg);
  f("failedImg", failedImg);
  f("promoOnComplet", promoOnComplet);
  f("TruckControls", TruckControls);
  f("CraneControls", CraneControls);
  f("LifterControls", LifterControls);
  f("DiggerControls", DiggerControls);
  f("sandCount", sandCount);
  f("Stonefiller", Stonefiller);
  f("filler", filler);
  f("Loading", Loading);
  f("currentLevel", currentLevel);
  f("Env", Env);
  f("TimeUpDialouge", TimeUpDialouge);
  f("NoCashimage", NoCashimage);
  f("timeUpbar", timeUpbar);
  f("lessTime", lessTime);
  f("RadarObj", RadarObj);
  f("MAINMEUSOUND", MAINMEUSOUND);
}

void GamePlayScript::Methods(gw::MethodTable<GamePlayScript>& m) {
  // These names are what Invoke and the tween look up: "ShowAdGameComplete", "GameOverFun",
  // "RadarActiveStatus" and "FillFillerBar" are used as strings in this class. Renaming one means
  // changing both places.
  m("GameStartFun", &GamePlayScript::GameStartFun);
  m("ShowGameComplete", &GamePlayScript::ShowGameComplete);
  m("ShowGameOver", &GamePlayScript::ShowGameOver);
  m("HideAllControls", &GamePlayScript::HideAllControls);
  m("SandFun", &GamePlayScript::SandFun);
  m("CleanSnowFun", &GamePlayScript::CleanSnowFun);
  m("ShowText", &GamePlayScript::ShowText);
  m("FillFillerBar", &GamePlayScript::FillFillerBar);
  m("FillerFun", &GamePlayScript::FillerFun);
  m("ShowTimeUpDialouge", &GamePlayScript::ShowTimeUpDialouge);
  m("ShowTimeUpGameOver", &GamePlayScript::ShowTimeUpGameOver);
  m("Add10Minutes", &GamePlayScript::Add10Minutes);
  m("ShowRewardedAd", &GamePlayScript::ShowRewardedAd);
  m("Add10MintsOnVideo", &GamePlayScript::Add10MintsOnVideo);
  m("LikeClicked", &GamePlayScript::LikeClicked);
  m("LaterClicked", &GamePlayScript::LaterClicked);
  m("pausebuttonclicked", &GamePlayScript::pausebuttonclicked);
  m("ResumeGame", &GamePlayScript::ResumeGame);
  m("NextClicked", &GamePlayScript::NextClicked);
  m("RestartClicked", &GamePlayScript::RestartClicked);
  m("HomeClicked", &GamePlayScript::HomeClicked);
  m("ActiveRadar", &GamePlayScript::ActiveRadar);
  m("RadarActiveStatus", &GamePlayScript::RadarActiveStatus);
  m("HideVehicleSounds", &GamePlayScript::HideVehicleSounds);
  m("OK_Click", &GamePlayScript::OK_Click);
  m("ShowAdGameComplete", &GamePlayScript::ShowAdGameComplete);
  m("GameCompleteFun", &GamePlayScript::GameCompleteFun);
  m("ShowAdGameOver", &GamePlayScript::ShowAdGameOver);
  m("GameOverFun", &GamePlayScript::GameOverFun);
}

void GamePlayScript::Statics(gw::Fields& f) {
  f("GameStart", GameStart);
  f("GameComplete", GameComplete);
  f("currentTime", currentTime);
}

std::string GamePlayScript::ToMinuteSeconds(float time) {
  // Truncate toward zero; values beyond int (or NaN) are held at the ends instead of
  // overflowing the conversion.
  const double t = std::isnan(time) ? 0.0 : std::clamp(double(time), double(INT_MIN), double(INT_MAX));
  // Dropping the fraction makes 75.9 read "1 : 15" and 65 read "1 : 05". It also turns the
  // slightly negative time of the last countdown frame, such as -0.01, into "0 : 00".
  const int s = int(t);
  const int m = s / 60;
  const int r = s % 60;
  return std::to_string(m) + (r <= 9 ? " : 0" : " : ") + std::to_string(r);
}

// --- scene start and countdown -------------------------------------------------------------------

void GamePlayScript::Awake() {
  // Set in Awake, not Start, because InputControls::Awake already looks here for the controller it
  // gives its bars to.
  instance = this;
  // The previous scene may have ended with the scale at 0, from a pause or from Start below, and
  // the scale outlives the scene.
  gw::Time::timeScale = 1;
  ReportUnsetRefs(*this);
}

void GamePlayScript::Start() {
  // Runs before the environment is created, so the objects in it start from state that has already
  // been reset.
  for (const auto& reset : GameplayStartResets()) reset();

  // The copy is switched on explicitly, so the environment in Env can itself be kept inactive.
  if (gw::GameObject* env = Env.get()) gw::Instantiate(*env)->SetActive(true);
  ApplyStoredVolume();

  // These flags are static and keep their values across scene loads. Without the reset a restarted
  // mission would begin as already complete.
  GameStart = false;
  GameComplete = false;
  sandCount = 0;

  const mission::LevelChoice choice = mission::ReadLevelChoice();
  if (!choice.problem.empty()) gw::LogError(choice.problem);
  SetTextOf(levelText, "Level" + std::to_string(choice.level));

  // Levels count from 1 and LevelTime from 0: level 3 reads LevelTime[2]. Only the upper end is
  // checked below, so this relies on ReadLevelChoice returning at least 1.
  currentLevel = choice.level - 1;
  if (currentLevel < int(LevelTime.size())) {
    currentTime = LevelTime[size_t(currentLevel)];
  } else {
    gw::LogError(gameObject().Path() + " (GamePlayScript): field \"LevelTime\" has " +
                 std::to_string(LevelTime.size()) + " entries, none for level " + std::to_string(choice.level) +
                 "; using " + std::to_string(int(kFallbackLevelTime)) + " seconds");
    currentTime = kFallbackLevelTime;
  }

  // The scene stands still until GameStartFun. This comes last, after the whole setup, and
  // replaces the 1 set in Awake.
  gw::Time::timeScale = 0;
  SetTextOf(TotalCashText, std::to_string(PlayerPrefs::GetInt(pref_keys::kCash)));
}

void GamePlayScript::GameStartFun() {
  // Both lines are needed: the scale lets time pass, and GameStart lets Update count it down.
  gw::Time::timeScale = 1;
  GameStart = true;
}

void GamePlayScript::Update() {
  if (!GameStart) return;
  // The frame that uses up the time still ends in this branch. With 0.01 s left and a step of 0.02
  // the clock goes to -0.01 and shows "0 : 00"; the loss follows in the next frame.
  if (!GameComplete && currentTime > 0) {
    currentTime -= gw::Time::deltaTime;
    SetTextOf(TimeText, ToMinuteSeconds(currentTime));
    // lessTime makes the warning open once and not in each frame below the limit, so a player who
    // closes the dialog is left alone until time is added.
    if (currentTime <= kWarningSeconds && !lessTime) {
      lessTime = true;
      SetShown(TimeUpDialouge, true);
    }
    return;
  }
  if (!GameComplete) {
    ShowGameOver();
    // ShowGameOver sets this too, but not when it is refused because the mission has already
    // ended. Setting it here stops Update from calling it again in every frame.
    GameComplete = true;
  }
}

// --- time extension --------------------------------------------------------------------------------

void GamePlayScript::ShowTimeUpDialouge() { SetShown(TimeUpDialouge, true); }

void GamePlayScript::ShowTimeUpGameOver() {
  SetShown(TimeUpDialouge, false);
  // Declining the extension loses at once, without waiting for the remaining seconds to run out.
  ShowGameOver();
}

void GamePlayScript::Add10Minutes() {
  // Nothing is added unless PayForExtension reports success; the clock and the dialog then stay as
  // they are.
  if (play_screens::PayForExtension(*this, NoCashimage)) Add10MintsOnVideo();
}

void GamePlayScript::ShowRewardedAd() {
  // Written before the request, so code that runs during ShowRewardedAd already reads the new
  // value.
  Data_Zel::AdType = 3;
  if (RewardedAdsController* ads = RewardedAdsController::Instance.get())
    ads->ShowRewardedAd();
  else
    gw::LogError(gameObject().Path() + " (GamePlayScript): no RewardedAdsController to show a video");
}

void GamePlayScript::Add10MintsOnVideo() {
  // Added to what is left, not set: 40 s remaining become 40 s plus the extension.
  currentTime += kExtensionSeconds;
  SetShown(TimeUpDialouge, false);
  // Arms the warning again, so it opens a second time when the extended clock runs low.
  lessTime = false;
}

void GamePlayScript::FillerFun(float v) {
  if (gw::Image* bar = timeUpbar.get()) bar->fillAmount = v;
}

// --- notices -----------------------------------------------------------------------------------------

void GamePlayScript::ShowText(std::string s) { StartCoroutine(ShowTextRoutine(std::move(s))); }

gw::Routine GamePlayScript::ShowTextRoutine(std::string s) {
  SetTextOf(objText, s);
  co_await gw::WaitForSeconds{kNoticeSeconds};
  SetTextOf(objText, "");
}

void GamePlayScript::SetTextOf(const gw::Ref<gw::Text>& text, const std::string& s) {
  // A label missing from the scene is skipped quietly here, since Awake has already reported the
  // unset references.
  if (gw::Text* t = text.get()) t->text = s;
}

// --- pause, rate dialog, radar, hazard watcher -------------------------------------------------------

void GamePlayScript::pausebuttonclicked() {
  mission_sounds::PlayJingle(mission_sounds::Jingle::Paused);
  SetShown(PauseDialouge, true);
  // The scale alone marks the pause. GameStart stays true, and ControlsOverlay reads the same
  // scale to hold its own count.
  gw::Time::timeScale = 0;
}

void GamePlayScript::ResumeGame() { gw::Time::timeScale = 1; }

void GamePlayScript::LikeClicked() {
  external_links::OpenUrl(external_links::GameStorePage());
  // Set as soon as the store page is opened; whether a rating was given is not known here.
  PlayerPrefs::SetInt(pref_keys::kAlreadyRated, 1);
  SetShown(RateDialouge, false);
}

void GamePlayScript::LaterClicked() { SetShown(RateDialouge, false); }

void GamePlayScript::ActiveRadar() { Invoke("RadarActiveStatus", kRadarDelaySeconds); }

void GamePlayScript::RadarActiveStatus() { SetShown(RadarObj, true); }

void GamePlayScript::OK_Click() {
  // The hook is optional, and a click without one is only logged.
  if (okClickHook)
    okClickHook();
  else
    gw::LogLine("GamePlayScript: OK_Click has no hazard watcher to arm");
}

// --- leaving -----------------------------------------------------------------------------------------

void GamePlayScript::NextClicked() {
  // currentLevel counts from 0, so after level 3 it goes from 2 to 3, the index of level 4, and
  // that is the value stored for level selection.
  currentLevel = SaturatingAdd(currentLevel, 1);
  PlayerPrefs::SetInt(pref_keys::kCurrentLevel, currentLevel);
  StartCoroutine(play_screens::CoverThenLoad(Loading, scene_names::kLevelSelection));
}

void GamePlayScript::RestartClicked() {
  // The button may be pressed while the game is paused. The scale goes back to 1 before the cover
  // routine starts, so that neither it nor the next scene begins with time stopped.
  gw::Time::timeScale = 1;
  StartCoroutine(play_screens::CoverThenLoad(Loading, scene_names::kGamePlay));
}

void GamePlayScript::HomeClicked() {
  gw::Time::timeScale = 1;
  StartCoroutine(play_screens::CoverThenLoad(Loading, scene_names::kMainMenu));
}
