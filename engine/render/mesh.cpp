// Mesh: the vertex and index arrays, their bounds and version, smooth normals, and loading a
// mesh asset by name (built-in primitives, model-file meshes, glTF files).
#include <atomic>
#include <cassert>

#include "engine/render/render_internal.h"

namespace gw {
namespace {
// Versions are unique across meshes, so a backend cache keyed by address cannot mistake a new
// mesh for an old one it uploaded.
std::atomic<uint64_t> versionCounter{0};

// Stands in for a mesh that failed to load: callers get a named mesh without vertices rather than
// null.
std::shared_ptr<Mesh> EmptyMesh(const std::string& path) {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = path;
  return mesh;
}

// "FILE.json#MESH": the file is read once per app run and its errors handed out once.
std::shared_ptr<Mesh> LoadModelMesh(const std::string& path, std::vector<std::string>& errors) {
  // Needs a '#' in the path, which LoadAsset checks before calling. For "a.json#Door" hash is 6,
  // giving file "a.json" and name "Door".
  const size_t hash = path.find('#');
  const std::string file = path.substr(0, hash), name = path.substr(hash + 1);
  std::shared_ptr<const ModelFile>* cached = render_detail::CachedModelFile(file);
  if (!*cached) {
    auto read = std::make_shared<ModelFile>(ReadModelFile(file));
    for (const ModelFileError& e : read->errors) errors.push_back(e.ToString());
    *cached = std::move(read);
  }
  const ModelFile& model = **cached;
  if (const auto it = model.meshes.find(name); it != model.meshes.end()) return it->second.ToMesh(path);
  // A missing mesh is reported only if the file was read without errors; otherwise the read errors
  // already cover it.
  if (model.errors.empty())
    errors.push_back(ModelFileError{(ContentRoot().filename() / file).generic_string(), "/meshes",
                                    "a mesh " + render_detail::Quoted(name), "none"}
                         .ToString());
  return EmptyMesh(path);
}

std::shared_ptr<Mesh> LoadMeshFile(const std::string& path, std::vector<std::string>& errors) {
  std::string error;
  if (auto mesh = Mesh::FromFile(ContentRoot() / path, error)) return mesh;
  errors.push_back(error);
  return EmptyMesh(path);
}
}  // namespace

// Replaces all arrays together. Either branch at the end reaches Touch once, after positions_ is
// in place, so bounds and version match the new data.
void Mesh::Set(std::vector<Vec3> positions, std::vector<Vec3> normals, std::vector<Vec2> uvs,
               std::vector<uint32_t> indices) {
  assert((normals.empty() || normals.size() == positions.size()) && "Mesh::Set: one normal per position");
  assert((uvs.empty() || uvs.size() == positions.size()) && "Mesh::Set: one uv per position");
  assert(indices.size() % 3 == 0 && "Mesh::Set: indices come in triangles");
  // RecalculateNormals indexes positions_ with these values without a check of its own.
  for ([[maybe_unused]] uint32_t i : indices) assert(i < positions.size() && "Mesh::Set: index past the positions");
  positions_ = std::move(positions);
  uvs_ = std::move(uvs);
  indices_ = std::move(indices);
  // Missing uvs become zeros, so the array keeps one entry per vertex.
  if (uvs_.empty()) uvs_.assign(positions_.size(), Vec2(0));
  if (normals.empty()) {
    RecalculateNormals();
  } else {
    normals_ = std::move(normals);
    Touch();
  }
}

// Normals, uvs and indices stay as they were, which is why the count may not change. Call
// RecalculateNormals afterwards if the shape's shading should follow.
void Mesh::SetPositions(std::vector<Vec3> positions) {
  assert(positions.size() == positions_.size() && "Mesh::SetPositions: the vertex count stays");
  positions_ = std::move(positions);
  Touch();
}

// Sums the face normals at each vertex, then normalizes. Triangles sharing an index blend
// smoothly, while vertices duplicated at the same position keep separate normals.
void Mesh::RecalculateNormals() {
  normals_.assign(positions_.size(), Vec3(0));
  // Adding 2 to t, rather than subtracting from the unsigned size, keeps the test correct for an
  // empty index list.
  for (size_t t = 0; t + 2 < indices_.size(); t += 3) {
    const uint32_t a = indices_[t], b = indices_[t + 1], c = indices_[t + 2];
    // The cross product's length is twice the area: larger triangles weigh more.
    const Vec3 n = glm::cross(positions_[b] - positions_[a], positions_[c] - positions_[a]);
    normals_[a] += n;
    normals_[b] += n;
    normals_[c] += n;
  }
  for (Vec3& n : normals_) {
    const float len = glm::length(n);
    // A vertex used by no triangle, or only by ones without area, has a zero sum; it gets up
    // instead of a division by zero.
    n = len > 0 ? n / len : Vec3(0, 1, 0);
  }
  Touch();
}

// Must run after each change to the arrays, since it refreshes both the bounds and the version.
void Mesh::Touch() {
  if (positions_.empty()) {
    bounds_ = {};
  } else {
    Vec3 lo = positions_.front(), hi = lo;
    for (const Vec3& p : positions_) {
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
    // Stored as centre and half size: corners (-1, 0, 0) and (3, 2, 0) give (1, 1, 0) and (2, 1,
    // 0).
    bounds_ = {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
  }
  version_ = ++versionCounter;
}

// Returns null and fills error for any other extension. The comparison is case-sensitive, so
// ".GLTF" is refused.
std::shared_ptr<Mesh> Mesh::FromFile(const std::filesystem::path& file, std::string& error) {
  if (file.extension() == ".gltf") return LoadGltfMesh(file, error);
  error = file.string() + ": not a mesh file (expected .gltf)";
  return nullptr;
}

std::shared_ptr<Mesh> Mesh::LoadAsset(const std::string& path) {
  std::vector<std::string> errors;
  std::shared_ptr<Mesh> mesh = LoadAsset(path, errors);
  for (const std::string& e : errors) LogError(e);
  return mesh;
}

// Repeated calls return the same shared mesh, so changes made through one pointer show in all.
// Failures are cached as empty meshes, so their errors are added only on the first call.
std::shared_ptr<Mesh> Mesh::LoadAsset(const std::string& path, std::vector<std::string>& errors) {
  std::shared_ptr<Mesh>* cached = render_detail::CachedMesh(path);
  if (*cached) return *cached;
  constexpr std::string_view kBuiltin = "builtin/";
  // Tested before '#', so a path with this prefix is never taken for a model file.
  if (path.starts_with(kBuiltin)) {
    Primitive kind;
    if (PrimitiveFromName(std::string_view(path).substr(kBuiltin.size()), kind)) {
      *cached = CreatePrimitive(kind);
    } else {
      errors.push_back("mesh '" + path + "': no such built-in mesh");
      *cached = EmptyMesh(path);
    }
  } else if (path.find('#') != std::string::npos) {
    *cached = LoadModelMesh(path, errors);
  } else {
    *cached = LoadMeshFile(path, errors);
  }
  return *cached;
}

}  // namespace gw
