// Player input: keys by name, axes with smoothing, the pointer and touches, tilt, the gamepad
// and the driving input of the three control modes. This header is the module's manual.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/core.h"

namespace gw {

// =============================================================================================
// How input flows.
//
// Feeding. The platform backend (SDL events), on-screen widgets and the automation harness
// feed input through the Set/Touch/Mouse/Tap calls below. Feed between frames (the app loop
// pumps its events, then calls App::Frame) or from the Input() of a System added before
// Input::Install(); what is fed later in a frame counts from the next one. Inside a System
// subclass the name Input means System::Input(): write gw::Input there.
//
// Latching. Input::Install() adds a System whose Input() (step 1 of the frame) turns the fed
// events into this frame's state: key and button edges, touch phases, smoothed axes, the
// emulated tilt. Every query answers for the current frame. A key, button or touch changes at
// most once per frame: a press and release fed in one gap between frames give a press this
// frame and the release the next, so nothing is lost (that is also how Tap works).
// App::Reset() clears all state (pointer listeners stay: they belong to systems).
//
// Coordinates. Pointer and touch positions are screen pixels with the origin at the
// bottom-left corner and y up; the backend flips SDL's top-left coordinates.
//
// Virtual axes written by on-screen widgets (values clamped to [-1, 1]):
//   "Steer"      steering: the steer buttons write -1, 0 or 1; the steering wheel its angle
//                as a value in [-1, 1]; +1 steers right.
//   "Throttle"   the gas pedal writes 1 while pressed; a reverse pedal writes -1.
//   "Brake"      the brake pedal, 0..1.
//   "Handbrake"  an on-screen handbrake button, 0 or 1.
//   "Horizontal", "Vertical", "Jump" may also be written; they join the keys and the gamepad.
// Any other name written with SetVirtualAxis becomes an axis of its own.

// ---------------------------------------------------------------------------------------------
// Types

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One touch as seen this frame. A touch that ended is still listed, with phase Ended or
// Canceled, in the frame it ended, and gone the frame after.
struct Touch {
  int fingerId = 0;
  Vec2 position{0};       // screen pixels, origin bottom-left
  Vec2 deltaPosition{0};  // movement since the previous frame
  TouchPhase phase = TouchPhase::Began;
};

// Pointer events for the UI router: each pointer gives Down, any number of Move, then Up or
// Cancel. Touches use their finger id; the mouse's left button uses kMousePointerId.
enum class PointerAction { Down, Move, Up, Cancel };
struct PointerEvent {
  PointerAction action = PointerAction::Down;
  int id = 0;
  Vec2 position{0};
};
constexpr int kMousePointerId = -1;
using PointerListener = std::function<void(const PointerEvent&)>;

// Gamepad. Sticks give -1..1 with up and right positive (the backend flips SDL's y), triggers
// 0..1. A dead zone of 0.2 applies to the sticks.
enum class GamepadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };
// Gamepad buttons are keys named "pad south", "pad east", "pad west", "pad north", "pad up",
// "pad down", "pad left", "pad right", "pad start", "pad back", "pad left shoulder",
// "pad right shoulder": query them with GetKey.
enum class GamepadButton {
  South,
  East,
  West,
  North,
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight,
  Start,
  Back,
  LeftShoulder,
  RightShoulder
};

// A queued feed as the feed observer sees it and a replay feeds it back (see "recording and
// replay" below). LetGo stands for one Input::LetGo() call.
struct FedInput {
  enum class Kind : uint8_t { Key, MouseButton, MouseMove, TouchDown, TouchMove, TouchUp, TouchCancel, LetGo };
  Kind kind = Kind::Key;
  std::string key;  // Key: the lower-case name
  int id = 0;       // MouseButton: the button; touches: the finger id
  bool down = false;
  Vec2 position{0};  // pointer kinds: screen pixels, origin bottom-left
};
using FeedObserver = std::function<void(FedInput&)>;

