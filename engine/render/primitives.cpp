// Procedural primitives: solids of revolution (cylinder, cone, sphere, capsule) from a profile
// turned about +Y, and the cube family (box, rounded cube, cube sphere) from one rounded box.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/render/render_internal.h"

namespace gw {
namespace {

constexpr std::array<const char*, 8> kNames = {"box",     "cylinder", "cone",         "sphere",
                                               "capsule", "plane",    "rounded_cube", "cube_sphere"};

struct Builder {
  std::vector<Vec3> positions, normals;
  std::vector<Vec2> uvs;
  std::vector<uint32_t> indices;
  void Vertex(Vec3 p, Vec3 n, Vec2 uv) {
    positions.push_back(p);
    normals.push_back(n);
    uvs.push_back(uv);
  }
  void Triangle(uint32_t a, uint32_t b, uint32_t c) {
    // Pole rings repeat one point per segment; a triangle on two copies of it has no area.
    if (positions[a] == positions[b] || positions[b] == positions[c] || positions[a] == positions[c]) return;
    indices.insert(indices.end(), {a, b, c});
  }
  MeshData Take() { return {std::move(positions), std::move(normals), std::move(uvs), std::move(indices)}; }
  std::shared_ptr<Mesh> Finish(const char* name) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = std::string("builtin/") + name;
    mesh->Set(std::move(positions), std::move(normals), std::move(uvs), std::move(indices));
    return mesh;
  }
};

// One point of a profile in the (radius, y) half-plane, with its normal there.
struct ProfilePoint {
  float r, y;
  Vec2 normal;  // (radial, y)
  float v;
};

// Turns a profile (ordered so the outside lies to its right, bottom to top) about +Y.
void AddLathe(Builder& b, const std::vector<ProfilePoint>& profile, int segments) {
  const uint32_t base = uint32_t(b.positions.size());
  const uint32_t row = uint32_t(segments + 1);
  for (const ProfilePoint& p : profile)
    for (int s = 0; s <= segments; ++s) {
      const float u = float(s) / float(segments);
      const float angle = u * 2.0f * std::numbers::pi_v<float>;
      // Clockwise seen from above, so u runs left to right for a viewer outside.
      const Vec3 radial(std::cos(angle), 0, -std::sin(angle));
      b.Vertex(radial * p.r + Vec3(0, p.y, 0), glm::normalize(radial * p.normal.x + Vec3(0, p.normal.y, 0)),
               Vec2(u, p.v));
    }
  for (uint32_t i = 0; i + 1 < profile.size(); ++i)
    for (uint32_t s = 0; s < uint32_t(segments); ++s) {
      const uint32_t a = base + i * row + s, bb = a + 1, c = a + row + 1, d = a + row;
      b.Triangle(a, bb, c);
      b.Triangle(a, c, d);
    }
}

// A flat disc at height y facing up or down.
void AddCap(Builder& b, float radius, float y, bool up, int segments) {
  const Vec2 n(0, up ? 1.0f : -1.0f);
  if (up)
    AddLathe(b, {{radius, y, n, 0}, {0, y, n, 1}}, segments);
  else
    AddLathe(b, {{0, y, n, 0}, {radius, y, n, 1}}, segments);
}

// Quarter circle from the equator (angle 0) to a pole, as profile points around a centre height.
void AddArc(std::vector<ProfilePoint>& out, float radius, float centreY, int steps, bool upper, float height) {
  const float half = std::numbers::pi_v<float> / 2;
  for (int i = 0; i <= steps; ++i) {
    // Bottom arc runs from the pole up to the equator, the top arc from the equator up.
    const float t = float(i) / float(steps);
    const float phi = upper ? t * half : -half + t * half;
    const float y = centreY + radius * std::sin(phi);
    const bool pole = upper ? i == steps : i == 0;  // exactly on the axis, so its copies coincide
    out.push_back({pole ? 0 : radius * std::cos(phi), y,
                   pole ? Vec2(0, upper ? 1 : -1) : Vec2(std::cos(phi), std::sin(phi)), (y + height / 2) / height});
  }
}

// Coordinates along one axis of a rounded box face, from -half to +half: the rounded zones get
// equal steps of angle, the flat middle one step.
std::vector<float> RoundedCoords(float half, float radius, int steps) {
  const float inner = half - radius;
  std::vector<float> c;
  for (int j = steps; j >= 0; --j)
    c.push_back(-(inner + radius * std::tan(std::numbers::pi_v<float> / 4 * float(j) / float(steps))));
  for (int j = 0; j <= steps; ++j)
    c.push_back(inner + radius * std::tan(std::numbers::pi_v<float> / 4 * float(j) / float(steps)));
  c.erase(std::unique(c.begin(), c.end(), [](float a, float b) { return std::abs(a - b) < 1e-6f; }), c.end());
  return c;
}

int Axis(Vec3 v) { return v.x != 0 ? 0 : v.y != 0 ? 1 : 2; }

// One face of a box with half extents `half` whose edges round by `radius`: a grid on the flat
// face, each point pushed out from the inner box onto the rounding.
void AddRoundedFace(Builder& b, Vec3 n, Vec3 u, Vec3 v, Vec3 half, float radius,
                    const std::array<std::vector<float>, 3>& coords) {
  const std::vector<float>& cu = coords[size_t(Axis(u))];
  const std::vector<float>& cv = coords[size_t(Axis(v))];
  const Vec3 inner = glm::max(half - radius, Vec3(0));
  const float hu = half[Axis(u)], hv = half[Axis(v)];
  const uint32_t base = uint32_t(b.positions.size());
  for (float y : cv)
    for (float x : cu) {
      const Vec3 q = n * half[Axis(n)] + u * x + v * y;
      const Vec3 core = glm::clamp(q, -inner, inner);
      const Vec3 out = q - core;
      const float len = glm::length(out);
      const Vec3 normal = len > 1e-7f ? out / len : n;
      const Vec3 p = len > 1e-7f ? core + normal * radius : q;
      b.Vertex(p, normal, Vec2((x + hu) / (2 * hu), (y + hv) / (2 * hv)));
    }
  const uint32_t row = uint32_t(cu.size());
  for (uint32_t j = 0; j + 1 < cv.size(); ++j)
    for (uint32_t i = 0; i + 1 < row; ++i) {
      const uint32_t a = base + j * row + i, bb = a + 1, c = a + row + 1, d = a + row;
      b.Triangle(a, bb, c);
      b.Triangle(a, c, d);
    }
}

std::shared_ptr<Mesh> RoundedBox(const char* name, Vec3 size, float radius, int steps) {
  return render_detail::RoundedBoxData(size, radius, steps).ToMesh(std::string("builtin/") + name);
}

}  // namespace

