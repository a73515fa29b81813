// Shared internals of the content module: error places, value readers, reference scopes and the
// JSON field reader. Only the module's own .cpp files include this.
#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/content/content.h"

namespace gw::content {

using nlohmann::json;

// Deepest nesting of objects (children and placed templates) a file may use.
constexpr int kMaxDepth = 128;

// A place in a file: its label and a JSON pointer. `/` descends by key or index.
struct Where {
  const std::string* file = nullptr;
  std::string pointer;
  Where operator/(std::string_view key) const;
  Where operator/(size_t index) const;
};

// Collects errors into the caller's list.
class Report {
 public:
  explicit Report(std::vector<ContentError>& out) : out_(out), start_(out.size()) {}
  void Add(const Where& at, std::string expected, std::string found);
  void Add(ContentError error) { out_.push_back(std::move(error)); }
  // True when errors were added since this report began.
  bool Failed() const { return out_.size() > start_; }
  // Drops repeats (a broken template placed twice reports once) and orders the rest by file,
  // then by place in the file.
  void Deduplicate();

 private:
  std::vector<ContentError>& out_;
  size_t start_;
};

// A short description of a JSON value for "found ...": strings quoted, containers by kind.
std::string DescribeValue(const json& value);
// "\"text\"" with control characters escaped and long text cut.
std::string Quote(std::string_view text);

// Parses JSON strictly (no comments, no duplicate keys); parse faults carry line and column.
std::optional<json> ParseJson(std::string_view text, const std::string& file, Report& report);
// Reads a whole file; false when it cannot be opened.
bool ReadTextFile(const std::filesystem::path& path, std::string& out);

// Value readers: each returns the value, or reports at `at` and returns nullopt.
std::optional<int> ReadInt(const json& v, const Where& at, Report& r);
std::optional<float> ReadFloat(const json& v, const Where& at, Report& r);
std::optional<bool> ReadBool(const json& v, const Where& at, Report& r);
std::optional<std::string> ReadString(const json& v, const Where& at, Report& r);
std::optional<Vec2> ReadVec2(const json& v, const Where& at, Report& r);
std::optional<Vec3> ReadVec3(const json& v, const Where& at, Report& r);
// [r, g, b, a] or "#rrggbb" / "#rrggbbaa".
std::optional<Vec4> ReadVec4(const json& v, const Where& at, Report& r);
// [x, y, z] or one number for all three.
std::optional<Vec3> ReadScale(const json& v, const Where& at, Report& r);
// A layer name ("Radar") or number 0..31.
std::optional<int> ReadLayer(const json& v, const Where& at, Report& r);

// Asset paths with an extension must name a file under the content root; checked once each.
// While ValidateAll runs, the meshes of each model file it has read (nullopt: the file has
// errors, reported once on their own); nullptr otherwise, when only the file must exist.
using ModelIndex = std::unordered_map<std::string, std::optional<std::set<std::string, std::less<>>>>;
ModelIndex*& ValidatingModels();
// Reads a model file into the index once, reporting its errors.
const std::optional<std::set<std::string, std::less<>>>& IndexModelFile(const std::string& file, ModelIndex& index,
                                                                        Report& r);
// In validation: reports a model-file mesh path whose file has errors or lacks the mesh.
bool CheckModelMesh(const std::string& file, const std::string& mesh, const Where& at, Report& r);

class AssetFiles {
 public:
  // Reports and returns false when `path` is absolute, leaves the root or names no file.
  bool Check(const std::string& path, const Where& at, Report& r);

 private:
  std::unordered_map<std::string, bool> exists_;
};

struct StringHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using PathMap = std::unordered_map<std::string, GameObject*, StringHash, std::equal_to<>>;

// Where "@path" references resolve: the scene's root, or a placed template's root ("" is the
// template root itself). "@/path" from inside a template goes to the scene root.
struct Scope {
  PathMap paths;
  const Scope* scene = nullptr;     // nullptr for the scene's own scope
  bool sceneRefsUnchecked = false;  // a template built on its own: "@/..." stays empty
  // Fills `paths` with every object under `root` (the template root as "").
  void IndexTemplate(GameObject& root);
  void IndexScene(const Scene& scene);
};

// What reading fields needs besides the JSON itself.
struct ReadContext {
  const Scope& scope;
  Report& report;
  AssetFiles& assets;
};

// Reads one JSON object into whatever `describe` visits; every key not visited and not in
// `reserved` is reported as an unknown field of `typeName`.
void ReadFields(const json& object, const Where& at, std::initializer_list<std::string_view> reserved,
                const std::function<void(Fields&)>& describe, const std::string& typeName, ReadContext& ctx);

// A scene or template name usable as a path under the root: relative, without "..".
bool UsableName(const std::string& name);

// A template file holds one object tree: {"template": {object}}.
struct TemplateFile {
  std::string label;
  json doc;
  const json* root = nullptr;  // the object under "template"; nullptr when the file is unusable
  bool missing = false;
};

// The template files one build uses, each read and checked once.
class TemplateLibrary {
 public:
  // Template NAME ("vehicles/dump_truck"), or nullptr after reporting why not: at `placedAt`
  // when it is missing, inside the template file (once) when that is broken.
  const TemplateFile* Get(const std::string& name, const Where& placedAt, Report& report);

 private:
  std::map<std::string, TemplateFile, std::less<>> files_;
};

// A float as the shortest decimal that reads back as the same float (0.1f prints 0.1).
json FloatToJson(float v);
// The "@path" of what a reference points at, or null.
json RefToJson(const RefBase& ref);

}  // namespace gw::content
