// Tilt (fed or emulated by keys) and the driving input of the three control modes.
#include <algorithm>
#include <cmath>

#include "engine/input/input_internal.h"

namespace gw {
namespace input {
namespace {

// Two sources, the sensor and an emulation on keys e and q, add up to one acceleration, whose x
// becomes steering in Tilt mode. AdvanceTilt runs in the frame's latch after the events are
// applied, so it sees this frame's keys. Drive then takes, of the on-screen and the axis input,
// the one of larger magnitude.
constexpr float kTiltDeadZone = 0.05f;  // g
constexpr float kTiltFullLock = 0.5f;   // g
constexpr float kTiltKeyRate = 1.0f;    // g per second

float TiltSteer(float x) {
  const float a = std::fabs(x);
  if (a <= kTiltDeadZone) return 0;
  // Rescaled so that steering grows from 0 at the edge of the dead zone without a jump: 0.275 g
  // gives 0.225 / 0.45 = 0.5, and 0.5 g or more gives 1.
  return std::copysign(std::min((a - kTiltDeadZone) / (kTiltFullLock - kTiltDeadZone), 1.0f), x);
}

}  // namespace

void AdvanceTilt(float unscaledSeconds) {
  State& s = Get();
  // Both keys together cancel out to level. GetKey reads false while input is held back, so the
  // tilt ramps to level then too.
  const float target = kTiltFullLock * (float(Input::GetKey("e")) - float(Input::GetKey("q")));
  s.tiltKeys = MoveToward(s.tiltKeys, target, kTiltKeyRate * unscaledSeconds);
}

}  // namespace input

using input::Get;

void Input::SetAcceleration(Vec3 g) { Get().sensor = g; }
Vec3 Input::acceleration() { return Get().sensor + Vec3(Get().tiltKeys, 0, 0); }

void Input::SetControlMode(ControlMode mode) {
  const int value = int(mode);
  if (value < int(ControlMode::Buttons) || value > int(ControlMode::Tilt)) {
    LogError("Input: control mode " + std::to_string(value) + " is not 1, 2 or 3; it stays " +
             std::to_string(int(Get().mode)));
    return;
  }
  Get().mode = mode;
}

ControlMode Input::GetControlMode() { return Get().mode; }

DriveState Input::Drive() {
  if (Get().heldBack) return DriveState{};
  float onScreenSteer = 0;
  switch (Get().mode) {
    case ControlMode::Buttons:
      onScreenSteer = GetAxis("Steer");
      break;
    case ControlMode::SteeringWheel:
      onScreenSteer = GetAxisRaw("Steer");
      break;
    case ControlMode::Tilt:
      onScreenSteer = input::TiltSteer(acceleration().x);
      break;
  }
  DriveState d;
  d.steer = input::Largest({onScreenSteer, GetAxis("Horizontal")});
  d.throttle = input::Largest({GetAxisRaw("Throttle"), GetAxis("Vertical")});
  d.brake = std::clamp(GetAxisRaw("Brake"), 0.0f, 1.0f);
  d.handbrake = GetAxisRaw("Jump") > 0.5f || GetAxisRaw("Handbrake") > 0.5f;
  return d;
}

}  // namespace gw
