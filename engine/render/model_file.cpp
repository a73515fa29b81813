// Model files: JSON lists of kit shapes per named mesh, read into mesh data with every error
// naming the file, the JSON pointer of the faulty value and what was expected there.
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "engine/render/render_internal.h"

namespace gw {
namespace {

using json = nlohmann::json;

// These nine names are spelled out again in the two error texts in Shape, so a new key must go
// into all three places and get its own branch in Build.
constexpr std::array<const char*, 9> kShapeKeys = {"box",   "cylinder", "tube", "sphere", "extrude",
                                                   "lathe", "tyre",     "rim",  "grid"};
constexpr std::array<const char*, 6> kCommonKeys = {"at", "rotation", "scale", "mirror", "smooth", "bevel"};
constexpr std::array<const char*, 3> kAxisNames = {"x", "y", "z"};

// "/key" as a JSON pointer segment (built by appending: GCC 12 warns falsely on "/" + string).
std::string Segment(std::string_view key) {
  // Escapes the two characters a JSON pointer reserves: "a/b" becomes "/a~1b" and "~" becomes
  // "/~0". Left raw, the slash in a mesh name would read as two steps down the document.
  std::string out(1, '/');
  for (char c : key) {
    if (c == '~')
      out += "~0";
    else if (c == '/')
      out += "~1";
    else
      out += c;
  }
  return out;
}

// A short account of a value for "found ...".
std::string Describe(const json& v) {
  std::string text = v.dump();
  // Keeps an error to one readable line: a 50-character dump is cut to 37 characters plus the
  // dots, 40 in all.
  if (text.size() > 40) text = text.substr(0, 37) + "...";
  return text;
}

template <size_t N>
bool OneOf(std::string_view key, const std::array<const char*, N>& names) {
  for (const char* n : names)
    if (key == n) return true;
  return false;
}

// Minimum allowed for a number: anything, zero and up, or above zero.
enum class Range { Any, NonNegative, Positive };

// Reads one shape at a time. Shape picks the kind, Build makes the mesh from that kind's sizes,
// and Placement gives the matrix. The small readers below them record a fault and hand back a
// fallback or nothing, so that one pass can report several faults. The error list is shared with
// the caller and only grows, which lets Shape compare its size before and after to see whether a
// step failed.
class ShapeReader {
 public:
  ShapeReader(const std::string& label, std::vector<ModelFileError>& errors) : label_(label), errors_(errors) {}

  void Fail(const std::string& pointer, std::string expected, std::string found) {
    errors_.push_back({label_, pointer, std::move(expected), std::move(found)});
  }
  bool failed() const { return !errors_.empty(); }

  // Returns nothing when the shape can't be built or placed; the reason is by then in the error
  // list. `at` is the JSON pointer of the shape itself, such as "/meshes/body/0".
  std::optional<MeshData> Shape(const json& s, const std::string& at) {
    if (!s.is_object()) {
      Fail(at, "a shape object", Describe(s));
      return std::nullopt;
    }
    std::string kind;
    for (auto it = s.begin(); it != s.end(); ++it) {
      if (OneOf(it.key(), kShapeKeys)) {
        if (!kind.empty()) {
          // Objects are walked in key order, so with "sphere" and "box" in one shape the message
          // names "box" first, whatever the order in the file.
          Fail(at, "exactly one shape key", render_detail::Quoted(kind) + " and " + render_detail::Quoted(it.key()));
          return std::nullopt;
        }
        kind = it.key();
      } else if (!OneOf(it.key(), kCommonKeys) || (it.key() == "bevel" && !s.contains("box"))) {
        // A top-level "bevel" is known only beside "box", whose value is a bare list with no room
        // for it; cylinder and extrude take theirs inside their own object. Reading goes on after
        // this fault, to find others in the same shape.
        Fail(at + Segment(it.key()),
             "a shape key (box, cylinder, tube, sphere, extrude, lathe, tyre, rim, grid) or "
             "at, rotation, scale, mirror, smooth (bevel with box)",
             render_detail::Quoted(it.key()));
      }
    }
    if (kind.empty()) {
      Fail(at, "one shape key (box, cylinder, tube, sphere, extrude, lathe, tyre, rim, grid)", "none");
      return std::nullopt;
    }
    // Taken after the key check, so the tests below count only faults from building, placing and
    // finishing this shape.
    const size_t before = errors_.size();
    std::optional<MeshData> m = Build(kind, s[kind], s, at + "/" + kind, at);
    // Runs even when Build has failed, so a bad size and a bad position are both reported in one
    // go.
    const std::optional<Mat4> place = Placement(s, at);
    if (!m || !place || errors_.size() != before) return std::nullopt;
    // Has three outcomes: true smooths, false flattens, and a missing key keeps the normals the
    // kit made.
    if (s.contains("smooth")) {
      if (!s["smooth"].is_boolean())
        Fail(at + "/smooth", "true or false", Describe(s["smooth"]));
      else if (s["smooth"].get<bool>())
        m->SmoothNormals();
      else
        m->FlatNormals();
    }
    // Comes before the mirror step, so the mirror works on the shape where it has been placed, not
    // on the shape around its own origin.
    m->Transform(*place);
    if (s.contains("mirror")) {
      if (s["mirror"] != "x")
        Fail(at + "/mirror", "\"x\"", Describe(s["mirror"]));
      else
        m->AddMirrorX();
    }
    if (errors_.size() != before) return std::nullopt;
    return m;
  }

