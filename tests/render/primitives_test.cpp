// Procedural primitives: outward unit normals, winding that agrees with them, uvs in [0, 1],
// the documented sizes, and lookup by built-in name.
#include <gtest/gtest.h>

#include "tests/render/render_test_util.h"

using namespace gw;

namespace {

// Checks generated meshes against a table of primitives and their expected half sizes. One test
// walks the table by vertex, for normals, uvs and bounds, and another by triangle, for winding and
// area. The remaining tests cover the rounding of cubes, lookup of built-in meshes by path, and
// the version number that changes with a mesh's positions.
struct Case {
  Primitive kind;
  Vec3 extents;  // expected half size
};

// Extents are half sizes, so the capsule is 2 units tall, and the plane lies flat in XZ with no
// height.
const Case kCases[] = {
    {Primitive::Box, {0.5f, 0.5f, 0.5f}},         {Primitive::Cylinder, {0.5f, 0.5f, 0.5f}},
    {Primitive::Cone, {0.5f, 0.5f, 0.5f}},        {Primitive::Sphere, {0.5f, 0.5f, 0.5f}},
    {Primitive::Capsule, {0.5f, 1.0f, 0.5f}},     {Primitive::Plane, {0.5f, 0.0f, 0.5f}},
    {Primitive::RoundedCube, {0.5f, 0.5f, 0.5f}}, {Primitive::CubeSphere, {0.5f, 0.5f, 0.5f}},
};

TEST(Primitives, NormalsOutwardUnitUvsInRangeTable) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(PrimitiveName(c.kind));
    const auto mesh = CreatePrimitive(c.kind);
    ASSERT_GT(mesh->triangleCount(), 0u);
    // The loop below indexes normals and uvs by vertex number, so arrays of another length have to
    // end the test here.
    ASSERT_EQ(mesh->normals().size(), mesh->vertexCount());
    ASSERT_EQ(mesh->uvs().size(), mesh->vertexCount());
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(mesh->bounds().extents[axis], c.extents[axis], 1e-4) << "axis " << axis;
      EXPECT_NEAR(mesh->bounds().center[axis], 0, 1e-4) << "axis " << axis;
    }
    // Stops after three bad vertices, so one broken mesh does not flood the output.
    int bad = 0;
    for (size_t i = 0; i < mesh->vertexCount() && bad < 3; ++i) {
      // On the plane every position has y = 0 and is at right angles to the normal, so the dot
      // product would be 0; its normal is compared with +Y instead.
      const Vec3 p = mesh->positions()[i], n = mesh->normals()[i];
      const Vec2 uv = mesh->uvs()[i];
      // Every solid here is convex around the origin, so outward means away from it.
      const bool outward = c.kind == Primitive::Plane ? n == Vec3(0, 1, 0) : glm::dot(n, p) > 0;
      const bool unit = std::abs(glm::length(n) - 1) < 1e-4f;
      const bool inRange = uv.x >= 0 && uv.x <= 1 && uv.y >= 0 && uv.y <= 1;
      if (!outward || !unit || !inRange) {
        ++bad;
        ADD_FAILURE() << "vertex " << i << " at (" << p.x << ", " << p.y << ", " << p.z << ") normal (" << n.x << ", "
                      << n.y << ", " << n.z << ") uv (" << uv.x << ", " << uv.y << ")";
      }
    }
  }
}

TEST(Primitives, TrianglesWindCounterClockwiseSeenFromOutsideTable) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(PrimitiveName(c.kind));
    const auto mesh = CreatePrimitive(c.kind);
    const auto& p = mesh->positions();
    const auto& n = mesh->normals();
    const auto& idx = mesh->indices();
    int wrong = 0, degenerate = 0;
    for (size_t t = 0; t < idx.size(); t += 3) {
      for (int k = 0; k < 3; ++k) ASSERT_LT(idx[t + k], mesh->vertexCount());
      // The cross product points to the side from which the corners run counter-clockwise, and its
      // length is twice the triangle's area.
      const Vec3 face = glm::cross(p[idx[t + 1]] - p[idx[t]], p[idx[t + 2]] - p[idx[t]]);
      // A triangle with almost no area has no reliable direction, so it is counted apart from the
      // wrongly wound ones.
      if (glm::length(face) < 1e-9f) {
        ++degenerate;
        continue;
      }
      // Only the sign matters, so the sum of the corner normals serves as their average.
      if (glm::dot(face, n[idx[t]] + n[idx[t + 1]] + n[idx[t + 2]]) <= 0) ++wrong;
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(degenerate, 0);
  }
}

TEST(Primitives, RoundedCubeRoundsOnlyItsEdges) {
  const auto cube = CreatePrimitive(Primitive::RoundedCube, {.roundness = 0.2f});
  float farthest = 0;
  for (const Vec3& p : cube->positions()) {
    // Face centres stay on the box; corners are cut back to the rounding.
    EXPECT_LE(std::max({std::abs(p.x), std::abs(p.y), std::abs(p.z)}), 0.5f + 1e-5f);
    farthest = std::max(farthest, glm::length(p));
  }
  // The rounding is centred 0.5 - 0.2 = 0.3 along each axis, so the corner lies at 0.52 + 0.2 =
  // 0.72 from the origin, against 0.87 for a sharp one.
  const float corner = glm::length(Vec3(0.3f)) + 0.2f;
  EXPECT_NEAR(farthest, corner, 1e-4);
  const auto sphere = CreatePrimitive(Primitive::CubeSphere);
  for (const Vec3& p : sphere->positions()) EXPECT_NEAR(glm::length(p), 0.5f, 1e-5);
}

class BuiltinMeshes : public test::RenderTest {};

TEST_F(BuiltinMeshes, ResolveByNameSharedWithinARun) {
  const auto box = Mesh::LoadAsset("builtin/box");
  EXPECT_EQ(box->triangleCount(), 12u);
  // Compares the handles, not the contents: a second, equal box would fail.
  EXPECT_EQ(box, Mesh::LoadAsset("builtin/box"));
  Asset<Mesh> capsule;
  // The asset is given only a path, so testing and dereferencing it must find the mesh from that.
  capsule.path = "builtin/capsule";
  ASSERT_TRUE(capsule);
  EXPECT_NEAR(capsule->bounds().extents.y, 1.0f, 1e-4);

  const auto missing = Mesh::LoadAsset("builtin/teapot");
  // An unknown name gives an empty mesh that can still be dereferenced, along with the logged
  // error.
  EXPECT_EQ(missing->vertexCount(), 0u);
  EXPECT_TRUE(LogContains("error: mesh 'builtin/teapot': no such built-in mesh"));
}

TEST(MeshVersion, RisesOnEveryChangeAndDiffersAcrossMeshes) {
  const auto a = CreatePrimitive(Primitive::Box);
  const auto b = CreatePrimitive(Primitive::Box);
  // The two boxes have equal contents, so the version alone must tell them apart.
  EXPECT_NE(a->version(), b->version());
  const uint64_t before = a->version();
  std::vector<Vec3> moved = a->positions();
  for (Vec3& p : moved) p.y += 1;
  a->SetPositions(moved);
  EXPECT_GT(a->version(), before);
  // SetPositions also has to refresh the bounds: their centre moves up from 0 to 1 with the
  // vertices.
  EXPECT_NEAR(a->bounds().center.y, 1.0f, 1e-6);
}

}  // namespace
