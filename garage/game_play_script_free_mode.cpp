// The free-roam controller: placing the chosen vehicle and the site, the countdown with its
// paid extension, pause, restart, home and the drive-after-video offer.
#include "garage/game_play_script_free_mode.h"

#include <utility>

#include "engine/audio/audio.h"
#include "engine/prefs/prefs.h"
#include "garage/free_mode_script.h"
#include "mission/game_play_script.h"
#include "mission/mission_sounds.h"
#include "services/data_zel.h"
#include "shell/play_screens.h"
#include "shell/pref_keys.h"
#include "shell/scene_flow.h"
#include "shell/scene_refs.h"
#include "shell/stored_values.h"

using gw::PlayerPrefs;

namespace {

// Copies the template at `index` of `list` (a list of `listName`), names the copy `name` and
// shows it. A missing entry is a content error: it is logged and nothing is placed.
void PlaceCopy(const GamePlayScriptFreeMode& owner, const std::vector<gw::Ref<gw::GameObject>>& list,
               const char* listName, int index, const char* name) {
  // The sign is tested before the cast, as a negative index would turn into a huge size_t. An
  // empty reference in a valid slot also ends up null and takes the same error path.
  const gw::GameObject* original = index >= 0 && size_t(index) < list.size() ? list[size_t(index)].get() : nullptr;
  if (!original) {
    gw::LogError(owner.gameObject().Path() + " (GamePlayScriptFreeMode): field \"" + listName +
                 "\" has no template at " + std::to_string(index) + "; no vehicle is placed");
    return;
  }
  // Only the copy is renamed and shown; the template stays as it was and can be copied again.
  gw::GameObject* copy = gw::Instantiate(*original);
  copy->name = name;
  copy->SetActive(true);
}

}  // namespace

void GamePlayScriptFreeMode::Describe(gw::Fields& f) {
  f("FreeVehicles", FreeVehicles);
  f("ProVehicles", ProVehicles);
  f("Env", Env);
  f("TruckControls", TruckControls);
  f("CraneControls", CraneControls);
  f("LifterControls", LifterControls);
  f("DiggerControls", DiggerControls);
  f("PauseDialouge", PauseDialouge);
  f("TimeUpDialouge", TimeUpDialouge);
  f("Loading", Loading);
  f("NoCashimage", NoCashimage);
  f("TimeText", TimeText);
  f("Controls", Controls);
  // Awake overwrites this with kRoamSeconds, so a value set before then does not last.
  f("currentTime", currentTime);
}

void GamePlayScriptFreeMode::Methods(gw::MethodTable<GamePlayScriptFreeMode>& m) {
  m("HideAllControls", &GamePlayScriptFreeMode::HideAllControls);
  m("pausebuttonclicked", &GamePlayScriptFreeMode::pausebuttonclicked);
  m("ResumeGame", &GamePlayScriptFreeMode::ResumeGame);
  m("RestartClicked", &GamePlayScriptFreeMode::RestartClicked);
  m("HomeClicked", &GamePlayScriptFreeMode::HomeClicked);
  m("Add10Minutes", &GamePlayScriptFreeMode::Add10Minutes);
  m("ShowRewardedAd", &GamePlayScriptFreeMode::ShowRewardedAd);
  m("DriveVehicleOnVideo", &GamePlayScriptFreeMode::DriveVehicleOnVideo);
}

void GamePlayScriptFreeMode::Statics(gw::Fields& f) {
  f("GameStart", GameStart);
  f("GameComplete", GameComplete);
}

// --- scene load and countdown ----------------------------------------------------------------------

void GamePlayScriptFreeMode::Awake() {
  // FreeModeScript::SelectVehicle reaches HideAllControls through this pointer.
  instance = this;
  // The time scale is global and pausing sets it to 0, so a scene entered from a pause would
  // otherwise start frozen.
  gw::Time::timeScale = 1;
  // Set before the text below is written, so the clock shows the full time from the start.
  currentTime = kRoamSeconds;
  ReportUnsetRefs(*this);
  if (gw::Text* text = TimeText.get()) text->text = GamePlayScript::ToMinuteSeconds(currentTime);
  PlaceChosenVehicle();
  if (gw::GameObject* env = Env.get()) gw::Instantiate(*env)->SetActive(true);
}

// The free flag is tested first and wins if both are 1; with neither set, no vehicle is placed and
// nothing is logged. Each list has its own index key: kFreeVehicle at 1 and kSelectedVehicle at 2
// copy FreeVehicles[2]. The copies' names begin with a space, which a search by name has to
// include.
void GamePlayScriptFreeMode::PlaceChosenVehicle() {
  if (PlayerPrefs::GetInt(pref_keys::kFreeVehicle) == 1)
    PlaceCopy(*this, FreeVehicles, "FreeVehicles", PlayerPrefs::GetInt(pref_keys::kSelectedVehicle), " Free");
  else if (PlayerPrefs::GetInt(pref_keys::kPremiumVehicle) == 1)
    PlaceCopy(*this, ProVehicles, "ProVehicles", PlayerPrefs::GetInt(pref_keys::kProVehicle), " PRO");
}

