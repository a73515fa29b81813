// The mesh kit: bevelled boxes, revolved shapes (cylinder, tube, sphere, lathe, tyre, rim),
// extrusions filled by ear clipping, wire grids, and the merging, moving and shading of mesh data.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <unordered_map>

#include "engine/render/render_internal.h"

namespace gw {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Outline turns sharper than 40 degrees keep a crease; gentler ones shade smooth.
const float kCreaseCos = std::cos(40.0f * kPi / 180.0f);

float Cross2(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

float SignedArea(const std::vector<Vec2>& poly) {
  float area = 0;
  for (size_t i = 0; i < poly.size(); ++i) area += Cross2(poly[i], poly[(i + 1) % poly.size()]);
  return area * 0.5f;
}

// Drops repeated neighbours, including a last point that repeats the first.
std::vector<Vec2> WithoutRepeats(const std::vector<Vec2>& points, bool closed) {
  std::vector<Vec2> out;
  for (Vec2 p : points)
    if (out.empty() || glm::distance(out.back(), p) > 1e-6f) out.push_back(p);
  if (closed)
    while (out.size() > 1 && glm::distance(out.front(), out.back()) <= 1e-6f) out.pop_back();
  return out;
}

void AddTriangle(MeshData& m, uint32_t a, uint32_t b, uint32_t c) {
  // Rings on the axis repeat one point per segment; a triangle on two copies of it has no area.
  if (m.positions[a] == m.positions[b] || m.positions[b] == m.positions[c] || m.positions[a] == m.positions[c]) return;
  m.indices.insert(m.indices.end(), {a, b, c});
}

uint32_t AddVertex(MeshData& m, Vec3 p, Vec3 n, Vec2 uv) {
  m.positions.push_back(p);
  m.normals.push_back(n);
  m.uvs.push_back(uv);
  return uint32_t(m.positions.size() - 1);
}

// The turn that makes the kit's Y the given axis (a rotation, so windings stay).
Mat4 AxisFromY(KitAxis axis) {
  switch (axis) {
    case KitAxis::X:
      return Mat4(Vec4(0, -1, 0, 0), Vec4(1, 0, 0, 0), Vec4(0, 0, 1, 0), Vec4(0, 0, 0, 1));
    case KitAxis::Z:
      return Mat4(Vec4(1, 0, 0, 0), Vec4(0, 0, 1, 0), Vec4(0, -1, 0, 0), Vec4(0, 0, 0, 1));
    case KitAxis::Y:
      break;
  }
  return Mat4(1);
}

// Revolves a (radius, height) outline about +Y. The outline is made counter-clockwise in the
// (radius, height) plane, so the outside lies to the right of its direction. Points whose two
// segments turn by less than the crease angle share a normal; `creaseCos` -1 smooths them all.
MeshData Revolve(std::vector<Vec2> outline, bool closed, int segments, float creaseCos) {
  MeshData m;
  outline = WithoutRepeats(outline, closed);
  for (Vec2& p : outline) p.x = std::max(p.x, 0.0f);
  if (outline.size() < 2) return m;
  if (SignedArea(outline) < 0) std::reverse(outline.begin(), outline.end());
  segments = std::max(3, segments);
  const size_t n = outline.size();
  const size_t spans = closed ? n : n - 1;
  std::vector<Vec2> spanNormal(spans);
  float total = 0;
  for (size_t j = 0; j < spans; ++j) {
    const Vec2 d = outline[(j + 1) % n] - outline[j];
    spanNormal[j] = glm::normalize(Vec2(d.y, -d.x));
    total += glm::length(d);
  }
  // The normal a span uses at one of its ends: shared with the neighbour span there when the
  // outline turns gently.
  auto endNormal = [&](size_t span, bool atEnd) {
    const bool hasNeighbour = closed || (atEnd ? span + 1 < spans : span > 0);
    if (!hasNeighbour) return spanNormal[span];
    const size_t other = atEnd ? (span + 1) % spans : (span + spans - 1) % spans;
    if (glm::dot(spanNormal[span], spanNormal[other]) < creaseCos) return spanNormal[span];
    return glm::normalize(spanNormal[span] + spanNormal[other]);
  };
  const uint32_t row = uint32_t(segments + 1);
  float run = 0;
  for (size_t j = 0; j < spans; ++j) {
    const Vec2 ends[2] = {outline[j], outline[(j + 1) % n]};
    const float len = glm::length(ends[1] - ends[0]);
    const uint32_t base = uint32_t(m.positions.size());
    for (int e = 0; e < 2; ++e) {
      const Vec2 nrm = endNormal(j, e == 1);
      const float v = total > 0 ? (run + (e ? len : 0)) / total : 0;
      for (int s = 0; s <= segments; ++s) {
        const float u = float(s) / float(segments);
        const float angle = u * 2 * kPi;
        // Clockwise seen from above, so u runs left to right for a viewer outside.
        const Vec3 radial(std::cos(angle), 0, -std::sin(angle));
        AddVertex(m, radial * ends[e].x + Vec3(0, ends[e].y, 0), glm::normalize(radial * nrm.x + Vec3(0, nrm.y, 0)),
                  Vec2(u, v));
      }
    }
    for (uint32_t s = 0; s < uint32_t(segments); ++s) {
      const uint32_t a = base + s, b = a + 1, c = a + row + 1, d = a + row;
      AddTriangle(m, a, b, c);
      AddTriangle(m, a, c, d);
    }
    run += len;
  }
  return m;
}

// A quarter-round corner from angle a0 to a1 (radians) about `centre`, without its first point.
void AddArc(std::vector<Vec2>& out, Vec2 centre, float radius, float a0, float a1, int steps) {
  for (int i = 1; i <= steps; ++i) {
    const float a = a0 + (a1 - a0) * float(i) / float(steps);
    out.push_back(centre + radius * Vec2(std::cos(a), std::sin(a)));
  }
}

// Each corner moved inwards by `by` along its bisector (the polygon counter-clockwise).
std::vector<Vec2> Inset(const std::vector<Vec2>& poly, float by) {
  std::vector<Vec2> out(poly.size());
  for (size_t k = 0; k < poly.size(); ++k) {
    const Vec2 prev = poly[(k + poly.size() - 1) % poly.size()], next = poly[(k + 1) % poly.size()];
    const Vec2 e1 = glm::normalize(poly[k] - prev), e2 = glm::normalize(next - poly[k]);
    const Vec2 n1(-e1.y, e1.x), n2(-e2.y, e2.x);
    const Vec2 sum = n1 + n2;
    const Vec2 mid = glm::length(sum) > 1e-6f ? glm::normalize(sum) : n1;
    const float cosHalf = std::max(glm::dot(mid, n1), 1.0f / 3.0f);  // limits spikes at sharp corners
    out[k] = poly[k] + mid * (by / cosHalf);
  }
  return out;
}

bool SegmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  const float d1 = Cross2(b - a, c - a), d2 = Cross2(b - a, d - a);
  const float d3 = Cross2(d - c, a - c), d4 = Cross2(d - c, b - c);
  return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0)) && d1 != 0 && d2 != 0 && d3 != 0 && d4 != 0;
}

bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return Cross2(b - a, p - a) >= 0 && Cross2(c - b, p - b) >= 0 && Cross2(a - c, p - c) >= 0;
}

// A flat ring of quads between two outlines at heights t0 and t1 (same point count), each quad
// with the normal of its own plane: the walls and chamfers of an extrusion.
void AddWall(MeshData& m, const std::vector<Vec2>& lower, float t0, const std::vector<Vec2>& upper, float t1,
             float perimeter, float depth) {
  float run = 0;
  for (size_t k = 0; k < lower.size(); ++k) {
    const size_t k1 = (k + 1) % lower.size();
    const Vec3 a(lower[k], t0), b(lower[k1], t0), c(upper[k1], t1), d(upper[k], t1);
    const Vec3 normal = glm::normalize(glm::cross(b - a, c - a) + glm::cross(c - a, d - a));
    const float len = glm::distance(lower[k], lower[k1]);
    const float u0 = run / perimeter, u1 = (run + len) / perimeter;
    const float v0 = t0 / depth + 0.5f, v1 = t1 / depth + 0.5f;
    const uint32_t ia = AddVertex(m, a, normal, {u0, v0}), ib = AddVertex(m, b, normal, {u1, v0});
    const uint32_t ic = AddVertex(m, c, normal, {u1, v1}), id = AddVertex(m, d, normal, {u0, v1});
    AddTriangle(m, ia, ib, ic);
    AddTriangle(m, ia, ic, id);
    run += len;
  }
}

