// Axes: the built-in and joint axis tables, combining bound keys and pad inputs, virtual axes,
// the mouse and the harness hold; smoothing with sensitivity, gravity and snap.
#include <algorithm>
#include <cmath>

#include "engine/controls/controls.h"
#include "engine/input/input_internal.h"

namespace gw {
namespace input {
namespace {

constexpr float kSensitivity = 3;  // units per second toward the raw value
constexpr float kGravity = 3;      // units per second back toward 0
constexpr float kStickDeadZone = 0.2f;
constexpr float kMouseAxisScale = 0.1f;
constexpr float kDeviceSwitch = 0.5f;  // a stick or trigger this far counts as using the pad

// An axis' sources. A bound axis takes its keys and pad inputs from the controls' actions of
// that axis; `stick` is a fixed analog source (the triggers' pedals).
struct AxisDef {
  std::string_view name;
  bool bound = false;
  int stick = -1;  // GamepadAxis, -1 none
  int mouse = -1;  // 0 x, 1 y, -1 none
  bool smoothed = false;
};

const std::vector<AxisDef>& BuiltIn() {
  static const std::vector<AxisDef> defs = {
      {"Horizontal", true, -1, -1, true},
      {"Vertical", true, -1, -1, true},
      {"Jump", true},
      {"Steer", false, -1, -1, true},
      {"Throttle", false, int(GamepadAxis::RightTrigger)},
      {"Brake", false, int(GamepadAxis::LeftTrigger)},
      {"Handbrake"},
      {"Mouse X", false, -1, 0},
      {"Mouse Y", false, -1, 1},
  };
  return defs;
}

// Each hydraulic joint is a raw axis of its own, read by the slider tied to it.
const std::vector<AxisDef>& JointAxes() {
  static const std::vector<AxisDef> defs = [] {
    std::vector<AxisDef> out;
    for (const JointDef& j : Controls::Joints()) out.push_back({j.axis, true});
    return out;
  }();
  return defs;
}

// The actions of each bound axis, looked up once.
const std::vector<const ActionDef*>& ActionsOf(std::string_view axis) {
  static const auto byAxis = [] {
    std::map<std::string, std::vector<const ActionDef*>, std::less<>> out;
    for (const ActionDef& a : Controls::Actions()) out[std::string(a.axis)].push_back(&a);
    return out;
  }();
  static const std::vector<const ActionDef*> kNone;
  auto it = byAxis.find(axis);
  return it == byAxis.end() ? kNone : it->second;
}

// Axes made by SetVirtualAxis read their virtual value only, smoothed.
const AxisDef kVirtualOnly{"", false, -1, -1, true};

const AxisDef* FindIn(const std::vector<AxisDef>& defs, std::string_view name) {
  for (const AxisDef& d : defs)
    if (d.name == name) return &d;
  return nullptr;
}

const AxisDef* FindBuiltIn(std::string_view name) {
  if (const AxisDef* d = FindIn(BuiltIn(), name)) return d;
  return FindIn(JointAxes(), name);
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

bool Held(std::string_view key) {
  const State& s = Get();
  auto it = s.keys.find(key);
  return it != s.keys.end() && it->second.held;
}

template <class Map>
float Lookup(const Map& map, std::string_view name) {
  auto it = map.find(name);
  return it == map.end() ? 0.0f : it->second;
}

// A bound axis' keys and pad buttons (-1, 0 or 1) and its stick directions (-1..1), each the
// positive actions' strongest less the negative ones'.
struct BoundValue {
  float digital = 0;
  float analog = 0;
};
BoundValue ReadBound(std::string_view axis) {
  float digital[2] = {0, 0}, analog[2] = {0, 0};  // [negative, positive]
  for (const ActionDef* a : ActionsOf(axis)) {
    const int side = a->sign > 0 ? 1 : 0;
    for (int slot = 0; slot < kSlotCount; ++slot) {
      const BindableInput* in = Controls::Bound(a->id, Slot(slot));
      if (!in) continue;
      if (in->glyph == GlyphKind::Stick) {
        const float v = std::max(0.0f, Input::GetGamepadAxis(GamepadAxis(in->stick)) * in->sign);
        analog[side] = std::max(analog[side], v);
      } else if (Held(in->name)) {
        digital[side] = 1;
      }
    }
  }
  return {digital[1] - digital[0], analog[1] - analog[0]};
}

// The combined value of an axis' sources, the hold aside.
float Target(const AxisDef& d, std::string_view name) {
  const State& s = Get();
  const BoundValue bound = d.bound ? ReadBound(name) : BoundValue{};
  const float stick = d.stick >= 0 ? Input::GetGamepadAxis(GamepadAxis(d.stick)) : 0.0f;
  const float mouse = d.mouse >= 0 ? s.mouseDelta[d.mouse] * kMouseAxisScale : 0.0f;
  return Largest({bound.digital, bound.analog, stick, Lookup(s.virtualAxes, name), mouse});
}

// The hints follow the device that last pressed something or moved a stick or trigger.
void NoteDeviceUsed() {
  const State& s = Get();
  for (const auto& [name, key] : s.keys)
    if (key.down) Controls::NoteDevice(name.starts_with("pad ") ? Device::Pad : Device::Keyboard);
  for (size_t a = 0; a < size_t(GamepadAxis::Count); ++a)
    if (std::fabs(Input::GetGamepadAxis(GamepadAxis(a))) > kDeviceSwitch) Controls::NoteDevice(Device::Pad);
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
  NoteDeviceUsed();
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
