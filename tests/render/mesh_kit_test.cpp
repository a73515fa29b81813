// The mesh kit: every shape closed, outward-facing and of its given size; ear clipping of
// concave outlines; mirroring; and model files, good and broken, through Mesh::LoadAsset.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <numbers>
#include <set>

#include "tests/render/render_test_util.h"

using namespace gw;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Six times the signed volume enclosed: positive when every face winds counter-clockwise seen
// from outside.
float SignedVolume(const MeshData& m) {
  // The triple product of a triangle's corners is six times the signed volume of the tetrahedron
  // it forms with the origin, so the division by 6 below returns the plain volume: 6 for a 2 x 1 x
  // 3 box. Where the origin lies does not matter as long as the surface is closed, so OpenEdges
  // has to hold for this figure to mean anything.
  float v = 0;
  for (size_t t = 0; t + 2 < m.indices.size(); t += 3)
    v += glm::dot(m.positions[m.indices[t]], glm::cross(m.positions[m.indices[t + 1]], m.positions[m.indices[t + 2]]));
  return v / 6;
}

// Closed means every edge, with coincident positions welded, is met once in each direction.
std::string OpenEdges(const MeshData& m) {
  // Corners are welded by position, not by index, because creases and texture seams repeat a
  // position with another normal or uv. Rounding to 1/10000 of a unit gives such copies the same
  // key despite small float differences.
  std::map<std::array<long, 3>, int> ids;
  auto id = [&](Vec3 p) {
    const std::array<long, 3> k = {std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4)};
    // emplace leaves an existing entry alone and returns it, so a position keeps the number it got
    // when first met; a new one gets the count of positions so far.
    return ids.emplace(k, int(ids.size())).first->second;
  };
  std::map<std::pair<int, int>, int> edges;
  for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    const int c[3] = {id(m.positions[m.indices[t]]), id(m.positions[m.indices[t + 1]]),
                      id(m.positions[m.indices[t + 2]])};
    // A triangle with two corners welded together has no area and would add an edge from a point
    // to itself, so it is left out.
    if (c[0] == c[1] || c[1] == c[2] || c[0] == c[2]) continue;
    // Edges are directed: a neighbour wound the same way runs along the shared edge in the
    // opposite direction. A flipped face therefore shows up here just as a missing one does.
    for (int k = 0; k < 3; ++k) ++edges[{c[k], c[(k + 1) % 3]}];
  }
  int open = 0;
  // The counts of both directions must match, so an edge where four faces meet still passes with
  // two each way. One triangle missing from a closed shape leaves three directed edges without a
  // partner and reports "3 open edges".
  for (const auto& [e, n] : edges)
    if (edges.count({e.second, e.first}) == 0 || edges.at({e.second, e.first}) != n) ++open;
  return open ? std::to_string(open) + " open edges" : "";
}

// Goes through ToMesh so that the bounds under test are those of the finished Mesh, not a second
// calculation made here.
Bounds BoundsOf(const MeshData& m) { return m.ToMesh("probe")->bounds(); }

// One row of the closed-shape table. The mesh is built when the row is, so a row costs its full
// geometry even if an earlier one stops the test.
struct ShapeCase {
  const char* name;
  MeshData mesh;
  Vec3 size;     // expected bounds
  float volume;  // expected, 0: not checked
  // Set only where the surface has no hollow: the inner wall of a tube or ring rightly faces the
  // axis and would fail a test against the centre.
  bool convex;   // normals point away from the centre
};