 private:
  // `at` points to the value under the shape key, `shapeAt` to the shape around it. Numbers that
  // failed to read are replaced by usable ones and the kit is still called; Shape then drops that
  // mesh because the error count has grown.
  std::optional<MeshData> Build(const std::string& kind, const json& v, const json& shape, const std::string& at,
                                const std::string& shapeAt) {
    if (kind == "box") {
      const auto size = Vector(v, at, Range::Positive);
      // Read before the size is tested, so a faulty bevel is reported along with a faulty size. It
      // sits beside "box", hence the outer object and pointer.
      const float bevel = Number(shape, "bevel", shapeAt, 0, Range::NonNegative);
      if (!size) return std::nullopt;
      return MeshKit::Box(*size, bevel);
    }
    if (!v.is_object()) {
      Fail(at, "an object of " + kind + " sizes", Describe(v));
      return std::nullopt;
    }
    if (kind == "cylinder") {
      Keys(v, at, {"radius", "length", "radius2", "segments", "axis", "bevel"});
      CylinderDef d;
      d.radius = Required(v, "radius", at, Range::Positive);
      d.length = Required(v, "length", at, Range::Positive);
      // Defaults to the first radius, so leaving it out gives both the same value. Zero is allowed
      // here, though not for "radius".
      d.radius2 = Number(v, "radius2", at, d.radius, Range::NonNegative);
      d.segments = Count(v, "segments", at, 24, 3, 256);
      d.axis = Axis(v, at, KitAxis::Y);
      d.bevel = Number(v, "bevel", at, 0, Range::NonNegative);
      return MeshKit::Cylinder(d);
    }
    if (kind == "tube") {
      Keys(v, at, {"outer", "inner", "length", "segments", "axis"});
      const float outer = Required(v, "outer", at, Range::Positive);
      const float inner = Required(v, "inner", at, Range::NonNegative);
      const float length = Required(v, "length", at, Range::Positive);
      // The two are compared only when both keys are there: a missing one has been reported
      // already and reads as 1, which would give a second, misleading fault. Equal radii are
      // refused too.
      if (inner >= outer && v.contains("inner") && v.contains("outer"))
        Fail(at + "/inner", "a radius below outer (" + Describe(v["outer"]) + ")", Describe(v["inner"]));
      return MeshKit::Tube(outer, inner, length, Count(v, "segments", at, 24, 3, 256), Axis(v, at, KitAxis::Y));
    }
    if (kind == "sphere") {
      Keys(v, at, {"radius", "segments"});
      const float radius = Required(v, "radius", at, Range::Positive);
      return MeshKit::Sphere(radius, Count(v, "segments", at, 24, 4, 256));
    }
    if (kind == "extrude") {
      Keys(v, at, {"profile", "depth", "axis", "bevel"});
      const auto profile = Profile(v, at, 3, Range::Any);
      const float depth = Required(v, "depth", at, Range::Positive);
      const KitAxis axis = Axis(v, at, KitAxis::X);
      const float bevel = Number(v, "bevel", at, 0, Range::NonNegative);
      if (!profile) return std::nullopt;
      std::vector<uint32_t> tris;
      // Called only for its verdict: the triangles are thrown away and Extrude is given the
      // profile itself.
      if (!MeshKit::Triangulate(*profile, tris)) {
        Fail(at + "/profile", "a simple polygon (edges that do not cross, some area)", "a polygon that is not");
        return std::nullopt;
      }
      return MeshKit::Extrude(*profile, depth, axis, bevel);
    }
    if (kind == "lathe") {
      Keys(v, at, {"profile", "segments", "axis"});
      // Two points are enough here, against three for extrude, and the first number of each point
      // may not be negative.
      const auto profile = Profile(v, at, 2, Range::NonNegative);
      const int segments = Count(v, "segments", at, 24, 3, 256);
      const KitAxis axis = Axis(v, at, KitAxis::Y);
      if (!profile) return std::nullopt;
      return MeshKit::Lathe(*profile, segments, axis);
    }
    if (kind == "tyre") {
      Keys(v, at, {"radius", "width", "treads", "treadDepth", "segments"});
      TyreDef d;
      d.radius = Required(v, "radius", at, Range::Positive);
      d.width = Required(v, "width", at, Range::Positive);
      d.treads = Count(v, "treads", at, 24, 0, 256);
      // With no depth given, it follows the radius: a radius of 0.5 gives 0.03.
      d.treadDepth = Number(v, "treadDepth", at, d.radius * 0.06f, Range::NonNegative);
      d.segments = Count(v, "segments", at, 32, 3, 256);
      return MeshKit::Tyre(d);
    }
    if (kind == "grid") return Grid(v, at);
    // The kind left over is "rim", since Shape passes only names from kShapeKeys. A new key
    // without a branch above would be read as a rim.
    Keys(v, at, {"radius", "width", "bolts", "segments"});
    const float radius = Required(v, "radius", at, Range::Positive);
    const float width = Required(v, "width", at, Range::Positive);
    return MeshKit::Rim(radius, width, Count(v, "bolts", at, 5, 0, 32), Count(v, "segments", at, 24, 3, 256));
  }

