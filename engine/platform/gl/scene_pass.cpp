// Mesh drawing for one camera: cull by layer and frustum, sort opaque draws by state and mesh
// so equal neighbours become one instanced draw, then transparent draws back to front.
#include <algorithm>
#include <tuple>

#include "engine/platform/gl/gl_internal.h"

namespace gw::gl {
namespace {

// What forces a new draw call between two draws.
auto StateKey(const SceneDraw& d) { return std::make_tuple(d.texture, d.lit, d.receiveShadows, d.mirrored, d.mesh); }

// StateKey leaves blend out, yet the transparent list may mix blend modes, so it is compared here
// as well.
bool SameBatch(const SceneDraw& a, const SceneDraw& b) { return a.blend == b.blend && StateKey(a) == StateKey(b); }

// Distance of the bounds' centre along the view direction.
float Depth(const SceneDraw& d, const View& view) {
  // Measured along the view direction, not as a straight-line distance; centres behind the camera
  // come out negative.
  return glm::dot((d.boundsMin + d.boundsMax) * 0.5f - view.position, view.forward);
}

// Anything but opaque turns depth writes off: transparent surfaces are still tested against the
// opaque ones but do not hide each other.
void SetBlend(BlendMode blend) {
  if (blend == BlendMode::Opaque) {
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    return;
  }
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  // Additive leaves the target's alpha untouched. Otherwise alpha accumulates as coverage: 0.5
  // over an opaque 1 gives 0.5 + 1 * 0.5 = 1, so an opaque target stays opaque.
  if (blend == BlendMode::Additive)
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
  else
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace

bool ScenePass::Init(Dialect dialect, std::string& error) {
  // Runs for each variant once it is built. Sampler units are kept by the program, so setting them
  // once is enough; they must match the units Draw binds to.
  const auto samplers = [](const Program& program) {
    program.Use();
    program.Set("uTexture", 0);
    program.Set("uShadowMap", 1);
  };
  // The order of the names gives the bits: LIT is bit 0 and TEXTURED bit 4. The kLit to kTextured
  // flags used in DrawBatches have to follow the same order.
  if (!programs_.Init(kLitShader, dialect, {"LIT", "SHADOWS", "FOG", "POINTS", "TEXTURED"}, samplers, error))
    return false;
  setAt_.assign(programs_.count(), 0);
  return true;
}

void ScenePass::Destroy() { programs_.Destroy(); }

// Makes the variant current and fills its uniforms at most once per Draw. Uniform values stay with
// a program, so a variant that comes up again in the same Draw needs no second upload. Valid only
// inside Draw, which sets view_ and lighting_.
const Program& ScenePass::Use(uint32_t features) {
  const Program& program = programs_.Get(features);
  program.Use();
  uint32_t& setAt = setAt_[features & programs_.all()];
  if (setAt == drawCount_) return program;
  setAt = drawCount_;
  const View& view = *view_;
  const Lighting& lighting = *lighting_;
  program.Set("uViewProjection", view.viewProjection);
  program.Set("uCameraPosition", view.position);
  program.Set("uSunDirection", glm::normalize(lighting.sunDirection));
  program.Set("uSunColor", lighting.sunColor);
  program.Set("uAmbient", lighting.ambient);
  program.Set("uFog", Vec4(lighting.fogStart, lighting.fogEnd, 0, 0));
  program.Set("uFogColor", lighting.fogColor);
  program.Set("uPointCount", lighting.pointCount);
  // The whole arrays are sent, and uPointCount limits what the shader reads. The shader declares
  // four entries in each, so kMaxPointLights and those sizes belong together.
  program.Set("uPointPositions", lighting.pointPositions.data(), kMaxPointLights);
  program.Set("uPointColors", lighting.pointColors.data(), kMaxPointLights);
  program.Set("uShadowMatrix", lighting.shadowMatrix);
  program.Set("uShadowNormalOffset", lighting.shadowNormalOffset);
  return program;
}

// Keeps pointers into draws and to view and lighting while it runs, so afterOpaque must not change
// any of them. The callback runs exactly once, between the opaque and the transparent draws.
void ScenePass::Draw(const std::vector<SceneDraw>& draws, const View& view, const Lighting& lighting, GLuint shadowMap,
                     MeshCache& meshes, const std::function<void()>& afterOpaque) {
  opaque_.clear();
  transparent_.clear();
  for (const SceneDraw& d : draws) {
    if (!view.Sees(d.layer) || !view.frustum.Intersects(d.boundsMin, d.boundsMax)) continue;
    (d.blend == BlendMode::Opaque ? opaque_ : transparent_).push_back(&d);
  }
  // The callback still has to run with nothing in view, or an empty scene would lose its sky.
  if (opaque_.empty() && transparent_.empty()) return afterOpaque();
  // Within a batch, near instances first: the depth test then skips shading what they hide.
  depths_.resize(draws.size());
  // Depths are stored by the draw's index in draws, found by pointer subtraction, so the sorts
  // need not compute them again at each comparison.
  for (const SceneDraw* d : opaque_) depths_[size_t(d - draws.data())] = Depth(*d, view);
  for (const SceneDraw* d : transparent_) depths_[size_t(d - draws.data())] = Depth(*d, view);
  const auto depth = [&](const SceneDraw* d) { return depths_[size_t(d - draws.data())]; };
  // The order of the keys themselves means nothing; what counts is that equal ones end up side by
  // side.
  std::sort(opaque_.begin(), opaque_.end(), [&](const SceneDraw* a, const SceneDraw* b) {
    const auto ka = StateKey(*a), kb = StateKey(*b);
    return ka != kb ? ka < kb : depth(a) < depth(b);
  });
  // Stable, so draws at equal depth keep their order in the list and do not swap from frame to
  // frame.
  std::stable_sort(transparent_.begin(), transparent_.end(),
                   [&](const SceneDraw* a, const SceneDraw* b) { return depth(a) > depth(b); });

  // Marks the uniforms of the previous Draw as out of date. setAt_ starts at 0, and counting up
  // before the first use keeps that from passing as already set.
  ++drawCount_;
  view_ = &view;
  lighting_ = &lighting;
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowMap);
  // Unit 0 must be left active, because DrawBatches binds the colour textures without choosing a
  // unit.
  glActiveTexture(GL_TEXTURE0);

  const auto depthAndCulling = [] {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
  };
  depthAndCulling();
  SetBlend(BlendMode::Opaque);
  DrawBatches(opaque_, meshes);
  afterOpaque();
  // Set again because afterOpaque may have changed this state for its own drawing.
  depthAndCulling();
  DrawBatches(transparent_, meshes);
  // Turns depth writes back on, since a depth clear does nothing while they are off, and undoes
  // the winding a mirrored batch may have left.
  SetBlend(BlendMode::Opaque);
  glFrontFace(GL_CCW);
}

// Uploads the instances of the whole list once, in drawing order, so that each batch is simply a
// range of it. An order of A, A, B gives the ranges 0..2 and 2..3. Only neighbours merge, which
// keeps the transparent order intact.
void ScenePass::DrawBatches(const std::vector<const SceneDraw*>& order, MeshCache& meshes) {
  if (order.empty()) return;
  instances_.clear();
  for (const SceneDraw* d : order) instances_.push_back(d->instance);
  meshes.UploadInstances(instances_);
  const Lighting& lighting = *lighting_;
  const SceneDraw* state = nullptr;  // the draw whose state is set
  // No feature mask has every bit set, so the first batch selects its program whatever was in use
  // before. The null state does the same for texture, winding and blend.
  uint32_t features = ~0u;
  for (size_t first = 0; first < order.size();) {
    size_t end = first + 1;
    while (end < order.size() && SameBatch(*order[first], *order[end])) ++end;
    const SceneDraw& d = *order[first];
    // Unlit draws ask for at most TEXTURED: without LIT the shader outputs the base colour and
    // skips shadows, fog and point lights.
    uint32_t needs = d.textured ? uint32_t(kTextured) : 0u;
    if (d.lit) {
      needs |= kLit;
      if (lighting.shadows && d.receiveShadows) needs |= kShadows;
      if (lighting.fog) needs |= kFog;
      if (lighting.pointCount > 0) needs |= kPoints;
    }
    if (needs != features) Use(features = needs);
    if (!state || state->texture != d.texture) glBindTexture(GL_TEXTURE_2D, d.texture);
    if (!state || state->mirrored != d.mirrored) glFrontFace(d.mirrored ? GL_CW : GL_CCW);
    if (!state || state->blend != d.blend) SetBlend(d.blend);
    state = &d;
    meshes.DrawInstances(*d.mesh, first, end - first);
    first = end;
  }
}

}  // namespace gw::gl
