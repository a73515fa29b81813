// The mission controller's end sequences (win with pay-out and unlock, loss), the job bar of the
// sand and snow jobs, and the panels and sounds it hides at the end.
#include "engine/prefs/prefs.h"
#include "engine/tween/tween.h"
#include "mission/game_play_script.h"
#include "mission/mission_level.h"
#include "mission/mission_sounds.h"
#include "shell/pref_keys.h"
#include "shell/scene_refs.h"
#include "shell/stored_values.h"

using gw::PlayerPrefs;

namespace {

constexpr float kBannerSeconds = 1;  // banner alone, before the dialog step
constexpr float kDialogSeconds = 2;  // then until the dialog replaces the banner
constexpr float kBarSeconds = 0.5f;  // one step of the job bar's animation
constexpr int kLumpsToWin = 10;
constexpr float kLumpFill = 0.1f;
constexpr float kSnowFill = 0.01f;

}  // namespace

bool GamePlayScript::BeginEndSequence(const char* which) {
  // Whichever ending comes first holds, and later calls of either kind are only logged.
  // GameComplete cannot serve as this guard, because SandFun and CleanSnowFun set it before they
  // call ShowGameComplete.
  if (ended_) {
    gw::LogLine(std::string("GamePlayScript: ") + which + " ignored, the mission has already ended");
    return false;
  }
  ended_ = true;
  return true;
}

void GamePlayScript::ShowGameComplete() {
  if (!BeginEndSequence("ShowGameComplete")) return;
  HideVehicleSounds();
  SetShown(Controls, false);
  if (gw::AudioSource* music = MAINMEUSOUND.get()) music->Stop();
  mission_sounds::PlayJingle(mission_sounds::Jingle::Complete);
  SetShown(completeImg, true);
  // Stops the countdown in Update and keeps it from declaring a loss, so currentTime stays as it
  // was at the win.
  GameComplete = true;
  // Starts a chain of two delayed calls: ShowAdGameComplete after 1 s, then GameCompleteFun 2 s
  // later, so the dialog replaces the banner after 3 s. The steps are called by name, so a renamed
  // method needs its string changed as well.
  Invoke("ShowAdGameComplete", kBannerSeconds);

  const int unlocked = PlayerPrefs::GetInt(pref_keys::kTotalLevels, 1);
  const int level = mission::MissionLevel();  // "C_Level", checked as at scene start
  const int cash = PlayerPrefs::GetInt(pref_keys::kCash);

  SetTextOf(CashText, std::to_string(kWinReward));
  SetTextOf(CompleteTimeText, ToMinuteSeconds(currentTime));
  // The saturating sum holds a very large balance at the limit instead of overflowing.
  PlayerPrefs::SetInt(pref_keys::kCash, SaturatingAdd(cash, kWinReward));
  // Only a win on the highest open level opens another. With 5 levels open, replaying level 2
  // changes nothing and winning level 5 stores 6, unless 5 is the last level.
  if (unlocked == level && level != mission::kLevelCount)
    PlayerPrefs::SetInt(pref_keys::kTotalLevels, SaturatingAdd(unlocked, 1));

  const int wins = SaturatingAdd(PlayerPrefs::GetInt(pref_keys::kPromoOnComplete, 0), 1);
  PlayerPrefs::SetInt(pref_keys::kPromoOnComplete, wins);
  // Shows on every second win: the first stores 1, the second reaches 2, shows the promotion and
  // sets the count back to 0.
  if (wins > 1) {
    SetShown(promoOnComplet, true);
    PlayerPrefs::SetInt(pref_keys::kPromoOnComplete, 0);
  }
}

void GamePlayScript::ShowAdGameComplete() { Invoke("GameCompleteFun", kDialogSeconds); }

void GamePlayScript::GameCompleteFun() {
  SetShown(CompleteDialog, true);
  SetShown(completeImg, false);
}

void GamePlayScript::ShowGameOver() {
  if (!BeginEndSequence("ShowGameOver")) return;
  HideVehicleSounds();
  if (gw::AudioSource* music = MAINMEUSOUND.get()) music->Stop();
  mission_sounds::PlayJingle(mission_sounds::Jingle::Failed);
  SetShown(failedImg, true);
  // Ends the countdown branch in Update, also when the loss was chosen in the time-up dialog with
  // time still left.
  GameComplete = true;
  SetShown(Controls, false);
  Invoke("ShowAdGameOver", kBannerSeconds);
}

void GamePlayScript::ShowAdGameOver() { Invoke("GameOverFun", kDialogSeconds); }

void GamePlayScript::GameOverFun() {
  SetShown(failedImg, false);
  SetShown(FailDialog, true);
}

void GamePlayScript::HideVehicleSounds() {
  // The lookup goes by tag, so a vehicle sound without "mysounds" keeps playing after the end.
  for (gw::GameObject* sound : gw::GameObject::FindGameObjectsWithTag("mysounds")) sound->SetActive(false);
}

void GamePlayScript::HideAllControls() {
  SetShown(TruckControls, false);
  SetShown(CraneControls, false);
  SetShown(LifterControls, false);
  SetShown(DiggerControls, false);
}

// --- job bar -------------------------------------------------------------------------------------

void GamePlayScript::FillFillerBar(float v) {
  if (gw::Image* bar = Stonefiller.get()) bar->fillAmount = v;
}

void GamePlayScript::AnimateJobBar(float from, float to) {
  // The tween hands its values to FillFillerBar by name, so that method has to stay in the table
  // in Methods.
  gw::Tween::Value(*this, from, to, kBarSeconds, "FillFillerBar");
}

void GamePlayScript::SandFun() {
  sandCount += 1;
  // This is what the bar shows now, possibly halfway through the last step's animation. The win is
  // therefore decided by sandCount, with the tenth lump, and not by the bar.
  const float fill = Stonefiller ? float(Stonefiller->fillAmount) : 0.0f;
  AnimateJobBar(fill, fill + kLumpFill);
  if (sandCount < kLumpsToWin) return;
  if (GameComplete) return;
  GameComplete = true;
  AnimateJobBar(fill, 1);
  ShowGameComplete();
}

void GamePlayScript::CleanSnowFun() {
  const float fill = Stonefiller ? float(Stonefiller->fillAmount) : 0.0f;
  AnimateJobBar(fill, fill + kSnowFill);
  // `fill` was read before this call's step, so the win comes with the first call that finds the
  // bar already full. At 0.01 a step an empty bar needs about a hundred calls, and without a bar
  // `fill` stays 0 and this job cannot complete.
  if (fill >= 1 && !GameComplete) {
    GameComplete = true;
    AnimateJobBar(fill, 1);
    ShowGameComplete();
  }
}
