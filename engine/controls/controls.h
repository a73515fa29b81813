// Control bindings: the named driving and hydraulic-joint actions, the keyboard keys and pad
// inputs bound to them, rebinding with conflicts and swaps, and the device last used.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/core.h"

namespace gw {

// =============================================================================================
// How bindings work.
//
// Actions. Every action has four slots: two keyboard keys and two pad inputs. An action is
// held while any of its inputs is; a stick direction counts with its deflection (0..1). Each
// action belongs to an axis with a sign: the input module reads the driving axes
// ("Horizontal", "Vertical", "Jump") from the driving actions, and each hydraulic joint is an
// axis of its own named after its slider ("Bed", "Boom", ...), its "Up" action positive.
//
// Groups. Driving actions are live on every machine; the joint actions of one machine live
// only while that machine's panel shows. Two bindings conflict when they share an input and
// can be live at once: both driving, one driving, or both of the same machine. The truck's bed
// and the crane's boom may share "r".
//
// Storage. A binding differing from its default is kept in the preference store as an int
// under "Bind.<action>.<slot>" ("Bind.BedUp.key", slots "key", "altKey", "pad", "altPad"),
// holding the input's code (0: nothing bound). Bindings are read on first use after each app
// run starts; a stored value that is no input of the slot's device (or not an int) logs one
// error line naming the key and the default applies.
//
// Fixed inputs, never bound: escape and pad east (pause, back), q and e (emulated tilt), F11, and
// the pad's triggers (the pedals of the "Throttle" and "Brake" axes).

// ---------------------------------------------------------------------------------------------
// Types

enum class Device { Keyboard, Pad };
enum class Slot { Key, AltKey, Pad, AltPad };
constexpr int kSlotCount = 4;
Device DeviceOf(Slot slot);
// "key", "altKey", "pad", "altPad".
std::string_view SlotName(Slot slot);

// How an input's glyph is drawn.
enum class GlyphKind { Keycap, FaceButton, Dpad, Shoulder, Stick };

// A bindable input. `name` is the input module's key name ("r", "pad south") or, for a stick
// direction, "left stick up" and the like; `label` is what its glyph shows ("R", "←", "A",
// "LB", "L"). For a stick, `stick` is its GamepadAxis and `sign` the direction.
struct BindableInput {
  int code = 0;
  std::string_view name;
  std::string_view label;
  Device device = Device::Keyboard;
  GlyphKind glyph = GlyphKind::Keycap;
  int stick = -1;
  float sign = 0;
  Color tint{1};  // face buttons: the button's colour
};

// Action groups: who can be live together (see Groups).
enum class ActionGroup { Driving, Truck, Crane, Lifter, Digger };

struct ActionDef {
  std::string id;     // "SteerLeft", "BedUp"
  std::string label;  // what the controls page shows: "Steer left", "Truck bed ▲"
  ActionGroup group = ActionGroup::Driving;
  std::string_view axis;  // "Horizontal", "Bed"
  float sign = 1;
  std::array<int, kSlotCount> defaults{};
};

// A hydraulic joint: its axis (named after its slider object), the slider number (1..9, as
// SliderHandler counts them) and its two actions.
struct JointDef {
  std::string_view axis;
  int slider = 0;
  std::string up, down;  // its actions: "BoomUp", "BoomDown"
};

// Where an input is bound already.
struct BindingRef {
  std::string action;
  Slot slot = Slot::Key;
  bool operator==(const BindingRef&) const = default;
};

class Controls {
 public:
  // --- the tables -----------------------------------------------------------------------------
  static const std::vector<ActionDef>& Actions();
  static const std::vector<JointDef>& Joints();
  static const std::vector<BindableInput>& Inputs();
  static const ActionDef* FindAction(std::string_view id);
  static const JointDef* FindJoint(std::string_view axis);
  static const JointDef* JointOfSlider(int slider);
  static const BindableInput* FindInput(int code);
  static const BindableInput* FindInputNamed(std::string_view name);

  // --- bindings -------------------------------------------------------------------------------
  // The input bound in a slot; nullptr when none.
  static const BindableInput* Bound(std::string_view action, Slot slot);
  // The first input of the device bound to the action (the hint to show); nullptr when none.
  static const BindableInput* Shown(std::string_view action, Device device);
  // Rises on every change of a binding (hints redraw on it).
  static uint64_t revision();

  // --- rebinding ------------------------------------------------------------------------------
  // The live binding that already holds `code` and would conflict with (action, slot).
  static std::optional<BindingRef> ConflictOf(std::string_view action, Slot slot, int code);
  // Binds `code` into the slot and stores it, unless it conflicts: then nothing changes and
  // the conflict is returned. A code of another device than the slot's is a programmer error.
  static std::optional<BindingRef> Rebind(std::string_view action, Slot slot, int code);
  // Binds `code` into the slot; the conflicting binding, if any, takes the slot's old input.
  static void RebindSwapping(std::string_view action, Slot slot, int code);
  // Every binding back to its default; the stored bindings are removed.
  static void RestoreDefaults();

  // --- hydraulic sliders ----------------------------------------------------------------------
  // Ties a slider component to a joint axis: the slider then reads its keys and pad from that
  // axis instead of its own key lists. Ties end with the component or the app run.
  static void BindSlider(const Component& slider, std::string_view axis);
  // The joint axis tied to the slider, "" when none.
  static std::string_view SliderAxis(const Component& slider);

  // --- device last used -----------------------------------------------------------------------
  // The input module notes every key, pad button or stick it sees used; hints follow it.
  // Keyboard until the pad is used.
  static void NoteDevice(Device device);
  static Device lastDevice();
};

}  // namespace gw
