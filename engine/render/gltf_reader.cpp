// glTF 2.0 models read with tinygltf: every triangle primitive under the default scene's nodes,
// placed by its node's transform, merged into one Mesh; faults name the file and the reason.
#include <tiny_gltf.h>

#include <cstring>

#include "engine/render/render_internal.h"

namespace gw {
namespace {

// Thrown anywhere inside GltfMeshBuilder and caught in LoadGltfMesh, which puts the file's path in
// front of the reason.
struct Failure {
  std::string reason;
};

// The node's local matrix: its "matrix" (column-major) or translation * rotation * scale.
Mat4 NodeMatrix(const tinygltf::Node& node) {
  // A full matrix takes precedence; translation, rotation and scale are then not looked at.
  if (node.matrix.size() == 16) {
    Mat4 m;
    // glm indexes by column and then row, so elements 12 to 14 land in m[3], the translation.
    for (int i = 0; i < 16; ++i) m[i / 4][i % 4] = float(node.matrix[size_t(i)]);
    return m;
  }
  Mat4 m(1);
  if (node.translation.size() == 3)
    m = glm::translate(m, Vec3(float(node.translation[0]), float(node.translation[1]), float(node.translation[2])));
  // glTF stores a quaternion as x, y, z, w, while glm's constructor takes w first.
  if (node.rotation.size() == 4)
    m *= glm::mat4_cast(
        glm::quat(float(node.rotation[3]), float(node.rotation[0]), float(node.rotation[1]), float(node.rotation[2])));
  if (node.scale.size() == 3) m = glm::scale(m, Vec3(float(node.scale[0]), float(node.scale[1]), float(node.scale[2])));
  return m;
}

// A normalised unsigned integer or a float component.
float ComponentValue(const uint8_t* p, int type) {
  if (type == TINYGLTF_COMPONENT_TYPE_FLOAT) {
    // Copied bytewise because p points into a raw buffer and need not be aligned for a float.
    float f;
    std::memcpy(&f, p, 4);
    return f;
  }
  if (type == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT) {
    uint16_t v;
    std::memcpy(&v, p, 2);
    return float(v) / 65535.0f;
  }
  // Reached for unsigned bytes, the one other type the TEXCOORD_0 accessor lets through; 255
  // becomes 1.
  return float(*p) / 255.0f;
}

// Good for one Build(), which moves the result out and leaves the placed marks set. It keeps a
// reference to the model, which must outlive it.
class GltfMeshBuilder {
 public:
  explicit GltfMeshBuilder(const tinygltf::Model& model) : model_(model), placed_(model.nodes.size(), false) {}

  MeshData Build() {
    // The mesh uses no image data, yet one image without pixels fails the whole model.
    for (const tinygltf::Image& image : model_.images)
      if (image.image.empty())
        throw Failure{"image " + render_detail::Quoted(image.uri.empty() ? image.name : image.uri) + " cannot be read"};
    if (model_.scenes.empty()) throw Failure{"no scene"};
    // A negative defaultScene means the file names none, and the first scene is used.
    const size_t scene = model_.defaultScene >= 0 ? size_t(model_.defaultScene) : 0;
    if (scene >= model_.scenes.size()) throw Failure{"the default scene " + std::to_string(scene) + " does not exist"};
    for (int node : model_.scenes[scene].nodes) Node(node, Mat4(1));
    // Reached, for example, when the scene's nodes carry no mesh or only points and lines.
    if (out_.indices.empty()) throw Failure{"the scene has no triangles"};
    return std::move(out_);
  }

 private:
  void Node(int index, const Mat4& parent) {
    if (index < 0 || size_t(index) >= model_.nodes.size())
      throw Failure{"node " + std::to_string(index) + " does not exist"};
    // A node placed twice (or its own ancestor) would be drawn twice or never end.
    if (placed_[size_t(index)]) throw Failure{"node " + std::to_string(index) + " is placed more than once"};
    // Marked before the children are visited, so a cycle is caught when it comes back to this
    // node.
    placed_[size_t(index)] = true;
    const tinygltf::Node& node = model_.nodes[size_t(index)];
    const Mat4 world = parent * NodeMatrix(node);
    if (node.mesh >= 0) {
      if (size_t(node.mesh) >= model_.meshes.size())
        throw Failure{"node " + std::to_string(index) + " names mesh " + std::to_string(node.mesh) +
                      ", which does not exist"};
      const tinygltf::Mesh& mesh = model_.meshes[size_t(node.mesh)];
      for (size_t p = 0; p < mesh.primitives.size(); ++p) {
        MeshData part =
            Primitive(mesh.primitives[p], "mesh " + std::to_string(node.mesh) + " primitive " + std::to_string(p));
        // Vertices are moved into scene space before merging, since the merged mesh has no
        // per-node transform.
        part.Transform(world);
        out_.Append(part);
      }
    }
    for (int child : node.children) Node(child, world);
  }

