// Slider: a clamped value set by dragging along the slider's rect, reported to wired calls and
// listeners, with fill and handle rects that follow it and an optional spring back to rest.
#include <algorithm>
#include <cmath>

#include "engine/controls/controls.h"
#include "engine/input/input.h"
#include "engine/ui/ui_internal.h"

namespace gw {

using namespace ui_detail;

namespace {
constexpr std::array<const char*, 4> kDirections = {"leftToRight", "rightToLeft", "bottomToTop", "topToBottom"};
constexpr std::array<const char*, 3> kPadAxes = {"none", "rightX", "rightY"};

int AxisOf(Slider::Direction d) {
  return d == Slider::Direction::LeftToRight || d == Slider::Direction::RightToLeft ? 0 : 1;
}
bool Reversed(Slider::Direction d) {
  return d == Slider::Direction::RightToLeft || d == Slider::Direction::TopToBottom;
}
}  // namespace

float Slider::Clamped(float v) const {
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::isnan(v) ? lo : std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) { Set(v, true, false); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false, false); }

void Slider::Set(float v, bool notify, bool always) {
  v = Clamped(v);
  const bool changed = v != value_;
  value_ = v;
  UpdateVisuals();
  if (!notify || !(changed || always)) return;
  RunCalls(onValueChanged, v);
  const auto listeners = listeners_;
  for (const auto& listener : listeners) listener(v);
}

float Slider::normalizedValue() const {
  return maxValue == minValue ? 0.0f : (value_ - minValue) / (maxValue - minValue);
}

void Slider::AddListener(std::function<void(float)> listener) { listeners_.push_back(std::move(listener)); }

void Slider::UpdateVisuals() {
  const int axis = AxisOf(direction);
  const bool reversed = Reversed(direction);
  const float t = normalizedValue();
  if (RectTransform* fill = fillRect.get()) {
    Vec2 lo = fill->anchorMin(), hi = fill->anchorMax();
    lo[axis] = reversed ? 1 - t : 0;
    hi[axis] = reversed ? 1 : t;
    fill->SetAnchorMin(lo);
    fill->SetAnchorMax(hi);
  }
  if (RectTransform* handle = handleRect.get()) {
    Vec2 lo = handle->anchorMin(), hi = handle->anchorMax();
    lo[axis] = hi[axis] = reversed ? 1 - t : t;
    handle->SetAnchorMin(lo);
    handle->SetAnchorMax(hi);
  }
}

Vec2 Slider::ScreenPointFor(float v) const {
  const UiRect r = screenRect();
  const int axis = AxisOf(direction);
  const float range = maxValue - minValue;
  float t = range == 0 ? 0 : (Clamped(v) - minValue) / range;
  if (Reversed(direction)) t = 1 - t;
  Vec2 p = r.center();
  p[axis] = r.min[axis] + t * r.size()[axis];
  return p;
}

void Slider::OnPointerDown(const Pointer& p) {
  ++drags_;
  OnDrag(p);
}

void Slider::OnDrag(const Pointer& p) {
  if (!IsInteractable()) return;
  if (p.exactValue) return SetValue(*p.exactValue);
  const UiRect r = screenRect();
  const int axis = AxisOf(direction);
  const float length = r.size()[axis];
  float t = length > 0 ? std::clamp((p.position[axis] - r.min[axis]) / length, 0.0f, 1.0f) : 0.0f;
  if (Reversed(direction)) t = 1 - t;
  SetNormalizedValue(t);
}

void Slider::OnPointerUp(const Pointer&) {
  if (drags_ > 0) --drags_;
  if (springBack && drags_ == 0) Set(restValue, true, true);
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  UpdateVisuals();
}

// Hiding a sprung slider that is held (its panel closes when a mission ends) lets go of it, as
// a release would, so its listeners hear the rest value and nothing stays deflected.
void Slider::OnDisable() {
  const bool held = drags_ > 0 || driven_;
  drags_ = 0;
  driven_ = false;
  if (springBack && held) Set(restValue, true, true);
  Selectable::OnDisable();
}

// -1..1 from the keys and stick: those of the joint the slider is tied to (its bindings can be
// changed by the player), else its own key lists and pad axis; 0 when none is held.
float Slider::ControlDrive() const {
  if (const std::string_view joint = Controls::SliderAxis(*this); !joint.empty()) return Input::GetAxisRaw(joint);
  float drive = 0;
  const auto held = [](const std::vector<std::string>& keys) {
    return std::any_of(keys.begin(), keys.end(), [](const std::string& k) { return Input::GetKey(k); });
  };
  if (held(increaseKeys)) drive += 1;
  if (held(decreaseKeys)) drive -= 1;
  if (padAxis != PadAxis::None)
    drive += Input::GetGamepadAxis(padAxis == PadAxis::RightX ? GamepadAxis::RightX : GamepadAxis::RightY);
  return std::clamp(drive, -1.0f, 1.0f);
}

void Slider::Update() {
  if (!interactable) return;
  const float drive = ControlDrive();
  if (drive != 0) {
    Set(value_ + drive * keyRate * (maxValue - minValue) * Time::deltaTime, true, false);
  } else if (driven_ && springBack && drags_ == 0) {
    Set(restValue, true, true);
  }
  driven_ = drive != 0;
}

void Slider::Describe(Fields& f) {
  DescribeSelectable(f);
  f("minValue", minValue);
  f("maxValue", maxValue);
  f("wholeNumbers", wholeNumbers);
  f("value", value_);
  value_ = Clamped(value_);
  f.Choice("direction", direction, kDirections);
  f("springBack", springBack);
  f("restValue", restValue);
  f("fillRect", fillRect);
  f("handleRect", handleRect);
  f("onValueChanged", onValueChanged);
  f("increaseKeys", increaseKeys);
  f("decreaseKeys", decreaseKeys);
  f.Choice("padAxis", padAxis, kPadAxes);
  f("keyRate", keyRate);
}

void Slider::Methods(MethodTable<Slider>& m) { m("SetValue", &Slider::SetValue); }

}  // namespace gw