void AddCap(MeshData& m, const std::vector<Vec2>& poly, const std::vector<uint32_t>& tris, float t, bool front) {
  Vec2 lo = poly.front(), hi = lo;
  for (Vec2 p : poly) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  const Vec2 size = glm::max(hi - lo, Vec2(1e-6f));
  const uint32_t base = uint32_t(m.positions.size());
  for (Vec2 p : poly) AddVertex(m, Vec3(p, t), Vec3(0, 0, front ? 1 : -1), (p - lo) / size);
  for (size_t i = 0; i + 2 < tris.size(); i += 3) {
    if (front)
      AddTriangle(m, base + tris[i], base + tris[i + 1], base + tris[i + 2]);
    else
      AddTriangle(m, base + tris[i], base + tris[i + 2], base + tris[i + 1]);
  }
}

// A flat strip from `lo` to `hi` in the plane z, drawn from both sides: a quad facing +z and
// its back facing -z. `uvLo`/`uvHi` place it in the grid's 0..1 square.
void AddStrip(MeshData& m, Vec2 lo, Vec2 hi, float z, Vec2 uvLo, Vec2 uvHi) {
  for (const float side : {1.0f, -1.0f}) {
    const Vec3 n(0, 0, side);
    const uint32_t a = AddVertex(m, {lo.x, lo.y, z}, n, uvLo), b = AddVertex(m, {hi.x, lo.y, z}, n, {uvHi.x, uvLo.y});
    const uint32_t c = AddVertex(m, {hi.x, hi.y, z}, n, uvHi), d = AddVertex(m, {lo.x, hi.y, z}, n, {uvLo.x, uvHi.y});
    if (side > 0) {
      AddTriangle(m, a, b, c);
      AddTriangle(m, a, c, d);
    } else {
      AddTriangle(m, a, c, b);
      AddTriangle(m, a, d, c);
    }
  }
}

struct QuantizedHash {
  size_t operator()(const std::array<int64_t, 3>& k) const {
    return size_t(k[0] * 73856093) ^ size_t(k[1] * 19349663) ^ size_t(k[2] * 83492791);
  }
};

std::array<int64_t, 3> Quantize(Vec3 p) {
  return {int64_t(std::llround(p.x * 1e5)), int64_t(std::llround(p.y * 1e5)), int64_t(std::llround(p.z * 1e5))};
}

}  // namespace

void MeshData::Append(const MeshData& other) {
  const uint32_t base = uint32_t(positions.size());
  positions.insert(positions.end(), other.positions.begin(), other.positions.end());
  normals.insert(normals.end(), other.normals.begin(), other.normals.end());
  uvs.insert(uvs.end(), other.uvs.begin(), other.uvs.end());
  for (uint32_t i : other.indices) indices.push_back(base + i);
}

void MeshData::Transform(const Mat4& matrix) {
  const glm::mat3 linear(matrix);
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
  for (Vec3& p : positions) p = Vec3(matrix * Vec4(p, 1));
  for (Vec3& n : normals) {
    const Vec3 t = normalMatrix * n;
    const float len = glm::length(t);
    n = len > 0 ? t / len : n;
  }
  // A mirroring matrix turns counter-clockwise into clockwise; swap to keep fronts outside.
  if (glm::determinant(linear) < 0)
    for (size_t t = 0; t + 2 < indices.size(); t += 3) std::swap(indices[t + 1], indices[t + 2]);
}

void MeshData::AddMirrorX() {
  MeshData copy = *this;
  copy.Transform(glm::scale(Mat4(1), Vec3(-1, 1, 1)));
  Append(copy);
}

void MeshData::SmoothNormals() {
  std::unordered_map<std::array<int64_t, 3>, Vec3, QuantizedHash> sums;
  for (size_t t = 0; t + 2 < indices.size(); t += 3) {
    const Vec3 a = positions[indices[t]], b = positions[indices[t + 1]], c = positions[indices[t + 2]];
    const Vec3 n = glm::cross(b - a, c - a);  // length: twice the area, so big faces weigh more
    for (int k = 0; k < 3; ++k) sums[Quantize(positions[indices[t + size_t(k)]])] += n;
  }
  for (size_t i = 0; i < positions.size(); ++i) {
    const Vec3 s = sums[Quantize(positions[i])];
    if (glm::length(s) > 0) normals[i] = glm::normalize(s);
  }
}