  // Calls `read(bytes, componentType)` for each element of accessor `index` after checking that
  // it is of `type`, of one of `componentTypes`, and lies inside its buffer.
  template <class Read>
  size_t Accessor(int index, int type, std::initializer_list<int> componentTypes, const std::string& use, Read read) {
    const std::string where = use + " (accessor " + std::to_string(index) + ")";
    if (index < 0 || size_t(index) >= model_.accessors.size()) throw Failure{where + " does not exist"};
    const tinygltf::Accessor& a = model_.accessors[size_t(index)];
    // A sparse accessor patches some elements from a second place, which the plain loop below
    // would miss.
    if (a.sparse.isSparse) throw Failure{where + ": sparse accessors are not read"};
    if (a.type != type) throw Failure{where + ": wrong element type"};
    bool known = false;
    for (int c : componentTypes) known |= a.componentType == c;
    if (!known) throw Failure{where + ": unsupported componentType " + std::to_string(a.componentType)};
    if (a.bufferView < 0 || size_t(a.bufferView) >= model_.bufferViews.size()) throw Failure{where + ": no bufferView"};
    const tinygltf::BufferView& view = model_.bufferViews[size_t(a.bufferView)];
    if (view.buffer < 0 || size_t(view.buffer) >= model_.buffers.size()) throw Failure{where + ": no buffer"};
    const std::vector<unsigned char>& buffer = model_.buffers[size_t(view.buffer)].data;
    const size_t elementSize = size_t(tinygltf::GetComponentSizeInBytes(uint32_t(a.componentType))) *
                               size_t(tinygltf::GetNumComponentsInType(uint32_t(a.type)));
    // A stride of 0 means tightly packed: a VEC3 of floats then advances 12 bytes per element.
    const size_t stride = view.byteStride ? view.byteStride : elementSize;
    // Comparing with the remaining size, instead of adding offset and length, keeps huge values
    // from wrapping around.
    if (view.byteOffset > buffer.size() || view.byteLength > buffer.size() - view.byteOffset)
      throw Failure{where + ": bufferView " + std::to_string(a.bufferView) + " runs past the end of its buffer"};
    // The division comes first so that the multiplication after it cannot wrap. With 36 bytes,
    // stride 12 and element size 12, a count of 3 ends exactly at 36 and passes; a count of 4
    // passes the division (3 <= 3) but ends at 48 and fails. An accessor with no elements reads
    // nothing.
    if (a.count > 0 && (a.byteOffset > view.byteLength || (a.count - 1) > (view.byteLength - a.byteOffset) / stride ||
                        a.byteOffset + (a.count - 1) * stride + elementSize > view.byteLength))
      throw Failure{where + ": reads past the end of bufferView " + std::to_string(a.bufferView)};
    const uint8_t* base = buffer.data() + view.byteOffset + a.byteOffset;
    for (size_t i = 0; i < a.count; ++i) read(base + i * stride, a.componentType);
    return a.count;
  }

  // Gives -1 for a missing attribute, which callers test before using it as an accessor index.
  static int Attribute(const tinygltf::Primitive& prim, const char* name) {
    const auto it = prim.attributes.find(name);
    return it == prim.attributes.end() ? -1 : it->second;
  }

