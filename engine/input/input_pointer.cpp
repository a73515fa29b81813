// The frame's pointer and touches: starting a frame's edges, settling touch phases after the
// events, and the pointer queries.
#include <cassert>

#include "engine/input/input_internal.h"

namespace gw {
namespace input {

// Works on both sides of the event latch: edges, the mouse delta and ended touches are cleared
// before the events apply, and touch deltas and phases are worked out after them. The order
// matters, because the position stored here for each finger is the baseline that SettleTouches
// subtracts. The button queries merge mouse button 0 with the primary touch.
void NewFrame() {
  State& s = Get();
  for (auto& [name, key] : s.keys) key.NewFrame();
  for (Button& b : s.mouse) b.NewFrame();
  s.primary.NewFrame();
  s.mouseDelta = Vec2(0);
  // A touch stays listed through the frame it ends in, so callers can see Ended or Canceled before
  // it goes here.
  std::erase_if(s.touches, [](const TouchRecord& t) { return t.ended(); });
  for (TouchRecord& t : s.touches) {
    t.previous = t.touch.position;
    t.touch.phase = TouchPhase::Stationary;
  }
}

void SettleTouches() {
  for (TouchRecord& t : Get().touches) {
    t.touch.deltaPosition = t.touch.position - t.previous;
    // Only Stationary becomes Moved, so a Began or Ended of this frame is not hidden by a move.
    if (t.touch.phase == TouchPhase::Stationary && t.touch.deltaPosition != Vec2(0)) t.touch.phase = TouchPhase::Moved;
  }
}

}  // namespace input

using input::Get;

bool Input::GetMouseButton(int button) {
  assert(button >= 0 && button < input::kMouseButtons && "Input::GetMouseButton: button is 0, 1 or 2");
  return Get().mouse[size_t(button)].held || (button == 0 && Get().primary.held);
}
bool Input::GetMouseButtonDown(int button) {
  assert(button >= 0 && button < input::kMouseButtons && "Input::GetMouseButtonDown: button is 0, 1 or 2");
  return Get().mouse[size_t(button)].down || (button == 0 && Get().primary.down);
}
bool Input::GetMouseButtonUp(int button) {
  assert(button >= 0 && button < input::kMouseButtons && "Input::GetMouseButtonUp: button is 0, 1 or 2");
  return Get().mouse[size_t(button)].up || (button == 0 && Get().primary.up);
}

Vec2 Input::mousePosition() { return Get().pointerPosition; }

int Input::touchCount() { return int(Get().touches.size()); }

Touch Input::GetTouch(int i) {
  assert(i >= 0 && i < touchCount() && "Input::GetTouch: index below touchCount()");
  return Get().touches[size_t(i)].touch;
}

}  // namespace gw