std::vector<ShapeCase> Shapes() {
  const std::vector<Vec2> ell = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};  // concave, area 4
  // Expected volumes come from the ideal shapes: the tube is pi * (1 - 0.36) * 0.5, the cone pi *
  // 1 * 3 / 3, the lathe ring pi * (4 - 1) * 1, and the extruded outline its area 4 times depth
  // 0.5. The sizes also pin how a profile is laid out: extruded along x, its first coordinate runs
  // along z (2) and its second along y (3); extruded along y, they run along x and z.
  return {
      {"box", MeshKit::Box({2, 1, 3}), {2, 1, 3}, 6, true},
      {"bevelled box", MeshKit::Box({2, 1, 3}, 0.2f), {2, 1, 3}, 0, true},
      {"cylinder", MeshKit::Cylinder({.radius = 0.5f, .length = 2, .segments = 48}), {1, 2, 1}, kPi * 0.5f, true},
      {"tapered bevelled cylinder along z",
       MeshKit::Cylinder({.radius = 1, .length = 2, .radius2 = 0.6f, .axis = KitAxis::Z, .bevel = 0.1f}),
       {2, 2, 2},
       0,
       true},
      {"cone (top radius 0)",
       MeshKit::Cylinder({.radius = 1, .length = 3, .radius2 = 0, .segments = 64}),
       {2, 3, 2},
       kPi,
       true},
      {"tube along x", MeshKit::Tube(1, 0.6f, 0.5f, 64, KitAxis::X), {0.5f, 2, 2}, kPi * 0.64f * 0.5f, false},
      {"sphere", MeshKit::Sphere(1.5f, 48), {3, 3, 3}, 4.0f / 3 * kPi * 3.375f, true},
      {"concave extrusion along x", MeshKit::Extrude(ell, 0.5f), {0.5f, 3, 2}, 2, false},
      {"bevelled extrusion along y", MeshKit::Extrude(ell, 1, KitAxis::Y, 0.1f), {2, 1, 3}, 0, false},
      {"clockwise extrusion along z",
       MeshKit::Extrude({{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 2, KitAxis::Z),
       {1, 1, 2},
       2,
       true},
      {"lathe ring", MeshKit::Lathe({{1, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 0}}, 64), {4, 1, 4}, kPi * 3, false},
      {"lathe to the axis, top first", MeshKit::Lathe({{0, 1}, {1, 0.5f}, {1, -0.5f}, {0, -1}}), {2, 2, 2}, 0, true},
      {"tyre",
       MeshKit::Tyre({.radius = 0.6f, .width = 0.4f, .treads = 20, .treadDepth = 0.05f}),
       {0.4f, 1.2f, 1.2f},
       0,
       false},
      {"rim", MeshKit::Rim(0.35f, 0.3f, 6), {0.3f, 0.7f, 0.7f}, 0, false},
  };
}

TEST(MeshKit, ShapesAreClosedOutwardAndSizedTable) {
  for (const ShapeCase& c : Shapes()) {
    SCOPED_TRACE(c.name);
    const MeshData& m = c.mesh;
    // An empty mesh would pass the edge check and the loops below without testing anything, so it
    // is ruled out first.
    ASSERT_GT(m.triangleCount(), 0u);
    // The loop below reads normals by vertex index, so a shorter array has to end the test here
    // rather than be read past its end.
    ASSERT_EQ(m.normals.size(), m.vertexCount());
    ASSERT_EQ(m.uvs.size(), m.vertexCount());
    EXPECT_EQ(OpenEdges(m), "");
    EXPECT_GT(SignedVolume(m), 0);
    // Flat facets only approximate a round surface. A 48-sided prism with its corners on the
    // circle holds about 0.3 percent less than the true cylinder, so 2 percent leaves room for
    // that but not for a wrong radius or length.
    if (c.volume > 0) {
      EXPECT_NEAR(SignedVolume(m), c.volume, c.volume * 0.02f);
    }
    const Bounds b = BoundsOf(m);
    // Extents are measured from the centre to a side, hence the doubling. The tolerance is 1
    // percent of the expected size on that axis.
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(b.extents[axis] * 2, c.size[axis], c.size[axis] * 0.01f) << axis;
    int inward = 0, disagree = 0;
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
      const uint32_t i[3] = {m.indices[t], m.indices[t + 1], m.indices[t + 2]};
      // Left unnormalised, as only the sign of the dot product is used. A triangle of zero area
      // gives a zero vector and counts as a disagreement below, although OpenEdges passes over
      // triangles whose corners weld together.
      const Vec3 face = glm::cross(m.positions[i[1]] - m.positions[i[0]], m.positions[i[2]] - m.positions[i[0]]);
      for (uint32_t k : i) {
        EXPECT_NEAR(glm::length(m.normals[k]), 1, 1e-4);
        if (glm::dot(face, m.normals[k]) <= 0) ++disagree;
        // Seen from a point inside a convex shape, each face points away, so a dot product of zero
        // or less means a normal is turned inward. The centre of the bounds is used so that a
        // shape need not sit on the origin.
        if (c.convex && glm::dot(m.normals[k], m.positions[k] - b.center) <= 0) {
          ++inward;
        }
      }
    }
    EXPECT_EQ(disagree, 0) << "vertex normals against their face's winding";
    EXPECT_EQ(inward, 0) << "normals pointing at the centre";
  }
}

