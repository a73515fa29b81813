// The forklifts: the fork carriage on slider 7, the mission forklifts' bar and park snap, and
// the free-roam forklift.
#include "vehicles/forklifts.h"

#include "mission/slider_handler.h"
#include "shell/scene_refs.h"
#include "vehicles/free_mode_panel.h"
#include "vehicles/joints.h"

namespace {

// Only the height is clamped. At 0.03 units per second a 0.02 s frame moves the forks 0.0006, and
// the travel from -0.1 to 0.1 takes about 6.7 s. A carriage that starts outside its limits jumps
// to the nearer one on the first push.
void Slide(gw::Transform& carriage, float delta, const CarriageTravel& travel) {
  const gw::Vec3 p = carriage.localPosition();
  const float y = joints::Clamp(p.y + delta, travel.lo, travel.hi);
  // A pinned carriage gets the travel's X and Z on each move, which cancels any sideways drift;
  // otherwise its current X and Z are written back.
  carriage.SetLocalPosition(travel.pinned ? gw::Vec3(travel.x, y, travel.z) : gw::Vec3(p.x, y, p.z));
}

}  // namespace

void MoveCarriage(const gw::Ref<gw::Transform>& carriage, const CarriageTravel& travel) {
  gw::Transform* t = carriage.get();
  if (!t) return;
  const float d = travel.rate * gw::Time::deltaTime;
  const float& slider = SliderHandler::Slider7Val;
  // The comparison is strict, so a slider at exactly 0.4 moves nothing.
  if (slider > MissionLifter::kDeadZone) Slide(*t, d, travel);
  if (slider < -MissionLifter::kDeadZone) Slide(*t, -d, travel);
}

// --- the mission forklifts ----------------------------------------------------------------------

void MissionLifter::Awake() {
  if (enabled()) ReportUnsetRefs(*this);
}

void MissionLifter::Start() { TakeControls(&GamePlayScript::LifterControls); }

void MissionLifter::Update() {
  TickBar();
  // `travel()` is asked for again each frame, so a change to the pro model's speed or limits
  // applies at the next tick.
  MoveCarriage(FrontLifter, travel());
}

void MissionLifter::OnTriggerStay(gw::Collider& other) {
  if (!IsMarker(other) || !BarFull()) return;
  gw::GameObject& marker = other.gameObject();
  MoveOnto(marker);
  // Neither `Retire` nor `ReportWin` follows: the controller stays enabled, and the carriage still
  // answers slider 7 after the snap.
  Freeze(marker);
}

void ForkLifter::Describe(gw::Fields& f) {
  f("FrontLifter", FrontLifter);
  f("ispark", ispark);
}

void ForkLifterPro::Describe(gw::Fields& f) {
  f("FrontLifter", FrontLifter);
  f("ispark", ispark);
  f("smoothVal", smoothVal);
  f("min", min);
  f("max", max);
}

// --- the free-roam forklift ---------------------------------------------------------------------

void ForkLifterFreeMode::Describe(gw::Fields& f) {
  f("FrontLifter", FrontLifter);
  f("smoothVal", smoothVal);
  f("min", min);
  f("max", max);
}

void ForkLifterFreeMode::Awake() {
  if (enabled()) ReportUnsetRefs(*this);
}

void ForkLifterFreeMode::Start() { ShowFreeModePanel(*this, &GamePlayScriptFreeMode::LifterControls); }
