// Readers of plain values from scene files: numbers, booleans, strings, vectors, colours and
// layers.
#include <cfloat>
#include <climits>
#include <cmath>

#include "engine/content/content_internal.h"

namespace gw::content {
namespace {

// Unsigned comes first because the library's integer test is true for unsigned values too, and one
// above the int64 range would not survive the signed read.
std::optional<double> Number(const json& v) {
  if (v.is_number_unsigned()) return double(v.get<uint64_t>());
  if (v.is_number_integer()) return double(v.get<int64_t>());
  if (v.is_number_float()) return v.get<double>();
  return std::nullopt;
}

// A float only when the number fits one (a double beyond the range would not convert).
std::optional<float> FitFloat(const json& v) {
  const auto d = Number(v);
  if (!d || !std::isfinite(*d) || std::fabs(*d) > double(FLT_MAX)) return std::nullopt;
  return float(*d);
}

template <int N>
std::optional<glm::vec<N, float>> ReadVector(const json& v, const Where& at, Report& r) {
  // One text for each N, built on the first call.
  static const std::string kExpected = "an array of " + std::to_string(N) + " numbers";
  if (!v.is_array() || v.size() != size_t(N)) {
    r.Add(at, kExpected, DescribeValue(v));
    return std::nullopt;
  }
  glm::vec<N, float> out(0.0f);
  // The first bad element ends the read, so a vector gives at most one report, placed at that
  // element's index.
  for (int i = 0; i < N; ++i) {
    const auto f = FitFloat(v[size_t(i)]);
    if (!f) {
      r.Add(at / size_t(i), "a number", DescribeValue(v[size_t(i)]));
      return std::nullopt;
    }
    out[i] = *f;
  }
  return out;
}

// Returns -1 for a character that is no hex digit; the caller must test for it before combining
// digits.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Six digits leave alpha at the initial 1. "#ff8000" gives 255/255 = 1, 128/255 = about 0.502, 0
// and alpha 1.
std::optional<Vec4> ParseHexColor(const std::string& s) {
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return std::nullopt;
  Vec4 c(1.0f);
  // i steps over digit pairs and k over channels. The length check above makes s[i + 1] exist for
  // each pair.
  for (size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
    const int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    c[int(k)] = float(hi * 16 + lo) / 255.0f;
  }
  return c;
}

}  // namespace

std::optional<int> ReadInt(const json& v, const Where& at, Report& r) {
  // Integral floats (3.0) are accepted: some tools write every number with a point.
  const auto d = Number(v);
  // The range is tested before the cast, since converting a double outside int is undefined. 3.0
  // gives 3; 2.5 and 3000000000 are refused.
  if (d && std::isfinite(*d) && std::trunc(*d) == *d && *d >= double(INT_MIN) && *d <= double(INT_MAX)) return int(*d);
  r.Add(at, d ? "a whole number within the int range" : "a whole number", DescribeValue(v));
  return std::nullopt;
}

std::optional<float> ReadFloat(const json& v, const Where& at, Report& r) {
  if (const auto f = FitFloat(v)) return f;
  r.Add(at, v.is_number() ? "a number within the float range" : "a number", DescribeValue(v));
  return std::nullopt;
}

// No conversion takes place: 0, 1 and "true" are all refused.
std::optional<bool> ReadBool(const json& v, const Where& at, Report& r) {
  if (v.is_boolean()) return v.get<bool>();
  r.Add(at, "true or false", DescribeValue(v));
  return std::nullopt;
}

std::optional<std::string> ReadString(const json& v, const Where& at, Report& r) {
  if (v.is_string()) return v.get<std::string>();
  r.Add(at, "a string", DescribeValue(v));
  return std::nullopt;
}

std::optional<Vec2> ReadVec2(const json& v, const Where& at, Report& r) { return ReadVector<2>(v, at, r); }
std::optional<Vec3> ReadVec3(const json& v, const Where& at, Report& r) { return ReadVector<3>(v, at, r); }

// A string is read as a hex colour, anything else as four numbers. The numbers are taken as they
// are, without a limit to 0..1.
std::optional<Vec4> ReadVec4(const json& v, const Where& at, Report& r) {
  if (!v.is_string()) return ReadVector<4>(v, at, r);
  if (auto c = ParseHexColor(v.get_ref<const std::string&>())) return c;
  r.Add(at, "a colour \"#rrggbb\" or \"#rrggbbaa\"", DescribeValue(v));
  return std::nullopt;
}

std::optional<Vec3> ReadScale(const json& v, const Where& at, Report& r) {
  // Far beyond any real object (the ground is 600), short of sizes that break text and bounds.
  constexpr float kLargest = 10000;
  // Stays empty when a branch below has already reported a problem, so the limit check is skipped
  // and the value is reported once.
  std::optional<Vec3> s;
  if (!v.is_number()) {
    s = ReadVector<3>(v, at, r);
  } else if (const auto f = FitFloat(v)) {
    // A single number scales all three axes: 2 becomes (2, 2, 2).
    s = Vec3(*f);
  } else {
    r.Add(at, "a number within the float range", DescribeValue(v));
  }
  // Tests magnitudes, so negative scales pass, as do zero and exactly 10000.
  if (s && (std::abs(s->x) > kLargest || std::abs(s->y) > kLargest || std::abs(s->z) > kLargest)) {
    r.Add(at, "a scale from -10000 to 10000 on each axis", DescribeValue(v));
    return std::nullopt;
  }
  return s;
}

// Unlike ReadInt, a number written with a point is refused here: 3 is a layer, 3.0 is not. An
// unknown name and a number out of range both fall through to the same report.
std::optional<int> ReadLayer(const json& v, const Where& at, Report& r) {
  if (v.is_string()) {
    const int layer = LayerFromName(v.get_ref<const std::string&>());
    if (layer >= 0) return layer;
  } else if (v.is_number_integer() || v.is_number_unsigned()) {
    // Number has a value for either integer kind, so d needs no check. Comparing as double rejects
    // -1 and huge values before the cast.
    const auto d = Number(v);
    if (*d >= 0 && *d <= 31) return int(*d);
  }
  r.Add(at, "a layer name (Default, TransparentFX, Ignore Raycast, Water, UI, Radar, Invisible) or 0..31",
        DescribeValue(v));
  return std::nullopt;
}

}  // namespace gw::content
