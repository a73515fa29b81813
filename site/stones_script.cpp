// The stone counter of a load space: counts every new stone contact, fills the job bar and
// completes the mission at the twentieth stone.
#include "site/stones_script.h"

#include "mission/game_play_script.h"
#include "shell/scene_refs.h"
#include "site/site_refs.h"

void StonesScript::Describe(gw::Fields& f) { f("filler", filler); }

void StonesScript::Awake() { ReportUnsetRefs(*this); }

void StonesScript::Start() { stonesAmount = 0; }

void StonesScript::OnCollisionEnter(gw::Collision& collision) {
  if (!collision.gameObject || !collision.gameObject->CompareTag(kStoneTag)) return;
  gw::LogLine("Stones");
  ++stonesAmount;
  if (gw::Image* bar = filler.get()) bar->fillAmount += kBarPerStone;
  if (stonesAmount >= kStonesToWin && !GamePlayScript::GameComplete) {
    gw::LogLine("Level Complete");
    if (GamePlayScript* controller = site_refs::MissionController(*this)) controller->ShowGameComplete();
  }
}
