// The control canvas's hand-over of its bars, its hints and controls overlay, its panel hiding,
// and the tick list of the stored control mode.
#include "mission/control_panels.h"

#include "engine/prefs/prefs.h"
#include "mission/controls_overlay.h"
#include "mission/game_play_script.h"
#include "shell/pref_keys.h"
#include "shell/scene_refs.h"

// --- InputControls -------------------------------------------------------------------------------

void InputControls::Describe(gw::Fields& f) {
  f("TruckControls", TruckControls);
  f("CraneControls", CraneControls);
  f("LifterControls", LifterControls);
  f("DiggerControls", DiggerControls);
  f("Stonefiller", Stonefiller);
  f("filler", filler);
}

void InputControls::Methods(gw::MethodTable<InputControls>& m) {
  m("HideAllControls", &InputControls::HideAllControls);
  m("ShowControlsHelp", &InputControls::ShowControlsHelp);
}

void InputControls::Awake() {
  // Set before the controller check, so the canvas can be found through Instance even when the
  // hand-over below is given up.
  Instance = this;
  ReportUnsetRefs(*this);
  gameObject().AddComponent<ControlsOverlay>();
  GamePlayScript* controller = GamePlayScript::instance.get();
  // Only the two bars depend on the controller. The overlay is added before this check, so the
  // early return still leaves it on the canvas.
  if (!controller) {
    gw::LogError(gameObject().Path() +
                 " (InputControls): no GamePlayScript has woken before the control "
                 "canvas; its bars are not handed over");
    return;
  }
  // GamePlayScript drives the job bar through this reference and skips it when null, so without
  // the hand-over the bar would simply never move.
  controller->Stonefiller = Stonefiller;
  controller->filler = filler;
}

void InputControls::ShowControlsHelp() {
  if (auto* overlay = gameObject().GetComponent<ControlsOverlay>()) overlay->ShowAgain();
}

void InputControls::HideAllControls() {
  SetShown(TruckControls, false);
  SetShown(CraneControls, false);
  SetShown(LifterControls, false);
  SetShown(DiggerControls, false);
}

// --- PausedScript ----------------------------------------------------------------------------------

void PausedScript::Methods(gw::MethodTable<PausedScript>& m) { m("ActiveTick", &PausedScript::ActiveTick); }

void PausedScript::Start() {
  ReportUnsetRefs(*this);
  const int mode = gw::PlayerPrefs::GetInt(pref_keys::kControls);
  // The range test keeps any other stored value away from ActiveTick, which would hide all the
  // ticks and log an error for a number it has no entry for.
  if (mode >= 0 && mode <= 2) ActiveTick(mode);
}

void PausedScript::ActiveTick(int no) {
  // Hiding all of them first leaves at most one tick shown. A number outside the list therefore
  // ends with none: with three ticks, 2 shows the last and 3 is logged.
  for (const auto& tick : Ticks) SetShown(tick, false);
  if (no >= 0 && size_t(no) < Ticks.size()) {
    SetShown(Ticks[size_t(no)], true);
  } else {
    gw::LogError(gameObject().Path() + " (PausedScript): no tick " + std::to_string(no) + " in \"Ticks\" (" +
                 std::to_string(Ticks.size()) + " entries)");
  }
}
