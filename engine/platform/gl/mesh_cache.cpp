// Mesh buffers by mesh, uploaded again when the mesh's version moves (versions are unique over
// all meshes, so a reused address never shows stale triangles), and the instance stream.
#include <cstddef>

#include "engine/platform/gl/gl_internal.h"

namespace gw::gl {
namespace {

// EndFrame raises frame_ before it compares, so a mesh last drawn in frame 10 shows an age of 1 at
// that frame's end and is freed when frame_ reaches 310.
constexpr int64_t kUnusedFrames = 300;  // about five seconds at 60 frames per second

// One interleaved vertex of the buffer. Create takes its attribute offsets from this struct and
// Upload fills it field by field, so a new field needs a change in both.
struct Vertex {
  Vec3 position;
  Vec3 normal;
  Vec2 uv;
};

// Replaces the whole contents of both buffers and records what they now hold. The position, normal
// and uv arrays must each have at least vertexCount() entries, as all three are indexed by the
// same i.
void Upload(const Mesh& mesh, GpuMesh& g) {
  std::vector<Vertex> vertices(mesh.vertexCount());
  for (size_t i = 0; i < vertices.size(); ++i) vertices[i] = {mesh.positions()[i], mesh.normals()[i], mesh.uvs()[i]};
  // The element buffer binding is part of the vertex array's state, so the mesh's own array has to
  // be bound before the index buffer is. Otherwise the indices would attach to whichever array was
  // bound last.
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vertices);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(Vertex)), vertices.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indices);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices().size() * sizeof(uint32_t)), mesh.indices().data(),
               GL_STATIC_DRAW);
  g.indexCount = GLsizei(mesh.indices().size());
  g.version = mesh.version();
  g.bounds = mesh.bounds();
}

// Sets up what stays the same for the life of the entry: the names and the vertex layout. The
// attribute pointers remember the buffer bound here, so later uploads into the same buffer need no
// new layout.
void Create(GpuMesh& g) {
  glGenVertexArrays(1, &g.vao);
  glGenBuffers(1, &g.vertices);
  glGenBuffers(1, &g.indices);
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vertices);
  const auto attribute = [](GLuint index, GLint size, size_t offset) {
    FloatAttribute(index, size, sizeof(Vertex), offset);
  };
  attribute(kPositionAttribute, 3, offsetof(Vertex, position));
  attribute(kNormalAttribute, 3, offsetof(Vertex, normal));
  attribute(kUvAttribute, 2, offsetof(Vertex, uv));
  // Divisor 1 moves these attributes on once per instance instead of once per vertex. Their
  // pointers are left unset here because they depend on the range being drawn; DrawInstances sets
  // them.
  for (GLuint i = kModelAttribute; i <= kUvTransformAttribute; ++i) {
    glEnableVertexAttribArray(i);
    glVertexAttribDivisor(i, 1);
  }
}

void Free(GpuMesh& g) {
  glDeleteVertexArrays(1, &g.vao);
  glDeleteBuffers(1, &g.vertices);
  glDeleteBuffers(1, &g.indices);
}

}  // namespace

void MeshCache::Init() { glGenBuffers(1, &instanceBuffer_); }

// Also runs when the renderer's Init fails before MeshCache::Init, hence the test for a zero
// buffer. The capacity goes back to 0 so that a new buffer gets its storage on the first non-empty
// UploadInstances.
void MeshCache::Destroy() {
  Forget();
  if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
  instanceBuffer_ = 0;
  instanceCapacity_ = 0;
}

// Returns null for a mesh without indices, before any GL object is made for it. The map key is
// just the mesh's address, which the cache does not dereference later, so a mesh may die before
// its entry does. The result is valid until EndFrame or Forget drops the entry.
const GpuMesh* MeshCache::Get(const Mesh& mesh) {
  if (mesh.indices().empty()) return nullptr;
  auto [it, added] = meshes_.try_emplace(&mesh);
  GpuMesh& g = it->second;
  if (added) Create(g);
  if (added || g.version != mesh.version()) Upload(mesh, g);
  g.lastUsed = frame_;
  return &g;
}

void MeshCache::UploadInstances(const std::vector<Instance>& instances) {
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  const size_t bytes = instances.size() * sizeof(Instance);
  // Growth at least doubles the storage, so a slowly rising instance count does not reallocate on
  // each call: with 1000 bytes held, a need for 1100 allocates 2000.
  if (bytes > instanceCapacity_) {
    instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceCapacity_), nullptr, GL_STREAM_DRAW);
  }
  if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), instances.data());
}

// GL 3.3 has no base instance, so each draw points the instance attributes at its range.
void MeshCache::DrawInstances(const GpuMesh& mesh, size_t first, size_t count) const {
  glBindVertexArray(mesh.vao);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  // The instance offset is baked into the pointers: first = 5 with count = 3 reads instances 5, 6
  // and 7 of the last UploadInstances.
  const size_t base = first * sizeof(Instance);
  const auto attribute = [&](GLuint index, size_t offset) {
    glVertexAttribPointer(index, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), reinterpret_cast<const void*>(base + offset));
  };
  // A mat4 input takes four consecutive attribute slots, one per column, at 0, 16, 32 and 48 bytes
  // from the start of the model matrix.
  for (GLuint column = 0; column < 4; ++column)
    attribute(kModelAttribute + column, offsetof(Instance, model) + column * sizeof(Vec4));
  attribute(kColorAttribute, offsetof(Instance, color));
  attribute(kUvTransformAttribute, offsetof(Instance, uvTransform));
  DrawElements(GL_TRIANGLES, mesh.indexCount, GLsizei(count));
  Stats().instances += int(count);
}

// Call once per frame after the last draw, since it may free meshes that Get handed out. Erasing
// returns the next iterator, so the loop steps forward itself only when it keeps an entry.
void MeshCache::EndFrame() {
  ++frame_;
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (frame_ - it->second.lastUsed < kUnusedFrames) {
      ++it;
      continue;
    }
    Free(it->second);
    it = meshes_.erase(it);
  }
}

void MeshCache::Forget() {
  for (auto& [mesh, g] : meshes_) Free(g);
  meshes_.clear();
}

}  // namespace gw::gl