  MeshData Primitive(const tinygltf::Primitive& prim, const std::string& where) {
    MeshData m;
    if (prim.mode != TINYGLTF_MODE_TRIANGLES) return m;  // points and lines have no surface
    const int position = Attribute(prim, "POSITION");
    if (position < 0) throw Failure{where + " has no POSITION"};
    // The POSITION count is the vertex count that normals, texture coordinates and indices are
    // checked against.
    const size_t count = Accessor(position, TINYGLTF_TYPE_VEC3, {TINYGLTF_COMPONENT_TYPE_FLOAT}, where + " POSITION",
                                  [&](const uint8_t* p, int) {
                                    Vec3 v;
                                    std::memcpy(&v[0], p, 12);
                                    m.positions.push_back(v);
                                  });
    if (const int normal = Attribute(prim, "NORMAL"); normal >= 0) {
      const size_t n = Accessor(normal, TINYGLTF_TYPE_VEC3, {TINYGLTF_COMPONENT_TYPE_FLOAT}, where + " NORMAL",
                                [&](const uint8_t* p, int) {
                                  Vec3 v;
                                  std::memcpy(&v[0], p, 12);
                                  // Normalising a zero vector would divide by zero and give NaN,
                                  // so such a normal points up instead.
                                  m.normals.push_back(glm::length(v) > 0 ? glm::normalize(v) : Vec3(0, 1, 0));
                                });
      if (n != count) throw Failure{where + ": NORMAL count differs from POSITION count"};
    }
    if (const int uv = Attribute(prim, "TEXCOORD_0"); uv >= 0) {
      const size_t n = Accessor(uv, TINYGLTF_TYPE_VEC2,
                                {TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE,
                                 TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT},
                                where + " TEXCOORD_0", [&](const uint8_t* p, int type) {
                                  // The step from u to v depends on the stored type: 4 bytes for
                                  // float, 2 for short, 1 for byte.
                                  const size_t size = size_t(tinygltf::GetComponentSizeInBytes(uint32_t(type)));
                                  // glTF puts v = 0 at the image's top; ours is at the bottom.
                                  m.uvs.emplace_back(ComponentValue(p, type), 1.0f - ComponentValue(p + size, type));
                                });
      if (n != count) throw Failure{where + ": TEXCOORD_0 count differs from POSITION count"};
    } else {
      // Keeps one texture coordinate per vertex even when the file has none.
      m.uvs.assign(count, Vec2(0));
    }
    if (prim.indices >= 0) {
      Accessor(prim.indices, TINYGLTF_TYPE_SCALAR,
               {TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT,
                TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT},
               where + " indices", [&](const uint8_t* p, int type) {
                 // Right as it stands for byte indices; the wider types replace it below. All
                 // three end up as 32-bit indices.
                 uint32_t v = *p;
                 if (type == TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT) {
                   std::memcpy(&v, p, 4);
                 } else if (type == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT) {
                   uint16_t s;
                   std::memcpy(&s, p, 2);
                   v = s;
                 }
                 // With 24 vertices the valid indices are 0 to 23; a larger one would point
                 // outside the vertex arrays.
                 if (v >= count)
                   throw Failure{where + ": index " + std::to_string(v) + " past its " + std::to_string(count) +
                                 " vertices"};
                 m.indices.push_back(v);
               });
    } else {
      // Without indices the vertices are taken in order, three per triangle.
      for (size_t i = 0; i < count; ++i) m.indices.push_back(uint32_t(i));
    }
    // Indices are read in threes, so a remainder would leave an incomplete triangle.
    if (m.indices.size() % 3 != 0) throw Failure{where + ": index count is not a multiple of 3"};
    if (m.normals.empty()) {
      // Filled first so that there is one normal per vertex when SmoothNormals runs.
      m.normals.assign(count, Vec3(0, 1, 0));
      m.SmoothNormals();
    }
    return m;
  }

  const tinygltf::Model& model_;
  std::vector<bool> placed_;
  // Collects the parts of all visited nodes until Build() hands it over.
  MeshData out_;
};

// tinygltf's messages end in a line break and may hold several lines: one line for the log.
std::string OneLine(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  // Trailing breaks are already gone, so only those between lines turn into spaces.
  for (char& c : text)
    if (c == '\n' || c == '\r') c = ' ';
  return text;
}

}  // namespace

// Returns null and sets error on the failures handled here; on success error is left as it was.
std::shared_ptr<Mesh> LoadGltfMesh(const std::filesystem::path& file, std::string& error) {
  tinygltf::TinyGLTF loader;
  tinygltf::Model model;
  std::string err, warn;
  std::error_code ec;
  // The error_code overload reports a missing or unreachable path as false instead of throwing.
  if (!std::filesystem::is_regular_file(file, ec)) {
    error = file.string() + ": cannot open the file";
    return nullptr;
  }
  // Reads the JSON form of glTF, so a binary .glb fails here. Warnings from a successful load are
  // not passed on.
  if (!loader.LoadASCIIFromFile(&model, &err, &warn, file.string())) {
    error = file.string() + ": " + OneLine(err.empty() ? warn : err);
    return nullptr;
  }
  try {
    // The mesh is named after the file without its folder, while error messages carry the path as
    // given.
    return GltfMeshBuilder(model).Build().ToMesh(file.filename().string());
  } catch (const Failure& f) {
    error = file.string() + ": " + f.reason;
  }
  return nullptr;
}

}  // namespace gw
