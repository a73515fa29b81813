// Input's shared state and the steps of a frame's latch; only engine/input's .cpp files
// include this.
#pragma once

#include <array>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/input/input.h"

namespace gw::input {

// A fed event, waiting for the next latch.
using Event = FedInput;

// A key or button in this frame.
struct Button {
  bool held = false;
  bool down = false;  // went down this frame
  bool up = false;    // went up this frame
  void NewFrame() { down = up = false; }
  void Set(bool on) {
    held = on;
    (on ? down : up) = true;
  }
};

struct TouchRecord {
  Touch touch;
  Vec2 previous{0};  // position at the previous latch
  bool ended() const { return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled; }
};

constexpr int kNoTouch = -2;
constexpr int kTapFingerBase = 1000000;
constexpr int kMouseButtons = 3;

struct State {
  std::vector<Event> queue;

  std::map<std::string, Button, std::less<>> keys;
  std::array<Button, kMouseButtons> mouse{};
  Vec2 mousePos{0};
  Vec2 mouseDelta{0};  // this frame
  std::vector<TouchRecord> touches;
  int primaryTouch = kNoTouch;
  Button primary;  // the first touch as a pointer button
  Vec2 pointerPosition{0};
  int nextTapId = kTapFingerBase;

  std::map<std::string, float, std::less<>> virtualAxes;
  std::set<std::string, std::less<>> extraAxes;  // made by SetVirtualAxis
  std::map<std::string, float, std::less<>> holds;
  std::map<std::string, float, std::less<>> smoothed;
  std::set<std::string, std::less<>> reportedUnknown;
  std::array<float, size_t(GamepadAxis::Count)> gamepad{};

  Vec3 sensor{0, 0, -1};
  float tiltKeys = 0;  // emulated x
  ControlMode mode = ControlMode::Buttons;
  bool heldBack = false;
  bool replaying = false;      // feeds from outside a frame are dropped
  bool feedingReplay = false;  // inside Input::Replay
};

State& Get();
// Queues an event fed from outside: shown to the feed observer, or dropped while replaying.
void Feed(Event e);
// Back to app-start state; the pointer listeners and the feed observer stay.
void ResetState();

// Latch steps, in order: start the frame's edges, apply the queued events (pointer listeners
// fire here), settle touch phases, then advance the smoothed axes and the emulated tilt.
void NewFrame();
void ApplyEvents();
void SettleTouches();
void AdvanceAxes(float unscaledSeconds);
void AdvanceTilt(float unscaledSeconds);

// Lower-case ASCII copy of a key name.
std::string KeyName(std::string_view name);
// The value of largest magnitude; the first wins a tie.
float Largest(std::initializer_list<float> values);
// Moves `value` toward `target` by `step` without passing it.
float MoveToward(float value, float target, float step);

}  // namespace gw::input
