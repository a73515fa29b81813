// The asset root and the caches that share loaded meshes and textures by path within an app
// run; App::Reset() empties them through the module's statics reset.
#include <unordered_map>

#include "engine/render/render_internal.h"

namespace gw {
namespace {
std::filesystem::path& Root() {
  static std::filesystem::path root = GW_CONTENT_DIR;
  return root;
}
std::unordered_map<std::string, std::shared_ptr<Mesh>>& Meshes() {
  static std::unordered_map<std::string, std::shared_ptr<Mesh>> cache;
  return cache;
}
std::unordered_map<std::string, std::shared_ptr<Texture>>& Textures() {
  static std::unordered_map<std::string, std::shared_ptr<Texture>> cache;
  return cache;
}
}  // namespace

void SetAssetRoot(const std::filesystem::path& root) {
  Root() = root;
  render_detail::ResetAssets();
}
const std::filesystem::path& AssetRoot() { return Root(); }

namespace render_detail {
std::shared_ptr<Mesh>* CachedMesh(const std::string& path) { return &Meshes()[path]; }
std::shared_ptr<Texture>* CachedTexture(const std::string& path) { return &Textures()[path]; }

void ResetAssets() {
  Meshes().clear();
  Textures().clear();
}

std::string Where(const Component& c) { return std::string(c.Type().name) + " on '" + c.gameObject().Path() + "'"; }
}  // namespace render_detail
}  // namespace gw