  std::optional<MeshData> Grid(const json& v, const std::string& at) {
    Keys(v, at, {"size", "lines", "wire"});
    const float wire = Number(v, "wire", at, 0.01f, Range::Positive);
    // Must pass before the elements are indexed below, as it proves the list exists and holds two
    // values.
    if (!Pair(v, "size", at, "two numbers [w, h]")) return std::nullopt;
    const auto w = Value(v["size"][0], at + "/size/0", Range::Positive);
    const auto h = Value(v["size"][1], at + "/size/1", Range::Positive);
    if (!Pair(v, "lines", at, "two whole numbers [columns, rows]")) return std::nullopt;
    const std::string linesAt = at + "/lines";
    const auto columns = Whole(v["lines"][0], linesAt + "/0", 0, 256),
               rows = Whole(v["lines"][1], linesAt + "/1", 0, 256);
    if (!w || !h || !columns || !rows) return std::nullopt;
    // Either count may be 0 but not both: [3, 0] passes and [0, 0] is refused.
    if (*columns + *rows == 0) {
      Fail(linesAt, "at least one wire", Describe(v["lines"]));
      return std::nullopt;
    }
    return MeshKit::Grid({*w, *h}, *columns, *rows, wire);
  }

  // Whether `obj[key]` is a list of two values; fails with `expected` when it is not.
  bool Pair(const json& obj, const char* key, const std::string& at, const char* expected) {
    // Looks the key up only once it is known to exist, because operator[] on a const object may
    // not be used with a missing key. The other readers keep the same rule.
    const json* v = obj.contains(key) ? &obj[key] : nullptr;
    if (v && v->is_array() && v->size() == 2) return true;
    Fail(at + "/" + key, expected, v ? Describe(*v) : "nothing");
    return false;
  }

  // scale, then rotation, then translation.
  std::optional<Mat4> Placement(const json& s, const std::string& at) {
    Vec3 pos(0), rot(0), scale(1);
    // Combined with &= rather than &&, so a fault in "at" doesn't stop "rotation" and "scale" from
    // being read and reported.
    bool ok = true;
    if (s.contains("at")) ok &= Assign(Vector(s["at"], at + "/at", Range::Any), pos);
    if (s.contains("rotation")) ok &= Assign(Vector(s["rotation"], at + "/rotation", Range::Any), rot);
    if (s.contains("scale")) {
      ok &= Assign(Vector(s["scale"], at + "/scale", Range::Any), scale);
      // Negative factors pass; a zero would flatten the shape and leave a matrix with no inverse.
      if (ok && (scale.x == 0 || scale.y == 0 || scale.z == 0)) {
        Fail(at + "/scale", "three non-zero numbers", Describe(s["scale"]));
        ok = false;
      }
    }
    if (!ok) return std::nullopt;
    // The rightmost matrix acts first. With scale 2, no rotation and "at" [5, 0, 0], the point x =
    // 1 lands at 7; the opposite order would give 12.
    return glm::translate(Mat4(1), pos) * glm::mat4_cast(QuatFromEuler(rot)) * glm::scale(Mat4(1), scale);
  }