// What the setters that act at once (HoldAxis, SetGamepadAxis, SetAcceleration) leave behind:
// a recorder compares it between frames, since only its state at the next latch counts.
struct HeldInput {
  std::map<std::string, float, std::less<>> holds;
  std::array<float, size_t(GamepadAxis::Count)> gamepad{};
  Vec3 acceleration{0, 0, -1};  // as fed, without the keys' emulated tilt
  bool operator==(const HeldInput&) const = default;
};

// Driving. Stored by the game under the preference "Controls".
enum class ControlMode { Buttons = 1, SteeringWheel = 2, Tilt = 3 };
struct DriveState {
  float throttle = 0;  // -1..1, negative = reverse
  float steer = 0;     // -1..1, +1 = right
  float brake = 0;     // 0..1
  bool handbrake = false;
};

class Input {
 public:
  // --- set-up ---------------------------------------------------------------------------------
  // Adds the input System to the frame (once; later calls do nothing).
  static void Install();

  // --- keys -----------------------------------------------------------------------------------
  // Keys are lower-case names, SDL's key names lowered: "left", "right", "up", "down", "a".."z",
  // "0".."9", "space", "escape", "return", "f1".."f12", "left shift", ... Names are matched
  // without regard to case.
  static void SetKey(std::string_view name, bool down);
  // Held this frame.
  static bool GetKey(std::string_view name);
  // Went down / up this frame.
  static bool GetKeyDown(std::string_view name);
  static bool GetKeyUp(std::string_view name);

  // --- holding back ---------------------------------------------------------------------------
  // While something covers the game (an ad break), keys, axes, the pad's axes and the drive read
  // as released, so nothing behind it moves; feeding goes on, so a key still held afterwards
  // reads down again. The pointer is not held back: it works the cover's own buttons.
  static void SetHeldBack(bool heldBack);
  static bool heldBack();

  // --- axes -----------------------------------------------------------------------------------
  // Built-in axes and their sources (the source of largest magnitude wins):
  //   "Horizontal", "Vertical", "Jump"  the keys and pad inputs bound to the driving actions
  //                 (engine/controls; defaults left/a and right/d, pad left/right and the left
  //                 stick's x; down/s and up/w, pad down/up and the stick's y; space and pad
  //                 south), and the virtual axis of the same name
  //   "Bed", "Tailgate", "Boom", "Arm", "Hand", "Slew", "Forks", "Tipper", "Gate"  each joint's
  //                 bound keys and pad inputs, raw, -1..1
  //   "Steer"       virtual "Steer"
  //   "Throttle"    right trigger, virtual "Throttle"
  //   "Brake"       left trigger, virtual "Brake"
  //   "Handbrake"   virtual "Handbrake"
  //   "Mouse X", "Mouse Y"  the mouse's movement this frame in pixels × 0.1 (y up)
  // GetAxisRaw is the combined value at once. GetAxis smooths it for "Horizontal", "Vertical",
  // "Steer" and axes made by SetVirtualAxis: it moves toward the raw value at 3 units/s, back
  // toward 0 at 3 units/s, and snaps to 0 first when the raw value reverses; other axes read
  // raw. An unknown name logs one error line (once per name and app run) and reads 0.
  static float GetAxis(std::string_view name);
  static float GetAxisRaw(std::string_view name);

  // On-screen controls write virtual axes (names above); ClearVirtualAxis removes the source.
  static void SetVirtualAxis(std::string_view name, float value);
  static void ClearVirtualAxis(std::string_view name);

  // The harness's `axis NAME VALUE`: the axis reads `value` (clamped to [-1, 1]; raw and
  // smoothed, at once) whatever its other sources say, until a hold of 0 releases it;
  // smoothing then goes on from the held value. False, with nothing held, for an unknown axis
  // name (the caller reports it).
  static bool HoldAxis(std::string_view name, float value);
  // Lets go of everything a driver held: every held key and pad button is released (as a
  // release fed now, read from the next frame) and every axis hold ends.
  static void LetGo();

