// On-screen driving controls writing the input module's virtual axes, and letting go of them
// when hidden while held.
#include "mission/on_screen_axis.h"

#include "engine/input/input.h"

void OnScreenAxis::Describe(gw::Fields& f) {
  f("axis", axis);
  f("pressedValue", pressedValue);
}

void OnScreenAxis::Methods(gw::MethodTable<OnScreenAxis>& m) {
  m("Press", &OnScreenAxis::Press);
  m("Release", &OnScreenAxis::Release);
  m("SetValue", &OnScreenAxis::SetValue);
}

void OnScreenAxis::Press() { SetValue(pressedValue); }

void OnScreenAxis::Release() { SetValue(0); }

void OnScreenAxis::SetValue(float v) {
  gw::Input::SetVirtualAxis(axis, v);
  writing_ = v != 0;
}

void OnScreenAxis::OnDisable() {
  if (writing_) Release();
}

std::string_view OnScreenAxis::action() const {
  if (axis == "Steer") return pressedValue < 0 ? "SteerLeft" : "SteerRight";
  if (axis == "Throttle" && pressedValue > 0) return "Throttle";
  if (axis == "Handbrake") return "Handbrake";
  return "Reverse";
}