  // Leaves `out` at its default when there is no value, and tells the caller which case it was.
  static bool Assign(const std::optional<Vec3>& v, Vec3& out) {
    if (v) out = *v;
    return v.has_value();
  }

  bool InRange(float f, Range range) { return range == Range::Any || (range == Range::NonNegative ? f >= 0 : f > 0); }

  static const char* RangeText(Range range) {
    return range == Range::Any           ? "a number"
           : range == Range::NonNegative ? "a number of 0 or more"
                                         : "a positive number";
  }

  std::optional<float> Value(const json& v, const std::string& at, Range range) {
    // The limits are tested as a double, before narrowing, so a huge number can't overflow the
    // float. The bound is exclusive: 1e6 itself is refused.
    if (v.is_number() && std::isfinite(v.get<double>()) && std::abs(v.get<double>()) < 1e6) {
      const float f = v.get<float>();
      // Tested after narrowing, so a tiny value such as 1e-60, which becomes 0 as a float, does
      // not count as positive.
      if (InRange(f, range)) return f;
    }
    Fail(at, RangeText(range), Describe(v));
    return std::nullopt;
  }

  std::optional<Vec3> Vector(const json& v, const std::string& at, Range range) {
    if (!v.is_array() || v.size() != 3) {
      Fail(at, std::string("three numbers [x, y, z]"), Describe(v));
      return std::nullopt;
    }
    Vec3 out;
    for (int i = 0; i < 3; ++i) {
      // Stops at the first bad element, whose index ends the pointer, as in "/size/1" for the
      // second.
      const auto f = Value(v[size_t(i)], at + "/" + std::to_string(i), range);
      if (!f) return std::nullopt;
      out[i] = *f;
    }
    return out;
  }

  // A missing key gives the fallback silently; a bad value gives it too, but with an error
  // recorded.
  float Number(const json& obj, const char* key, const std::string& at, float fallback, Range range) {
    if (!obj.contains(key)) return fallback;
    return Value(obj[key], at + "/" + key, range).value_or(fallback);
  }

  float Required(const json& obj, const char* key, const std::string& at, Range range) {
    if (!obj.contains(key)) {
      Fail(at + "/" + key, RangeText(range), "nothing");
      // Reading goes on with 1, which fits both bounded ranges; the recorded error keeps the mesh
      // from being used.
      return 1;
    }
    return Number(obj, key, at, 1, range);
  }

  // The fallback isn't checked against `lo` and `hi`, so callers must pass one that lies between
  // them.
  int Count(const json& obj, const char* key, const std::string& at, int fallback, int lo, int hi) {
    if (!obj.contains(key)) return fallback;
    return Whole(obj[key], at + "/" + key, lo, hi).value_or(fallback);
  }

  std::optional<int> Whole(const json& v, const std::string& at, int lo, int hi) {
    // A number written as 24.0 is refused, since JSON parsing makes it a float. The bounds are
    // tested in 64 bits before narrowing to int; an unsigned value too big for that wraps to a
    // negative one, which falls below the `lo` of 0 or more that callers pass.
    if (v.is_number_integer() && v.get<int64_t>() >= lo && v.get<int64_t>() <= hi) return v.get<int>();
    Fail(at, "a whole number from " + std::to_string(lo) + " to " + std::to_string(hi), Describe(v));
    return std::nullopt;
  }

  KitAxis Axis(const json& obj, const std::string& at, KitAxis fallback) {
    if (!obj.contains("axis")) return fallback;
    const json& v = obj["axis"];
    // The position in kAxisNames is cast straight to KitAxis, so the names must stay in the order
    // of the enum's values.
    for (size_t i = 0; i < kAxisNames.size(); ++i)
      if (v == kAxisNames[i]) return KitAxis(i);
    Fail(at + "/axis", "\"x\", \"y\" or \"z\"", Describe(v));
    return fallback;
  }

