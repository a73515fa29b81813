// Physics: rigid bodies, colliders, trigger and collision contacts, raycasts and raycast wheels.
// This header is the module's manual; Bullet does the work and stays inside engine/physics.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/core.h"

namespace gw {

// =============================================================================================
// How physics runs.
//
// Physics::Install() adds a System that steps the world in step 3 of the frame, once per fixed
// step of 0.02 s of scaled time, after every component's FixedUpdate. One step:
//  1. structure: colliders, bodies and wheels enabled or disabled since the last step join or
//     leave the world; field changes (mass, isKinematic, sizes, isTrigger, ...) are applied;
//  2. poses in: an object whose Transform pose changed since physics last wrote it is moved
//     there (a teleport, no sweep; velocity kept). Child parts of a body whose local pose a
//     script animates (a bucket, a bed, a gate) move their piece of the body's shape with them
//     and push what they move into out of the way: a few centimetres a step carries a load;
//  3. wheels apply suspension and tyre forces; the world advances 0.02 s;
//  4. poses out: every moving dynamic body writes its pose to its object;
//  5. contacts, read from the shapes at their new poses, are delivered in this order: trigger
//     enters, trigger stays (every step of an overlap, the first included), trigger exits,
//     collision enters. Pairs go in the order the colliders were created.
// App::Reset() empties the world and gravity returns to (0, -9.81, 0).
//
// Bodies and colliders. A Rigidbody makes its object move. Every enabled collider on that
// object or on its children (any depth, scaled by the hierarchy, up to the next Rigidbody)
// becomes part of that body's shape. A collider with no Rigidbody above it is static. A disabled
// Rigidbody counts as absent: its colliders turn static.
//
// Contacts. Hooks go to the active and enabled components of the collider's own object and,
// when that collider belongs to a body on an ancestor, of the body's object too; the argument
// is the other collider. A trigger pair needs a Rigidbody (dynamic or kinematic) on at least one
// side; colliders of one body never meet each other. A trigger stay ends with an exit when the
// two move apart; when a side is disabled, deactivated, destroyed, moves to another body or
// flips isTrigger it ends silently (no exit, not later either). OnCollisionEnter comes once per
// new pair of touching solid colliders with a dynamic body on one side, and again after they
// have separated and touch anew.

// ---------------------------------------------------------------------------------------------
// Types

enum class ForceMode {
  Force,           // newtons, over the step
  Impulse,         // newton-seconds, at once
  Acceleration,    // metres per second squared, whatever the mass
  VelocityChange,  // metres per second, at once, whatever the mass
};

// Bits of Rigidbody::constraints: axes the solver leaves alone (world axes).
struct RigidbodyConstraints {
  static constexpr int None = 0;
  static constexpr int FreezePositionX = 1 << 1;
  static constexpr int FreezePositionY = 1 << 2;
  static constexpr int FreezePositionZ = 1 << 3;
  static constexpr int FreezeRotationX = 1 << 4;
  static constexpr int FreezeRotationY = 1 << 5;
  static constexpr int FreezeRotationZ = 1 << 6;
  static constexpr int FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ;
  static constexpr int FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ;
  static constexpr int FreezeAll = FreezePosition | FreezeRotation;
};

class Rigidbody;

struct ContactPoint {
  Vec3 point{0};
  Vec3 normal{0};        // points from the other collider towards this one
  float separation = 0;  // negative while the shapes overlap
};

// What OnCollisionEnter receives. The pointers are a borrow for the duration of the call.
struct Collision {
  Collider* collider = nullptr;      // the other collider
  Rigidbody* rigidbody = nullptr;    // its body; nullptr when it is static
  GameObject* gameObject = nullptr;  // the other collider's object
  Vec3 relativeVelocity{0};          // the other side's velocity minus this side's, at the contact
  // The impulse the contact needs to stop the approach (restitution included), on this side.
  Vec3 impulse{0};
  std::vector<ContactPoint> contacts;
};

struct RaycastHit {
  Vec3 point{0};
  Vec3 normal{0};
  float distance = 0;
  Collider* collider = nullptr;    // a borrow, valid until the world changes
  Rigidbody* rigidbody = nullptr;  // the collider's body, nullptr when static
};

namespace detail {
struct ColliderState;
struct BodyState;
struct WheelState;
class PhysicsWorld;
}  // namespace detail

// ---------------------------------------------------------------------------------------------
// Colliders. Sizes are in the collider object's local units and scale with its hierarchy.
// Changing a field takes effect at the next step; mesh and height data change through SetMesh
// and SetHeights.

enum class ColliderKind { Box, Sphere, Capsule, Mesh, Terrain };

class Collider : public Component {
 public:
  // Lets content and searches name any collider: a Ref<Collider> field takes the first one.
  static constexpr const char* kTypeName = "Collider";
  ~Collider() override;

