// The build list (build.json), installing content as the SceneManager's builder, and the
// validation of every content file (groundworks --validate), model files included.
#include <algorithm>

#include "engine/content/content_internal.h"

namespace gw {
namespace {

// Names of the .json files under root/folder, as paths without the extension, sorted.
std::vector<std::string> JsonFilesUnder(const std::string& folder) {
  std::vector<std::string> names;
  const std::filesystem::path dir = ContentRoot() / folder;
  std::error_code ec;
  // A folder that does not exist counts as an empty one, so content without models or templates is
  // no error.
  if (!std::filesystem::is_directory(dir, ec)) return names;
  for (auto it = std::filesystem::recursive_directory_iterator(dir, ec); !ec && it != std::filesystem::end(it);
       it.increment(ec)) {
    if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
    // The name is relative to the folder and uses forward slashes on every platform:
    // scenes/town/Square.json gives "town/Square".
    names.push_back(std::filesystem::relative(it->path(), dir, ec).replace_extension().generic_string());
  }
  // Directory order is unspecified; sorting keeps the order of reported errors the same between
  // runs.
  std::sort(names.begin(), names.end());
  return names;
}

bool SceneFileExists(const std::string& name) {
  std::error_code ec;
  // The name is checked first, so an unusable one is never joined to a path.
  return content::UsableName(name) && std::filesystem::is_regular_file(ContentRoot() / "scenes" / (name + ".json"), ec);
}

}  // namespace

std::vector<std::string> ReadBuildList(std::vector<ContentError>& errors) {
  content::Report report(errors);
  const std::string label = ContentLabel("build.json");
  const content::Where top{&label, {}};
  std::string text;
  if (const std::string why = content::ReadTextFile(ContentRoot() / "build.json", text); !why.empty()) {
    // The reason comes as "which is missing"; cutting the first word leaves "is missing" to stand
    // as what was found.
    report.Add(top, "the build list " + label, why.substr(std::string_view("which ").size()));
    return {};
  }
  const auto doc = content::ParseJson(text, label, report);
  if (!doc) return {};
  if (!doc->is_array() || doc->empty()) {
    report.Add(top, "an array of scene names, the opening scene first", content::DescribeValue(*doc));
    return {};
  }
  std::vector<std::string> names;
  for (size_t i = 0; i < doc->size(); ++i) {
    // A bad entry is reported and skipped, so one run names the faults of all entries.
    auto name = content::ReadString((*doc)[i], top / i, report);
    if (!name) continue;
    if (!content::UsableName(*name))
      report.Add(top / i, "a scene name", content::Quote(*name));
    else if (std::find(names.begin(), names.end(), *name) != names.end())
      report.Add(top / i, "each scene once", content::Quote(*name) + " again");
    else
      names.push_back(std::move(*name));
  }
  // One bad entry discards the whole list, because a shortened list would shift scene indices and
  // could change the opening scene.
  if (report.Failed()) return {};
  return names;
}

bool InstallContent() {
  // The builder runs later, once for each scene asked for, so it collects and logs its own errors
  // instead of sharing the list below.
  SceneManager::SetSceneBuilder([](const std::string& name, Scene& scene) {
    std::vector<ContentError> errors;
    if (BuildScene(name, scene, errors)) return true;
    for (const ContentError& e : errors) LogError(e.ToString());
    return false;
  });
  std::vector<ContentError> errors;
  // The list is set even when reading failed, and is then empty. The return value speaks only for
  // the build list; scene files are not opened here.
  SceneManager::SetBuildList(ReadBuildList(errors));
  for (const ContentError& e : errors) LogError(e.ToString());
  return errors.empty();
}

std::vector<ContentError> ValidateAll() {
  std::vector<ContentError> errors;
  content::Report report(errors);
  const std::string label = ContentLabel("build.json");
  // Faults in the list are added to the same errors vector. The list then comes back empty, so the
  // loop below has nothing to check.
  const std::vector<std::string> list = ReadBuildList(errors);
  for (size_t i = 0; i < list.size(); ++i)
    if (!SceneFileExists(list[i]))
      report.Add(content::Where{&label, {}} / i,
                 "a scene file " + ContentLabel(std::filesystem::path("scenes") / (list[i] + ".json")),
                 content::Quote(list[i]) + ", which is missing");
  // Model files first, each on its own, so scene paths into them check against what they hold.
  content::Validation validation;
  // This global points at a local, so it must be cleared before returning. While it is set, mesh
  // paths are checked against the model index; otherwise CheckModelMesh accepts any path.
  content::Validating() = &validation;
  for (const std::string& name : JsonFilesUnder("models"))
    content::IndexModelFile("models/" + name + ".json", validation.models, report);
  for (const std::string& name : JsonFilesUnder("scenes")) {
    // Each file is built for real into a throwaway scene, so validation takes the same path as
    // loading and objects of different files never mix.
    Scene scratch;
    BuildScene(name, scratch, errors);
  }
  for (const std::string& name : JsonFilesUnder("templates")) {
    Scene scratch;
    BuildTemplate(name, scratch, errors);
  }
  content::Validating() = nullptr;
  // A fault inside a template turns up again for each scene that places it and once more for the
  // template alone; this leaves one of each.
  report.Deduplicate();
  return errors;
}

}  // namespace gw
