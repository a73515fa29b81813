// Internals of keyboard and pad focus: the reachable controls and the choice of a neighbour
// (focus_nav.cpp), and the hooks the pointer routing and the UI System call (focus.cpp).
#pragma once

#include <vector>

#include "engine/ui/ui_internal.h"

namespace gw::focus_detail {

// A control the focus can reach now, with its rect in screen pixels.
struct Candidate {
  Selectable* selectable = nullptr;
  UiRect rect;
  std::optional<UiRect> clip;    // its strip's rect, when it is in one
  ScrollStrip* strip = nullptr;  // the strip that scrolls it, if any
};

// Every reachable control, in tree order (canvases bottom first).
std::vector<Candidate> Reachable();
// The entry of one control when it is reachable.
std::optional<Candidate> ReachableOne(const Selectable& s);
// The reachable entry of `s`, nullptr when it is not reachable.
const Candidate* Find(const std::vector<Candidate>& reachable, const Selectable* s);
// Where a move from `from` in direction `d` lands: its nav fields first, else the nearest
// reachable control in that direction; nullptr when there is none.
Selectable* Neighbour(const Selectable& from, Focus::Direction d, const std::vector<Candidate>& reachable);

// A pointer went down: the ring hides until the next key.
void PointerUsed();
// Once a frame from the UI System: at the input step (keys), and after the scheduler (so the
// ring follows what Start and the tweens did).
void InputStep();
void AfterScheduler();

}  // namespace gw::focus_detail
