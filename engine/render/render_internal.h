// Shared internals of the render module: the component lists, asset caches, content choices
// spelled as words, the statics reset and the seeded random numbers.
#pragma once

#include <algorithm>
#include <array>
#include <string>

#include "engine/render/render.h"

namespace gw::render_detail {

// A component list with constant-time joining and leaving: each member's place is kept by its
// handle slot, and leaving moves the last member into the gap, so the order is not kept.
template <class T>
struct MemberList {
  std::vector<T*> items;
  std::vector<uint32_t> at;  // by handle slot: place + 1; stale or 0 when not a member

  bool Has(const T* item) const {
    const uint32_t slot = item->slot();
    return slot < at.size() && at[slot] != 0 && at[slot] <= items.size() && items[at[slot] - 1] == item;
  }
  void Join(T* item) {
    if (Has(item)) return;
    if (at.size() <= item->slot()) at.resize(item->slot() + 1);
    items.push_back(item);
    at[item->slot()] = uint32_t(items.size());
  }
  void Leave(T* item) {
    if (!Has(item)) return;
    const uint32_t place = at[item->slot()] - 1;
    items[place] = items.back();
    at[items[place]->slot()] = place + 1;
    items.pop_back();
    at[item->slot()] = 0;
  }
};

// The lists Render::Renderers() and friends return; components join in OnEnable. Cameras and
// lights keep the order they were enabled in (equal camera depths, the first sun), the others
// any order.
struct Lists {
  MemberList<MeshRenderer> renderers;
  std::vector<Camera*> cameras;
  std::vector<Light*> lights;
  MemberList<ParticleSystem> particles;
  MemberList<TrailRenderer> trails;
  MemberList<Animator> animators;
  MemberList<Terrain> terrains;
};
Lists& GetLists();

template <class T>
void Join(std::vector<T*>& list, T* item) {
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}
template <class T>
void Leave(std::vector<T*>& list, T* item) {
  std::erase(list, item);
}
template <class T>
void Join(MemberList<T>& list, T* item) {
  list.Join(item);
}
template <class T>
void Leave(MemberList<T>& list, T* item) {
  list.Leave(item);
}

// Registers the module's statics reset once per process.
void EnsureStaticsReset();
// Forgets every cached asset, named render target and queued draw (App::Reset).
void ResetAssets();
void ResetDraws();
void ResetQuality();

// Loaded assets shared by path until the next reset.
std::shared_ptr<Mesh>* CachedMesh(const std::string& path);
std::shared_ptr<Texture>* CachedTexture(const std::string& path);

// The textures drawn at load, "builtin/NAME" by NAME (256 x 256, tiling, the same pixels every
// run); nullptr for a name it does not know. The names, comma-separated, for error lines.
std::shared_ptr<Texture> GenerateTexture(std::string_view name);
std::string GeneratedTextureNames();

inline constexpr std::array<const char*, 3> kBlendNames = {"opaque", "transparent", "additive"};

// 'text' for error lines (built by appending: GCC 12 warns falsely on "'" + std::string).
inline std::string Quoted(std::string_view text) {
  std::string q(1, '\'');
  q.append(text);
  q += '\'';
  return q;
}

// A box of `size` whose edges round by `radius` in `steps` steps (the box primitives and the
// kit's box); each face maps uv [0, 1].
MeshData RoundedBoxData(Vec3 size, float radius, int steps);

// A model file read once per app run (Mesh::LoadAsset of "FILE.json#MESH").
std::shared_ptr<const ModelFile>* CachedModelFile(const std::string& path);

// "Type on 'object path'" for error lines.
std::string Where(const Component& c);

// A small, fast generator (PCG32) for reproducible particle emission.
inline uint32_t NextRandom(uint64_t& state) {
  const uint64_t old = state;
  state = old * 6364136223846793005ull + 1442695040888963407ull;
  const uint32_t shifted = uint32_t(((old >> 18u) ^ old) >> 27u);
  const uint32_t rot = uint32_t(old >> 59u);
  return (shifted >> rot) | (shifted << ((32u - rot) & 31u));
}
// Uniform in [0, 1).
inline float Random01(uint64_t& state) { return float(NextRandom(state) >> 8) * (1.0f / 16777216.0f); }

}  // namespace gw::render_detail
