// ScrollStrip: a horizontal strip that scrolls its content by dragging, coasts after release,
// stops at its ends and scrolls to a child on request. The layout pass sizes the content.
#include <algorithm>
#include <cmath>

#include "engine/ui/ui_internal.h"

namespace gw {

using namespace ui_detail;

void ScrollStrip::Describe(Fields& f) {
  f("content", content);
  f("spacing", spacing);
  f("padding", padding);
  f("inertia", inertia);
  f("decelerationRate", decelerationRate);
}

void ScrollStrip::Methods(MethodTable<ScrollStrip>& m) { m("ScrollTo", &ScrollStrip::ScrollTo); }

void ScrollStrip::Start() {
  const RectTransform* c = content.get();
  if (!c)
    LogError("ScrollStrip on " + gameObject().Path() + ": no content; it does not scroll");
  else if (c->transform().parent() != &transform())
    LogError("ScrollStrip on " + gameObject().Path() + ": its content " + c->gameObject().Path() +
             " is not a direct child; it does not scroll");
}

bool ScrollStrip::MoveContentTo(float x) {
  RectTransform* c = content.get();
  if (!c) return false;
  EnsureLayout();  // the allowed range follows the current layout
  const float clamped = std::clamp(x, minX_, maxX_);
  c->SetAnchoredPosition({clamped, c->anchoredPosition().y});
  return clamped != x;
}

void ScrollStrip::LateUpdate() {
  const float dt = Time::unscaledDeltaTime;
  const RectTransform* c = content.get();
  if (dt <= 0 || !c) return;
  float x = c->anchoredPosition().x;
  if (dragging_) {
    // Follows the finger's speed, smoothed over about a tenth of a second.
    velocity_ += ((x - lastX_) / dt - velocity_) * std::min(1.0f, dt * 10);
  } else if (velocity_ != 0) {
    velocity_ *= std::pow(decelerationRate, dt);
    if (std::abs(velocity_) < 1 || MoveContentTo(x + velocity_ * dt)) velocity_ = 0;
    x = c->anchoredPosition().x;
  }
  lastX_ = x;
}

void ScrollStrip::OnBeginDrag(const Pointer& p) {
  const RectTransform* c = content.get();
  dragging_ = true;
  velocity_ = 0;
  dragStartX_ = lastX_ = c ? c->anchoredPosition().x : 0;
  dragStartPointer_ = p.pressPosition.x;  // the content follows the finger from where it pressed
}

void ScrollStrip::OnDrag(const Pointer& p) {
  const float scale = screenScale().x;
  if (scale != 0) MoveContentTo(dragStartX_ + (p.position.x - dragStartPointer_) / scale);
}

void ScrollStrip::OnEndDrag(const Pointer&) {
  dragging_ = false;
  if (!inertia) velocity_ = 0;
}

void ScrollStrip::ScrollTo(int index) {
  RectTransform* c = content.get();
  if (!c) return;
  const float width = c->rect().size().x;
  const Node* strip = FindNode(gameObject());
  if (!strip) return;
  std::vector<const RectTransform*> items;
  for (const Transform* t : c->transform().children())
    if (const auto* rt = t->gameObject().GetComponent<RectTransform>(); rt && t->gameObject().activeSelf())
      items.push_back(rt);
  if (index < 0 || size_t(index) >= items.size()) {
    LogError("ScrollStrip on " + gameObject().Path() + ": ScrollTo(" + std::to_string(index) + ") outside 0.." +
             std::to_string(int(items.size()) - 1));
    return;
  }
  // Children sit anchored at the content's left edge (see ArrangeChildren).
  const RectTransform& item = *items[size_t(index)];
  const float itemCentre = item.anchoredPosition().x + (0.5f - item.pivot().x) * item.sizeDelta().x;
  const float base = AnchorReference(*c, strip->local).x - c->pivot().x * width;
  velocity_ = 0;
  MoveContentTo(strip->local.center().x - itemCentre - base);
}

}  // namespace gw
