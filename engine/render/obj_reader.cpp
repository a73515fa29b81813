// A strict reader of Wavefront OBJ text: positions, uvs, normals and polygon faces fanned into
// triangles. Any malformed line is an error naming the file and the line.
#include <charconv>
#include <fstream>
#include <map>
#include <sstream>
#include <tuple>

#include "engine/render/render_internal.h"

namespace gw {
namespace {

// The pieces are views into `line`, so they last only as long as its text. Runs of blanks count as
// one gap, and trailing blanks add no empty token.
std::vector<std::string_view> Tokens(std::string_view line) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) out.push_back(line.substr(start, i - start));
  }
  return out;
}

// The whole token must be used up: "1.5x" stops at the x and fails. A leading plus sign fails as
// well, and the locale plays no part.
bool ParseFloat(std::string_view s, float& out) {
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

// Refuses "3.0" for its unread tail and a number too big for int by its error code.
bool ParseInt(std::string_view s, int& out) {
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

// Good for one Parse call, since the results are moved out at the end. Statements fill the pools
// of positions, uvs and normals; faces pick from these pools and write the vertices and indices of
// the mesh.
class ObjParser {
 public:
  explicit ObjParser(std::string_view source) : source_(source) {}

  std::shared_ptr<Mesh> Parse(std::string_view text, std::string& error) {
    size_t pos = 0;
    // The <= lets an empty text or the piece after a final newline through as one blank line,
    // which does nothing. The first error ends the loop.
    while (pos <= text.size() && error_.empty()) {
      size_t end = text.find('\n', pos);
      if (end == std::string_view::npos) end = text.size();
      // Counted before the line is read, so messages number lines from 1.
      ++line_;
      Line(text.substr(pos, end - pos));
      pos = end + 1;
    }
    if (error_.empty() && indices_.empty()) error_ = std::string(source_) + ": no faces";
    if (!error_.empty()) {
      error = error_;
      return nullptr;
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->name = std::string(source_);
    if (!allNormals_) outNormals_.clear();  // some corners had none: smooth normals for all
    mesh->Set(std::move(outPositions_), std::move(outNormals_), std::move(outUvs_), std::move(indices_));
    return mesh;
  }

 private:
  void Fail(const std::string& reason) {
    // Keeps the first reason only; later ones can't overwrite it.
    if (error_.empty()) error_ = std::string(source_) + ":" + std::to_string(line_) + ": " + reason;
  }

  void Line(std::string_view line) {
    if (const size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    // Handles Windows line ends. Left in place, the carriage return would stick to the last token
    // and "1.0" would fail to parse.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::vector<std::string_view> t = Tokens(line);
    if (t.empty()) return;
    const std::string_view kind = t[0];
    if (kind == "v") {
      Vec3 p;
      // Takes x, y and z; up to four further numbers must parse but are dropped.
      if (Numbers(t, 3, 7, &p[0], 3)) positions_.push_back(p);
    } else if (kind == "vt") {
      float uv[2] = {0, 0};
      // With a single number the second coordinate stays 0.
      if (Numbers(t, 1, 3, uv, 2)) uvs_.emplace_back(uv[0], uv[1]);
    } else if (kind == "vn") {
      Vec3 n;
      if (!Numbers(t, 3, 3, &n[0], 3)) return;
      // Normalizing a zero vector would divide by zero and put NaN into the mesh.
      if (glm::length(n) == 0.0f) return Fail("normal of zero length");
      normals_.push_back(glm::normalize(n));
    } else if (kind == "f") {
      Face(t);
    } else if (kind != "o" && kind != "g" && kind != "s" && kind != "usemtl" && kind != "mtllib") {
      // Object, group, smoothing and material statements are accepted and ignored, so the whole
      // text becomes one mesh. Other keywords are errors.
      Fail("unsupported statement " + render_detail::Quoted(kind));
    }
  }

  // Reads between `least` and `most` numbers after the keyword; keeps the first `keep`.
  bool Numbers(const std::vector<std::string_view>& t, size_t least, size_t most, float* out, size_t keep) {
    // The token list can't be empty here, because Line returns early on blank lines.
    const size_t n = t.size() - 1;
    if (n < least || n > most) {
      const std::string range =
          least == most ? std::to_string(least) : std::to_string(least) + " to " + std::to_string(most);
      Fail(render_detail::Quoted(t[0]) + " takes " + range + " numbers, got " + std::to_string(n));
      return false;
    }
    for (size_t i = 0; i < n; ++i) {
      float v;
      if (!ParseFloat(t[i + 1], v)) {
        Fail(render_detail::Quoted(t[i + 1]) + " is not a number");
        return false;
      }
      if (i < keep) out[i] = v;
    }
    return true;
  }

  // A 1-based index, or negative counting back from the last; -1 when absent ("").
  bool Index(std::string_view s, size_t count, const char* what, int& out) {
    // Happens only for uvs and normals, as Face refuses a corner without a position first.
    if (s.empty()) {
      out = -1;
      return true;
    }
    int i;
    if (!ParseInt(s, i) || i == 0) {
      Fail(std::string("bad ") + what + " index " + render_detail::Quoted(s));
      return false;
    }
    // With 8 positions, 8 and -1 both give 7, -8 gives 0, and -9 gives -1, which is refused. The
    // count is of entries read so far, so a face can't refer to one declared further down.
    const long resolved = i > 0 ? long(i) - 1 : long(count) + i;
    if (resolved < 0 || resolved >= long(count)) {
      Fail(std::string(what) + " index " + std::to_string(i) + " out of range (" + std::to_string(count) + " " + what +
           (count == 1 ? "" : "s") + ")");
      return false;
    }
    out = int(resolved);
    return true;
  }

  void Face(const std::vector<std::string_view>& t) {
    // The keyword is a token too, so four tokens mean three corners.
    if (t.size() < 4) {
      Fail("a face needs at least 3 corners, got " + std::to_string(t.size() - 1));
      return;
    }
    std::vector<uint32_t> corners;
    for (size_t i = 1; i < t.size(); ++i) {
      const std::string_view c = t[i];
      // Splits "p", "p/t", "p//n" and "p/t/n". In "3//7" the slashes are at 1 and 2, so the uv is
      // empty and the normal is "7". In "3/4" there is no second slash, and the oversized length
      // makes substr take the rest, "4".
      const size_t s1 = c.find('/');
      const size_t s2 = s1 == std::string_view::npos ? s1 : c.find('/', s1 + 1);
      const std::string_view p = c.substr(0, s1);
      const std::string_view uv = s1 == std::string_view::npos ? "" : c.substr(s1 + 1, s2 - s1 - 1);
      const std::string_view n = s2 == std::string_view::npos ? "" : c.substr(s2 + 1);
      int pi, ti, ni;
      if (p.empty()) return Fail("face corner " + render_detail::Quoted(c) + " has no position");
      if (!Index(p, positions_.size(), "position", pi) || !Index(uv, uvs_.size(), "uv", ti) ||
          !Index(n, normals_.size(), "normal", ni))
        return;
      corners.push_back(Corner(pi, ti, ni));
    }
    // Fans out from the first corner: five corners give (0,1,2), (0,2,3) and (0,3,4). This fits
    // convex polygons.
    for (size_t i = 1; i + 1 < corners.size(); ++i)
      indices_.insert(indices_.end(), {corners[0], corners[i], corners[i + 1]});
  }

  // One output vertex per distinct position/uv/normal triple.
  uint32_t Corner(int p, int t, int n) {
    // An absent uv or normal is part of the key as -1, so "3" and "3//7" make two vertices, while
    // "3//7" in two faces makes one.
    const auto key = std::make_tuple(p, t, n);
    if (auto it = corners_.find(key); it != corners_.end()) return it->second;
    const uint32_t index = uint32_t(outPositions_.size());
    outPositions_.push_back(positions_[size_t(p)]);
    // Missing uvs and normals are filled with zeros so that the three output lists stay the same
    // length and share one index.
    outUvs_.push_back(t >= 0 ? uvs_[size_t(t)] : Vec2(0));
    outNormals_.push_back(n >= 0 ? normals_[size_t(n)] : Vec3(0));
    allNormals_ = allNormals_ && n >= 0;
    corners_.emplace(key, index);
    return index;
  }

  // A view, not a copy, so the name must outlive the parser.
  std::string_view source_;
  int line_ = 0;
  std::string error_;
  std::vector<Vec3> positions_, normals_;
  std::vector<Vec2> uvs_;
  std::map<std::tuple<int, int, int>, uint32_t> corners_;
  std::vector<Vec3> outPositions_, outNormals_;
  std::vector<Vec2> outUvs_;
  std::vector<uint32_t> indices_;
  // One corner without a normal clears this for good, and Parse then drops the normals of the
  // whole mesh.
  bool allNormals_ = true;
};

}  // namespace

// Returns null with `error` set on failure; on success `error` is left untouched.
std::shared_ptr<Mesh> ParseObjMesh(std::string_view text, std::string_view sourceName, std::string& error) {
  return ObjParser(sourceName).Parse(text, error);
}

std::shared_ptr<Mesh> LoadObjMesh(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file.string() + ": cannot open the file";
    return nullptr;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return ParseObjMesh(text.str(), file.string(), error);
}

}  // namespace gw
