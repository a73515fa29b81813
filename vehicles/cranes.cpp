// The cranes: the four joints of the mission, pro and free-roam cranes, the mission cranes'
// parking sequence, and the hydraulic rams posed from the arm's sliders.
#include "vehicles/cranes.h"

#include "mission/slider_handler.h"
#include "shell/scene_refs.h"
#include "vehicles/free_mode_panel.h"

using joints::Axis;

// --- the joints ---------------------------------------------------------------------------------

void CraneParts::DescribeParts(gw::Fields& f) {
  f("CraneCenter", CraneCenter);
  f("Arm1", Arm1);
  f("Arm2", Arm2);
  f("CraneHand", CraneHand);
}

// The rate goes in negated, so pushing a slider up turns its joint down. With slider 3 positive
// and a 0.02 s frame, `Arm1` at -10 steps by -0.2 to -10.2 and stops at `arm1Low`. Each joint is
// written back with its other two local angles at 0.
void CraneParts::MoveParts(float deadZone, float arm1Low, float handRate) const {
  joints::Drive(CraneCenter, SliderHandler::Slider6Val, {Axis::LocalY, 0, -kArmRate, -90, 90});
  joints::Drive(Arm1, SliderHandler::Slider3Val, {Axis::LocalX, deadZone, -kArmRate, arm1Low, 0});
  joints::Drive(Arm2, SliderHandler::Slider4Val, {Axis::LocalX, deadZone, -kArmRate, -60, 20});
  joints::Drive(CraneHand, SliderHandler::Slider5Val, {Axis::LocalX, deadZone, -handRate, -40, 70});
}

// --- the mission cranes -------------------------------------------------------------------------

void MissionCrane::Awake() {
  if (enabled()) ReportUnsetRefs(*this);
}

void MissionCrane::Update() {
  TickBar();
  // `deadZone_` and `handRate_` are references to the derived class's own variables, so a value
  // set after construction, by `Start` or from content, is in force on the next frame.
  MoveParts(deadZone_, kArm1Low, handRate_);
}

void MissionCrane::OnTriggerStay(gw::Collider& other) {
  if (!IsMarker(other)) return;
  ispark = true;
  // Until the bar is full, a contact does no more than keep `ispark` set, which lets `TickBar` go
  // on filling.
  if (!BarFull()) return;
  gw::GameObject& marker = other.gameObject();
  MoveOnto(marker);
  Freeze(marker);
  // Emptying the bar makes `BarFull` false, so a further contact could not run the sequence and
  // report the win again. With the controller disabled the joints also hold their last angles.
  Retire();
  ReportWin();
}

void CraneScript::Describe(gw::Fields& f) {
  DescribeParts(f);
  f("ispark", ispark);
}

void CraneScript::Statics(gw::Fields& f) {
  f("sliderValue", sliderValue);
  f("smoothVal", smoothVal);
}

void CraneScript::Start() {
  sliderValue = 0;
  // At 20 degrees per second the hand crosses its whole range, -40 to 70, in 5.5 seconds.
  smoothVal = 20;
  TakeControls(&GamePlayScript::CraneControls);
}

void ProCraneScript::Describe(gw::Fields& f) {
  DescribeParts(f);
  // Here the hand speed is a field of each crane, where `CraneScript` registers it among its
  // statics; `Start` therefore leaves it as content set it.
  f("smoothVal", smoothVal);
  f("ispark", ispark);
}

void ProCraneScript::Statics(gw::Fields& f) { f("sliderValue", sliderValue); }

void ProCraneScript::Start() {
  sliderValue = 0;
  TakeControls(&GamePlayScript::CraneControls);
}

// --- the free-roam crane ------------------------------------------------------------------------

void CraneScriptFreeMode::Describe(gw::Fields& f) {
  DescribeParts(f);
  f("smoothVal", smoothVal);
}

void CraneScriptFreeMode::Statics(gw::Fields& f) { f("sliderValue", sliderValue); }

void CraneScriptFreeMode::Awake() {
  if (enabled()) ReportUnsetRefs(*this);
}

void CraneScriptFreeMode::Start() {
  sliderValue = 0;
  ShowFreeModePanel(*this, &GamePlayScriptFreeMode::CraneControls);
}

// --- the hydraulic rams -------------------------------------------------------------------------

namespace {

// One ram: its time follows the slider's sign at `rate`, then the animator is posed there.
void PoseRam(const gw::Ref<gw::Animator>& anim, float slider, float rate, float& value) {
  // There is no dead zone: the sign alone picks the direction, and a slider at 0 keeps the time
  // where it is. At rate 0.2 a 0.02 s frame adds 0.004, so 250 such frames run the ram from 0 to
  // 1.
  const float d = rate * gw::Time::deltaTime;
  if (slider > 0)
    value = joints::Clamp(value + d, 0, 1);
  else if (slider < 0)
    value = joints::Clamp(value - d, 0, 1);
  gw::Animator* a = anim.get();
  if (!a) return;
  // An animator with nothing playing has no animation to pose.
  const std::string clip = a->GetCurrentClipName(0);
  // The current clip is played again from `value` on each call, even with the slider at rest, so
  // the pose comes from `value` and not from the clip's own progress.
  if (!clip.empty()) a->Play(clip, 0, value);
}

}  // namespace

void CraneHydrolicScript::Describe(gw::Fields& f) {
  f("H1Anim", H1Anim);
  f("H2Anim", H2Anim);
  f("H3Anim", H3Anim);
}

void CraneHydrolicScript::Statics(gw::Fields& f) { f("sliderValue", sliderValue); }

void CraneHydrolicScript::Awake() {
  if (enabled()) ReportUnsetRefs(*this);
}

void CraneHydrolicScript::Start() {
  H1Val = H2Val = H3Val = 0;
  sliderValue = 0;
}

void CraneHydrolicScript::Update() {
  // The rams share sliders 3, 4 and 5 with the arm but never read its angles. Changing a joint's
  // speed or limits leaves its ram's timing as it was, so the rates need retuning together.
  PoseRam(H1Anim, SliderHandler::Slider3Val, kH1Rate, H1Val);
  PoseRam(H2Anim, SliderHandler::Slider4Val, kH2Rate, H2Val);
  PoseRam(H3Anim, SliderHandler::Slider5Val, kH3Rate, H3Val);
}
