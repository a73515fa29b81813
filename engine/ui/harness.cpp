// Helpers for the automation harness and tests: clicks through the routing or directly, the
// button wired to an operation, slider drags by value, and the text of an object.
#include <algorithm>

#include "engine/ui/ui_internal.h"

namespace gw {

using namespace ui_detail;

// Presses and releases at the button's centre through the Router, so a graphic that covers the
// centre makes this return false.
bool Ui::Click(Button& button) {
  if (!button.isActiveAndEnabled()) return false;
  const Node* node = FindNode(button.gameObject());
  if (!node) return false;
  const Vec2 centre = node->screen.center();
  // A click handler may destroy the button, so the result is read through a Ref that is tested
  // first.
  const Ref<Button> ref(&button);
  const int before = button.clickCount();
  Router::Down(kHarnessPointer, centre, std::nullopt);
  Router::Up(kHarnessPointer, centre);
  return ref && ref->clickCount() > before;
}

// Skips the hit test, so a covered button can be clicked too; the selection is set here because
// Router::Down does not run.
bool Ui::ClickDirect(Button& button) {
  if (!button.IsInteractable()) return false;
  State().selected = &button.gameObject();
  button.Click();
  return true;
}

Button* Ui::FindButtonWiredTo(std::string_view call) {
  for (Button* b : FindObjectsOfType<Button>())
    for (const WiredCall& w : b->onClick)
      if (w.call == call) return b;
  return nullptr;
}

bool Ui::SetSliderValue(Slider& slider, float value) {
  if (!slider.IsInteractable()) return false;
  auto& fingers = State().harnessSliders;
  // Forgets sliders that are gone and fingers whose pointer has ended elsewhere, for example
  // through Router::Cancel.
  std::erase_if(fingers, [](const auto& f) { return !f.first || !FindPointer(f.second); });
  const Vec2 point = slider.ScreenPointFor(value);
  const auto held = std::find_if(fingers.begin(), fingers.end(), [&](const auto& f) { return f.first == &slider; });
  if (held != fingers.end()) {
    Router::Move(held->second, point, value);
    return true;
  }
  if (Router::HitTest(point).dragger != &slider) return false;
  // Ids start one above the pointer Click uses and skip those in use, so several sliders can be
  // held at once.
  int id = kHarnessPointer + 1;
  while (FindPointer(id)) ++id;
  fingers.emplace_back(&slider, id);
  Router::Down(id, point, value);
  return true;
}

bool Ui::ReleaseSlider(Slider& slider) {
  auto& fingers = State().harnessSliders;
  const auto held = std::find_if(fingers.begin(), fingers.end(), [&](const auto& f) { return f.first == &slider; });
  if (held == fingers.end()) return false;
  const int id = held->second;
  fingers.erase(held);
  const PointerState* finger = FindPointer(id);
  if (!finger) return false;
  // Releasing at the finger's last position keeps Router::Up from sending a Move first, which
  // would carry no exact value.
  Router::Up(id, finger->position);
  return true;
}

std::optional<std::string> Ui::TextOf(const GameObject& object) {
  if (const Text* t = object.GetComponentInChildren<Text>(true)) return t->text;
  return std::nullopt;
}

}  // namespace gw