TEST(MeshKit, BoxesShadeFlatAndRoundShapesSmooth) {
  // For a unit vector the absolute components add up to 1 only along an axis; a corner normal
  // averaged over three faces would give about 1.73. Unit length itself is checked in the table
  // test.
  for (const Vec3& n : MeshKit::Box({1, 2, 3}).normals)
    EXPECT_FLOAT_EQ(std::abs(n.x) + std::abs(n.y) + std::abs(n.z), 1) << "an axis normal";
  // On a sphere about the origin the ideal normal is the direction of the position itself. The
  // limit 0.9999 allows about 0.8 degrees, far less than the tilt between neighbouring facets at
  // 16 segments.
  const MeshData sphere = MeshKit::Sphere(2, 16);
  for (size_t i = 0; i < sphere.vertexCount(); ++i)
    EXPECT_GT(glm::dot(sphere.normals[i], glm::normalize(sphere.positions[i])), 0.9999f);
  // A cylinder's side is smooth around, its rim a crease: side normals stay horizontal.
  const MeshData can = MeshKit::Cylinder({.radius = 1, .length = 2});
  for (size_t i = 0; i < can.vertexCount(); ++i)
    if (std::abs(std::abs(can.positions[i].y) - 1) > 1e-4f) {
      EXPECT_NEAR(can.normals[i].y, 0, 1e-5);
    }
  MeshData smoothed = MeshKit::Box({2, 2, 2});
  smoothed.SmoothNormals();
  // A corner shared by three faces leans out between all three.
  const Vec3 corner = smoothed.normals[0] * glm::sign(smoothed.positions[0]);
  // Multiplying by the signs of the position folds whichever corner comes first into the positive
  // octant. An even blend gives 0.577 per axis; a blend that counts triangles can drop to 1/3,
  // where the faces bring two, two and one, so 0.3 accepts both but not a flat normal with its two
  // zeros.
  EXPECT_TRUE(corner.x > 0.3f && corner.y > 0.3f && corner.z > 0.3f) << corner.x << " " << corner.y << " " << corner.z;
  MeshData faceted = MeshKit::Sphere(1, 8);
  faceted.FlatNormals();
  // Flat shading needs a separate normal per triangle, so no vertex may be shared any more. The
  // surface must still be closed, which OpenEdges can tell because it welds by position.
  EXPECT_EQ(faceted.vertexCount(), faceted.triangleCount() * 3);
  EXPECT_EQ(OpenEdges(faceted), "");
}

TEST(MeshKit, MirrorDoublesAndReflectsKeepingFrontsOut) {
  MeshData wheel = MeshKit::Box({0.5f, 1, 1});
  // Moves the box to x = 1 to 1.5, clear of the mirror plane, so that the copy at -1.5 to -1 does
  // not overlap it and the two together reach 1.5 either side of zero.
  wheel.Transform(glm::translate(Mat4(1), Vec3(1.25f, 0, 0)));
  // Taken before the mirroring, which changes the mesh in place.
  const float one = SignedVolume(wheel);
  wheel.AddMirrorX();
  // A box has 24 vertices, four for each of six faces, and the copy brings another 24.
  EXPECT_EQ(wheel.vertexCount(), 48u);
  // A reflection reverses the winding. If the copy's triangles were not turned round again, its
  // volume would be negative and cancel the first half, giving 0 instead of twice 0.5.
  EXPECT_NEAR(SignedVolume(wheel), 2 * one, 1e-4);
  const Bounds b = BoundsOf(wheel);
  EXPECT_NEAR(b.center.x, 0, 1e-6);
  EXPECT_NEAR(b.extents.x, 1.5f, 1e-6);
  // A mirroring scale alone keeps the volume positive too.
  MeshData flipped = MeshKit::Cylinder({});
  // The scale has a negative determinant (-2), so Transform has to swap the winding for the volume
  // to stay above zero.
  flipped.Transform(glm::scale(Mat4(1), Vec3(1, -2, 1)));
  EXPECT_GT(SignedVolume(flipped), 0);
}