  // `range` binds only the first number of each point; the second may be any number.
  std::optional<std::vector<Vec2>> Profile(const json& obj, const std::string& at, size_t minPoints, Range range) {
    const std::string here = at + "/profile";
    if (!obj.contains("profile")) {
      Fail(here, "a list of [u, v] points", "nothing");
      return std::nullopt;
    }
    const json& v = obj["profile"];
    if (!v.is_array() || v.size() < minPoints) {
      Fail(here, "a list of " + std::to_string(minPoints) + " or more [u, v] points", Describe(v));
      return std::nullopt;
    }
    std::vector<Vec2> points;
    for (size_t i = 0; i < v.size(); ++i) {
      const std::string p = here + "/" + std::to_string(i);
      if (!v[i].is_array() || v[i].size() != 2) {
        Fail(p, "a point [u, v]", Describe(v[i]));
        return std::nullopt;
      }
      const auto a = Value(v[i][0], p + "/0", range), b = Value(v[i][1], p + "/1", Range::Any);
      if (!a || !b) return std::nullopt;
      points.push_back({*a, *b});
    }
    return points;
  }

  // Reports each unknown key, so a misspelt optional size is an error rather than a silent
  // default. Needs an object, which Build checks before its branches.
  void Keys(const json& obj, const std::string& at, std::initializer_list<const char*> allowed) {
    std::string list;
    for (const char* k : allowed) list += list.empty() ? k : std::string(", ") + k;
    for (auto it = obj.begin(); it != obj.end(); ++it) {
      bool known = false;
      for (const char* k : allowed) known |= it.key() == k;
      if (!known) Fail(at + Segment(it.key()), "one of " + list, render_detail::Quoted(it.key()));
    }
  }

  // Both references are borrowed, so the label and the error list must outlive the reader.
  const std::string& label_;
  std::vector<ModelFileError>& errors_;
};

}  // namespace

// Gives, for example, "car.json:/meshes/body/0/box/1: expected a positive number, found -2". A
// fault of the whole document has an empty pointer, and the second colon goes with it.
std::string ModelFileError::ToString() const {
  return file + ":" + (pointer.empty() ? "" : pointer + ":") + " expected " + expected + ", found " + found;
}

// Stops early only when the outer structure is unusable; after that it goes through each mesh and
// shape to gather faults. The result holds either meshes or errors, not both.
ModelFile ParseModelFile(std::string_view text, const std::string& label) {
  ModelFile out;
  // The reader writes straight into the result's error list, so nothing needs copying on the early
  // returns.
  ShapeReader reader(label, out.errors);
  json doc;
  try {
    doc = json::parse(text);
  } catch (const json::parse_error& e) {
    reader.Fail("", "well-formed JSON", "a syntax error at byte " + std::to_string(e.byte));
    return out;
  }
  if (!doc.is_object() || !doc.contains("meshes")) {
    reader.Fail("", "an object {\"meshes\": {NAME: [SHAPE, ...]}}", Describe(doc));
    return out;
  }
  // An extra top-level key is a fault, but the meshes are still read, so their faults show up in
  // the same run.
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (it.key() != "meshes")
      reader.Fail(Segment(it.key()), "only the key \"meshes\"", render_detail::Quoted(it.key()));
  const json& meshes = doc["meshes"];
  if (!meshes.is_object() || meshes.empty()) {
    reader.Fail("/meshes", "an object of named meshes", Describe(meshes));
    return out;
  }
  for (auto it = meshes.begin(); it != meshes.end(); ++it) {
    const std::string at = "/meshes" + Segment(it.key());
    if (!it->is_array() || it->empty()) {
      reader.Fail(at, "a list of one or more shapes", Describe(*it));
      // Skips only this mesh; the ones after it are still checked.
      continue;
    }
    MeshData mesh;
    for (size_t i = 0; i < it->size(); ++i)
      if (auto shape = reader.Shape((*it)[i], at + "/" + std::to_string(i))) mesh.Append(*shape);
    // Stored even when some of its shapes failed, as the test after the loop empties the whole
    // set.
    out.meshes.emplace(it.key(), std::move(mesh));
  }
  // One fault spoils the file: its meshes stay empty rather than draw half a model.
  if (reader.failed()) out.meshes.clear();
  return out;
}

ModelFile ReadModelFile(const std::string& path) {
  // Starts at the content folder's own name, so messages don't depend on where it lies:
  // "models/car.json" under a root ending in "content" reads "content/models/car.json".
  const std::string label = (ContentRoot().filename() / path).generic_string();
  // Binary mode keeps line ends as they are, so the byte offset of a syntax error matches the
  // file.
  std::ifstream in(ContentRoot() / path, std::ios::binary);
  if (!in) {
    ModelFile out;
    out.errors.push_back({label, "", "a readable model file", "no such file"});
    return out;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return ParseModelFile(text.str(), label);
}

}  // namespace gw
