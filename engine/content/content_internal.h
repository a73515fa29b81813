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
// Text for one line of an error: line breaks and tabs as spaces, at most 80 characters.
std::string Excerpt(std::string_view text);

// Parses JSON strictly (no comments, no duplicate keys); parse faults carry line and column.
std::optional<json> ParseJson(std::string_view text, const std::string& file, Report& report);
// Reads a whole file. Empty on success, else why not, to follow a quoted name: "which is
// missing", "which is a folder, not a file", "which is a symlink loop", "which cannot be read (…)".
std::string ReadTextFile(const std::filesystem::path& path, std::string& out);

// Most objects one scene (or one template built on its own) may expand to, placed templates
// counted in full: far above any real level, low enough that a runaway template tree is refused
// before it is built.
constexpr size_t kMaxObjects = 2'000'000;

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
// While ValidateAll runs, what it has read (each file once): the meshes of each model file
// (nullopt: the file has errors, reported once on their own) and whether each other asset file
// loads, by kind and path. Validating() is nullptr otherwise, when only the file must exist.
using ModelIndex = std::unordered_map<std::string, std::optional<std::set<std::string, std::less<>>>>;
struct Validation {
  ModelIndex models;
  std::map<std::pair<std::string, std::string>, bool> loads;
};
Validation*& Validating();
// Reads a model file into the index once, reporting its errors.
const std::optional<std::set<std::string, std::less<>>>& IndexModelFile(const std::string& file, ModelIndex& index,
                                                                        Report& r);
// In validation: reports a model-file mesh path whose file has errors or lacks the mesh.
bool CheckModelMesh(const std::string& file, const std::string& mesh, const Where& at, Report& r);
// In validation: reads `file` with the game's loader for `kind` (Mesh, Texture, AudioClip)
// once, reporting its fault on the file itself, and reports at `at` that `owner` names a file
// that does not load.
bool CheckAssetLoads(const std::string& file, std::string_view kind, const Component* owner, const Where& at,
                     Report& r);
// Outside validation: loads a built-in or file mesh (other assets wait for their first use) as
// the scene is read, so a model that does not load logs its fault once, naming `owner`, rather
// than nothing until it is first drawn.
void LoadSceneAsset(const std::string& path, std::string_view kind, const Component* owner);
// " (MeshFilter on 'Site/Hut')" to follow an error line; "" without an owner.
std::string OwnerText(const Component* owner);

class AssetFiles {
 public:
  // Reports and returns false when `path` is absolute, leaves the root or names no file; in
  // validation also when the file does not load as `kind`.
  bool Check(const std::string& path, std::string_view kind, const Component* owner, const Where& at, Report& r);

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
  const Component* owner = nullptr;  // the component whose fields are read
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
  std::string unreadable;      // why the file could not be read ("which is missing"), or empty
};

// The template files one build uses, each read and checked once.
class TemplateLibrary {
 public:
  // Template NAME ("vehicles/dump_truck"), or nullptr after reporting why not: at `placedAt`
  // when it is missing, inside the template file (once) when that is broken.
  const TemplateFile* Get(const std::string& name, const Where& placedAt, Report& report);

  // What a tree expands to before it is built: its objects with every placed template counted in
  // full (saturating just above kMaxObjects), and the chain of templates along its largest
  // placement, outermost first. Cycles and missing templates count nothing (the build names them).
  struct Expansion {
    size_t objects = 0;
    std::vector<std::string> chain;
  };
  // `tree` is an object or an array of objects.
  Expansion Count(const json& tree, Report& report);
  Expansion CountTemplate(const std::string& name, Report& report);

 private:
  struct Weight {
    size_t objects = 0;
    std::string heaviest;  // the placed template holding the most objects
    size_t heaviestObjects = 0;
  };
  TemplateFile& Load(const std::string& name, Report& report);
  void Weigh(const json& j, int depth, Report& report, Weight& w);
  size_t TemplateObjects(const std::string& name, Report& report);
  std::vector<std::string> HeaviestChain(std::string name) const;

  std::map<std::string, TemplateFile, std::less<>> files_;
  std::map<std::string, Weight, std::less<>> weights_;  // each template's count, once
};

// A float as the shortest decimal that reads back as the same float (0.1f prints 0.1).
json FloatToJson(float v);
// The "@path" of what a reference points at, or null.
json RefToJson(const RefBase& ref);

}  // namespace gw::content