float TriangulatedArea(const std::vector<Vec2>& poly, const std::vector<uint32_t>& tris, bool& allCounterClockwise) {
  float area = 0;
  allCounterClockwise = true;
  for (size_t t = 0; t + 2 < tris.size(); t += 3) {
    const Vec2 a = poly[tris[t]], b = poly[tris[t + 1]], c = poly[tris[t + 2]];
    // The cross product of two sides is twice the triangle's signed area, positive when its
    // corners run counter-clockwise.
    const float twice = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    // A triangle of zero area clears the flag too. That matters for an outline with a straight
    // corner, where three neighbouring points on one line must not be cut off as an ear.
    allCounterClockwise &= twice > 0;
    area += twice / 2;
  }
  return area;
}

TEST(MeshKit, EarClippingFillsConcaveOutlinesAndRefusesCrossingOnesTable) {
  // Areas are worked out by hand: the comb is a 5 x 1 base with three 1 x 2 teeth, 5 + 6 = 11; the
  // arrow is a triangle of area 2 less a notch of 0.5. The two halves of the bow tie cancel to a
  // signed area of zero.
  struct Case {
    const char* name;
    std::vector<Vec2> poly;
    float area;  // 0: refused
  };
  const Case cases[] = {
      {"comb, counter-clockwise",
       {{0, 0}, {5, 0}, {5, 3}, {4, 3}, {4, 1}, {3, 1}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}},
       11},
      {"arrow, clockwise", {{0, 0}, {1, 2}, {2, 0}, {1, 0.5f}}, 1.5f},
      {"straight corner on an edge", {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {0, 1}}, 2},
      {"bow tie", {{0, 0}, {1, 1}, {1, 0}, {0, 1}}, 0},
      {"two points", {{0, 0}, {1, 1}}, 0},
      {"no area", {{0, 0}, {1, 0}, {2, 0}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint32_t> tris;
    const bool ok = MeshKit::Triangulate(c.poly, tris);
    ASSERT_EQ(ok, c.area > 0);
    if (!ok) continue;
    bool ccw = false;
    // The sum alone could hide overlapping triangles offset by negative ones. Together with the
    // winding check it shows that the pieces add up to the outline, and that a clockwise outline
    // still yields counter-clockwise triangles.
    EXPECT_NEAR(TriangulatedArea(c.poly, tris, ccw), c.area, 1e-5);
    EXPECT_TRUE(ccw);
  }
  // An outline that Triangulate refuses gives an empty mesh from Extrude, not caps without a fill
  // or walls without caps.
  EXPECT_EQ(MeshKit::Extrude({{0, 0}, {1, 1}, {1, 0}, {0, 1}}, 1).vertexCount(), 0u);
}

// A wire grid is open and flat, so it has its own checks instead of a row in the closed-shape table.
TEST(MeshKit, GridWiresAreEvenlySpreadStripsSeenFromBothSides) {
  // Size 3 x 2 with two upright wires and one level wire. The upright ones reach the full height
  // and the level one the full width, which is why the bounds below match the given size.
  const MeshData m = MeshKit::Grid({3, 2}, 2, 1, 0.1f);
  ASSERT_EQ(m.triangleCount(), 12u) << "two faces of two triangles for each of three wires";
  const Bounds b = BoundsOf(m);
  EXPECT_NEAR(b.extents.x, 1.5f, 1e-5);
  EXPECT_NEAR(b.extents.y, 1, 1e-5);
  int front = 0, back = 0;
  for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    const uint32_t i[3] = {m.indices[t], m.indices[t + 1], m.indices[t + 2]};
    const Vec3 face = glm::cross(m.positions[i[1]] - m.positions[i[0]], m.positions[i[2]] - m.positions[i[0]]);
    for (uint32_t k : i) {
      EXPECT_GT(glm::dot(face, m.normals[k]), 0) << "winding against the normal";
      EXPECT_EQ(std::abs(m.normals[k].z), 1);
    }
    (m.normals[i[0]].z > 0 ? front : back)++;
  }
  EXPECT_EQ(front, back) << "every wire has a back";
  // Upright wires span the height; the level one is 0.1 high about y = 0.
  std::set<float> uprightX;
  // Each assignment in the loop overwrites the one before, so these end up with the z of the last
  // vertex of each kind, on the footing that wires of one direction share a plane.
  float uprightZ = 0, levelZ = 0;
  for (const Vec3& p : m.positions) {
    // Vertices of the upright wires sit at y = -1 and 1, those of the level wire at -0.05 and
    // 0.05, so 0.5 tells them apart.
    const bool upright = std::abs(p.y) > 0.5f;
    // Rounded to hundredths so that the copies of an edge on both faces merge in the set and
    // compare equal to the literals below.
    if (upright) uprightX.insert(std::round(p.x * 100) / 100);
    (upright ? uprightZ : levelZ) = p.z;
  }
  // Equal gaps of 1 m: wires centred on x = -0.5 and 0.5, 0.1 wide.
  EXPECT_EQ(uprightX, (std::set<float>{-0.55f, -0.45f, 0.45f, 0.55f}));
  // The level wire lies in front of the upright ones, so the two never share a plane.
  EXPECT_NEAR(levelZ - uprightZ, 0.1f, 1e-5);
}

