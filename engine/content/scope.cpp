// Name paths: the path maps that "@path" references resolve through, and the lookup of an
// object by its path from the scene root.
#include "engine/content/content_internal.h"

namespace gw {
namespace content {
namespace {

// Depth first in file order; with repeated names the first object keeps the path.
void IndexTree(PathMap& paths, GameObject& go, std::string& path) {
  paths.emplace(path, &go);
  const size_t length = path.size();
  for (Transform* child : go.transform().children()) {
    if (!path.empty()) path += '/';
    path += child->gameObject().name;
    IndexTree(paths, child->gameObject(), path);
    path.resize(length);
  }
}

}  // namespace

void Scope::IndexTemplate(GameObject& root) {
  std::string path;
  IndexTree(paths, root, path);
}

void Scope::IndexScene(const Scene& scene) {
  paths.reserve(scene.objectCount());
  for (GameObject* root : scene.roots()) {
    std::string path = root->name;
    IndexTree(paths, *root, path);
  }
}

}  // namespace content

namespace {
GameObject* FindBelow(GameObject& go, const std::vector<std::string_view>& names, size_t i) {
  if (i == names.size()) return &go;
  for (Transform* child : go.transform().children())
    if (child->gameObject().name == names[i])
      if (GameObject* found = FindBelow(child->gameObject(), names, i + 1)) return found;
  return nullptr;
}
}  // namespace

GameObject* FindObjectAtPath(const Scene& scene, std::string_view path) {
  if (path.empty()) return nullptr;
  std::vector<std::string_view> names;
  for (size_t start = 0;;) {
    const size_t slash = path.find('/', start);
    names.push_back(path.substr(start, slash - start));
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  for (GameObject* root : scene.roots())
    if (root->name == names[0])
      if (GameObject* found = FindBelow(*root, names, 1)) return found;
  return nullptr;
}

}  // namespace gw