void GamePlayScriptFreeMode::Start() {
  ApplyStoredVolume();
  // Both flags are static and outlive the controller. A GameComplete left true by an earlier round
  // would stop Update at its first line.
  GameStart = true;
  GameComplete = false;
}

void GamePlayScriptFreeMode::Update() {
  if (!GameStart || GameComplete) return;
  // The step that crosses zero still updates the text and returns, so the dialog opens one frame
  // later.
  if (currentTime > 0) {
    currentTime -= gw::Time::deltaTime;
    if (gw::Text* text = TimeText.get()) text->text = GamePlayScript::ToMinuteSeconds(currentTime);
    return;
  }
  SetShown(TimeUpDialouge, true);
  // Closes the gate at the top, so the dialog is shown once per timeout; Add10Minutes opens it
  // again.
  GameComplete = true;
}

// SelectVehicle calls this before it shows the offered vehicle's panel; the other way round, that
// panel could be hidden again at once.
void GamePlayScriptFreeMode::HideAllControls() {
  for (const auto* panel : {&TruckControls, &CraneControls, &LifterControls, &DiggerControls}) SetShown(*panel, false);
}

// --- time extension and videos ---------------------------------------------------------------------

void GamePlayScriptFreeMode::Add10Minutes() {
  // A refused payment leaves the time, the dialog and the flag untouched.
  if (!play_screens::PayForExtension(*this, NoCashimage)) return;
  // Added to what is left rather than replacing it, so time bought early is not lost.
  currentTime += play_screens::kExtensionSeconds;
  SetShown(TimeUpDialouge, false);
  // Without this Update would keep returning early and the added time would never run.
  GameComplete = false;
}

void GamePlayScriptFreeMode::ShowRewardedAd() {
  using gw::ads::Advertisement;
  if (!Advertisement::IsReady(kVideoPlacement)) return;
  // The result comes on the network's thread. The controller may be gone by the time the main
  // thread runs it; the result is then dropped.
  gw::ads::ShowOptions options;
  // The callback holds a Ref instead of a bare this, because the controller can be destroyed while
  // the video plays.
  options.resultCallback = [self = gw::Ref<GamePlayScriptFreeMode>(this)](gw::ads::ShowResult result) {
    gw::MainThread::Post([self, result] {
      // Looked up inside the posted task, so the check and the call both happen on the main
      // thread.
      if (GamePlayScriptFreeMode* roam = self.get()) roam->HandleShowResult(result);
    });
  };
  Advertisement::Show(kVideoPlacement, std::move(options));
  Data_Zel::AdType = 4;
}

// Only Finished reaches RewardedAdWatched; a failed or skipped video is just logged.
void GamePlayScriptFreeMode::HandleShowResult(gw::ads::ShowResult result) {
  switch (result) {
    case gw::ads::ShowResult::Failed:
      gw::LogError("The ad failed to be shown.");
      break;
    case gw::ads::ShowResult::Skipped:
      gw::LogLine("The ad was skipped before reaching the end.");
      break;
    case gw::ads::ShowResult::Finished:
      gw::LogLine("The ad was successfully shown.");
      Data_Zel::RewardedAdWatched();
      break;
  }
}

// Drives whatever FreeModeScript::Vehicle last held, so an offer must come first; without one
// SelectVehicle logs an error after the dialog and character are already hidden.
void GamePlayScriptFreeMode::DriveVehicleOnVideo() {
  if (FreeModeScript* drive = gw::FindObjectOfType<FreeModeScript>())
    drive->SelectVehicleOnVideo();
  else
    gw::LogError("GamePlayScriptFreeMode: the scene has no FreeModeScript; the video drive is lost");
}

// --- pause and leaving -----------------------------------------------------------------------------

void GamePlayScriptFreeMode::pausebuttonclicked() {
  mission_sounds::PlayJingle(mission_sounds::Jingle::Paused);
  SetShown(PauseDialouge, true);
  // Stays at 0 until resume, restart, home or the next Awake sets it back to 1.
  gw::Time::timeScale = 0;
}

void GamePlayScriptFreeMode::ResumeGame() { gw::Time::timeScale = 1; }

void GamePlayScriptFreeMode::RestartClicked() {
  // Restored before the coroutine starts, since a wait on scaled time would not end at scale 0.
  gw::Time::timeScale = 1;
  StartCoroutine(play_screens::CoverThenLoad(Loading, scene_names::kFreeMode));
}

// Leaves GameStart and GameComplete as they are; the next Start of this controller sets both anew.
void GamePlayScriptFreeMode::HomeClicked() {
  gw::Time::timeScale = 1;
  StartCoroutine(play_screens::CoverThenLoad(Loading, scene_names::kMainMenu));
}