  // Gamepad feeds; values as described under GamepadAxis.
  static void SetGamepadAxis(GamepadAxis axis, float value);
  static void SetGamepadButton(GamepadButton button, bool down);
  // A stick or trigger after its dead zone.
  static float GetGamepadAxis(GamepadAxis axis);

  // --- pointer and touches --------------------------------------------------------------------
  // Feeds. Mouse buttons are 0 left, 1 right, 2 middle.
  static void MouseButton(bool down, Vec2 position, int button = 0);
  static void MouseMove(Vec2 position);
  static void TouchDown(int fingerId, Vec2 position);
  static void TouchMove(int fingerId, Vec2 position);
  static void TouchUp(int fingerId, Vec2 position);
  // The system took the touch away (focus lost): the touch ends with phase Canceled.
  static void TouchCancel(int fingerId, Vec2 position);
  // The harness's `tap X Y`: a touch with a finger id of its own (from 1000000 up) that goes
  // down next frame and up the frame after.
  static void Tap(Vec2 position);

  // The primary pointer is the mouse, or the first touch: the one that went down while no
  // other touch was down, until it lifts. Button 0 combines both; 1 and 2 are mouse only.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  // The primary pointer's last position (screen pixels, origin bottom-left).
  static Vec2 mousePosition();

  // Touches of this frame, in the order they went down; i < touchCount().
  static int touchCount();
  static Touch GetTouch(int i);

  // Listeners get every pointer event as the frame latches it (step 1), in feed order.
  // They stay registered across App::Reset; the returned id removes one.
  static int AddPointerListener(PointerListener listener);
  static void RemovePointerListener(int id);

  // --- tilt -----------------------------------------------------------------------------------
  // The device's acceleration in g: (0, 0, -1) lying flat face up; x grows as the device is
  // tilted to the right (right edge down). The backend feeds the accelerometer where present.
  // On a desktop, holding "q" tilts left and "e" right: x moves toward -0.5 / +0.5 at 1 g/s
  // (0.5 g is full steering lock) and back to 0 at the same rate when released; the keys add
  // to the fed value.
  static void SetAcceleration(Vec3 g);
  static Vec3 acceleration();

  // --- driving --------------------------------------------------------------------------------
  // The active control set (default Buttons). Values other than 1..3 are refused with an
  // error line.
  static void SetControlMode(ControlMode mode);
  static ControlMode GetControlMode();
  // The driving input of this frame. Steer by mode:
  //   Buttons        GetAxis("Steer"): the digital steer buttons ramp like keys;
  //   SteeringWheel  GetAxisRaw("Steer"): the wheel's angle as it is;
  //   Tilt           acceleration().x with a 0.05 g dead zone, full lock at 0.5 g ("Steer"
  //                  is not read).
  // In every mode GetAxis("Horizontal") also steers; throttle is GetAxisRaw("Throttle") or
  // GetAxis("Vertical"), brake GetAxisRaw("Brake") clamped to 0..1, handbrake "Jump" or
  // "Handbrake" above 0.5. Where two sources meet, the larger magnitude wins.
  static DriveState Drive();

  // --- recording and replay -------------------------------------------------------------------
  // Feeds made outside a frame come from devices, the harness or a driver; those made during a
  // frame (on-screen widgets) are the game's own. The observer sees every queued feed made
  // outside a frame, in feed order, before it is queued, and may change it: a recorder rounds
  // pointer positions to what its file keeps, so the recorded run reads what its replay will.
  // An empty observer removes it. App::Reset keeps it.
  static void SetFeedObserver(FeedObserver observer);
  // While replaying, queued feeds made outside a frame are dropped, except those fed through
  // Replay: a replay plays its file in place of the devices.
  static void SetReplaying(bool replaying);
  static bool replaying();
  static void Replay(const FedInput& input);
  static HeldInput heldInput();
};

}  // namespace gw
