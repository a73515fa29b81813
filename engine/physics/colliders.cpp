// The collider components: fields, joining the world on enable, bounds, mesh and height data.
// Their Bullet side lives in world.cpp (attachment) and shapes.cpp (shapes).
#include <algorithm>

#include "engine/physics/physics_internal.h"

namespace gw {

using detail::PhysicsWorld;

// Enabling and disabling a collider registers it with the physics world and takes it out. Describe
// hands the fields by name to a visitor that may read or write them. The queries flush first where
// an attachment may be pending, so they answer correctly right after an enable. Mesh and terrain
// data carry a revision that goes up whenever their lists may have changed.
Collider::Collider(ColliderKind kind) : kind_(kind), state_(std::make_unique<detail::ColliderState>()) {
  state_->id = PhysicsWorld::Get().NextColliderId();
}

// Defined where ColliderState is a complete type, which unique_ptr needs to delete it.
Collider::~Collider() = default;

void Collider::Describe(Fields& f) {
  f("isTrigger", isTrigger);
  f("friction", friction);
  f("bounciness", bounciness);
}

void Collider::OnEnable() { PhysicsWorld::Get().Add(*this); }
void Collider::OnDisable() { PhysicsWorld::Get().Remove(*this); }

Rigidbody* Collider::attachedRigidbody() const {
  // Registered but not attached means still pending. A disabled collider skips the flush and gives
  // null.
  if (state_->registered && !state_->attached) PhysicsWorld::Get().Flush();
  return state_->attached ? state_->body : nullptr;
}

Bounds Collider::bounds() const {
  auto& s = *state_;
  if (s.registered) PhysicsWorld::Get().Flush();
  // With no shape to measure, the result is a box of zero size at the transform.
  if (!s.attached) return Bounds{transform().position(), Vec3(0)};
  btTransform at;
  if (s.object) {
    at = s.object->getWorldTransform();
  } else {
    const auto& b = PhysicsWorld::S(*s.body);
    // A solid part has no object of its own, so its pose is the rigid body's times its place on
    // it; b.rigid must exist by now.
    at = b.rigid->getWorldTransform() * detail::ToBt(PhysicsWorld::PartPose(b, s));
  }
  btVector3 lo, hi;
  s.shape.shape->getAabb(at, lo, hi);
  // Centre and half extents: lo (0, 0, 0) and hi (2, 4, 6) give (1, 2, 3) for both.
  return Bounds{detail::ToGw((lo + hi) * 0.5f), detail::ToGw((hi - lo) * 0.5f)};
}

void BoxCollider::Describe(Fields& f) {
  Collider::Describe(f);
  f("center", center);
  f("size", size);
}

void SphereCollider::Describe(Fields& f) {
  Collider::Describe(f);
  f("center", center);
  f("radius", radius);
}

void CapsuleCollider::Describe(Fields& f) {
  Collider::Describe(f);
  f("center", center);
  f("radius", radius);
  f("height", height);
  f("direction", direction);
}

void MeshCollider::SetMesh(std::vector<Vec3> vertices, std::vector<int> indices) {
  vertices_ = std::move(vertices);
  indices_ = std::move(indices);
  ++revision_;
}

void MeshCollider::Describe(Fields& f) {
  Collider::Describe(f);
  f("convex", convex);
  f("vertices", vertices_);
  f("indices", indices_);
  ++revision_;  // a description may have written the lists
}

void TerrainCollider::SetHeights(std::vector<float> heights) {
  heights_ = std::move(heights);
  ++revision_;
}

void TerrainCollider::Describe(Fields& f) {
  Collider::Describe(f);
  f("resolution", resolution);
  f("size", size);
  f("heights", heights_);
  ++revision_;  // a description may have written the heights
}

}  // namespace gw