TEST(ModelFile, ShapesMergeWithPlacementAndMirror) {
  const char* text = R"({"meshes": {
    "Axle": [
      {"tyre": {"radius": 0.5, "width": 0.3}, "at": [1, 0.5, 0], "mirror": "x"},
      {"cylinder": {"radius": 0.05, "length": 2, "axis": "x"}, "at": [0, 0.5, 0]}],
    "Plate": [{"box": [1, 2, 0.1], "bevel": 0.02, "rotation": [90, 0, 0], "scale": [2, 1, 1], "smooth": true}],
    "Wire": [{"grid": {"size": [2, 1], "lines": [1, 0], "wire": 0.2}, "rotation": [0, 90, 0]}]}})";
  const ModelFile file = ParseModelFile(text, "axle.json");
  // The message is built only if the check fails, so front() is not called on an empty list.
  ASSERT_TRUE(file.errors.empty()) << file.errors.front().ToString();
  const Bounds axle = BoundsOf(file.meshes.at("Axle"));
  EXPECT_NEAR(axle.center.x, 0, 1e-5);
  // The tyre spans x = 0.85 to 1.15 once placed, and its mirror image -1.15 to -0.85. The
  // mirroring has to come after the placement: done before it, the copy would land on the tyre
  // itself, and with the cylinder reaching only to -1 the centre would move to 0.075.
  EXPECT_NEAR(axle.extents.x, 1.15f, 1e-3);
  EXPECT_NEAR(axle.center.y - axle.extents.y, 0, 2e-3) << "tyres stand on the ground";
  EXPECT_GT(SignedVolume(file.meshes.at("Axle")), 0);
  // Scaled to 2 x 2 x 0.1 first, then turned 90 degrees about x: 0.1 high, 2 deep.
  EXPECT_NEAR(BoundsOf(file.meshes.at("Plate")).extents.y, 0.05f, 1e-4);
  EXPECT_NEAR(BoundsOf(file.meshes.at("Plate")).extents.z, 1, 1e-4);
  // One upright wire 0.2 wide and 1 high, turned to face along x.
  const MeshData& wire = file.meshes.at("Wire");
  // A single upright wire has two faces of two triangles. With no level wire the grid's width of 2
  // leaves no trace in the bounds; only the wire's own width shows, along z after the turn.
  EXPECT_EQ(wire.triangleCount(), 4u);
  EXPECT_NEAR(BoundsOf(wire).extents.z, 0.1f, 1e-4);
  EXPECT_NEAR(BoundsOf(wire).extents.y, 0.5f, 1e-4);
}

