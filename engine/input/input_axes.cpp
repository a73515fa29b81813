// Axes: the built-in axis table, combining keys, gamepad, virtual axes, the mouse and the
// harness hold, and smoothing with sensitivity, gravity and snap.
#include <algorithm>
#include <cmath>

#include "engine/input/input_internal.h"

namespace gw {
namespace input {
namespace {

constexpr float kSensitivity = 3;  // units per second toward the raw value
constexpr float kGravity = 3;      // units per second back toward 0
constexpr float kStickDeadZone = 0.2f;
constexpr float kMouseAxisScale = 0.1f;

struct AxisDef {
  std::string_view name;
  std::vector<std::string_view> negative, positive;  // keys
  int stick = -1;                                    // GamepadAxis, -1 none
  int mouse = -1;                                    // 0 x, 1 y, -1 none
  bool smoothed = false;
};

const std::vector<AxisDef>& BuiltIn() {
  static const std::vector<AxisDef> defs = {
      {"Horizontal", {"left", "a", "pad left"}, {"right", "d", "pad right"}, int(GamepadAxis::LeftX), -1, true},
      {"Vertical", {"down", "s", "pad down"}, {"up", "w", "pad up"}, int(GamepadAxis::LeftY), -1, true},
      {"Jump", {}, {"space", "pad south"}},
      {"Steer", {}, {}, -1, -1, true},
      {"Throttle", {}, {}, int(GamepadAxis::RightTrigger)},
      {"Brake", {}, {}, int(GamepadAxis::LeftTrigger)},
      {"Handbrake"},
      {"Mouse X", {}, {}, -1, 0},
      {"Mouse Y", {}, {}, -1, 1},
  };
  return defs;
}

// Axes made by SetVirtualAxis read their virtual value only, smoothed.
const AxisDef kVirtualOnly{"", {}, {}, -1, -1, true};

const AxisDef* FindBuiltIn(std::string_view name) {
  for (const AxisDef& d : BuiltIn())
    if (d.name == name) return &d;
  return nullptr;
}

const AxisDef* Find(std::string_view name) {
  if (const AxisDef* d = FindBuiltIn(name)) return d;
  return Get().extraAxes.count(name) ? &kVirtualOnly : nullptr;
}

const AxisDef* FindOrReport(std::string_view name) {
  const AxisDef* d = Find(name);
  if (!d && Get().reportedUnknown.insert(std::string(name)).second)
    LogError("Input: unknown axis \"" + std::string(name) + "\" reads 0");
  return d;
}

bool AnyHeld(const std::vector<std::string_view>& keys) {
  const State& s = Get();
  return std::any_of(keys.begin(), keys.end(), [&](std::string_view k) {
    auto it = s.keys.find(k);
    return it != s.keys.end() && it->second.held;
  });
}

template <class Map>
float Lookup(const Map& map, std::string_view name) {
  auto it = map.find(name);
  return it == map.end() ? 0.0f : it->second;
}

// The combined value of an axis' sources, the hold aside.
float Target(const AxisDef& d, std::string_view name) {
  const State& s = Get();
  const float keys = float(AnyHeld(d.positive)) - float(AnyHeld(d.negative));
  const float stick = d.stick >= 0 ? Input::GetGamepadAxis(GamepadAxis(d.stick)) : 0.0f;
  const float mouse = d.mouse >= 0 ? s.mouseDelta[d.mouse] * kMouseAxisScale : 0.0f;
  return Largest({keys, stick, Lookup(s.virtualAxes, name), mouse});
}

float Smooth(float value, float target, float seconds) {
  if (value != 0 && target != 0 && (value > 0) != (target > 0)) value = 0;  // snap on reversal
  const float rate = std::fabs(target) > std::fabs(value) ? kSensitivity : kGravity;
  return MoveToward(value, target, rate * seconds);
}

void AdvanceAxis(const AxisDef& d, const std::string& name, float seconds) {
  State& s = Get();
  auto hold = s.holds.find(name);
  float& value = s.smoothed[name];
  value = hold != s.holds.end() ? hold->second : Smooth(value, Target(d, name), seconds);
}

}  // namespace

void AdvanceAxes(float unscaledSeconds) {
  for (const AxisDef& d : BuiltIn())
    if (d.smoothed) AdvanceAxis(d, std::string(d.name), unscaledSeconds);
  for (const std::string& name : Get().extraAxes) AdvanceAxis(kVirtualOnly, name, unscaledSeconds);
}

}  // namespace input

using input::Get;

float Input::GetAxisRaw(std::string_view name) {
  const input::AxisDef* d = input::FindOrReport(name);
  if (!d || Get().heldBack) return 0;
  auto hold = Get().holds.find(name);
  return hold != Get().holds.end() ? hold->second : input::Target(*d, name);
}

float Input::GetAxis(std::string_view name) {
  const input::AxisDef* d = input::FindOrReport(name);
  if (!d || Get().heldBack) return 0;
  if (!d->smoothed || Get().holds.count(name)) return GetAxisRaw(name);
  return input::Lookup(Get().smoothed, name);
}

void Input::SetVirtualAxis(std::string_view name, float value) {
  input::State& s = Get();
  s.virtualAxes[std::string(name)] = std::clamp(value, -1.0f, 1.0f);
  if (!input::FindBuiltIn(name)) s.extraAxes.insert(std::string(name));
}

void Input::ClearVirtualAxis(std::string_view name) {
  auto& axes = Get().virtualAxes;
  if (auto it = axes.find(name); it != axes.end()) axes.erase(it);
}

bool Input::HoldAxis(std::string_view name, float value) {
  if (!input::Find(name)) return false;
  auto& holds = Get().holds;
  if (value == 0) {
    if (auto it = holds.find(name); it != holds.end()) holds.erase(it);
  } else {
    holds[std::string(name)] = std::clamp(value, -1.0f, 1.0f);
  }
  return true;
}

void Input::SetGamepadAxis(GamepadAxis axis, float value) { Get().gamepad[size_t(axis)] = value; }

float Input::GetGamepadAxis(GamepadAxis axis) {
  if (Get().heldBack) return 0;
  const float v = Get().gamepad[size_t(axis)];
  if (axis == GamepadAxis::LeftTrigger || axis == GamepadAxis::RightTrigger) return std::clamp(v, 0.0f, 1.0f);
  const float a = std::fabs(v);
  if (a <= input::kStickDeadZone) return 0;
  return std::copysign(std::min((a - input::kStickDeadZone) / (1 - input::kStickDeadZone), 1.0f), v);
}

}  // namespace gw
