// Collider shapes: what each shape depends on, and the Bullet shape built from it, sized by
// the hierarchy's scale. Also the pose helpers between Transforms, glm and Bullet.
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/physics/physics_internal.h"

namespace gw::detail {

btTransform ToBt(const Pose& p) { return btTransform(ToBt(p.rotation), ToBt(p.position)); }
// Bullet stores rotation as a matrix; normalizing removes the rounding left by the conversion to a
// quaternion.
Pose ToGw(const btTransform& t) { return {ToGw(t.getOrigin()), glm::normalize(ToGw(t.getRotation()))}; }

Placement WorldPlacement(const Transform& t) { return {{t.position(), t.rotation()}, t.lossyScale()}; }

// Pose and scale of `t` seen from the ancestor's position and rotation, but in world-sized units.
// A child at (1, 0, 0) under an ancestor of scale 2 gives position (2, 0, 0) and scale 2. For the
// ancestor itself the loop does not run, leaving an identity pose and its own scale.
Placement RelativePlacement(const Transform& t, const Transform& ancestor) {
  Vec3 p(0), s(1);
  Quat q(1, 0, 0, 0);
  const Transform* x = &t;
  for (; x && x != &ancestor; x = x->parent()) {
    // Carries p from x's space into its parent's: scale first, then rotate, then translate.
    p = x->localPosition() + x->localRotation() * (x->localScale() * p);
    q = x->localRotation() * q;
    s = x->localScale() * s;
  }
  assert(x == &ancestor && "RelativePlacement: the ancestor must be above the transform");
  const Vec3 as = ancestor.lossyScale();
  return {{p * as, glm::normalize(q)}, s * as};
}

namespace {

Vec3 Abs(Vec3 v) { return glm::abs(v); }
float MaxOf(Vec3 v) { return std::max(v.x, std::max(v.y, v.z)); }

std::unique_ptr<btCollisionShape> Box(Vec3 size) {
  // Bullet takes half extents. The floor keeps a box with a zero side 2 mm thick, and Abs accepts
  // negative sizes.
  const Vec3 half = glm::max(Abs(size) * 0.5f, Vec3(1e-3f));
  auto box = std::make_unique<btBoxShape>(ToBt(half));
  // Bullet keeps its margin inside the box; thin boxes need a thinner one.
  const float smallest = std::min(half.x, std::min(half.y, half.z));
  // A half extent of 0.05 gets a margin of 0.0125; from 0.16 upwards it is 0.04.
  box->setMargin(std::min(0.04f, smallest * 0.25f));
  return box;
}

std::unique_ptr<btCollisionShape> Capsule(float radius, float height, int axis) {
  // `height` runs from tip to tip, while Bullet counts only the part between the cap centres:
  // height 2 with radius 0.5 leaves 1. A height below the diameter leaves 0, a sphere.
  const float cylinder = std::max(height - 2 * radius, 0.0f);
  switch (axis) {
    case 0:
      return std::make_unique<btCapsuleShapeX>(radius, cylinder);
    case 2:
      return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
    default:
      return std::make_unique<btCapsuleShape>(radius, cylinder);
  }
}

void BuildMesh(const MeshCollider& m, const ShapeKey& key, BuiltShape& out) {
  const auto& verts = m.vertices();
  const auto& idx = m.indices();
  assert(idx.size() % 3 == 0 && "MeshCollider::SetMesh: indices must come three to a triangle");
  if (key.hull) {
    auto hull = std::make_unique<btConvexHullShape>();
    // The scale keeps its sign here, so a mirrored object gets a mirrored hull. Passing false puts
    // off the bounds, which recalcLocalAabb then computes once for all points.
    for (Vec3 v : verts) hull->addPoint(ToBt(v * key.scale), false);
    hull->recalcLocalAabb();
    if (verts.size() > 8) hull->optimizeConvexHull();
    out.shape = verts.empty() ? std::unique_ptr<btCollisionShape>(new btEmptyShape()) : std::move(hull);
    return;
  }
  auto tris = std::make_unique<btTriangleMesh>();
  // The i + 2 bound skips an incomplete last triangle when asserts are compiled out.
  for (size_t i = 0; i + 2 < idx.size(); i += 3) {
    for (size_t k = 0; k < 3; ++k)
      assert(idx[i + k] >= 0 && size_t(idx[i + k]) < verts.size() && "MeshCollider::SetMesh: index out of range");
    tris->addTriangle(ToBt(verts[size_t(idx[i])] * key.scale), ToBt(verts[size_t(idx[i + 1])] * key.scale),
                      ToBt(verts[size_t(idx[i + 2])] * key.scale));
  }
  if (tris->getNumTriangles() == 0) {
    out.shape = std::make_unique<btEmptyShape>();
    return;
  }
  out.shape = std::make_unique<btBvhTriangleMeshShape>(tris.get(), true);
  // The shape only refers to the triangle mesh, so the mesh is kept beside it and must live as
  // long.
  out.mesh = std::move(tris);
}

void BuildTerrain(const TerrainCollider& t, const ShapeKey& key, BuiltShape& out) {
  int res = t.resolution;
  // Bullet reads the heights through a pointer and makes no copy, so they live in `out`. The
  // fallback below has to resize them before data() is taken, and nothing may resize them after.
  out.heights = t.heights();
  if (res < 2 || out.heights.size() != size_t(res) * size_t(res)) {
    LogError("TerrainCollider on '" + t.gameObject().Path() + "': " + std::to_string(out.heights.size()) +
             " heights for resolution " + std::to_string(res) +
             " (needs resolution >= 2 and resolution^2 "
             "heights); using a flat grid");
    res = std::max(res, 2);
    out.heights.assign(size_t(res) * size_t(res), 0.0f);
  }
  const auto [lo, hi] = std::minmax_element(out.heights.begin(), out.heights.end());
  // The range also sets the vertical offset: heights from 2 to 6 put the shape's centre at 4,
  // times the scale.
  const float minH = *lo, maxH = *hi;
  auto field = std::make_unique<btHeightfieldTerrainShape>(res, res, out.heights.data(), minH, maxH, 1, false);
  const Vec2 size = glm::max(glm::abs(t.size), Vec2(1e-3f));
  // A row of res points spans res - 1 cells, so size 100 with 101 points gives a spacing of 1.
  const float cells = float(res - 1);
  field->setLocalScaling(btVector3(size.x / cells * key.scale.x, key.scale.y, size.y / cells * key.scale.z));
  // Bullet centres the grid on its box; the object's origin is the grid's corner at height 0.
  out.offset.position = Vec3(size.x * 0.5f, (minH + maxH) * 0.5f, size.y * 0.5f) * key.scale;
  out.shape = std::move(field);
}

}  // namespace

// Gathers what BuildShape depends on. An input that is read there but not reflected in the key
// could change without the key showing it.
ShapeKey PhysicsWorld::KeyOf(const Collider& c, Vec3 scale, bool onBody) {
  ShapeKey k;
  k.kind = c.kind();
  k.scale = scale;
  switch (c.kind()) {
    case ColliderKind::Box: {
      const auto& b = static_cast<const BoxCollider&>(c);
      k.center = b.center;
      k.size = b.size;
      break;
    }
    case ColliderKind::Sphere: {
      const auto& s = static_cast<const SphereCollider&>(c);
      k.center = s.center;
      k.radius = s.radius;
      break;
    }
    case ColliderKind::Capsule: {
      const auto& s = static_cast<const CapsuleCollider&>(c);
      k.center = s.center;
      k.radius = s.radius;
      k.height = s.height;
      // BuildShape uses the direction as an axis index into the scale, so it must stay within 0 to
      // 2.
      k.direction = std::clamp(s.direction, 0, 2);
      break;
    }
    case ColliderKind::Mesh: {
      const auto& m = static_cast<const MeshCollider&>(c);
      // Bullet's triangle mesh shape is meant for objects that do not move, so a mesh on a body
      // becomes a hull even when `convex` is off.
      k.hull = m.convex || onBody;
      // Stands in for the vertices and indices, which are not copied into the key.
      k.revision = m.revision_;
      break;
    }
    case ColliderKind::Terrain: {
      const auto& t = static_cast<const TerrainCollider&>(c);
      // Terrain borrows the size and direction slots for its ground size and its resolution.
      k.size = Vec3(t.size.x, 0, t.size.y);
      k.direction = t.resolution;
      k.revision = t.revision_;
      break;
    }
  }
  return k;
}

BuiltShape PhysicsWorld::BuildShape(const Collider& c, const ShapeKey& key) {
  BuiltShape out;
  const Vec3 scale = Abs(key.scale);
  // The centre uses the signed scale, the sizes the absolute one: centre x = 1 at scale -2 lands
  // at -2, while the shape stays positive in size.
  out.offset.position = key.center * key.scale;
  switch (key.kind) {
    case ColliderKind::Box:
      out.shape = Box(key.size * scale);
      break;
    case ColliderKind::Sphere:
      // A sphere cannot stretch, so the largest axis decides: radius 0.5 at scale (1, 3, 2)
      // becomes 1.5.
      out.shape = std::make_unique<btSphereShape>(std::max(std::abs(key.radius) * MaxOf(scale), 1e-3f));
      break;
    case ColliderKind::Capsule: {
      const int a = key.direction;
      // The two axes across the capsule set its radius, its own axis the height. Along y with
      // scale (2, 3, 1), radius 0.5 becomes 1 and height 2 becomes 6.
      const float across = std::max(scale[(a + 1) % 3], scale[(a + 2) % 3]);
      out.shape = Capsule(std::max(std::abs(key.radius) * across, 1e-3f), std::abs(key.height) * scale[a], a);
      break;
    }
    case ColliderKind::Mesh:
      BuildMesh(static_cast<const MeshCollider&>(c), key, out);
      break;
    case ColliderKind::Terrain:
      BuildTerrain(static_cast<const TerrainCollider&>(c), key, out);
      break;
  }
  return out;
}

}  // namespace gw::detail
