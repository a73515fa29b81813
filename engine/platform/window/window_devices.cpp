// Game controllers (sticks with y up, triggers 0..1, face, pad and menu buttons) and the
// accelerometer (in g, with the sign the input module expects: (0, 0, -1) lying face up).
#include "engine/input/input.h"
#include "engine/platform/window/window_state.h"

namespace gw::window_detail {
namespace {

// Takes SDL's device index, which is only a position in the current device list and shifts as
// devices come and go. The joystick instance id stays with the device while it is connected, so
// that is the map key.
void OpenController(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (!pad) {
    LogError(std::string("window: cannot open game controller: ") + SDL_GetError());
    return;
  }
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
  // SDL counts opens of the same controller, so closing here drops only the extra reference and
  // the handle in the map stays usable. A pad found by the loop in OpenDevices gets here again
  // through its added event.
  if (!State().controllers.emplace(id, pad).second) SDL_GameControllerClose(pad);  // already open
}

// The sticks and the accelerometer set their values at once; while a replay plays its
// recorded ones in their place, the devices' are dropped here.
void ReleaseGamepad() {
  if (!Input::replaying())
    for (int a = 0; a < int(GamepadAxis::Count); ++a) Input::SetGamepadAxis(GamepadAxis(a), 0);
  // Unlike the axes, buttons are let go during a replay too. The loop ends at RightShoulder, so an
  // enumerator placed after it would not be released.
  for (int b = 0; b <= int(GamepadButton::RightShoulder); ++b) Input::SetGamepadButton(GamepadButton(b), false);
}

void CloseController(SDL_JoystickID id) {
  auto& pads = State().controllers;
  auto it = pads.find(id);
  // Removal of a device that was never opened as a controller, or is already closed, changes
  // nothing.
  if (it == pads.end()) return;
  SDL_GameControllerClose(it->second);
  pads.erase(it);
  if (pads.empty()) ReleaseGamepad();  // nothing holds a stick or button any more
}

void Axis(const SDL_ControllerAxisEvent& e) {
  if (Input::replaying()) return;
  // SDL's range is lopsided, -32768 to 32767: the lowest value would give about -1.00003 without
  // the clamp, while 32767 gives exactly 1.
  const float v = std::max(float(e.value) / 32767.0f, -1.0f);
  switch (SDL_GameControllerAxis(e.axis)) {
    case SDL_CONTROLLER_AXIS_LEFTX:
      return Input::SetGamepadAxis(GamepadAxis::LeftX, v);
    case SDL_CONTROLLER_AXIS_LEFTY:
      // SDL's stick y grows downwards: a stick pushed fully up reports -32768, so v is -1 and 1 is
      // stored.
      return Input::SetGamepadAxis(GamepadAxis::LeftY, -v);
    case SDL_CONTROLLER_AXIS_RIGHTX:
      return Input::SetGamepadAxis(GamepadAxis::RightX, v);
    case SDL_CONTROLLER_AXIS_RIGHTY:
      return Input::SetGamepadAxis(GamepadAxis::RightY, -v);
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
      return Input::SetGamepadAxis(GamepadAxis::LeftTrigger, std::max(v, 0.0f));
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
      return Input::SetGamepadAxis(GamepadAxis::RightTrigger, std::max(v, 0.0f));
    default:
      return;
  }
}

void Button(const SDL_ControllerButtonEvent& e) {
  const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
  const auto set = [&](GamepadButton b) { Input::SetGamepadButton(b, down); };
  // SDL names the face buttons by the Xbox layout, so A is the bottom one and maps to South.
  switch (SDL_GameControllerButton(e.button)) {
    case SDL_CONTROLLER_BUTTON_A:
      return set(GamepadButton::South);
    case SDL_CONTROLLER_BUTTON_B:
      return set(GamepadButton::East);
    case SDL_CONTROLLER_BUTTON_X:
      return set(GamepadButton::West);
    case SDL_CONTROLLER_BUTTON_Y:
      return set(GamepadButton::North);
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return set(GamepadButton::DpadUp);
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return set(GamepadButton::DpadDown);
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return set(GamepadButton::DpadLeft);
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return set(GamepadButton::DpadRight);
    case SDL_CONTROLLER_BUTTON_START:
      return set(GamepadButton::Start);
    case SDL_CONTROLLER_BUTTON_BACK:
      return set(GamepadButton::Back);
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return set(GamepadButton::LeftShoulder);
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return set(GamepadButton::RightShoulder);
    default:
      return;
  }
}

// SDL reports m/s^2 with gravity pointing away from the ground; the input module's convention
// is the opposite sign, in g.
void Sensor(const SDL_SensorEvent& e) {
  SDL_Sensor* accel = State().accelerometer;
  // The event carries a sensor instance id, so readings from other sensors are dropped.
  if (!accel || e.which != SDL_SensorGetInstanceID(accel) || Input::replaying()) return;
  // Lying face up, a device reports about (0, 0, 9.81), which becomes (0, 0, -1).
  Input::SetAcceleration(-Vec3(e.data[0], e.data[1], e.data[2]) / SDL_STANDARD_GRAVITY);
}

}  // namespace

void OpenDevices() {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) OpenController(i);
  }
  if (SDL_InitSubSystem(SDL_INIT_SENSOR) == 0) {
    // Stops at the first accelerometer that opens; if opening one fails, the pointer stays null
    // and the next is tried.
    for (int i = 0; i < SDL_NumSensors() && !State().accelerometer; ++i)
      if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) State().accelerometer = SDL_SensorOpen(i);
  }
}

void CloseDevices() {
  WindowState& s = State();
  for (auto& [id, pad] : s.controllers) SDL_GameControllerClose(pad);
  // Must come before the clear, since the map tells whether a pad was there to release.
  if (!s.controllers.empty()) ReleaseGamepad();
  s.controllers.clear();
  if (s.accelerometer) SDL_SensorClose(s.accelerometer);
  s.accelerometer = nullptr;
  // Handles are closed above, before their subsystem shuts down. The check skips a subsystem that
  // failed to start.
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  if (SDL_WasInit(SDL_INIT_SENSOR)) SDL_QuitSubSystem(SDL_INIT_SENSOR);
}

bool HandleDeviceEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // For an added device `which` is a device index; for a removed one it is the instance id
      // that CloseController looks up.
      OpenController(e.cdevice.which);
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      CloseController(e.cdevice.which);
      return true;
    case SDL_CONTROLLERAXISMOTION:
      Axis(e.caxis);
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      Button(e.cbutton);
      return true;
    case SDL_SENSORUPDATE:
      Sensor(e.sensor);
      return true;
    default:
      return false;
  }
}

}  // namespace gw::window_detail
