// The road-works machines' counters: the one counting mechanism, and what each machine adds to
// it (its bar, its content object).
#include "site/road_counters.h"

#include <string>

#include "mission/game_play_script.h"
#include "shell/scene_refs.h"
#include "site/site_refs.h"

namespace road_works {

namespace {

// Both bar tests fail when there is no bar. BarIsOne can compare floats exactly because the fill
// clamps at 1: with steps of 0.01182 from an empty bar, 84 units give about 0.993 and the 85th,
// which would overshoot, is stored as 1.
bool JobDone(const CounterRule& rule, int units, const gw::Image* bar) {
  switch (rule.done) {
    case CounterRule::Done::Never:
      return false;
    case CounterRule::Done::BarAtLeastOne:
      return bar && float(bar->fillAmount) >= 1.0f;
    case CounterRule::Done::BarIsOne:
      return bar && float(bar->fillAmount) == 1.0f;
    case CounterRule::Done::UnitsAtLeast:
      return units >= rule.units;
  }
  return false;
}

}  // namespace

// `units` already includes the current report, because FillingSand increments it before calling;
// here it is only read. The bar step comes before the test so that the unit that fills the bar
// also ends the job.
void CountUnit(const gw::Component& who, const CounterRule& rule, int& units, gw::Image* bar) {
  if (bar && rule.barStep != 0) bar->fillAmount += rule.barStep;
  // The counter keeps no flag of its own: the mission's end flag stops a second report.
  if (!JobDone(rule, units, bar) || GamePlayScript::GameComplete) return;
  gw::LogLine("Level Complete");
  if (GamePlayScript* controller = site_refs::MissionController(who)) controller->ShowGameComplete();
}

}  // namespace road_works

void RoadRollerScript::Describe(gw::Fields& f) {
  f("filler", filler);
  f("fillingsand", fillingsand);
}

void RoadRollerScript::Awake() { ReportUnsetRefs(*this); }

void SandFillerScript::Describe(gw::Fields& f) {
  f("filler", filler);
  f("fillingsand", fillingsand);
}

// Runs from Start and replaces whatever the scene set in `filler`; without a controller that value
// stays.
void SandFillerScript::TakeBar() {
  GamePlayScript* controller = site_refs::MissionController(*this);
  if (!controller) return;
  filler = controller->filler;
  if (!filler) site_refs::ContentError(*this, "the mission controller has no parking bar \"filler\"");
}

void SandFillerFreeMode::Describe(gw::Fields& f) { f("fillingsand", fillingsand); }

void ConcreateMachineController::Describe(gw::Fields& f) {
  f("filler", filler);
  f("mesh", mesh);
  f("fillingsand", fillingsand);
}

void ConcreateMachineController::Awake() { ReportUnsetRefs(*this); }

// `fill` is the value before this unit's step, so the height lags by one unit: from an empty bar
// the first unit gives 1, the second 0.988. Without a bar it stays 1.
void ConcreateMachineController::BeforeBar(float fill) {
  gw::GameObject* content = mesh.get();
  if (!content) return;
  gw::Transform& t = content->transform();
  const gw::Vec3 s = t.localScale();
  t.SetLocalScale(gw::Vec3(s.x, 1.0f - fill, s.z));
}

void WaterFiller::Describe(gw::Fields& f) {
  f("filler", filler);
  f("fillingsand", fillingsand);
}

void WaterFiller::Awake() { ReportUnsetRefs(*this); }
