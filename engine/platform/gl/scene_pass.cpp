// Mesh drawing for one camera: cull by layer and frustum, sort opaque draws by state and mesh
// so equal neighbours become one instanced draw, then transparent draws back to front.
#include <algorithm>
#include <tuple>

#include "engine/platform/gl/gl_internal.h"

namespace gw::gl {
namespace {

// What forces a new draw call between two draws.
auto StateKey(const SceneDraw& d) { return std::make_tuple(d.texture, d.lit, d.receiveShadows, d.mirrored, d.mesh); }

bool SameBatch(const SceneDraw& a, const SceneDraw& b) { return a.blend == b.blend && StateKey(a) == StateKey(b); }

// Distance of the bounds' centre along the view direction.
float Depth(const SceneDraw& d, const View& view) {
  return glm::dot((d.boundsMin + d.boundsMax) * 0.5f - view.position, view.forward);
}

void SetBlend(BlendMode blend) {
  if (blend == BlendMode::Opaque) {
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    return;
  }
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  if (blend == BlendMode::Additive)
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
  else
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace

bool ScenePass::Init(Dialect dialect, std::string& error) {
  if (!program_.Build(kLitShader, dialect, error)) return false;
  program_.Use();
  program_.Set("uTexture", 0);
  program_.Set("uShadowMap", 1);
  return true;
}

void ScenePass::Destroy() { program_.Destroy(); }

void ScenePass::Draw(const std::vector<SceneDraw>& draws, const View& view, const Lighting& lighting, GLuint shadowMap,
                     MeshCache& meshes) {
  opaque_.clear();
  transparent_.clear();
  for (const SceneDraw& d : draws) {
    if (!view.Sees(d.layer) || !view.frustum.Intersects(d.boundsMin, d.boundsMax)) continue;
    (d.blend == BlendMode::Opaque ? opaque_ : transparent_).push_back(&d);
  }
  if (opaque_.empty() && transparent_.empty()) return;
  // Within a batch, near instances first: the depth test then skips shading what they hide.
  depths_.resize(draws.size());
  for (const SceneDraw* d : opaque_) depths_[size_t(d - draws.data())] = Depth(*d, view);
  for (const SceneDraw* d : transparent_) depths_[size_t(d - draws.data())] = Depth(*d, view);
  const auto depth = [&](const SceneDraw* d) { return depths_[size_t(d - draws.data())]; };
  std::sort(opaque_.begin(), opaque_.end(), [&](const SceneDraw* a, const SceneDraw* b) {
    const auto ka = StateKey(*a), kb = StateKey(*b);
    return ka != kb ? ka < kb : depth(a) < depth(b);
  });
  std::stable_sort(transparent_.begin(), transparent_.end(),
                   [&](const SceneDraw* a, const SceneDraw* b) { return depth(a) > depth(b); });

  program_.Use();
  program_.Set("uViewProjection", view.viewProjection);
  program_.Set("uCameraPosition", view.position);
  program_.Set("uSunDirection", glm::normalize(lighting.sunDirection));
  program_.Set("uSunColor", lighting.sunColor);
  program_.Set("uAmbient", lighting.ambient);
  program_.Set("uFog", Vec4(lighting.fogStart, lighting.fogEnd, lighting.fog ? 1.0f : 0.0f, 0));
  program_.Set("uFogColor", lighting.fogColor);
  program_.Set("uPointCount", lighting.pointCount);
  program_.Set("uPointPositions", lighting.pointPositions.data(), kMaxPointLights);
  program_.Set("uPointColors", lighting.pointColors.data(), kMaxPointLights);
  program_.Set("uShadowMatrix", lighting.shadowMatrix);
  program_.Set("uShadowNormalOffset", lighting.shadowNormalOffset);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowMap);
  glActiveTexture(GL_TEXTURE0);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  SetBlend(BlendMode::Opaque);
  DrawBatches(opaque_, lighting, meshes);
  DrawBatches(transparent_, lighting, meshes);
  SetBlend(BlendMode::Opaque);
  glFrontFace(GL_CCW);
}

void ScenePass::DrawBatches(const std::vector<const SceneDraw*>& order, const Lighting& lighting, MeshCache& meshes) {
  if (order.empty()) return;
  instances_.clear();
  for (const SceneDraw* d : order) instances_.push_back(d->instance);
  meshes.UploadInstances(instances_);
  const SceneDraw* state = nullptr;  // the draw whose state is set
  for (size_t first = 0; first < order.size();) {
    size_t end = first + 1;
    while (end < order.size() && SameBatch(*order[first], *order[end])) ++end;
    const SceneDraw& d = *order[first];
    if (!state || state->texture != d.texture) glBindTexture(GL_TEXTURE_2D, d.texture);
    if (!state || state->lit != d.lit) program_.Set("uLit", d.lit ? 1 : 0);
    if (!state || state->receiveShadows != d.receiveShadows)
      program_.Set("uShadows", lighting.shadows && d.receiveShadows ? 1 : 0);
    if (!state || state->mirrored != d.mirrored) glFrontFace(d.mirrored ? GL_CW : GL_CCW);
    if (!state || state->blend != d.blend) SetBlend(d.blend);
    state = &d;
    meshes.DrawInstances(*d.mesh, first, end - first);
    first = end;
  }
}

}  // namespace gw::gl
