// Rigidbody: the component's calls, and its Bullet body: built from its colliders, fields and
// teleports applied before a step, its pose written back to its object after it.
#include <algorithm>
#include <cmath>

#include "engine/physics/physics_internal.h"

namespace gw {

using detail::PhysicsWorld;

namespace detail {
namespace {

// Bodies slower than this for two seconds fall asleep.
constexpr float kSleepLinear = 0.25f;  // metres per second
constexpr float kSleepAngular = 0.3f;  // radians per second

// Snapshot of the fields a body is built from. SyncBodies compares a fresh one with b.applied, so
// a plain write to a field is noticed without a setter; a field missing here would change without
// effect on the body.
BodyParams ParamsOf(const Rigidbody& rb) {
  return {rb.mass, rb.isKinematic, rb.useGravity, rb.drag, rb.angularDrag, rb.centerOfMass, rb.constraints};
}

// Drag per second (speed lost as 1 / (1 + drag * dt) each step) as Bullet's damping, which
// keeps (1 - damping) ^ dt of the speed.
float BulletDamping(float drag) {
  // A fixed step of zero or less falls back to 0.02 s, which keeps the exponent -1 / dt finite.
  const float dt = Time::fixedDeltaTime > 0 ? Time::fixedDeltaTime : 0.02f;
  // Solves (1 - damping) ^ dt = 1 / (1 + drag * dt) for the damping. Drag 1 at dt 0.02 gives 1 -
  // 1.02 ^ -50, about 0.63. Negative drag counts as 0 and damps nothing.
  return std::clamp(1.0f - std::pow(1.0f + std::max(drag, 0.0f) * dt, -1.0f / dt), 0.0f, 1.0f);
}

// Reads three consecutive bits, starting at firstBit, as x, y and z; a set bit gives 0, which
// locks that axis. With firstBit 2 and constraints 10 (bits 2 and 8) the result is (0, 1, 0).
btVector3 Factors(int constraints, int firstBit) {
  auto axis = [&](int i) { return (constraints & (firstBit << i)) ? 0.0f : 1.0f; };
  return btVector3(axis(0), axis(1), axis(2));
}

Pose WorldPose(const Transform& t) { return {t.position(), t.rotation()}; }

}  // namespace

// Takes the body out of the world, brings shape, mass, flags and pose up to date, and adds it
// again. The btRigidBody is made once and then reused, so a dynamic body keeps its velocity
// through a rebuild.
void PhysicsWorld::RebuildBody(Rigidbody& rb) {
  BodyState& b = S(rb);
  if (b.rigid) RemoveObject(b.rigid.get());
  b.applied = ParamsOf(rb);
  const BodyParams& p = b.applied;
  const auto& parts = b.actor.parts;

  std::unique_ptr<btCompoundShape> compound;
  btCollisionShape* shape = nullptr;
  if (parts.empty()) {
    if (!b.empty) b.empty = std::make_unique<btEmptyShape>();
    shape = b.empty.get();
  } else if (parts.size() == 1 && PartPose(b, S(*parts[0])).IsIdentity()) {
    // A lone collider that sits exactly on the body's frame lends its own shape, which saves the
    // compound around it.
    shape = S(*parts[0]).shape.shape.get();
  } else {
    // The compound holds plain pointers to its children. The shapes stay owned by the colliders'
    // states, so they must not be freed while this compound is in use.
    compound = std::make_unique<btCompoundShape>(true, int(parts.size()));
    for (Collider* c : parts) compound->addChildShape(ToBt(PartPose(b, S(*c))), S(*c).shape.shape.get());
    shape = compound.get();
  }

  // Bullet takes mass 0 as immovable. Kinematic bodies need that; a dynamic one is held at 0.0001
  // or more so that a mass of 0 or less does not freeze it.
  const float mass = p.kinematic ? 0.0f : std::max(p.mass, 1e-4f);
  btVector3 inertia(0, 0, 0);
  if (!p.kinematic) {
    // An empty shape has no extent to compute inertia from, so the body gets that of a solid
    // sphere of radius 0.5: 0.1 * mass, or 0.2 for 2 kg.
    if (parts.empty())
      inertia = btVector3(1, 1, 1) * (0.1f * mass);
    else
      shape->calculateLocalInertia(mass, inertia);
  }
  if (!b.rigid) {
    b.rigid = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(mass, nullptr, shape, inertia));
  } else {
    b.rigid->setCollisionShape(shape);
    b.rigid->setMassProps(mass, inertia);
  }
  b.compound = std::move(compound);  // the old compound goes now that nothing uses it
  btRigidBody& body = *b.rigid;