void MeshData::FlatNormals() {
  MeshData flat;
  for (size_t t = 0; t + 2 < indices.size(); t += 3) {
    const uint32_t i[3] = {indices[t], indices[t + 1], indices[t + 2]};
    const Vec3 n = glm::cross(positions[i[1]] - positions[i[0]], positions[i[2]] - positions[i[0]]);
    const Vec3 unit = glm::length(n) > 0 ? glm::normalize(n) : Vec3(0, 1, 0);
    for (uint32_t k : i) flat.indices.push_back(AddVertex(flat, positions[k], unit, uvs[k]));
  }
  *this = std::move(flat);
}

std::shared_ptr<Mesh> MeshData::ToMesh(std::string name) const {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = std::move(name);
  mesh->Set(positions, normals, uvs, indices);
  return mesh;
}

namespace MeshKit {

MeshData Box(Vec3 size, float bevel) {
  const float limit = std::min({size.x, size.y, size.z}) * 0.5f;
  bevel = std::clamp(bevel, 0.0f, limit);
  // Small bevels are a single chamfer step: at vehicle scale it shades the same and costs a
  // third of the triangles.
  return render_detail::RoundedBoxData(size, bevel, bevel >= 0.05f ? 2 : 1);
}

MeshData Cylinder(const CylinderDef& def) {
  const float r1 = std::max(def.radius, 0.0f);
  const float r2 = def.radius2 < 0 ? r1 : def.radius2;
  const float h = def.length * 0.5f;
  const float bevel = std::clamp(def.bevel, 0.0f, std::min({r1, r2, h}) * 0.95f);
  constexpr int kSteps = 3;
  std::vector<Vec2> outline = {{0, -h}};
  if (bevel > 0) {
    outline.push_back({r1 - bevel, -h});
    AddArc(outline, {r1 - bevel, -h + bevel}, bevel, -kPi / 2, 0, kSteps);
    outline.push_back({r2, h - bevel});
    AddArc(outline, {r2 - bevel, h - bevel}, bevel, 0, kPi / 2, kSteps);
  } else {
    outline.push_back({r1, -h});
    outline.push_back({r2, h});
  }
  outline.push_back({0, h});
  MeshData m = Revolve(outline, false, def.segments, kCreaseCos);
  m.Transform(AxisFromY(def.axis));
  return m;
}

MeshData Tube(float outer, float inner, float length, int segments, KitAxis axis) {
  const float h = length * 0.5f;
  inner = std::clamp(inner, 0.0f, outer);
  MeshData m = Revolve({{inner, -h}, {outer, -h}, {outer, h}, {inner, h}}, true, segments, kCreaseCos);
  m.Transform(AxisFromY(axis));
  return m;
}

MeshData Sphere(float radius, int segments) {
  segments = std::max(3, segments);
  const int rings = std::max(2, segments / 2);
  std::vector<Vec2> outline;
  for (int i = 0; i <= rings; ++i) {
    const float phi = -kPi / 2 + kPi * float(i) / float(rings);
    const bool pole = i == 0 || i == rings;  // exactly on the axis, so its copies coincide
    outline.push_back({pole ? 0 : radius * std::cos(phi), radius * std::sin(phi)});
  }
  MeshData m = Revolve(outline, false, segments, -1);
  for (size_t i = 0; i < m.vertexCount(); ++i) m.normals[i] = glm::normalize(m.positions[i]);
  return m;
}

MeshData Lathe(const std::vector<Vec2>& profile, int segments, KitAxis axis) {
  const bool ring = profile.size() >= 3 && glm::distance(profile.front(), profile.back()) <= 1e-6f;
  MeshData m = Revolve(profile, ring, segments, kCreaseCos);
  m.Transform(AxisFromY(axis));
  return m;
}

bool Triangulate(const std::vector<Vec2>& polygon, std::vector<uint32_t>& triangles) {
  triangles.clear();
  const size_t n = polygon.size();
  if (n < 3) return false;
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 2; j < n; ++j) {
      if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
      if (SegmentsCross(polygon[i], polygon[i + 1], polygon[j], polygon[(j + 1) % n])) return false;
    }
  const float area = SignedArea(polygon);
  if (std::abs(area) < 1e-12f) return false;
  std::vector<uint32_t> ring(n);
  for (size_t i = 0; i < n; ++i) ring[i] = uint32_t(area > 0 ? i : n - 1 - i);
  while (ring.size() > 3) {
    bool clipped = false;
    for (size_t i = 0; i < ring.size() && !clipped; ++i) {
      const uint32_t ia = ring[(i + ring.size() - 1) % ring.size()], ib = ring[i], ic = ring[(i + 1) % ring.size()];
      const Vec2 a = polygon[ia], b = polygon[ib], c = polygon[ic];
      const float turn = Cross2(b - a, c - b);
      if (std::abs(turn) <= 1e-12f) {  // a straight corner: drop it, no triangle needed
        ring.erase(ring.begin() + long(i));
        clipped = true;
        continue;
      }
      if (turn < 0) continue;  // a reflex corner is no ear
      bool empty = true;
      for (uint32_t k : ring)
        if (k != ia && k != ib && k != ic && polygon[k] != a && polygon[k] != b && polygon[k] != c &&
            InTriangle(polygon[k], a, b, c)) {
          empty = false;
          break;
        }
      if (!empty) continue;
      triangles.insert(triangles.end(), {ia, ib, ic});
      ring.erase(ring.begin() + long(i));
      clipped = true;
    }
    if (!clipped) return false;
  }
  if (Cross2(polygon[ring[1]] - polygon[ring[0]], polygon[ring[2]] - polygon[ring[1]]) > 1e-12f)
    triangles.insert(triangles.end(), {ring[0], ring[1], ring[2]});
  return !triangles.empty();
}

