// VehicleController: driving input to wheel steering, motor and brakes each fixed step, and
// the visual wheels placed each frame.
#include <algorithm>
#include <cmath>

#include "engine/vehicle/vehicle.h"

namespace gw {
namespace {

constexpr float kSteerRate = 90;          // degrees per second the wheels turn at most
constexpr float kStandstill = 1;          // km/h: slower than this counts as standing
constexpr float kHoldBelow = 5;           // km/h: without throttle, slower than this brakes fully
constexpr float kEngineBraking = 0.1f;    // of the brake torque while coasting
constexpr float kReverseShare = 0.5f;     // of topSpeed, backwards
constexpr float kFadeShare = 0.1f;        // the motor fades out over this last share of topSpeed
constexpr float kLockAtTopSpeed = 0.35f;  // of maxSteerAngle

std::function<DriveState()>& Source() {
  static std::function<DriveState()> source = [] { return DriveState{}; };
  return source;
}

}  // namespace

void VehicleWheel::Describe(Fields& f) {
  f("collider", collider);
  f("visual", visual);
  f("steer", steer);
  f("drive", drive);
  f("handbrake", handbrake);
}

void VehicleController::SetInputSource(std::function<DriveState()> source) {
  Source() = source ? std::move(source) : [] { return DriveState{}; };
}

DriveState VehicleController::ReadInput() { return Source()(); }

void VehicleController::Describe(Fields& f) {
  f("maxMotorTorque", maxMotorTorque);
  f("maxBrakeTorque", maxBrakeTorque);
  f("handbrakeTorque", handbrakeTorque);
  f("maxSteerAngle", maxSteerAngle);
  f("topSpeed", topSpeed);
  f("wheels", wheels);
}

Rigidbody* VehicleController::Body() const {
  if (!body_) body_ = gameObject().GetComponent<Rigidbody>();
  return body_.get();
}

float VehicleController::speed() const {
  const Rigidbody* rb = Body();
  return rb ? glm::length(rb->velocity()) * 3.6f : 0.0f;
}

void VehicleController::OnEnable() { steer_ = 0; }

void VehicleController::OnDisable() {
  // Off: no motor, full brakes, so the vehicle comes to rest and stays.
  for (const VehicleWheel& wheel : wheels)
    if (WheelCollider* w = wheel.collider.get()) {
      w->motorTorque = 0;
      w->brakeTorque = maxBrakeTorque;
    }
}

void VehicleController::FixedUpdate() { Drive(ReadInput()); }

void VehicleController::Drive(const DriveState& in) {
  const Rigidbody* rb = Body();
  const Vec3 v = rb ? rb->velocity() : Vec3(0);
  const float speed = glm::length(v) * 3.6f;
  const float along = glm::dot(v, transform().forward()) * 3.6f;  // signed km/h
  const float throttle = std::clamp(in.throttle, -1.0f, 1.0f);
  const float steer = std::clamp(in.steer, -1.0f, 1.0f);
  const float top = std::max(topSpeed, 1.0f);

  // Less lock at speed keeps a tall vehicle on its wheels; the wheels turn at a steady rate.
  const float lock = maxSteerAngle * (1 + (kLockAtTopSpeed - 1) * std::clamp(speed / top, 0.0f, 1.0f));
  const float turn = kSteerRate * Time::fixedDeltaTime;
  steer_ += std::clamp(steer * lock - steer_, -turn, turn);

  float motor = 0;
  float brake = std::clamp(in.brake, 0.0f, 1.0f) * maxBrakeTorque;
  if (throttle != 0) {
    const bool against = (throttle > 0 && along < -kStandstill) || (throttle < 0 && along > kStandstill);
    if (against) {
      brake = std::max(brake, std::abs(throttle) * maxBrakeTorque);
    } else {
      const float limit = throttle > 0 ? top : top * kReverseShare;
      const float fade = std::clamp((limit - std::abs(along)) / (kFadeShare * limit), 0.0f, 1.0f);
      motor = throttle * maxMotorTorque * fade;
    }
  } else {
    // Coasting brakes a little; nearly standing, the brakes hold (on slopes too).
    brake = std::max(brake, speed < kHoldBelow ? maxBrakeTorque : kEngineBraking * maxBrakeTorque);
  }
  for (const VehicleWheel& wheel : wheels) {
    WheelCollider* w = wheel.collider.get();
    if (!w) continue;
    w->steerAngle = wheel.steer ? steer_ : 0;
    w->motorTorque = wheel.drive ? motor : 0;
    w->brakeTorque = brake + (wheel.handbrake && in.handbrake ? handbrakeTorque : 0);
  }
}

void VehicleController::LateUpdate() {
  for (const VehicleWheel& wheel : wheels) {
    WheelCollider* w = wheel.collider.get();
    GameObject* visual = wheel.visual.get();
    if (!w || !visual) continue;
    Vec3 p;
    Quat q;
    w->GetWorldPose(p, q);
    visual->transform().SetPositionAndRotation(p, q);
  }
}

}  // namespace gw
