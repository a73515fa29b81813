// The physics System in the frame and the module's registration; raycasts against the world,
// with the ray filter the wheels share.
#include <cmath>

#include "engine/physics/physics_internal.h"

namespace gw {

using detail::PhysicsWorld;

namespace {

class PhysicsSystem final : public System {
 public:
  void FixedStep(float dt) override { PhysicsWorld::Get().Step(dt); }
  void Reset() override { PhysicsWorld::Get().Reset(); }
};

}  // namespace

namespace detail {

RayQuery::RayQuery(const btVector3& from, const btVector3& to, unsigned layers, const btCollisionObject* ignore)
    : ClosestRayResultCallback(from, to), layers(layers), ignore(ignore) {
  // Bullet's default ray against convex shapes is approximate: centimetres off on big boxes.
  m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
}

// Triggers are dropped here by their no-contact-response flag, before any shape test; the base
// class then applies the broadphase group and mask.
bool RayQuery::needsCollision(btBroadphaseProxy* proxy) const {
  const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  if (o == ignore || (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE)) return false;
  return ClosestRayResultCallback::needsCollision(proxy);
}

btScalar RayQuery::addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) {
  // A single-shape actor ignores the part index, while a compound given -1 yields no collider, so
  // that hit is dropped.
  const Actor& actor = *ActorOf(r.m_collisionObject);
  // A compound's child index arrives as the "triangle" of the hit.
  const int part = actor.compound && r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
  Collider* c = actor.PartAt(part);
  // Returning the current closest fraction leaves the ray's reach unclipped, so a filtered part
  // never hides what lies behind it. The layer is that of the part's own object, not its body's:
  // with the default mask ~(1 << 2), a part on layer 2 gives bit 0 and is passed over.
  if (!c || !((layers >> unsigned(c->gameObject().layer)) & 1u)) return m_closestHitFraction;
  collider = c;
  return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
}

// `hit` is written only on success; a miss leaves the caller's values as they were.
bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit, int layerMask,
                           const Rigidbody* ignore) {
  Flush();
  const float length = glm::length(direction);
  // The negated comparisons also turn away NaN, which `<= 0` would let through.
  if (!(length > 0) || !(maxDistance > 0)) return false;
  // An infinite reach times a zero direction component would make the end point NaN, so it is
  // capped.
  const float reach = std::isfinite(maxDistance) ? maxDistance : 1e5f;
  const btVector3 from = ToBt(origin), to = ToBt(origin + direction / length * reach);
  const btCollisionObject* skip = ignore && S(*ignore).registered ? S(*ignore).rigid.get() : nullptr;
  RayQuery ray(from, to, unsigned(layerMask), skip);
  dynamics().rayTest(from, to, ray);
  if (!ray.hasHit() || !ray.collider) return false;
  hit.point = ToGw(ray.m_hitPointWorld);
  hit.normal = glm::normalize(ToGw(ray.m_hitNormalWorld));
  // The direction was normalised, so the fraction scales straight to distance: 0.25 of a reach of
  // 40 is 10.
  hit.distance = ray.m_closestHitFraction * reach;
  hit.collider = ray.collider;
  hit.rigidbody = S(*ray.collider).body;
  return true;
}

}  // namespace detail

void Physics::Install() {
  static PhysicsSystem system;
  // The static's initialiser runs once, so repeated installs register a single gravity reset.
  static const bool once = [] {
    RegisterStaticsReset([] { Physics::gravity = Vec3(0, -9.81f, 0); });
    return true;
  }();
  (void)once;
  App::AddSystem(&system);
}

bool Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit, int layerMask,
                      const Rigidbody* ignore) {
  return PhysicsWorld::Get().Raycast(origin, direction, maxDistance, hit, layerMask, ignore);
}

// Collider itself is absent: its constructor is protected, so only the concrete shapes can be
// created.
void RegisterPhysicsComponents(Registry& registry) {
  registry.Register<BoxCollider>();
  registry.Register<SphereCollider>();
  registry.Register<CapsuleCollider>();
  registry.Register<MeshCollider>();
  registry.Register<TerrainCollider>();
  registry.Register<Rigidbody>();
  registry.Register<WheelCollider>();
}

}  // namespace gw