MeshData Extrude(const std::vector<Vec2>& profile, float depth, KitAxis axis, float bevel) {
  std::vector<Vec2> poly = WithoutRepeats(profile, true);
  if (SignedArea(poly) < 0) std::reverse(poly.begin(), poly.end());
  std::vector<uint32_t> tris;
  if (poly.size() < 3 || !Triangulate(poly, tris)) return {};
  const float h = depth * 0.5f;
  float perimeter = 0;
  for (size_t k = 0; k < poly.size(); ++k) perimeter += glm::distance(poly[k], poly[(k + 1) % poly.size()]);
  bevel = std::clamp(bevel, 0.0f, h * 0.9f);
  std::vector<Vec2> face = poly;
  std::vector<uint32_t> faceTris = tris;
  // A chamfer needs an inset outline that is still simple; a bevel too big for the outline
  // falls back to sharp edges.
  if (bevel > 0) {
    face = Inset(poly, bevel);
    if (SignedArea(face) <= 0 || !Triangulate(face, faceTris)) {
      face = poly;
      faceTris = tris;
      bevel = 0;
    }
  }
  MeshData m;
  AddCap(m, face, faceTris, h, true);
  AddCap(m, face, faceTris, -h, false);
  AddWall(m, poly, -h + bevel, poly, h - bevel, perimeter, depth);
  if (bevel > 0) {
    AddWall(m, poly, h - bevel, face, h, perimeter, depth);
    AddWall(m, face, -h, poly, -h + bevel, perimeter, depth);
  }
  // Built with the outline in (x, y) and depth along z; the other axes swap two coordinates.
  if (axis == KitAxis::X)
    m.Transform(Mat4(Vec4(0, 0, 1, 0), Vec4(0, 1, 0, 0), Vec4(1, 0, 0, 0), Vec4(0, 0, 0, 1)));
  else if (axis == KitAxis::Y)
    m.Transform(Mat4(Vec4(1, 0, 0, 0), Vec4(0, 0, 1, 0), Vec4(0, 1, 0, 0), Vec4(0, 0, 0, 1)));
  return m;
}

