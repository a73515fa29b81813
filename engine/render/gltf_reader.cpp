// A glTF 2.0 reader for .gltf files with embedded or external buffers: the triangle primitives
// of the first mesh, merged into one Mesh. Errors name the file and what was wrong.
#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/render/render_internal.h"

namespace gw {
namespace {

using nlohmann::json;

constexpr int kByte = 5121, kShort = 5123, kUint = 5125, kFloat = 5126;

// Decodes standard base64; false on a character outside the alphabet.
bool DecodeBase64(std::string_view in, std::vector<uint8_t>& out) {
  uint32_t acc = 0;
  int bits = 0;
  for (char ch : in) {
    int v;
    if (ch >= 'A' && ch <= 'Z')
      v = ch - 'A';
    else if (ch >= 'a' && ch <= 'z')
      v = ch - 'a' + 26;
    else if (ch >= '0' && ch <= '9')
      v = ch - '0' + 52;
    else if (ch == '+')
      v = 62;
    else if (ch == '/')
      v = 63;
    else if (ch == '=')
      break;
    else
      return false;
    acc = (acc << 6) | uint32_t(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(uint8_t(acc >> bits));
    }
  }
  return true;
}

struct Failure {
  std::string reason;
};

class GltfReader {
 public:
  explicit GltfReader(const std::filesystem::path& file) : file_(file) {}

  std::shared_ptr<Mesh> Read() {
    std::ifstream in(file_, std::ios::binary);
    if (!in) throw Failure{"cannot open the file"};
    try {
      doc_ = json::parse(in);
    } catch (const json::exception& e) {
      throw Failure{std::string("not valid JSON: ") + e.what()};
    }
    const json& meshes = Member(doc_, "meshes", "the document");
    if (!meshes.is_array() || meshes.empty()) throw Failure{"no meshes"};
    const json& prims = Member(meshes[0], "primitives", "mesh 0");
    for (size_t i = 0; i < prims.size(); ++i) Primitive(prims[i], "mesh 0 primitive " + std::to_string(i));
    if (indices_.empty()) throw Failure{"mesh 0 has no triangle primitives"};
    auto mesh = std::make_shared<Mesh>();
    mesh->name = file_.filename().string();
    if (!allNormals_) normals_.clear();
    mesh->Set(std::move(positions_), std::move(normals_), std::move(uvs_), std::move(indices_));
    return mesh;
  }

 private:
  const json& Member(const json& object, const char* key, const std::string& where) {
    if (!object.is_object() || !object.contains(key)) throw Failure{where + " has no \"" + key + "\""};
    return object[key];
  }

  size_t Number(const json& object, const char* key, const std::string& where, size_t fallback) {
    if (!object.contains(key)) return fallback;
    const json& v = object[key];
    if (!v.is_number_unsigned()) throw Failure{where + ": \"" + key + "\" is not a count"};
    return v.get<size_t>();
  }

  const json& Element(const char* array, size_t index, const std::string& where) {
    const json& list = Member(doc_, array, "the document");
    if (!list.is_array() || index >= list.size())
      throw Failure{where + " names " + array + " " + std::to_string(index) + ", which does not exist"};
    return list[index];
  }

