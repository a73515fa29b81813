// WheelCollider: a raycast wheel. Each step a ray finds the ground under the suspension; the
// spring carries the wheel's share of the weight, the tyre pushes, brakes and grips.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/physics/physics_internal.h"

namespace gw {

using detail::PhysicsWorld;

namespace detail {
namespace {

constexpr float kRollingResistance = 0.015f;  // of the load, always braking a little
// Tyre forces act this share of the way up from the ground to the centre of mass: a vehicle
// leans in turns but does not trip over its own wheels.
constexpr float kTyreForceHeight = 0.7f;
constexpr float kFreeSpinDecay = 0.995f;  // bearing friction on a wheel in the air, per step

// Mass the body shows to a push along `dir` at `r` from its centre of mass.
float EffectiveMass(const btRigidBody& body, const btVector3& r, const btVector3& dir) {
  const btVector3 rd = r.cross(dir);
  const float inv = body.getInvMass() + rd.dot(body.getInvInertiaTensorWorld() * rd);
  return inv > 1e-9f ? 1.0f / inv : 0.0f;
}

Quat SteerRotation(float degrees) { return glm::angleAxis(glm::radians(-degrees), Vec3(0, 1, 0)); }

void SpinFree(const WheelCollider& w, WheelState& s, float dt) {
  const float r = std::max(w.radius, 0.01f);
  const float inertia = std::max(0.5f * w.mass * r * r, 1e-3f);
  s.angularVelocity += w.motorTorque / inertia * dt;
  const float brake = std::max(w.brakeTorque, 0.0f) / inertia * dt;
  s.angularVelocity =
      s.angularVelocity > 0 ? std::max(s.angularVelocity - brake, 0.0f) : std::min(s.angularVelocity + brake, 0.0f);
  s.angularVelocity *= kFreeSpinDecay;
}

}  // namespace

void PhysicsWorld::StepWheels(Rigidbody& rb, float dt) {
  BodyState& b = S(rb);
  btRigidBody& body = *b.rigid;
  if (body.isStaticOrKinematicObject()) return;
  bool driven = false;
  for (WheelCollider* w : b.wheels) driven |= w->motorTorque != 0 || w->steerAngle != S(*w).lastSteer;
  if (!body.isActive()) {
    if (!driven) return;  // a parked vehicle sleeps until it is driven or pushed
    body.activate();
  }
  const Pose object = ObjectPose(b);
  const btVector3 com = body.getCenterOfMassPosition();
  const Vec3 g = Physics::gravity;

  int grounded = 0;
  for (WheelCollider* w : b.wheels) {
    WheelState& s = S(*w);
    s.lastSteer = w->steerAngle;
    const Pose mount = object * s.mount.pose;
    const Vec3 up = mount.rotation * Vec3(0, 1, 0);
    const float travel = std::max(w->suspensionDistance, 0.0f), radius = std::max(w->radius, 0.01f);
    const btVector3 from = ToBt(mount.position), to = ToBt(mount.position - up * (travel + radius));
    RayQuery ray(from, to, ~0u, &body);
    dynamics().rayTest(from, to, ray);
    s.grounded = ray.hasHit();
    s.ground = s.grounded ? ray.m_collisionObject : nullptr;
    if (!s.grounded) {
      s.length = travel;
      continue;
    }
    ++grounded;
    s.hitPoint = ToGw(ray.m_hitPointWorld);
    s.hitNormal = glm::normalize(ToGw(ray.m_hitNormalWorld));
    s.length = std::clamp(ray.m_closestHitFraction * (travel + radius) - radius, 0.0f, travel);
  }

  // Each grounded wheel carries and steadies its share of the body.
  const float share = grounded ? 1.0f / float(grounded) : 0.0f;
  const float sprungMass = body.getMass() / float(b.wheels.size());
  for (WheelCollider* w : b.wheels) {
    WheelState& s = S(*w);
    if (!s.grounded) {
      SpinFree(*w, s, dt);
      s.spin = std::fmod(s.spin + s.angularVelocity * dt, 2 * std::numbers::pi_v<float>);
      continue;
    }
    const Pose mount = object * s.mount.pose;
    const Vec3 up = mount.rotation * Vec3(0, 1, 0);
    const float radius = std::max(w->radius, 0.01f);
    const btVector3 point = ToBt(s.hitPoint), r = point - com;
    btVector3 v = body.getVelocityInLocalPoint(r);
    btRigidBody* ground = btRigidBody::upcast(const_cast<btCollisionObject*>(s.ground));
    if (ground) v -= ground->getVelocityInLocalPoint(point - ground->getCenterOfMassPosition());
    const Vec3 vel = ToGw(v);

    // Suspension: the weight share, then the spring about the rest point and the damper.
    const float compression = w->suspensionDistance - s.length;
    const float rest = std::clamp(w->targetPosition, 0.0f, 1.0f) * w->suspensionDistance;
    const float load = std::max(0.0f, sprungMass * std::max(0.0f, -glm::dot(g, up)) + w->spring * (compression - rest) -
                                          w->damper * glm::dot(vel, up));

    // Tyre, in the ground's plane: along the steered heading and across it (to the left).
    const Vec3 n = s.hitNormal;
    const Vec3 heading = mount.rotation * (SteerRotation(w->steerAngle) * Vec3(0, 0, 1));
    Vec3 fwd = heading - n * glm::dot(heading, n);
    float fx = 0, fy = 0;
    if (glm::length(fwd) > 1e-4f && load > 0) {
      fwd = glm::normalize(fwd);
      const Vec3 side = glm::cross(n, fwd);
      // This wheel's share of stopping the slip at its contact (the mass the body shows there),
      // and of the other pushes along the ground: gravity on the body, its own spring's lean.
      const float massAlong = EffectiveMass(body, r, ToBt(fwd)) * share;
      const float massAcross = EffectiveMass(body, r, ToBt(side)) * share;
      const Vec3 push = g * (body.getMass() * share) + up * load;
      // Grip across cancels the sideways slip.
      fy = -(glm::dot(vel, side) / dt * massAcross + glm::dot(push, side));
      // Along: the motor pushes; brakes (and rolling resistance) act up to their torque
      // towards standing still, which also holds a braked vehicle on a slope.
      const float motor = w->motorTorque / radius;
      const float hold = -(glm::dot(vel, fwd) / dt * massAlong + glm::dot(push, fwd));
      const float brake = std::max(w->brakeTorque, 0.0f) / radius + kRollingResistance * load;
      fx = motor + std::clamp(hold - motor, -brake, brake);
      // Within the friction ellipse.
      const float limitX = std::max(w->forwardFriction, 0.0f) * load;
      const float limitY = std::max(w->sidewaysFriction, 0.0f) * load;
      const float kx = limitX > 0 ? fx / limitX : (fx != 0 ? 1e9f : 0.0f);
      const float ky = limitY > 0 ? fy / limitY : (fy != 0 ? 1e9f : 0.0f);
      if (const float k = std::sqrt(kx * kx + ky * ky); k > 1) {
        fx /= k;
        fy /= k;
      }
      const btVector3 tyre = ToBt(fwd * fx + side * fy);
      const btVector3 lift = ToBt(up) * (kTyreForceHeight * ToBt(up).dot(com - point));
      body.applyForce(tyre, r + lift);
      if (ground && !ground->isStaticOrKinematicObject()) {
        ground->applyForce(-tyre, point - ground->getCenterOfMassPosition());
        ground->activate();
      }
      s.angularVelocity = glm::dot(vel, fwd) / radius;
    }
    const btVector3 carry = ToBt(up * load);
    body.applyForce(carry, r);
    if (ground && !ground->isStaticOrKinematicObject())
      ground->applyForce(-carry, point - ground->getCenterOfMassPosition());
    s.spin = std::fmod(s.spin + s.angularVelocity * dt, 2 * std::numbers::pi_v<float>);
  }
}

}  // namespace detail

// ---------------------------------------------------------------------------------------------
// The component

WheelCollider::WheelCollider() : state_(std::make_unique<detail::WheelState>()) {}
WheelCollider::~WheelCollider() = default;

void WheelCollider::Describe(Fields& f) {
  f("radius", radius);
  f("suspensionDistance", suspensionDistance);
  f("spring", spring);
  f("damper", damper);
  f("targetPosition", targetPosition);
  f("mass", mass);
  f("forwardFriction", forwardFriction);
  f("sidewaysFriction", sidewaysFriction);
}

void WheelCollider::OnEnable() { PhysicsWorld::Get().Add(*this); }
void WheelCollider::OnDisable() { PhysicsWorld::Get().Remove(*this); }

bool WheelCollider::isGrounded() const { return state_->grounded; }

float WheelCollider::rpm() const { return state_->angularVelocity * 60.0f / (2 * std::numbers::pi_v<float>); }

Rigidbody* WheelCollider::attachedRigidbody() const {
  if (state_->registered) PhysicsWorld::Get().Flush();
  return state_->body;
}

void WheelCollider::GetWorldPose(Vec3& position, Quat& rotation) const {
  const detail::WheelState& s = *state_;
  detail::Pose mount{transform().position(), transform().rotation()};
  if (s.body) {
    const detail::BodyState& b = PhysicsWorld::S(*s.body);
    if (b.rigid && !b.dirty) mount = PhysicsWorld::ObjectPose(b) * s.mount.pose;
  }
  const float length = s.body ? s.length : suspensionDistance;
  position = mount.position - mount.rotation * Vec3(0, length, 0);
  rotation = glm::normalize(mount.rotation * detail::SteerRotation(steerAngle) * glm::angleAxis(s.spin, Vec3(1, 0, 0)));
}

}  // namespace gw