TEST(ModelFile, BrokenFilesNameFilePointerAndReasonTable) {
  // Each pair is a model text and the start of its first error: file, JSON pointer, then what was
  // expected and found. In a pointer a slash within a key is written ~1, so mesh "A/B" appears as
  // A~1B. The unfinished text is 18 bytes long, and its error is reported at byte 19, just past
  // the end.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"meshes": {"A": [{"box": [1, 1]}]}})",
       "m.json:/meshes/A/0/box: expected three numbers [x, y, z], found [1,1]"},
      {R"({"meshes": {"A": [{"box": [1, 0, 1]}]}})", "m.json:/meshes/A/0/box/1: expected a positive number, found 0"},
      {R"({"meshes": {"A": [{"box": [1, 1, 1], "cylinder": {}}]}})",
       "m.json:/meshes/A/0: expected exactly one shape key, found 'box' and 'cylinder'"},
      {R"({"meshes": {"A": [{"at": [0, 0, 0]}]}})",
       "m.json:/meshes/A/0: expected one shape key (box, cylinder, tube, sphere, extrude, lathe, tyre, rim, grid), "
       "found none"},
      {R"({"meshes": {"A": [{"cylinder": {"length": 1}}]}})",
       "m.json:/meshes/A/0/cylinder/radius: expected a positive number, found nothing"},
      {R"({"meshes": {"A": [{"cylinder": {"radius": 1, "length": 1, "axis": "w"}}]}})",
       "m.json:/meshes/A/0/cylinder/axis: expected \"x\", \"y\" or \"z\", found \"w\""},
      {R"({"meshes": {"A": [{"sphere": {"radius": 1, "segments": 2.5}}]}})",
       "m.json:/meshes/A/0/sphere/segments: expected a whole number from 4 to 256, found 2.5"},
      {R"({"meshes": {"A": [{"tube": {"outer": 1, "inner": 1, "length": 1}}]}})",
       "m.json:/meshes/A/0/tube/inner: expected a radius below outer (1), found 1"},
      {R"({"meshes": {"A": [{"extrude": {"profile": [[0, 0], [1, 1], [1, 0], [0, 1]], "depth": 1}}]}})",
       "m.json:/meshes/A/0/extrude/profile: expected a simple polygon (edges that do not cross, some area), found a "
       "polygon that is not"},
      {R"({"meshes": {"A": [{"lathe": {"profile": [[-1, 0], [1, 1]]}}]}})",
       "m.json:/meshes/A/0/lathe/profile/0/0: expected a number of 0 or more, found -1"},
      {R"({"meshes": {"A": [{"rim": {"radius": 1, "width": 1, "spokes": 5}}]}})",
       "m.json:/meshes/A/0/rim/spokes: expected one of radius, width, bolts, segments, found 'spokes'"},
      {R"({"meshes": {"A": [{"grid": {"size": [1, 1], "lines": [0, 0]}}]}})",
       "m.json:/meshes/A/0/grid/lines: expected at least one wire, found [0,0]"},
      {R"({"meshes": {"A": [{"grid": {"size": [1, 1], "lines": [2, 1.5]}}]}})",
       "m.json:/meshes/A/0/grid/lines/1: expected a whole number from 0 to 256, found 1.5"},
      {R"({"meshes": {"A": [{"grid": {"size": [1, -1], "lines": [2, 2]}}]}})",
       "m.json:/meshes/A/0/grid/size/1: expected a positive number, found -1"},
      {R"({"meshes": {"A": [{"grid": {"size": [1, 1, 1], "lines": [2, 2]}}]}})",
       "m.json:/meshes/A/0/grid/size: expected two numbers [w, h], found [1,1,1]"},
      {R"({"meshes": {"A": [{"grid": {"size": [1, 1]}}]}})",
       "m.json:/meshes/A/0/grid/lines: expected two whole numbers [columns, rows], found nothing"},
      {R"({"meshes": {"A": [{"grid": {"size": [1, 1], "lines": [1, 1], "wire": 0}}]}})",
       "m.json:/meshes/A/0/grid/wire: expected a positive number, found 0"},
      {R"({"meshes": {"A": [{"grid": {"size": [1, 1], "lines": [1, 1], "mesh": 2}}]}})",
       "m.json:/meshes/A/0/grid/mesh: expected one of size, lines, wire, found 'mesh'"},
      {R"({"meshes": {"A": [{"sphere": {"radius": 1}, "mirror": "y"}]}})",
       "m.json:/meshes/A/0/mirror: expected \"x\", found \"y\""},
      {R"({"meshes": {"A": [{"sphere": {"radius": 1}, "scale": [1, 0, 1]}]}})",
       "m.json:/meshes/A/0/scale: expected three non-zero numbers, found [1,0,1]"},
      {R"({"meshes": {"A": [{"sphere": {"radius": 1}, "bevel": 0.1}]}})",
       "m.json:/meshes/A/0/bevel: expected a shape key"},
      {R"({"meshes": {"A/B": {}}})", "m.json:/meshes/A~1B: expected a list of one or more shapes, found {}"},
      {R"({"meshes": {}, "extra": 1})", "m.json:/extra: expected only the key \"meshes\", found 'extra'"},
      {R"({"meshes": {"A": [)", "m.json: expected well-formed JSON, found a syntax error at byte 19"},
      {R"([1, 2])", "m.json: expected an object {\"meshes\": {NAME: [SHAPE, ...]}}, found [1,2]"},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    const ModelFile file = ParseModelFile(text, "m.json");
    ASSERT_FALSE(file.errors.empty());
    // Compares only as much of the message as the table gives, so a row may stop before a long
    // tail. Errors after the first are not looked at.
    EXPECT_EQ(file.errors.front().ToString().substr(0, std::string_view(expected).size()), expected);
    EXPECT_TRUE(file.meshes.empty());
  }
  // A sound mesh next to a faulty one: the sound one must be withheld as well, so a caller has
  // either the whole file or nothing.
  const ModelFile half = ParseModelFile(R"({"meshes": {"Good": [{"sphere": {"radius": 1}}], "Bad": [3]}})", "m.json");
  ASSERT_EQ(half.errors.size(), 1u);
  EXPECT_EQ(half.errors[0].ToString(), "m.json:/meshes/Bad/0: expected a shape object, found 3");
  EXPECT_TRUE(half.meshes.empty()) << "one fault spoils the whole file";
}

