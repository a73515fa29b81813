// The on-foot worker: heading and pace from the driving input each physics step, the body's
// horizontal velocity set from them (gravity keeps the vertical), limbs swung each frame.
#include "garage/site_walker.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/physics/physics.h"
#include "engine/vehicle/vehicle.h"

namespace {
constexpr float kBackwardShare = 0.5f;
constexpr float kStridesPerMetre = 1.6f;  // radians of stride phase per metre walked
}  // namespace

void SiteWalker::Describe(gw::Fields& f) {
  f("walkSpeed", walkSpeed);
  f("turnSpeed", turnSpeed);
  f("controls", controls);
  f("leftLeg", leftLeg);
  f("rightLeg", rightLeg);
  f("leftArm", leftArm);
  f("rightArm", rightArm);
  f("swingDegrees", swingDegrees);
}

void SiteWalker::Start() {
  heading_ = transform().eulerAngles().y;
  if (!GetComponent<gw::Rigidbody>())
    gw::LogError(gameObject().Path() + " (SiteWalker): no Rigidbody; the worker cannot walk");
}

bool SiteWalker::CanWalk() const {
  const gw::GameObject* panel = controls.get();
  return !panel || panel->activeInHierarchy();
}

void SiteWalker::FixedUpdate() {
  auto* body = GetComponent<gw::Rigidbody>();
  if (!body) return;
  const float dt = gw::Time::fixedDeltaTime;
  gw::DriveState in = CanWalk() ? gw::VehicleController::ReadInput() : gw::DriveState{};
  const float throttle = std::clamp(in.throttle, -1.0f, 1.0f);
  const float steer = std::clamp(in.steer, -1.0f, 1.0f);

  // +steer turns right, which is a negative turn about +Y (+X is the worker's left).
  heading_ = gw::WrapDegrees(heading_ - steer * turnSpeed * dt);
  body->MoveRotation(gw::QuatFromEuler({0, heading_, 0}));

  pace_ = throttle < 0 ? throttle * kBackwardShare : throttle;
  const float rad = glm::radians(heading_);
  const gw::Vec3 forward{std::sin(rad), 0, std::cos(rad)};
  const gw::Vec3 v = body->velocity();
  const gw::Vec3 walk = forward * (pace_ * walkSpeed);
  body->SetVelocity({walk.x, v.y, walk.z});
}

void SiteWalker::Update() {
  phase_ += pace_ * walkSpeed * kStridesPerMetre * gw::Time::deltaTime * std::numbers::pi_v<float>;
  const float swing = std::sin(phase_) * swingDegrees * std::min(1.0f, std::abs(pace_) * 2);
  auto set = [](const gw::Ref<gw::Transform>& limb, float degrees) {
    if (gw::Transform* t = limb.get()) t->SetLocalEulerAngles({degrees, 0, 0});
  };
  set(leftLeg, swing);
  set(rightLeg, -swing);
  set(leftArm, -swing);
  set(rightArm, swing);
}
