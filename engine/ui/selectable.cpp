// The controls that take presses: Selectable's look state and tint, Button, Toggle and
// HoldButton, and the running of their wired calls and code listeners.
#include "engine/ui/ui_internal.h"

namespace gw {

using namespace ui_detail;

namespace {
// In the same order as the enumerators of Selectable::Transition, since Choice is given no other
// link between a name and its value.
constexpr std::array<const char*, 2> kTransitions = {"none", "colorTint"};
}

void ui_detail::RunCalls(const std::vector<WiredCall>& calls, const std::optional<float>& value) {
  // Runs over a copy, because a call may change the wired list and that would invalidate the loop.
  const std::vector<WiredCall> snapshot = calls;
  // Tests whether a value is present, not whether it is nonzero: a slider reporting 0 still passes
  // 0 on.
  for (const WiredCall& call : snapshot) value ? call.Run(*value) : call.Run();
}

// ---------------------------------------------------------------------------------------------

Selectable::State Selectable::state() const {
  // Comes first, so a control switched off while a finger is on it looks disabled, not pressed.
  if (!interactable) return State::Disabled;
  return IsPressedOver(*this) ? State::Pressed : State::Normal;
}

Color Selectable::tint() const {
  // White is neutral in the multiplication, so the graphic keeps its own colour.
  if (transition == Transition::None) return Color(1);
  switch (state()) {
    case State::Pressed:
      return pressedColor;
    case State::Disabled:
      return disabledColor;
    case State::Normal:
      break;
  }
  return normalColor;
}

void Selectable::DescribeSelectable(Fields& f) {
  f("interactable", interactable);
  f.Choice("transition", transition, kTransitions);
  f("normalColor", normalColor);
  f("pressedColor", pressedColor);
  f("disabledColor", disabledColor);
  f("navUp", navUp);
  f("navDown", navDown);
  f("navLeft", navLeft);
  f("navRight", navRight);
  f("back", back);
  f("focusFirst", focusFirst);
  f("duringPlay", duringPlay);
}

// ---------------------------------------------------------------------------------------------

void Button::AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
void Button::RemoveAllListeners() { listeners_.clear(); }

void Button::Click() {
  if (!IsInteractable()) return;
  // Counted before anything runs, so a handler that reads clickCount() finds this click included.
  ++clickCount_;
  RunCalls(onClick, std::nullopt);
  // Copied after the wired calls: a listener those add still runs in this click, while one added
  // or removed by a listener counts from the next.
  const auto listeners = listeners_;
  for (const auto& listener : listeners) listener();
}

void Button::Describe(Fields& f) {
  DescribeSelectable(f);
  f("onClick", onClick);
}

void Button::Methods(MethodTable<Button>& m) { m("Click", &Button::Click); }

// ---------------------------------------------------------------------------------------------

void Toggle::SetIsOn(bool on) {
  // Also ends the loop when two toggles set each other.
  if (on == isOn_) return;
  // The state changes before anyone is told, so handlers that read isOn() see the new one.
  SetIsOnWithoutNotify(on);
  // A call wired without an argument gets the new state.
  for (WiredCall call : std::vector<WiredCall>(onValueChanged)) {
    // Fills in only the loop's copy; the wired call stays without an argument and gets the fresh
    // state next time.
    if (std::holds_alternative<std::monostate>(call.arg)) call.arg = on;
    call.Run();
  }
  const auto listeners = listeners_;
  // Passes this call's own state: if a wired call turned the toggle back off, listeners hear false
  // from that inner change first, then true from here.
  for (const auto& listener : listeners) listener(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  ShowCheckmark();
}

void Toggle::AddListener(std::function<void(bool)> listener) { listeners_.push_back(std::move(listener)); }

void Toggle::ShowCheckmark() {
  if (GameObject* mark = checkmark.get()) mark->SetActive(isOn_);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  // Describe writes isOn_ directly, without touching the checkmark, so the two are brought into
  // line here.
  ShowCheckmark();
}

void Toggle::OnClick() {
  if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::Describe(Fields& f) {
  DescribeSelectable(f);
  f("isOn", isOn_);
  f("checkmark", checkmark);
  f("onValueChanged", onValueChanged);
}

void Toggle::Methods(MethodTable<Toggle>& m) { m("SetIsOn", &Toggle::SetIsOn); }

// ---------------------------------------------------------------------------------------------

void HoldButton::OnPointerDown(const Pointer&) {
  // Counts pointers: a second finger makes it 2 and runs nothing.
  if (++holds_ == 1) RunCalls(onDown, std::nullopt);
}

void HoldButton::OnPointerUp(const Pointer&) {
  // The first test ignores a release that arrives after OnDisable cleared the count; at -1, the
  // next press would reach 0 and skip onDown.
  if (holds_ > 0 && --holds_ == 0) RunCalls(onUp, std::nullopt);
}

void HoldButton::OnDisable() {
  holds_ = 0;
  Selectable::OnDisable();
}

void HoldButton::Describe(Fields& f) {
  DescribeSelectable(f);
  f("onDown", onDown);
  f("onUp", onUp);
}

}  // namespace gw
