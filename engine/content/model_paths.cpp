// Model-file mesh paths in content ("models/x.json#Cab"): during validation every model file
// is read with the render module's reader and each path checked for its named mesh.
#include "engine/content/content_internal.h"
#include "engine/render/render.h"

namespace gw::content {

Validation*& Validating() {
  static Validation* validation = nullptr;
  return validation;
}

const std::optional<std::set<std::string, std::less<>>>& IndexModelFile(const std::string& file, ModelIndex& index,
                                                                        Report& r) {
  auto [it, fresh] = index.try_emplace(file);
  if (!fresh) return it->second;
  const ModelFile model = ReadModelFile(file);
  for (const ModelFileError& e : model.errors) r.Add(ContentError{e.file, e.pointer, e.expected, e.found});
  if (model.errors.empty()) {
    it->second.emplace();
    for (const auto& [name, mesh] : model.meshes) it->second->insert(name);
  }
  return it->second;
}

bool CheckModelMesh(const std::string& file, const std::string& mesh, const Where& at, Report& r) {
  Validation* validation = Validating();
  if (!validation) return true;
  const auto& meshes = IndexModelFile(file, validation->models, r);
  if (!meshes) {
    r.Add(at, "a mesh of a model file without errors", Quote(file) + ", which has errors");
    return false;
  }
  if (meshes->contains(mesh)) return true;
  r.Add(at, "a mesh that " + ContentLabel(file) + " defines", Quote(mesh) + ", which it does not");
  return false;
}

}  // namespace gw::content