MeshData Tyre(const TyreDef& def) {
  const float depth = std::clamp(def.treadDepth, 0.0f, def.radius * 0.3f);
  const float outer = def.radius - depth;  // the carcass under the tread
  const float bead = def.radius * 0.55f;   // where the rim sits
  const float w = def.width * 0.5f;
  const float shoulder = std::min(0.35f * (outer - bead), 0.35f * w);
  std::vector<Vec2> outline = {{bead, -0.82f * w}, {outer - shoulder, -w}};
  AddArc(outline, {outer - shoulder, -w + shoulder}, shoulder, -kPi / 2, 0, 4);
  outline.push_back({outer, w - shoulder});
  AddArc(outline, {outer - shoulder, w - shoulder}, shoulder, 0, kPi / 2, 4);
  outline.push_back({bead, 0.82f * w});
  MeshData tyre = Revolve(outline, true, def.segments, kCreaseCos);
  tyre.Transform(AxisFromY(KitAxis::X));
  if (def.treads <= 0 || depth <= 0) return tyre;
  // Chevron blocks: one on each half of the tread, the right ones half a pitch behind.
  const float pitch = 2 * kPi / float(def.treads);
  const float sink = depth * 0.6f;  // blocks reach into the carcass so no gap shows at the shoulder
  const float length = 0.5f * pitch * outer;
  // The block's outer corners, not its middle, touch the radius.
  const float top = std::sqrt(std::max(def.radius * def.radius - length * length * 0.25f, outer * outer));
  const MeshData block = MeshKit::Box(Vec3(0.8f * w, top - outer + sink, length));
  for (int i = 0; i < def.treads; ++i)
    for (int side = 0; side < 2; ++side) {
      const float sign = side ? 1.0f : -1.0f;
      const float angle = pitch * (float(i) + 0.5f * float(side));
      Mat4 m = glm::rotate(Mat4(1), angle, Vec3(1, 0, 0));
      m = glm::translate(m, Vec3(sign * 0.45f * w, (top + outer - sink) * 0.5f, 0));
      m = glm::rotate(m, sign * 0.35f, Vec3(0, 1, 0));
      MeshData b = block;
      b.Transform(m);
      tyre.Append(b);
    }
  return tyre;
}

MeshData Rim(float radius, float width, int bolts, int segments) {
  const float r = radius, w = width;
  // The barrel: a ring with a lip at each side. The disc: dished towards +X with the hub.
  MeshData rim = Revolve({{0.86f * r, -0.5f * w},
                          {r, -0.5f * w},
                          {r, -0.42f * w},
                          {0.94f * r, -0.38f * w},
                          {0.94f * r, 0.38f * w},
                          {r, 0.42f * w},
                          {r, 0.5f * w},
                          {0.86f * r, 0.5f * w}},
                         true, segments, kCreaseCos);
  rim.Append(Revolve({{0, 0.05f * w},
                      {0.9f * r, -0.08f * w},
                      {0.9f * r, 0.04f * w},
                      {0.38f * r, 0.2f * w},
                      {0.2f * r, 0.2f * w},
                      {0.18f * r, 0.34f * w},
                      {0, 0.36f * w}},
                     false, segments, kCreaseCos));
  CylinderDef bolt{.radius = 0.045f * r, .length = 0.1f * w, .segments = 8};
  for (int i = 0; i < bolts; ++i) {
    const float a = 2 * kPi * float(i) / float(bolts);
    MeshData b = Cylinder(bolt);
    b.Transform(glm::translate(Mat4(1), Vec3(0.29f * r * std::cos(a), 0.24f * w, 0.29f * r * std::sin(a))));
    rim.Append(b);
  }
  rim.Transform(AxisFromY(KitAxis::X));
  return rim;
}

MeshData Grid(Vec2 size, int columns, int rows, float wire) {
  MeshData m;
  const Vec2 half = size * 0.5f;
  const float w = std::max(wire, 0.0f) * 0.5f;
  const Vec2 toUv = 1.0f / glm::max(size, Vec2(1e-6f));
  // Level wires lie one wire in front of the upright ones, as welded mesh does, so the two never
  // share a plane where they cross.
  for (int i = 1; i <= columns; ++i) {
    const float x = -half.x + size.x * float(i) / float(columns + 1);
    const Vec2 lo(x - w, -half.y), hi(x + w, half.y);
    AddStrip(m, lo, hi, -w, (lo + half) * toUv, (hi + half) * toUv);
  }
  for (int j = 1; j <= rows; ++j) {
    const float y = -half.y + size.y * float(j) / float(rows + 1);
    const Vec2 lo(-half.x, y - w), hi(half.x, y + w);
    AddStrip(m, lo, hi, w, (lo + half) * toUv, (hi + half) * toUv);
  }
  return m;
}

}  // namespace MeshKit
}  // namespace gw