namespace render_detail {
MeshData RoundedBoxData(Vec3 size, float radius, int steps) {
  const Vec3 half = size * 0.5f;
  radius = std::clamp(radius, 0.0f, std::min({half.x, half.y, half.z}));
  const std::array<std::vector<float>, 3> coords = {
      RoundedCoords(half.x, radius, steps), RoundedCoords(half.y, radius, steps), RoundedCoords(half.z, radius, steps)};
  // Each face's u and v satisfy cross(u, v) = n, so its grid winds counter-clockwise outside.
  struct Face {
    Vec3 n, u, v;
  };
  constexpr std::array<Face, 6> kFaces = {{
      {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
      {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
      {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
      {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
      {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
      {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
  }};
  Builder b;
  for (const Face& f : kFaces) AddRoundedFace(b, f.n, f.u, f.v, half, radius, coords);
  return b.Take();
}

}  // namespace render_detail

const char* PrimitiveName(Primitive kind) { return kNames[size_t(kind)]; }

bool PrimitiveFromName(std::string_view name, Primitive& kind) {
  for (size_t i = 0; i < kNames.size(); ++i)
    if (name == kNames[i]) {
      kind = Primitive(i);
      return true;
    }
  return false;
}

std::shared_ptr<Mesh> CreatePrimitive(Primitive kind, const PrimitiveDef& def) {
  const int segments = std::max(3, def.segments);
  const int rings = std::max(2, def.rings);
  const int steps = std::max(1, def.subdivisions);
  const char* name = PrimitiveName(kind);
  Builder b;
  switch (kind) {
    case Primitive::Box:
      return RoundedBox(name, Vec3(1), 0, 1);
    case Primitive::RoundedCube:
      return RoundedBox(name, Vec3(1), def.roundness, steps);
    case Primitive::CubeSphere:
      return RoundedBox(name, Vec3(1), 0.5f, steps);
    case Primitive::Plane: {
      std::vector<float> c;
      for (int i = 0; i <= steps; ++i) c.push_back(float(i) / float(steps) - 0.5f);
      AddRoundedFace(b, {0, 1, 0}, {1, 0, 0}, {0, 0, -1}, Vec3(0.5f, 0, 0.5f), 0, {c, c, c});
      break;
    }
    case Primitive::Cylinder:
      AddCap(b, 0.5f, -0.5f, false, segments);
      AddLathe(b, {{0.5f, -0.5f, {1, 0}, 0}, {0.5f, 0.5f, {1, 0}, 1}}, segments);
      AddCap(b, 0.5f, 0.5f, true, segments);
      break;
    case Primitive::Cone: {
      // The side leans in by radius over height; its normal leans out by as much.
      const Vec2 n = glm::normalize(Vec2(1.0f, 0.5f));
      AddCap(b, 0.5f, -0.5f, false, segments);
      AddLathe(b, {{0.5f, -0.5f, n, 0}, {0, 0.5f, n, 1}}, segments);
      break;
    }
    case Primitive::Sphere: {
      std::vector<ProfilePoint> profile;
      AddArc(profile, 0.5f, 0, rings / 2, false, 1);
      profile.pop_back();  // the equator again starts the upper arc
      AddArc(profile, 0.5f, 0, rings - rings / 2, true, 1);
      AddLathe(b, profile, segments);
      break;
    }
    case Primitive::Capsule: {
      // Two hemispheres 1 m apart; the profile step between their equators is the cylinder.
      std::vector<ProfilePoint> profile;
      AddArc(profile, 0.5f, -0.5f, std::max(1, rings / 2), false, 2);
      AddArc(profile, 0.5f, 0.5f, std::max(1, rings / 2), true, 2);
      AddLathe(b, profile, segments);
      break;
    }
  }
  return b.Finish(name);
}

}  // namespace gw