  const std::vector<uint8_t>& Buffer(size_t index) {
    if (auto it = buffers_.find(index); it != buffers_.end()) return it->second;
    const std::string where = "buffer " + std::to_string(index);
    const json& b = Element("buffers", index, where);
    const std::string uri = Member(b, "uri", where).get<std::string>();
    std::vector<uint8_t> bytes;
    if (uri.starts_with("data:")) {
      const size_t comma = uri.find(',');
      if (comma == std::string::npos || uri.substr(0, comma).find(";base64") == std::string::npos)
        throw Failure{where + ": only base64 data URIs are read"};
      if (!DecodeBase64(std::string_view(uri).substr(comma + 1), bytes)) throw Failure{where + ": bad base64 data"};
    } else {
      const std::filesystem::path path = file_.parent_path() / uri;
      std::ifstream in(path, std::ios::binary);
      if (!in) throw Failure{where + ": cannot open " + path.string()};
      bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (bytes.size() < Number(b, "byteLength", where, 0))
      throw Failure{where + ": holds " + std::to_string(bytes.size()) + " bytes, byteLength says more"};
    return buffers_.emplace(index, std::move(bytes)).first->second;
  }

  // Calls `read(i, bytes)` for each element of an accessor after checking it lies in its buffer.
  template <class Read>
  size_t Accessor(size_t index, const char* type, const std::vector<int>& componentTypes, const std::string& use,
                  Read read) {
    const std::string where = "accessor " + std::to_string(index) + " (" + use + ")";
    const json& a = Element("accessors", index, where);
    if (Member(a, "type", where) != type) throw Failure{where + ": expected type " + type};
    const int component = Member(a, "componentType", where).get<int>();
    if (std::find(componentTypes.begin(), componentTypes.end(), component) == componentTypes.end())
      throw Failure{where + ": unsupported componentType " + std::to_string(component)};
    const size_t count = Number(a, "count", where, 0);
    const size_t componentSize = component == kByte ? 1 : component == kShort ? 2 : 4;
    const size_t components = std::string_view(type) == "SCALAR" ? 1 : std::string_view(type) == "VEC2" ? 2 : 3;
    const size_t elementSize = componentSize * components;
    const size_t viewIndex = Number(a, "bufferView", where, SIZE_MAX);
    if (viewIndex == SIZE_MAX) throw Failure{where + ": has no bufferView"};
    const std::string viewWhere = "bufferView " + std::to_string(viewIndex);
    const json& view = Element("bufferViews", viewIndex, where);
    const std::vector<uint8_t>& buffer = Buffer(Number(view, "buffer", viewWhere, 0));
    const size_t viewOffset = Number(view, "byteOffset", viewWhere, 0);
    const size_t viewLength = Number(view, "byteLength", viewWhere, 0);
    const size_t stride = Number(view, "byteStride", viewWhere, elementSize);
    const size_t offset = Number(a, "byteOffset", where, 0);
    if (viewOffset + viewLength > buffer.size()) throw Failure{viewWhere + ": runs past the end of its buffer"};
    if (count > viewLength || (count > 0 && offset + (count - 1) * stride + elementSize > viewLength))
      throw Failure{where + ": reads past the end of " + viewWhere};
    for (size_t i = 0; i < count; ++i) read(i, buffer.data() + viewOffset + offset + i * stride, component);
    return count;
  }

  static float Component(const uint8_t* p, int type) {
    if (type == kFloat) {
      float f;
      std::memcpy(&f, p, 4);
      return f;
    }
    if (type == kShort) {
      uint16_t v;
      std::memcpy(&v, p, 2);
      return float(v) / 65535.0f;
    }
    return float(*p) / 255.0f;
  }

  void Primitive(const json& prim, const std::string& where) {
    if (Number(prim, "mode", where, 4) != 4) return;  // points and lines have no surface
    const json& attributes = Member(prim, "attributes", where);
    const size_t base = positions_.size();
    const size_t count = Accessor(Member(attributes, "POSITION", where).get<size_t>(), "VEC3", {kFloat},
                                  where + " POSITION", [&](size_t, const uint8_t* p, int) {
                                    Vec3 v;
                                    std::memcpy(&v[0], p, 12);
                                    positions_.push_back(v);
                                  });
    if (attributes.contains("NORMAL")) {
      const size_t n = Accessor(attributes["NORMAL"].get<size_t>(), "VEC3", {kFloat}, where + " NORMAL",
                                [&](size_t, const uint8_t* p, int) {
                                  Vec3 v;
                                  std::memcpy(&v[0], p, 12);
                                  normals_.push_back(glm::length(v) > 0 ? glm::normalize(v) : Vec3(0, 1, 0));
                                });
      if (n != count) throw Failure{where + ": NORMAL count differs from POSITION count"};
    } else {
      normals_.resize(positions_.size());
      allNormals_ = false;
    }
    if (attributes.contains("TEXCOORD_0")) {
      const size_t n = Accessor(attributes["TEXCOORD_0"].get<size_t>(), "VEC2", {kFloat, kByte, kShort},
                                where + " TEXCOORD_0", [&](size_t, const uint8_t* p, int type) {
                                  const size_t size = type == kFloat ? 4 : type == kShort ? 2 : 1;
                                  // glTF puts v = 0 at the image's top; ours is at the bottom.
                                  uvs_.emplace_back(Component(p, type), 1.0f - Component(p + size, type));
                                });
      if (n != count) throw Failure{where + ": TEXCOORD_0 count differs from POSITION count"};
    } else {
      uvs_.resize(positions_.size(), Vec2(0));
    }
    if (prim.contains("indices")) {
      Accessor(prim["indices"].get<size_t>(), "SCALAR", {kByte, kShort, kUint}, where + " indices",
               [&](size_t, const uint8_t* p, int type) {
                 uint32_t v = 0;
                 if (type == kUint)
                   std::memcpy(&v, p, 4);
                 else if (type == kShort) {
                   uint16_t s;
                   std::memcpy(&s, p, 2);
                   v = s;
                 } else
                   v = *p;
                 if (v >= count)
                   throw Failure{where + ": index " + std::to_string(v) + " past its " + std::to_string(count) +
                                 " vertices"};
                 indices_.push_back(uint32_t(base + v));
               });
    } else {
      for (size_t i = 0; i < count; ++i) indices_.push_back(uint32_t(base + i));
    }
    if (indices_.size() % 3 != 0) throw Failure{where + ": index count is not a multiple of 3"};
  }

  std::filesystem::path file_;
  json doc_;
  std::map<size_t, std::vector<uint8_t>> buffers_;
  std::vector<Vec3> positions_, normals_;
  std::vector<Vec2> uvs_;
  std::vector<uint32_t> indices_;
  bool allNormals_ = true;
};

}  // namespace

std::shared_ptr<Mesh> LoadGltfMesh(const std::filesystem::path& file, std::string& error) {
  try {
    return GltfReader(file).Read();
  } catch (const Failure& f) {
    error = file.string() + ": " + f.reason;
  } catch (const nlohmann::json::exception& e) {
    error = file.string() + ": unexpected value: " + e.what();
  }
  return nullptr;
}

}  // namespace gw
