// The time-up dialog's choice between the cash and the video extension buttons, made anew
// each time the dialog opens.
#include "mission/time_up_script.h"

#include "engine/prefs/prefs.h"
#include "mission/game_play_script.h"
#include "shell/pref_keys.h"
#include "shell/scene_refs.h"

void TimeUpScript::Describe(gw::Fields& f) {
  f("CashBtn", CashBtn);
  f("VideoBtn", VideoBtn);
}

void TimeUpScript::Awake() { ReportUnsetRefs(*this); }

void TimeUpScript::OnEnable() {
  const bool canPay = gw::PlayerPrefs::GetInt(pref_keys::kCash) >= GamePlayScript::kExtensionPrice;
  SetShown(CashBtn, canPay);
  SetShown(VideoBtn, !canPay);
}