  // A trigger reports overlaps and pushes nothing.
  bool isTrigger = false;
  // Surface response. A body uses the values of its first collider; two sides combine by
  // product, so a ball of bounciness 0.8 on ground of bounciness 1 keeps 80 % of its speed.
  float friction = 0.6f;
  float bounciness = 0.0f;

  ColliderKind kind() const { return kind_; }
  // The body this collider is part of, nullptr when static or not in the world.
  Rigidbody* attachedRigidbody() const;
  // World box around the shape; empty (extents 0, at the object) when not in the world.
  Bounds bounds() const;

  // "isTrigger", "friction", "bounciness"; each collider type adds its own fields.
  void Describe(Fields& f) override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  explicit Collider(ColliderKind kind);

 private:
  friend class detail::PhysicsWorld;
  ColliderKind kind_;
  std::unique_ptr<detail::ColliderState> state_;
};

class BoxCollider final : public Collider {
  GW_COMPONENT(BoxCollider)
 public:
  BoxCollider() : Collider(ColliderKind::Box) {}
  Vec3 center{0};
  Vec3 size{1};
  void Describe(Fields& f) override;
};

class SphereCollider final : public Collider {
  GW_COMPONENT(SphereCollider)
 public:
  SphereCollider() : Collider(ColliderKind::Sphere) {}
  Vec3 center{0};
  float radius = 0.5f;  // scaled by the largest axis of the object's scale
  void Describe(Fields& f) override;
};

class CapsuleCollider final : public Collider {
  GW_COMPONENT(CapsuleCollider)
 public:
  CapsuleCollider() : Collider(ColliderKind::Capsule) {}
  Vec3 center{0};
  float radius = 0.5f;
  float height = 2.0f;  // end to end, caps included
  int direction = 1;    // the long axis: 0 x, 1 y, 2 z
  void Describe(Fields& f) override;
};

// A triangle mesh from raw vertex and index lists (three indices a triangle). A non-convex mesh
// is for static scenery; on a body the mesh collides as its convex hull, as it does with
// `convex` set.
class MeshCollider final : public Collider {
  GW_COMPONENT(MeshCollider)
 public:
  MeshCollider() : Collider(ColliderKind::Mesh) {}
  bool convex = false;
  void SetMesh(std::vector<Vec3> vertices, std::vector<int> indices);
  const std::vector<Vec3>& vertices() const { return vertices_; }
  const std::vector<int>& indices() const { return indices_; }
  // "convex", "vertices", "indices".
  void Describe(Fields& f) override;

 private:
  friend class detail::PhysicsWorld;
  std::vector<Vec3> vertices_;
  std::vector<int> indices_;
  uint64_t revision_ = 0;
};

// A height grid over the object's x-z plane: `resolution` samples per side, spanning `size`
// (x, z) from the object's origin, heights in metres above it, row by row along z
// (sample (i, j) at x = i * size.x / (resolution - 1), z = j * size.y / (resolution - 1),
// index j * resolution + i). Static only.
class TerrainCollider final : public Collider {
  GW_COMPONENT(TerrainCollider)
 public:
  TerrainCollider() : Collider(ColliderKind::Terrain) {}
  int resolution = 2;
  Vec2 size{10, 10};
  // Replaces the heights (resolution * resolution values); the shape follows at the next step.
  void SetHeights(std::vector<float> heights);
  const std::vector<float>& heights() const { return heights_; }
  // "resolution", "size", "heights".
  void Describe(Fields& f) override;

 private:
  friend class detail::PhysicsWorld;
  std::vector<float> heights_;
  uint64_t revision_ = 0;
};

// ---------------------------------------------------------------------------------------------
// Rigidbody. Field changes apply at the next step. Velocities are in world space, angular
// velocity in radians per second. Calls that need the body in the world (velocity, forces)
// bring pending set-up up to date first; on a body that is not enabled they do nothing.

class Rigidbody final : public Component {
  GW_COMPONENT(Rigidbody)
 public:
  Rigidbody();
  ~Rigidbody() override;

