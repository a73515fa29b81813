// The fixed tables of the controls: every bindable input with its glyph, every action with
// its default bindings, and the hydraulic joints.
#include <map>

#include "engine/controls/controls.h"

namespace gw {
namespace {

// Codes are what the preference store keeps: never renumber one.
enum Code : int {
  kNone = 0,
  kSpace = 32,
  kLeft = 300,
  kRight,
  kUp,
  kDown,
  kLeftShift = 310,
  kRightShift,
  kLeftCtrl,
  kRightCtrl,
  kLeftAlt,
  kTab,
  kReturn,
  kBackspace,
  kPadSouth = 500,
  kPadEast,  // pauses and goes back: never bound
  kPadWest,
  kPadNorth,
  kPadUp,
  kPadDown,
  kPadLeft,
  kPadRight,
  kPadLeftShoulder,
  kPadRightShoulder,
  kPadBack,
  kLeftStickLeft = 520,
  kLeftStickRight,
  kLeftStickUp,
  kLeftStickDown,
  kRightStickLeft,
  kRightStickRight,
  kRightStickUp,
  kRightStickDown,
};

constexpr int kLeftX = 0, kLeftY = 1, kRightX = 2, kRightY = 3;  // GamepadAxis order

BindableInput Key(int code, std::string_view name, std::string_view label) {
  return {code, name, label, Device::Keyboard, GlyphKind::Keycap};
}
BindableInput Pad(int code, std::string_view name, std::string_view label, GlyphKind glyph, Color tint = Color(1)) {
  return {code, name, label, Device::Pad, glyph, -1, 0, tint};
}
BindableInput Stick(int code, std::string_view name, std::string_view label, int axis, float sign) {
  return {code, name, label, Device::Pad, GlyphKind::Stick, axis, sign};
}

std::vector<BindableInput> MakeInputs() {
  static const char* const kLetters[] = {"a", "b", "c", "d", "f", "g", "h", "i", "j", "k", "l", "m",
                                         "n", "o", "p", "r", "s", "t", "u", "v", "w", "x", "y", "z"};
  static const char* const kCapitals[] = {"A", "B", "C", "D", "F", "G", "H", "I", "J", "K", "L", "M",
                                          "N", "O", "P", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};
  static const char* const kDigits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
  std::vector<BindableInput> inputs;
  // q and e tilt, so they are not offered.
  for (size_t i = 0; i < std::size(kLetters); ++i) inputs.push_back(Key(kLetters[i][0], kLetters[i], kCapitals[i]));
  for (const char* d : kDigits) inputs.push_back(Key(d[0], d, d));
  inputs.insert(inputs.end(),
                {
                    Key(kSpace, "space", "SPACE"),
                    Key(kLeft, "left", "\u2190"),
                    Key(kRight, "right", "\u2192"),
                    Key(kUp, "up", "\u2191"),
                    Key(kDown, "down", "\u2193"),
                    Key(kLeftShift, "left shift", "SHIFT"),
                    Key(kRightShift, "right shift", "R SHIFT"),
                    Key(kLeftCtrl, "left ctrl", "CTRL"),
                    Key(kRightCtrl, "right ctrl", "R CTRL"),
                    Key(kLeftAlt, "left alt", "ALT"),
                    Key(kTab, "tab", "TAB"),
                    Key(kReturn, "return", "ENTER"),
                    Key(kBackspace, "backspace", "BKSP"),
                    Pad(kPadSouth, "pad south", "A", GlyphKind::FaceButton, Color(0.30f, 0.69f, 0.31f, 1)),
                    Pad(kPadWest, "pad west", "X", GlyphKind::FaceButton, Color(0.12f, 0.53f, 0.90f, 1)),
                    Pad(kPadNorth, "pad north", "Y", GlyphKind::FaceButton, Color(0.98f, 0.75f, 0.18f, 1)),
                    Pad(kPadUp, "pad up", "\u25b2", GlyphKind::Dpad),
                    Pad(kPadDown, "pad down", "\u25bc", GlyphKind::Dpad),
                    Pad(kPadLeft, "pad left", "\u25c0", GlyphKind::Dpad),
                    Pad(kPadRight, "pad right", "\u25b6", GlyphKind::Dpad),
                    Pad(kPadLeftShoulder, "pad left shoulder", "LB", GlyphKind::Shoulder),
                    Pad(kPadRightShoulder, "pad right shoulder", "RB", GlyphKind::Shoulder),
                    Pad(kPadBack, "pad back", "BACK", GlyphKind::Shoulder),
                    Stick(kLeftStickLeft, "left stick left", "L", kLeftX, -1),
                    Stick(kLeftStickRight, "left stick right", "L", kLeftX, 1),
                    Stick(kLeftStickUp, "left stick up", "L", kLeftY, 1),
                    Stick(kLeftStickDown, "left stick down", "L", kLeftY, -1),
                    Stick(kRightStickLeft, "right stick left", "R", kRightX, -1),
                    Stick(kRightStickRight, "right stick right", "R", kRightX, 1),
                    Stick(kRightStickUp, "right stick up", "R", kRightY, 1),
                    Stick(kRightStickDown, "right stick down", "R", kRightY, -1),
                });
  return inputs;
}

// A hydraulic joint: its axis (its slider's object name), slider number, machine, the name its
// actions read with, and the default keys and pad inputs that raise and lower it.
struct JointSpec {
  std::string_view axis;
  int slider;
  ActionGroup group;
  std::string_view name;
  int keyUp, keyDown, padUp, padDown;
};

// Defaults are the bindings the game always had: arrows and WASD, the d-pad and left stick
// drive; R/F, T/G, Y/H, U/J and the right stick and shoulders work the joints. The crane's slew
// had no pad input, so a pad player could not turn it: Y and X turn it.
const JointSpec kJoints[] = {
    {"Bed", 1, ActionGroup::Truck, "Truck bed", 'r', 'f', kRightStickUp, kRightStickDown},
    {"Tailgate", 2, ActionGroup::Truck, "Truck gate", 't', 'g', kRightStickRight, kRightStickLeft},
    {"Boom", 3, ActionGroup::Crane, "Crane boom", 'r', 'f', kRightStickRight, kRightStickLeft},
    {"Arm", 4, ActionGroup::Crane, "Crane arm", 't', 'g', kRightStickUp, kRightStickDown},
    {"Hand", 5, ActionGroup::Crane, "Crane hand", 'y', 'h', kPadRightShoulder, kPadLeftShoulder},
    {"Slew", 6, ActionGroup::Crane, "Crane slew", 'u', 'j', kPadNorth, kPadWest},
    {"Forks", 7, ActionGroup::Lifter, "Forks", 'r', 'f', kRightStickUp, kRightStickDown},
    {"Tipper", 8, ActionGroup::Digger, "Digger tip", 'r', 'f', kRightStickUp, kRightStickDown},
    {"Gate", 9, ActionGroup::Digger, "Digger gate", 't', 'g', kRightStickRight, kRightStickLeft},
};

ActionDef Drive(std::string id, std::string label, std::string_view axis, float sign,
                std::array<int, kSlotCount> defaults) {
  return {std::move(id), std::move(label), ActionGroup::Driving, axis, sign, defaults};
}

std::vector<ActionDef> MakeActions() {
  std::vector<ActionDef> actions = {
      Drive("SteerLeft", "Steer left", "Horizontal", -1, {kLeft, 'a', kPadLeft, kLeftStickLeft}),
      Drive("SteerRight", "Steer right", "Horizontal", 1, {kRight, 'd', kPadRight, kLeftStickRight}),
      Drive("Throttle", "Accelerate", "Vertical", 1, {kUp, 'w', kPadUp, kLeftStickUp}),
      Drive("Reverse", "Brake / reverse", "Vertical", -1, {kDown, 's', kPadDown, kLeftStickDown}),
      Drive("Handbrake", "Handbrake", "Jump", 1, {kSpace, kNone, kPadSouth, kNone}),
  };
  // Each joint raises with its "Up" action (its slider's value grows) and lowers with "Down".
  for (const JointSpec& j : kJoints) {
    const std::string axis(j.axis), name(j.name);
    actions.push_back({axis + "Up", name + " \u25b2", j.group, j.axis, 1, {j.keyUp, kNone, j.padUp, kNone}});
    actions.push_back({axis + "Down", name + " \u25bc", j.group, j.axis, -1, {j.keyDown, kNone, j.padDown, kNone}});
  }
  return actions;
}

}  // namespace

const std::vector<BindableInput>& Controls::Inputs() {
  static const std::vector<BindableInput> inputs = MakeInputs();
  return inputs;
}

const std::vector<ActionDef>& Controls::Actions() {
  static const std::vector<ActionDef> actions = MakeActions();
  return actions;
}

const std::vector<JointDef>& Controls::Joints() {
  static const std::vector<JointDef> joints = [] {
    std::vector<JointDef> out;
    for (const JointSpec& j : kJoints)
      out.push_back({j.axis, j.slider, std::string(j.axis) + "Up", std::string(j.axis) + "Down"});
    return out;
  }();
  return joints;
}

const ActionDef* Controls::FindAction(std::string_view id) {
  for (const ActionDef& a : Actions())
    if (a.id == id) return &a;
  return nullptr;
}

const JointDef* Controls::FindJoint(std::string_view axis) {
  for (const JointDef& j : Joints())
    if (j.axis == axis) return &j;
  return nullptr;
}

const JointDef* Controls::JointOfSlider(int slider) {
  for (const JointDef& j : Joints())
    if (j.slider == slider) return &j;
  return nullptr;
}

// Looked up for every slot of every bound axis each frame, so by map.
const BindableInput* Controls::FindInput(int code) {
  static const auto byCode = [] {
    std::map<int, const BindableInput*> out;
    for (const BindableInput& i : Inputs()) out[i.code] = &i;
    return out;
  }();
  auto it = byCode.find(code);
  return it == byCode.end() ? nullptr : it->second;
}

const BindableInput* Controls::FindInputNamed(std::string_view name) {
  for (const BindableInput& i : Inputs())
    if (i.name == name) return &i;
  return nullptr;
}

Device DeviceOf(Slot slot) { return slot == Slot::Key || slot == Slot::AltKey ? Device::Keyboard : Device::Pad; }

std::string_view SlotName(Slot slot) {
  static constexpr std::array<std::string_view, kSlotCount> kNames = {"key", "altKey", "pad", "altPad"};
  return kNames[size_t(slot)];
}

}  // namespace gw
