// The caches that share loaded meshes, model files and textures by full path within an app run;
// App::Reset() empties them through the module's statics reset.
#include <unordered_map>

#include "engine/render/render_internal.h"

namespace gw {
namespace {
std::unordered_map<std::string, std::shared_ptr<Mesh>>& Meshes() {
  static std::unordered_map<std::string, std::shared_ptr<Mesh>> cache;
  return cache;
}
std::unordered_map<std::string, std::shared_ptr<const ModelFile>>& ModelFiles() {
  static std::unordered_map<std::string, std::shared_ptr<const ModelFile>> cache;
  return cache;
}
std::unordered_map<std::string, std::shared_ptr<Texture>>& Textures() {
  static std::unordered_map<std::string, std::shared_ptr<Texture>> cache;
  return cache;
}
}  // namespace

namespace render_detail {
// Keyed by the full path, so a new content root never serves files of the old one.
std::string CacheKey(const std::string& path) { return (ContentRoot() / path).generic_string(); }
std::shared_ptr<Mesh>* CachedMesh(const std::string& path) { return &Meshes()[CacheKey(path)]; }
std::shared_ptr<Texture>* CachedTexture(const std::string& path) { return &Textures()[CacheKey(path)]; }
std::shared_ptr<const ModelFile>* CachedModelFile(const std::string& path) { return &ModelFiles()[CacheKey(path)]; }

void ResetAssets() {
  Meshes().clear();
  ModelFiles().clear();
  Textures().clear();
}

std::string Where(const Component& c) { return std::string(c.Type().name) + " on '" + c.gameObject().Path() + "'"; }
}  // namespace render_detail
}  // namespace gw
