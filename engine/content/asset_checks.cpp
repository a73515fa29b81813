// Asset paths in content: the file must exist under the root; in validation it must also load
// with the game's own loader (each file once); at run time a scene's meshes load as it is read.
#include "engine/audio/audio.h"
#include "engine/content/content_internal.h"
#include "engine/render/render.h"

namespace gw::content {
namespace {

// What the game's loader for `kind` says of the file: "" when it loads, else "FILE: reason".
std::string LoadError(const std::filesystem::path& file, std::string_view kind) {
  std::string error;
  if (kind == Mesh::kAssetKind)
    Mesh::FromFile(file, error);
  else if (kind == Texture::kAssetKind)
    Texture::FromFile(file, error);
  else if (kind == AudioClip::kAssetKind)
    AudioClip::FromWav(file, error);
  return error;
}

std::string KindText(std::string_view kind) {
  if (kind == Mesh::kAssetKind) return "a glTF model";
  if (kind == Texture::kAssetKind) return "a PNG or JPG image";
  if (kind == AudioClip::kAssetKind) return "a WAV sound";
  return "a " + std::string(kind) + " file";
}

}  // namespace

std::string OwnerText(const Component* owner) {
  if (!owner) return "";
  return " (" + std::string(owner->Type().name) + " on '" + owner->gameObject().Path() + "')";
}

bool CheckAssetLoads(const std::string& file, std::string_view kind, const Component* owner, const Where& at,
                     Report& r) {
  Validation* validation = Validating();
  if (!validation) return true;
  auto [it, fresh] = validation->loads.try_emplace({std::string(kind), file}, true);
  if (fresh) {
    const std::filesystem::path full = ContentRoot() / file;
    std::string error = LoadError(full, kind);
    if (!error.empty()) {
      // The loaders name the file by its full path; the report names it by its label.
      const std::string prefix = full.string() + ": ";
      if (error.starts_with(prefix)) error.erase(0, prefix.size());
      r.Add(ContentError{ContentLabel(file), "", KindText(kind) + " that loads", error});
      it->second = false;
    }
  }
  if (it->second) return true;
  r.Add(at, KindText(kind) + " that loads", Quote(file) + OwnerText(owner) + ", which does not");
  return false;
}

void LoadSceneAsset(const std::string& path, std::string_view kind, const Component* owner) {
  // Meshes of model files ("FILE.json#MESH") wait for their first draw: building a whole scene's
  // kit meshes up front costs more than it tells, and their files' faults name file and place.
  if (kind != Mesh::kAssetKind || path.find('#') != std::string::npos) return;
  std::vector<std::string> errors;
  Mesh::LoadAsset(path, errors);
  for (const std::string& e : errors) LogError(e + OwnerText(owner));
}

bool AssetFiles::Check(const std::string& path, std::string_view kind, const Component* owner, const Where& at,
                       Report& r) {
  // "models/x.json#Cab" names a mesh of a model file: the file part must exist.
  const size_t hash = path.find('#');
  const std::string file = path.substr(0, hash);
  if (!UsableName(file)) {
    r.Add(at, "an asset path inside the content root", Quote(path));
    return false;
  }
  if (hash != std::string::npos && (!file.ends_with(".json") || hash + 1 == path.size())) {
    r.Add(at, "a model-file mesh path FILE.json#MESH", Quote(path));
    return false;
  }
  const std::filesystem::path p(file);
  // A name without an extension is built in or synthesised ("cube", "beep").
  if (!p.has_extension()) return true;
  auto [it, fresh] = exists_.try_emplace(file, false);
  if (fresh) {
    std::error_code ec;
    it->second = std::filesystem::is_regular_file(ContentRoot() / p, ec);
  }
  if (!it->second) {
    r.Add(at, "an existing file " + ContentLabel(p), Quote(file) + ", which is missing");
    return false;
  }
  if (hash != std::string::npos) return CheckModelMesh(file, path.substr(hash + 1), at, r);
  return CheckAssetLoads(file, kind, owner, at, r);
}

}  // namespace gw::content
