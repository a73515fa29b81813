// The content module: scene and template files (JSON) built into scenes through the components'
// Describe(Fields&), printed back as JSON, validated with every error listed, and typed arguments.
// This header is the module's manual; the file format itself is documented in content/README.md.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/core.h"

namespace gw {

// =============================================================================================
// Types

// One fault in a content file: where it is, what was expected there and what was found.
struct ContentError {
  std::string file;      // label of the file: "content/scenes/MainMenu.json"
  std::string pointer;   // JSON pointer to the value: "/objects/0/components/1/speed"
  std::string expected;  // "a number"
  std::string found;     // "\"fast\""
  int line = 0;          // for malformed JSON: where the parser stopped (1-based)
  int column = 0;
  // "content/scenes/X.json:/objects/0/components/1/speed: expected a number, found \"fast\"";
  // malformed JSON prints "FILE:LINE:COLUMN: ..." instead.
  std::string ToString() const;
};

// =============================================================================================
// Files are read under the content root (SetContentRoot/ContentRoot in core.h). It is process
// configuration (like the data directory), so App::Reset leaves it alone.

// The label errors name a file by: its path from the root's parent ("content/scenes/X.json").
std::string ContentLabel(const std::filesystem::path& relativeToRoot);

// =============================================================================================
// Building scenes. Objects are made with SceneManager::CreateStaged and GameObject::AddComponent,
// so nothing wakes while a scene is built. A build that finds errors returns false with every
// error appended to `errors`; the scene then holds a partial build the caller throws away
// (SceneManager does: the current scene stays).

// Builds content/scenes/NAME.json; its "scene" key must be NAME.
bool BuildScene(const std::string& name, Scene& scene, std::vector<ContentError>& errors);
// Builds a scene from text; `fileLabel` names it in errors. For tests and the fuzzer.
bool BuildSceneFromJson(std::string_view text, const std::string& fileLabel, Scene& scene,
                        std::vector<ContentError>& errors);
// Builds templates/NAME.json on its own into `scene` (as its only root). References from the
// template's root ("@Part") are checked; scene-root references ("@/Path") are left empty.
bool BuildTemplate(const std::string& name, Scene& scene, std::vector<ContentError>& errors);

// Reads build.json: a JSON array of scene names; the first is the opening scene.
std::vector<std::string> ReadBuildList(std::vector<ContentError>& errors);
// Makes content the SceneManager's builder (each error of a refused scene goes to LogError)
// and sets its build list from build.json. False, with the errors logged, when build.json is
// broken (the build list is then empty).
bool InstallContent();
// Checks build.json, every scene file, every template file (on its own) and every model file
// under models/; a mesh path "FILE.json#MESH" must name a mesh that file defines, and every
// other asset file a scene or template names must load with the game's own loader (glTF models,
// PNG or JPG images, WAV sounds; built-in and "synth/..." names need no file). Each file is read
// once: its fault is listed on the file, and each place naming it says so with its object.
std::vector<ContentError> ValidateAll();

// =============================================================================================
// Printing (the harness's print and print.scene). The output is valid scene-file content.

// {"type": T, "enabled": bool, field: value, ...}; references print as "@path" or null.
nlohmann::json ComponentToJson(Component& component);
// An object with its pose, components and children, in the scene-file shape.
nlohmann::json ObjectToJson(const GameObject& object);
// {"scene": NAME, "objects": [...]}
nlohmann::json SceneToJson(const Scene& scene);
// The class-wide values a type describes with Statics(Fields&); {} when it has none.
nlohmann::json StaticsToJson(const TypeInfo& type);

// =============================================================================================
// Lookups and arguments for the automation harness.

// The object at a name path from the scene root ("Canvas/Top/Cash"), inactive ones included;
// with repeated names the first in depth-first file order wins. nullptr when absent.
GameObject* FindObjectAtPath(const Scene& scene, std::string_view path);
// The object a reference field of `component` points at (a component reference gives its
// object); `index` picks an element of a reference list. nullopt when there is no such field
// or element; nullptr when the reference is empty.
std::optional<GameObject*> ReferencedObject(Component& component, std::string_view field, int index = -1);
// Text from a script line typed for an operation: "" for None, "12", "0.5", "true", a string
// (quotes optional), or "@path" in the active scene for Object. nullopt with `error` set when
// the text does not fit.
std::optional<Arg> ParseArgFor(ArgType type, std::string_view text, std::string& error);

}  // namespace gw