  int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  if (p.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  body.setCollisionFlags(flags);
  if (p.kinematic) {
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    // Bullet's setActivationState refuses to leave DISABLE_DEACTIVATION, so both branches use the
    // forcing call. Otherwise a body switched back to dynamic could never sleep again. It also
    // means that a rebuild wakes a sleeping dynamic body.
    body.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    body.forceActivationState(ACTIVE_TAG);
    body.setDeactivationTime(0);
  }
  // Without this flag Bullet overwrites the body's gravity with the world's when the body is
  // added, so it has to be set before AddObject.
  body.setFlags(p.gravity ? body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY : body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  body.setGravity(p.gravity ? ToBt(Physics::gravity) : btVector3(0, 0, 0));
  body.setDamping(BulletDamping(p.drag), BulletDamping(p.angularDrag));
  body.setLinearFactor(Factors(p.constraints, RigidbodyConstraints::FreezePositionX));
  body.setAngularFactor(Factors(p.constraints, RigidbodyConstraints::FreezeRotationX));
  body.setSleepingThresholds(kSleepLinear, kSleepAngular);
  if (!parts.empty()) {
    body.setFriction(parts.front()->friction);
    body.setRestitution(parts.front()->bounciness);
  }
  // Bullet's body origin is its centre of mass, so the object's pose is shifted by the centre of
  // mass frame.
  body.setCenterOfMassTransform(ToBt(WorldPose(rb.transform()) * CenterOfMassFrame(b)));
  body.updateInertiaTensor();

  b.actor.kind = ActorKind::Body;
  b.actor.object = &body;
  b.actor.body = &rb;
  b.actor.compound = b.compound != nullptr;
  body.setUserPointer(&b.actor);
  // A body without colliders still falls, but meets nothing.
  AddObject(&body, parts.empty() ? 0 : kBodyGroup, parts.empty() ? 0 : -1);
  b.dirty = false;
  // The body now stands at the transform's pose. Recording the version keeps SyncBodies from
  // taking that pose for a teleport.
  b.writtenVersion = rb.transform().poseVersion();
  // Triggers are not part of the body's shape but objects of their own, so they are placed
  // separately once the body has its pose.
  for (Collider* c : b.triggers) PlaceOwnObject(*c);
}

// For each body, in this order: changed fields, rebuild, teleport, then MovePosition and
// MoveRotation. The later ones win: a transform set to x = 5 and a MovePosition to x = 7 end at 7,
// with the rotation of the teleport.
void PhysicsWorld::SyncBodies() {
  for (Rigidbody* rb : bodies_) {
    BodyState& b = S(*rb);
    if (!(ParamsOf(*rb) == b.applied)) MarkDirty(b);
    if (b.dirty) RebuildBody(*rb);
    btRigidBody& body = *b.rigid;
    const uint64_t version = rb->transform().poseVersion();
    bool placed = false;
    if (version != b.writtenVersion) {
      // Moved by a script: a teleport, velocity kept.
      const btTransform t = ToBt(WorldPose(rb->transform()) * CenterOfMassFrame(b));
      body.setWorldTransform(t);
      // Bullet derives a kinematic body's velocity from the gap between these two transforms, so
      // both must jump together or the teleport would count as motion.
      body.setInterpolationWorldTransform(t);
      body.activate();
      b.writtenVersion = version;
      placed = true;
    }
    if (b.movePosition || b.moveRotation) {
      // Read after the teleport above, so a request for only a position or only a rotation keeps
      // the other half as it now stands.
      const Pose now = ObjectPose(b);
      const Pose to{b.movePosition.value_or(now.position), b.moveRotation.value_or(now.rotation)};
      const btTransform t = ToBt(to * CenterOfMassFrame(b));
      body.setWorldTransform(t);
      // A kinematic body keeps its previous pose as the step's start, so Bullet gives it the
      // velocity of the move; a dynamic one is placed.
      if (body.isKinematicObject())
        b.moved = true;
      else
        body.setInterpolationWorldTransform(t);
      body.activate();
      b.movePosition.reset();
      b.moveRotation.reset();
      placed = true;
    }
    // A body that was only rebuilt stops here, as RebuildBody has already placed its triggers.
    if (!placed) continue;
    MarkChanged(b.actor);
    for (Collider* c : b.triggers) PlaceOwnObject(*c);
  }
}

void PhysicsWorld::WriteBack() {
  for (Rigidbody* rb : bodies_) {
    BodyState& b = S(*rb);
    // A dirty body may have no Bullet object yet, or an outdated one; the next SyncBodies rebuilds
    // it.
    if (b.dirty) continue;
    const btRigidBody& body = *b.rigid;
    // Kinematic bodies are written only after a MovePosition or MoveRotation. For dynamic ones
    // wasActive lets through a body that is no longer active, so its last motion before sleep
    // still reaches the transform.
    if (body.isKinematicObject() ? !b.moved : !(b.wasActive || body.isActive())) continue;
    b.moved = false;
    const Pose p = ObjectPose(b);
    Transform& t = rb->transform();
    t.SetPositionAndRotation(p.position, p.rotation);
    // Taken after the write, which changes the version itself; with the old number SyncBodies
    // would read this pose as a script's teleport.
    b.writtenVersion = t.poseVersion();
    // Moving the object moves the colliders and wheels below it too. Their new versions are noted
    // so that being carried along is not mistaken for a move of their own.
    for (Collider* c : b.actor.parts) S(*c).seenVersion = c->transform().poseVersion();
    for (WheelCollider* w : b.wheels) S(*w).seenVersion = w->transform().poseVersion();
    for (Collider* c : b.triggers) {
      S(*c).seenVersion = c->transform().poseVersion();
      PlaceOwnObject(*c);
    }
  }
}

}  // namespace detail

// ---------------------------------------------------------------------------------------------
// The component

namespace {

// The body's Bullet object, brought up to date; nullptr when the body is not enabled.
btRigidBody* Live(const Rigidbody& rb) {
  auto& s = PhysicsWorld::S(rb);
  if (!s.registered) return nullptr;
  // Lets a call made right after enabling find a built body. Only the dirty flag leads here; a
  // plain field write is noticed by the comparison in SyncBodies instead.
  if (s.dirty) PhysicsWorld::Get().Flush();
  return s.rigid.get();
}

// Bullet body for a push: dynamic ones only, woken.
btRigidBody* Pushable(const Rigidbody& rb) {
  btRigidBody* body = Live(rb);
  // Null makes the callers do nothing, so setting velocities and adding forces or torques have no
  // effect on a kinematic or disabled body.
  if (!body || body->isStaticOrKinematicObject()) return nullptr;
  body->activate();
  return body;
}

}  // namespace

Rigidbody::Rigidbody() : state_(std::make_unique<detail::BodyState>()) {}
Rigidbody::~Rigidbody() = default;

void Rigidbody::Describe(Fields& f) {
  f("mass", mass);
  f("isKinematic", isKinematic);
  f("useGravity", useGravity);
  f("drag", drag);
  f("angularDrag", angularDrag);
  f("centerOfMass", centerOfMass);
  f("constraints", constraints);
}

void Rigidbody::Methods(MethodTable<Rigidbody>& m) {
  m("Sleep", &Rigidbody::Sleep);
  m("WakeUp", &Rigidbody::WakeUp);
}

void Rigidbody::OnEnable() { PhysicsWorld::Get().Add(*this); }
void Rigidbody::OnDisable() { PhysicsWorld::Get().Remove(*this); }

Vec3 Rigidbody::velocity() const {
  const btRigidBody* body = Live(*this);
  return body ? detail::ToGw(body->getLinearVelocity()) : Vec3(0);
}

void Rigidbody::SetVelocity(Vec3 v) {
  if (btRigidBody* body = Pushable(*this)) body->setLinearVelocity(detail::ToBt(v));
}

Vec3 Rigidbody::angularVelocity() const {
  const btRigidBody* body = Live(*this);
  return body ? detail::ToGw(body->getAngularVelocity()) : Vec3(0);
}

void Rigidbody::SetAngularVelocity(Vec3 w) {
  if (btRigidBody* body = Pushable(*this)) body->setAngularVelocity(detail::ToBt(w));
}

Vec3 Rigidbody::GetPointVelocity(Vec3 worldPoint) const {
  const btRigidBody* body = Live(*this);
  if (!body) return Vec3(0);
  // Bullet wants the offset from the centre of mass in world axes and returns v + w x r. Spinning
  // at 2 rad/s about y, a point 1 m along z adds 2 m/s along x.
  return detail::ToGw(body->getVelocityInLocalPoint(detail::ToBt(worldPoint) - body->getCenterOfMassPosition()));
}

Vec3 Rigidbody::position() const {
  // An enabled body answers with its Bullet pose, which can differ from a transform just set by a
  // script until the next sync.
  return Live(*this) ? PhysicsWorld::ObjectPose(*state_).position : transform().position();
}

Quat Rigidbody::rotation() const {
  return Live(*this) ? PhysicsWorld::ObjectPose(*state_).rotation : transform().rotation();
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
  btRigidBody* body = Pushable(*this);
  if (!body) return;
  const btVector3 f = detail::ToBt(force);
  switch (mode) {
    case ForceMode::Force:
      body->applyCentralForce(f);
      break;
    case ForceMode::Acceleration:
      // Bullet divides by the mass again, so the result does not depend on it: 3 m/s² on 2 kg is
      // applied as 6 N.
      body->applyCentralForce(f * body->getMass());
      break;
    case ForceMode::Impulse:
      body->applyCentralImpulse(f);
      break;
    case ForceMode::VelocityChange:
      body->applyCentralImpulse(f * body->getMass());
      break;
  }
}

void Rigidbody::AddForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode) {
  btRigidBody* body = Pushable(*this);
  if (!body) return;
  const btVector3 f = detail::ToBt(force);
  const btVector3 r = detail::ToBt(worldPoint) - body->getCenterOfMassPosition();
  switch (mode) {
    case ForceMode::Force:
      body->applyForce(f, r);
      break;
    case ForceMode::Acceleration:
      // The mass cancels out only for the linear part; the spin gained still depends on the body's
      // inertia.
      body->applyForce(f * body->getMass(), r);
      break;
    case ForceMode::Impulse:
      body->applyImpulse(f, r);
      break;
    case ForceMode::VelocityChange:
      body->applyImpulse(f * body->getMass(), r);
      break;
  }
}

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
  btRigidBody* body = Pushable(*this);
  if (!body) return;
  const btVector3 t = detail::ToBt(torque);
  switch (mode) {
    case ForceMode::Force:
      body->applyTorque(t);
      break;
    case ForceMode::Impulse:
      body->applyTorqueImpulse(t);
      break;
    // Whatever the inertia: the angular velocity changes at once, or over the coming step.
    case ForceMode::Acceleration:
      // setAngularVelocity ignores the angular factor, so it is multiplied in here to keep frozen
      // axes still. A torque of 10 with a step of 0.02 adds 0.2 rad/s.
      body->setAngularVelocity(body->getAngularVelocity() + t * body->getAngularFactor() * Time::fixedDeltaTime);
      break;
    case ForceMode::VelocityChange:
      body->setAngularVelocity(body->getAngularVelocity() + t * body->getAngularFactor());
      break;
  }
}

// Only stores the request, and a second call before the next SyncBodies replaces the first. Until
// then position() still gives the old place.
void Rigidbody::MovePosition(Vec3 p) { state_->movePosition = p; }
void Rigidbody::MoveRotation(Quat q) { state_->moveRotation = glm::normalize(q); }

void Rigidbody::Sleep() {
  btRigidBody* body = Live(*this);
  // Uses Live and not Pushable, which would wake the body.
  if (!body || body->isStaticOrKinematicObject()) return;
  body->setLinearVelocity(btVector3(0, 0, 0));
  body->setAngularVelocity(btVector3(0, 0, 0));
  body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  if (btRigidBody* body = Live(*this)) body->activate(true);
}

bool Rigidbody::IsSleeping() const {
  const btRigidBody* body = Live(*this);
  return body && body->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace gw