  float mass = 1.0f;
  // Moved only by its Transform and MovePosition/MoveRotation; pushes dynamic bodies.
  bool isKinematic = false;
  bool useGravity = true;
  float drag = 0.0f;  // per second; 1 loses about 2 % of the speed per step
  float angularDrag = 0.05f;
  // The point the body turns about, in metres from the object's origin along its axes.
  Vec3 centerOfMass{0};
  int constraints = RigidbodyConstraints::None;

  Vec3 velocity() const;
  void SetVelocity(Vec3 v);
  Vec3 angularVelocity() const;
  void SetAngularVelocity(Vec3 w);
  // Velocity of the body at a world point.
  Vec3 GetPointVelocity(Vec3 worldPoint) const;
  // The body's pose as the physics world holds it (its object's pose).
  Vec3 position() const;
  Quat rotation() const;

  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode = ForceMode::Force);
  void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);

  // Moves the body there during the next step: a kinematic body sweeps with the velocity that
  // takes (and pushes what is in the way); a dynamic one is placed there, keeping its velocity.
  void MovePosition(Vec3 position);
  void MoveRotation(Quat rotation);

  // A sleeping body stands still and costs nothing until something wakes it: a contact,
  // a force, a velocity, a teleport or WakeUp.
  void Sleep();
  void WakeUp();
  bool IsSleeping() const;

  // "mass", "isKinematic", "useGravity", "drag", "angularDrag", "centerOfMass", "constraints".
  void Describe(Fields& f) override;
  // "Sleep", "WakeUp".
  static void Methods(MethodTable<Rigidbody>& m);
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class detail::PhysicsWorld;
  std::unique_ptr<detail::BodyState> state_;
};

// ---------------------------------------------------------------------------------------------
// WheelCollider: a raycast wheel acting on the Rigidbody above it (the nearest ancestor body).
// The object's position is the top of the suspension; the wheel hangs along the object's -Y up
// to `suspensionDistance`, and its forward is the object's +Z turned by `steerAngle`. Each step
// a ray finds the ground; the suspension carries the wheel's share of the body's weight, holds
// the wheel near `targetPosition` with `spring` and `damper`, and the tyre drives, brakes and
// grips within the load times the friction stiffness. A braking wheel holds its vehicle still,
// on slopes too; a wheel without brake rolls freely.

class WheelCollider final : public Component {
  GW_COMPONENT(WheelCollider)
 public:
  WheelCollider();
  ~WheelCollider() override;

  float radius = 0.5f;
  float suspensionDistance = 0.3f;
  float spring = 35000.0f;  // newtons per metre
  float damper = 4500.0f;   // newton-seconds per metre
  // Rest point of the suspension: 0 fully extended, 1 fully compressed.
  float targetPosition = 0.5f;
  float mass = 20.0f;             // the wheel's own mass, for its spin in the air
  float forwardFriction = 1.0f;   // grip along the tyre, times the load
  float sidewaysFriction = 1.0f;  // grip across the tyre, times the load

  // Inputs, read every step.
  float steerAngle = 0;   // degrees; positive turns right
  float motorTorque = 0;  // newton-metres; positive drives forward
  float brakeTorque = 0;  // newton-metres, 0 or more

  bool isGrounded() const;
  // Turns per minute; positive rolling forward.
  float rpm() const;
  // Where the wheel's centre is and how it is turned (steer and spin), for its visual object.
  void GetWorldPose(Vec3& position, Quat& rotation) const;
  Rigidbody* attachedRigidbody() const;

  // "radius", "suspensionDistance", "spring", "damper", "targetPosition", "mass",
  // "forwardFriction", "sidewaysFriction".
  void Describe(Fields& f) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class detail::PhysicsWorld;
  std::unique_ptr<detail::WheelState> state_;
};

// ---------------------------------------------------------------------------------------------
// Functions

class Physics {
 public:
  // Layers raycasts see unless told otherwise: all but "Ignore Raycast".
  static constexpr int kDefaultRaycastLayers = ~(1 << 2);

  // Adds the physics System to the app (once; later calls do nothing).
  static void Install();

  // World gravity, metres per second squared; read every step.
  static inline Vec3 gravity{0, -9.81f, 0};

  // The nearest collider the ray meets within `maxDistance`: solid colliders on the layers of
  // `layerMask`, except those of `ignore`. Triggers are never hit. Sees the world as of the
  // last step (with colliders enabled since then added).
  static bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit,
                      int layerMask = kDefaultRaycastLayers, const Rigidbody* ignore = nullptr);
};

// Registers every component type of this module.
void RegisterPhysicsComponents(Registry& registry);

}  // namespace gw
