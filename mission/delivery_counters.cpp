// The crate and vehicle counters: counting, the first report's parking position, the notices
// and the completion at the second delivery.
#include "mission/delivery_counters.h"

#include "mission/game_play_script.h"
#include "shell/scene_refs.h"

void DeliveryCounter::Describe(gw::Fields& f) {
  f("ParkingPositions", ParkingPositions);
  f("objText", objText);
  f("materialCount", materialCount);
}

void DeliveryCounter::Awake() { ReportUnsetRefs(*this); }

int DeliveryCounter::CountDelivery() {
  const int before = materialCount;
  materialCount = before + 1;
  // Tests the count before this report, so the position opens once, on the step from 0 to 1. A
  // materialCount set above 0 beforehand would skip it.
  if (before == 0) {
    if (!ParkingPositions.empty())
      SetShown(ParkingPositions[0], true);
    else
      gw::LogError(gameObject().Path() + " (" + Type().name + "): \"ParkingPositions\" is empty");
  }
  return materialCount;
}

void DeliveryCounter::ShowNotice(std::string s) { StartCoroutine(ShowTextRoutine(std::move(s))); }

gw::Routine DeliveryCounter::ShowTextRoutine(std::string s) {
  if (gw::Text* t = objText.get()) t->text = s;
  co_await gw::WaitForSeconds{kNoticeSeconds};
  // The label is fetched again because it may have gone during the wait.
  if (gw::Text* t = objText.get()) t->text = "";
}

void DeliveryCounter::CompleteMission() {
  gw::LogLine("Completed...");
  // Further reports after the win may arrive here; the controller's BeginEndSequence turns them
  // away, so the reward is not paid twice.
  if (GamePlayScript* controller = GamePlayScript::instance.get())
    controller->ShowGameComplete();
  else
    gw::LogError("delivery counter: no mission controller in the scene to report the win to");
}

void CrateManager::ShowText() {
  // The first report gives 1 and a notice; 2 and anything above take the completion branch.
  if (CountDelivery() < kDeliveriesToWin)
    ShowNotice("Load another Object");
  else
    CompleteMission();
}

void VehicleManagerScript::ShowText() {
  if (CountDelivery() != kDeliveriesToWin)
    ShowNotice("Load another Vehicle");
  else
    CompleteMission();
}
