// Material properties, and the mesh components: MeshFilter names the mesh, MeshRenderer draws it
// with shared materials that it copies for itself on the first write through material().
#include <cassert>

#include "engine/render/render_internal.h"

namespace gw {

using render_detail::GetLists;

Texture* Material::mainTexture() const { return GetTexture("_MainTex"); }
void Material::SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture("_MainTex", std::move(texture)); }

// Replaces only the texture of the slot. An existing slot keeps its offset and scale, and a null
// texture leaves the slot in place with an empty name.
void Material::SetTexture(std::string_view property, std::shared_ptr<Texture> texture) {
  auto it = textures.try_emplace(std::string(property)).first;
  // The name is copied out before the move on the next line, which leaves the local pointer null.
  const std::string name = texture ? texture->name : "";
  it->second.texture.Set(std::move(texture), name);
}

// Looks the slot up without creating one, so asking for an unset property returns null and leaves
// the material unchanged.
Texture* Material::GetTexture(std::string_view property) const {
  auto it = textures.find(property);
  return it == textures.end() ? nullptr : it->second.texture.get();
}

// May run before any texture is set: it creates the slot, and a later SetTexture fills that same
// slot.
void Material::SetTextureOffset(std::string_view property, Vec2 offset) {
  textures.try_emplace(std::string(property)).first->second.offset = offset;
}
Vec2 Material::GetTextureOffset(std::string_view property) const {
  auto it = textures.find(property);
  return it == textures.end() ? Vec2(0) : it->second.offset;
}
void Material::SetTextureScale(std::string_view property, Vec2 scale) {
  textures.try_emplace(std::string(property)).first->second.scale = scale;
}
// An unset property reads as scale 1 and, in GetTextureOffset, offset 0, so the texture
// coordinates stay as they are.
Vec2 Material::GetTextureScale(std::string_view property) const {
  auto it = textures.find(property);
  return it == textures.end() ? Vec2(1) : it->second.scale;
}

// "_Color" is stored in the color field, which Describe exposes, and not in the map. GetColor
// makes the same split, so both must change together.
void Material::SetColor(std::string_view property, Color c) {
  if (property == "_Color")
    color = c;
  else
    colors.insert_or_assign(std::string(property), c);
}
Color Material::GetColor(std::string_view property) const {
  if (property == "_Color") return color;
  auto it = colors.find(property);
  return it == colors.end() ? Color(1) : it->second;
}

void Material::SetFloat(std::string_view property, float v) { floats.insert_or_assign(std::string(property), v); }
float Material::GetFloat(std::string_view property) const {
  auto it = floats.find(property);
  return it == floats.end() ? 0.0f : it->second;
}

void Material::Describe(Fields& f) {
  // Indexing adds the slot if it is missing, so the three main texture fields below have storage
  // to refer to. It is the slot that mainTexture() reads.
  TextureSlot& main = textures["_MainTex"];
  f("name", name);
  f("color", color);
  f.Choice("blend", blend, render_detail::kBlendNames);
  f("lit", lit);
  f("mainTexture", main.texture);
  f("mainTextureOffset", main.offset);
  f("mainTextureScale", main.scale);
}

void MeshFilter::Describe(Fields& f) { f("mesh", mesh); }

// Starts with one owned material, so front() is valid at once and the first material() call
// returns it without copying.
MeshRenderer::MeshRenderer() : materials_{std::make_shared<Material>()}, owned_{true} {}

// Copies slot 0 only while it is shared, then marks it owned, so later calls return the same
// object and other users of the shared material don't see the writes.
Material& MeshRenderer::material() {
  if (!owned_.front()) {
    materials_.front() = std::make_shared<Material>(*materials_.front());
    owned_.front() = true;
  }
  return *materials_.front();
}

// Changes slot 0 alone. Clearing the owned flag makes the next material() call copy rather than
// write into the caller's material.
void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  assert(material && "MeshRenderer::SetSharedMaterial: a material");
  materials_.front() = std::move(material);
  owned_.front() = false;
}

// Replaces every slot and marks each as shared. The list must not be empty, because material() and
// SetSharedMaterial use front(), and owned_ must stay as long as materials_.
void MeshRenderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
  assert(!materials.empty() && "MeshRenderer::SetSharedMaterials: at least one material");
  for ([[maybe_unused]] const auto& m : materials) assert(m && "MeshRenderer::SetSharedMaterials: no empty slot");
  materials_ = std::move(materials);
  owned_.assign(materials_.size(), false);
}

Mesh* MeshRenderer::mesh() const {
  const MeshFilter* filter = GetComponent<MeshFilter>();
  return filter ? filter->mesh.get() : nullptr;
}

void MeshRenderer::Describe(Fields& f) {
  // A writer resizes first: new slots get fresh materials of this renderer's own.
  f.VisitStructList("materials",
                    ListAccess{[this] { return materials_.size(); },
                               [this](size_t n) {
                                 // At least one slot remains: a requested size of 0 gives 1.
                                 materials_.resize(std::max<size_t>(n, 1));
                                 owned_.resize(materials_.size(), true);
                                 // Shared slots are replaced too, so fields read into them can't
                                 // alter a material used elsewhere. Growing from one shared slot
                                 // to three replaces slot 0 for its flag and fills slots 1 and 2
                                 // because they are null.
                                 for (size_t i = 0; i < materials_.size(); ++i)
                                   if (!materials_[i] || !owned_[i]) {
                                     materials_[i] = std::make_shared<Material>();
                                     owned_[i] = true;
                                   }
                               }},
                    [this](size_t i, Fields& fields) { materials_[i]->Describe(fields); });
  f("castShadows", castShadows);
  f("receiveShadows", receiveShadows);
}

void MeshRenderer::OnEnable() { render_detail::Join(GetLists().renderers, this); }
void MeshRenderer::OnDisable() { render_detail::Leave(GetLists().renderers, this); }

}  // namespace gw
