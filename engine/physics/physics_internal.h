// The physics module's internals: per-component state, the Bullet objects behind it, and the
// world that steps them. Only engine/physics .cpp files include this; Bullet enters here.
#pragma once

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/physics/physics.h"

namespace gw::detail {

// ---------------------------------------------------------------------------------------------
// Math between glm and Bullet

inline btVector3 ToBt(Vec3 v) { return btVector3(v.x, v.y, v.z); }
inline btQuaternion ToBt(Quat q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Vec3 ToGw(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
inline Quat ToGw(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

// A pose without scale: rotate, then translate.
struct Pose {
  Vec3 position{0};
  Quat rotation{1, 0, 0, 0};
  bool operator==(const Pose&) const = default;
  Pose operator*(const Pose& local) const { return {position + rotation * local.position, rotation * local.rotation}; }
  Pose Inverse() const {
    const Quat inv = glm::inverse(rotation);
    return {inv * -position, inv};
  }
  bool IsIdentity() const { return *this == Pose{}; }
};
btTransform ToBt(const Pose& p);
Pose ToGw(const btTransform& t);

// Where an object sits (in the world, or in a body object's frame in metres) and its scale.
struct Placement {
  Pose pose;
  Vec3 scale{1};
  bool operator==(const Placement&) const = default;
};
Placement WorldPlacement(const Transform& t);
// `t` in the frame of `ancestor` (t itself or above it), composed from local values so that
// moving the ancestor leaves it unchanged; positions scaled by the ancestor's world scale.
Placement RelativePlacement(const Transform& t, const Transform& ancestor);

// ---------------------------------------------------------------------------------------------
// Actors: one Bullet collision object each, and the colliders it stands for.

enum class ActorKind : uint8_t { Body, Static, Trigger };

struct Actor {
  ActorKind kind = ActorKind::Static;
  btCollisionObject* object = nullptr;
  std::vector<Collider*> parts;  // a compound shape's child i is parts[i]
  bool compound = false;
  bool changed = false;       // moved from outside since the last contact detection
  Rigidbody* body = nullptr;  // the body it is (Body) or follows (a body's trigger)
  Collider* PartAt(int index) const {
    if (!compound) return parts.empty() ? nullptr : parts.front();
    return index >= 0 && size_t(index) < parts.size() ? parts[size_t(index)] : nullptr;
  }
};
inline Actor* ActorOf(const btCollisionObject* o) { return static_cast<Actor*>(o->getUserPointer()); }

// Broadphase groups: bodies (and their triggers) meet everything, statics meet bodies only.
constexpr int kBodyGroup = 1;
constexpr int kStaticGroup = 2;

// ---------------------------------------------------------------------------------------------
// Shapes

// Everything a collider's Bullet shape depends on; a change rebuilds the shape.
struct ShapeKey {
  ColliderKind kind = ColliderKind::Box;
  Vec3 center{0}, size{0}, scale{1};
  float radius = 0, height = 0;
  int direction = 0;
  bool hull = false;  // a mesh built as its convex hull
  uint64_t revision = 0;
  bool operator==(const ShapeKey&) const = default;
};

struct BuiltShape {
  std::unique_ptr<btStridingMeshInterface> mesh;  // triangles a mesh shape reads in place
  std::vector<float> heights;                     // samples a heightfield reads in place
  std::unique_ptr<btCollisionShape> shape;        // declared last: it goes first
  Pose offset;                                    // the shape's origin in the collider object's frame, in metres
};

// ---------------------------------------------------------------------------------------------
// Per-component state

struct ColliderState {
  uint32_t id = 0;          // creation order within the app run; orders contact pairs
  bool registered = false;  // enabled on an active object
  bool attached = false;    // in the world, as a body part, a static or a trigger
  size_t listIndex = 0;
  Rigidbody* body = nullptr;  // the body it belongs to, nullptr when static
  bool trigger = false;       // the role it was attached with
  Placement placement;        // in the body object's frame, or in the world when static
  uint64_t seenVersion = 0;   // its Transform's pose version when placement was taken
  ShapeKey key;
  BuiltShape shape;
  float friction = 0, bounciness = 0;         // as applied to Bullet
  Actor actor;                                // a static's or trigger's own actor
  std::unique_ptr<btCollisionObject> object;  // ... and its object
};

struct BodyParams {
  float mass = 0;
  bool kinematic = false, gravity = true;
  float drag = 0, angularDrag = 0;
  Vec3 centerOfMass{0};
  int constraints = 0;
  bool operator==(const BodyParams&) const = default;
};

struct BodyState {
  bool registered = false;
  bool dirty = true;  // parts or fields changed: out of the world until rebuilt
  size_t listIndex = 0;
  std::unique_ptr<btRigidBody> rigid;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btCollisionShape> empty;  // stands in while the body has no collider
  Actor actor;
  std::vector<Collider*> triggers;
  std::vector<WheelCollider*> wheels;
  BodyParams applied;
  uint64_t writtenVersion = 0;  // its Transform's pose version when physics last placed it
  bool wasActive = false;       // awake when the step began
  std::optional<Vec3> movePosition;
  std::optional<Quat> moveRotation;
  bool moved = false;  // a kinematic MovePosition/MoveRotation to write back
};

struct WheelState {
  bool registered = false;
  size_t listIndex = 0;
  Rigidbody* body = nullptr;
  Placement mount;  // in the body object's frame
  uint64_t seenVersion = 0;
  bool grounded = false;
  float length = 0;  // suspension length now, 0 .. suspensionDistance
  float hitFraction = 1;
  Vec3 hitPoint{0}, hitNormal{0, 1, 0};
  const btCollisionObject* ground = nullptr;
  float angularVelocity = 0;  // radians per second about the axle
  float spin = 0;             // radians rolled, for the visual pose
  float lastSteer = 0;
};

// ---------------------------------------------------------------------------------------------
// Rays: the nearest solid collider on the wanted layers; triggers and one object are skipped.

struct RayQuery final : btCollisionWorld::ClosestRayResultCallback {
  RayQuery(const btVector3& from, const btVector3& to, unsigned layers, const btCollisionObject* ignore);
  bool needsCollision(btBroadphaseProxy* proxy) const override;
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override;
  unsigned layers;
  const btCollisionObject* ignore;
  Collider* collider = nullptr;  // what was hit
};

// ---------------------------------------------------------------------------------------------
// Contacts: last step's pairs, compared with this step's to find enters, stays and exits.

class ContactTracker {
 public:
  // Reads this step's pairs from `world` (with its trigger colliders) and delivers the hooks.
  void Update(btCollisionWorld& world, const std::vector<Collider*>& triggers);
  // Ends every pair of a collider silently.
  void Forget(uint32_t colliderId);
  void Clear();

 private:
  struct TriggerPair {
    uint64_t key;
    Ref<Collider> a, b;  // a has the lower id
  };
  std::vector<TriggerPair> triggers_;  // by key
  std::vector<uint64_t> touching_;     // solid pairs, by key
};

// ---------------------------------------------------------------------------------------------
// The world

class PhysicsWorld {
 public:
  static PhysicsWorld& Get();
  PhysicsWorld();
  ~PhysicsWorld();

  // A fresh Bullet world; every component has left by now (App::Reset destroyed them).
  void Reset();

  // Joining and leaving, from the components' OnEnable and OnDisable.
  void Add(Collider& c);
  void Remove(Collider& c);
  void Add(Rigidbody& rb);
  void Remove(Rigidbody& rb);
  void Add(WheelCollider& w);
  void Remove(WheelCollider& w);

  // Brings joins, leaves and rebuilds up to date, so the world holds what is enabled.
  void Flush();
  // One fixed step (see physics.h).
  void Step(float dt);
  bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit, int layerMask, const Rigidbody* ignore);

  btDiscreteDynamicsWorld& dynamics();
  uint32_t NextColliderId() { return ++lastColliderId_; }

  // State access for the module's files.
  static ColliderState& S(const Collider& c) { return *c.state_; }
  static BodyState& S(const Rigidbody& rb) { return *rb.state_; }
  static WheelState& S(const WheelCollider& w) { return *w.state_; }
  static ShapeKey KeyOf(const Collider& c, Vec3 scale, bool onBody);
  static BuiltShape BuildShape(const Collider& c, const ShapeKey& key);
  // The body frame Bullet moves, in the body object's frame: shifted to the centre of mass.
  static Pose CenterOfMassFrame(const BodyState& b) { return Pose{b.applied.centerOfMass, Quat(1, 0, 0, 0)}; }
  // The body object's pose as Bullet holds it.
  static Pose ObjectPose(const BodyState& b) {
    return ToGw(b.rigid->getWorldTransform()) * CenterOfMassFrame(b).Inverse();
  }
  // A collider's pose in its body's Bullet frame, shape offset included.
  static Pose PartPose(const BodyState& b, const ColliderState& c) {
    return CenterOfMassFrame(b).Inverse() * c.placement.pose * c.shape.offset;
  }

 private:
  struct Bullet;
  Rigidbody* ResolveBody(const Collider& c) const;
  Rigidbody* ResolveBody(const Transform& t) const;
  void Attach(Collider& c, Rigidbody* body);
  void Detach(Collider& c);
  void Reattach(Collider& c);
  void AttachWheel(WheelCollider& w, Rigidbody* body);
  void DetachWheel(WheelCollider& w);
  void MarkDirty(BodyState& b);
  void MarkChanged(Actor& a);
  void RebuildBody(Rigidbody& rb);
  void CreateOwnObject(Collider& c);
  void PlaceOwnObject(Collider& c);
  void AddObject(btCollisionObject* o, int group, int mask);
  void RemoveObject(btCollisionObject* o);
  void SyncColliders();
  void SyncBodies();
  void SyncWheels();
  void StepWheels(Rigidbody& rb, float dt);
  void WriteBack();

  std::unique_ptr<Bullet> bt_;
  std::vector<Collider*> colliders_;
  std::vector<Rigidbody*> bodies_;
  std::vector<WheelCollider*> wheels_;
  std::vector<Collider*> triggers_;  // attached as triggers
  std::unordered_map<const GameObject*, Rigidbody*> bodyOf_;
  std::vector<Collider*> pendingColliders_;
  std::vector<WheelCollider*> pendingWheels_;
  std::vector<Ref<GameObject>> pendingSubtrees_;  // under a body that came or went
  bool structureDirty_ = false;
  bool structural_ = true;  // objects joined or left since the last contact detection
  std::vector<btCollisionObject*> changed_;
  ContactTracker contacts_;
  Vec3 gravity_{0};
  uint32_t lastColliderId_ = 0;
};

}  // namespace gw::detail