// Points the content root at a scratch folder so that asset paths such as models/cart.json resolve
// to files the test writes. The former root is kept and put back, since it is shared by whatever
// runs next in the process.
class ModelAssets : public test::RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    saved_ = ContentRoot();
    root_ = std::filesystem::path(::testing::TempDir()) / "kit_root";
    std::filesystem::create_directories(root_ / "models");
    SetContentRoot(root_);
  }
  void TearDown() override {
    // The root is restored before its folder is deleted, so it does not name a missing folder
    // while the base class tears down.
    SetContentRoot(saved_);
    std::filesystem::remove_all(root_);
    RenderTest::TearDown();
  }
  // The stream is a temporary, closed at the end of the statement, so the text is on disk before
  // the next load. An existing file is replaced.
  void Write(const std::string& name, const std::string& text) { std::ofstream(root_ / "models" / name) << text; }
  std::filesystem::path saved_, root_;
};

TEST_F(ModelAssets, MeshesLoadByFileAndNameFromOneReading) {
  Write("cart.json",
        R"({"meshes": {"Body": [{"box": [1, 1, 2]}], "Wheel": [{"tyre": {"radius": 0.3, "width": 0.2}}]}})");
  const auto body = Mesh::LoadAsset("models/cart.json#Body");
  EXPECT_EQ(body->name, "models/cart.json#Body");
  EXPECT_NEAR(body->bounds().extents.z, 1, 1e-5);
  // Compares pointers: the same path must give the same shared mesh, not an equal copy.
  EXPECT_EQ(body, Mesh::LoadAsset("models/cart.json#Body"));
  // The file was read once: a later change does not reach the other mesh in this run.
  Write("cart.json", R"({"meshes": {"Body": [{"box": [1, 1, 2]}]}})");
  // The rewritten file no longer has a Wheel, so this succeeds only if the mesh comes from the
  // first reading.
  EXPECT_GT(Mesh::LoadAsset("models/cart.json#Wheel")->triangleCount(), 0u);

  // An unknown mesh name gives an empty mesh, not null, so a caller can use the result without a
  // check. The fault goes to the log instead.
  EXPECT_EQ(Mesh::LoadAsset("models/cart.json#Roof")->vertexCount(), 0u);
  EXPECT_TRUE(LogContains("kit_root/models/cart.json:/meshes: expected a mesh 'Roof', found none"));
  EXPECT_EQ(Mesh::LoadAsset("models/none.json#Body")->vertexCount(), 0u);
  EXPECT_TRUE(LogContains("kit_root/models/none.json: expected a readable model file, found no such file"));

  // A new file name is needed here, because the contents of cart.json are already held from its
  // first reading.
  Write("bad.json", R"({"meshes": {"Body": [{"box": [1, 1, -2]}]}})");
  EXPECT_EQ(Mesh::LoadAsset("models/bad.json#Body")->vertexCount(), 0u);
  EXPECT_TRUE(LogContains("kit_root/models/bad.json:/meshes/Body/0/box/2: expected a positive number, found -2"));
}

}  // namespace
