// Tweens: an object's local scale toward a target, and a float from one value to another
// delivered to a named operation. This header is the module's manual.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/core.h"

namespace gw {

// =============================================================================================
// How tweens run.
//
// Tween::Install() adds a System that advances every tween in step 6 of the frame, after the
// scheduler, by the frame's SCALED time: at time scale 0 tweens stand still. A tween started
// during a frame takes its first step in the next frame, so it never counts time that passed
// before it began. A 0-second tween completes on its first step, whatever the time scale.
// A tween also stands still while its object is inactive in the hierarchy, and ends silently
// (no further value, no completion) once its object or component is destroyed; App::Reset()
// ends them all. Tweens step in the order they were started.

// ---------------------------------------------------------------------------------------------
// Types

// Names a running tween; 0 names none. Ids are not reused within an app run.
using TweenId = uint64_t;

class Tween {
 public:
  // --- set-up ---------------------------------------------------------------------------------
  // Adds the tween System to the frame (once; later calls do nothing). Starting a tween
  // before this is a programmer error.
  static void Install();

  // --- starting -------------------------------------------------------------------------------
  // Moves `object`'s local scale linearly from its value now to `target` over `seconds`; the
  // last step sets `target` exactly. One scale tween per object: a new one replaces the one
  // running (which then never completes). On completion, every component of the object whose
  // type has an operation `onComplete` taking no argument is called, in component order; an
  // error line says so when none has it. Empty `onComplete`: no call.
  static TweenId Scale(GameObject& object, Vec3 target, float seconds, std::string onComplete = "");

  // Runs a float linearly from `from` to `to` over `seconds`, calling `target`'s operation
  // `method` (one taking a float) with each step's value; the values move monotonically and
  // the last step carries `to` exactly. Value tweens run side by side, several on one
  // component too, and never cancel each other. `method` must name a float operation of the
  // component's type (a programmer error otherwise; without asserts: an error line, id 0).
  static TweenId Value(Component& target, float from, float to, float seconds, std::string method);

  // --- stopping and inspecting ----------------------------------------------------------------
  // Ends a tween where it stands, without its completion; unknown or finished ids do nothing.
  static void Cancel(TweenId id);
  // Ends the scale tween of `object` and every value tween aimed at a component on it.
  static void CancelAll(GameObject& object);
  // Tweens still running (cancelled ones and those whose target is gone excluded).
  static size_t ActiveCount();
};

}  // namespace gw
