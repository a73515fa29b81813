// The sun's shadow map: one depth texture over a box around the main camera's near view,
// snapped to whole texels so shadow edges do not crawl as the camera moves.
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/platform/gl/gl_internal.h"

namespace gw::gl {
namespace {

// Draws the depth of the shadow-casting meshes as the sun sees them and hands the result to later
// passes through Lighting. Init builds the program and a depth-only framebuffer around a one-texel
// map; Render resizes that map on demand, fits a box to the near view, draws the casters grouped
// by mesh and then fills in the shadow fields. Init has to succeed before Render, and Destroy
// needs the same GL context. With a far plane of 70 or more the sphere has radius 42 and its
// centre lies 35 ahead of the camera.
constexpr float kShadowDistance = 70;  // metres in front of the camera that get shadows

// New storage under the same texture name keeps the framebuffer attachment, so a resize needs no
// new framebuffer.
void AllocateMap(GLuint map, int size) {
  glBindTexture(GL_TEXTURE_2D, map);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Sampling returns the outcome of comparing a reference depth with the map, not the stored depth
  // itself.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
}

}  // namespace

bool ShadowPass::Init(Dialect dialect, std::string& error) {
  if (!program_.Build(kShadowShader, dialect, error)) return false;
  glGenTextures(1, &map_);
  AllocateMap(map_, 1);
  size_ = 1;
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, map_, 0);
  const GLenum none = GL_NONE;
  // There is no colour attachment, so drawing and reading colour are both switched off for this
  // framebuffer.
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return true;
}

void ShadowPass::Destroy() {
  program_.Destroy();
  glDeleteFramebuffers(1, &framebuffer_);
  glDeleteTextures(1, &map_);
  framebuffer_ = map_ = 0;
}

void ShadowPass::Render(const std::vector<SceneDraw>& draws, const Camera* mainCamera, int mapSize, Lighting& lighting,
                        MeshCache& meshes) {
  // Cleared first, so an early return leaves the scene lit without shadows whatever the last frame
  // set.
  lighting.shadows = false;
  if (!mainCamera || !lighting.sunShadows || glm::length(lighting.sunColor) <= 0) return;
  if (size_ != mapSize) {
    AllocateMap(map_, mapSize);
    size_ = mapSize;
  }

  // A sphere around the near part of the view, seen along the sun's rays.
  const Transform& eye = mainCamera->transform();
  const float distance = std::min(mainCamera->farClipPlane, kShadowDistance);
  const float radius = distance * 0.6f;
  const Vec3 centre = eye.position() + eye.forward() * (distance * 0.5f);
  const Vec3 toSun = glm::normalize(lighting.sunDirection);
  // lookAt breaks down when up is parallel to the view direction, so a sun within about 8 degrees
  // of vertical uses the x axis.
  const Vec3 up = std::abs(toSun.y) > 0.99f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
  const Mat4 lightView = glm::lookAt(centre + toSun * (radius * 3), centre, up);
  Mat4 projection = glm::ortho(-radius, radius, -radius, radius, 0.0f, radius * 6);
  // Snap the world origin to a texel so the grid of texels stays put in the world.
  const Vec4 origin = projection * lightView * Vec4(0, 0, 0, 1) * (float(mapSize) * 0.5f);
  // The origin is in texels here: at x = 10.3 the shift is -0.3 texels, scaled back to clip units
  // by 2 / mapSize.
  const Vec2 snap = Vec2(std::round(origin.x) - origin.x, std::round(origin.y) - origin.y) * (2.0f / float(mapSize));
  projection[3][0] += snap.x;
  projection[3][1] += snap.y;
  const Mat4 lightViewProjection = projection * lightView;

  const Frustum frustum = Frustum::FromViewProjection(lightViewProjection);
  instances_.clear();
  std::vector<const SceneDraw*> casters;
  for (const SceneDraw& d : draws) {
    if (!d.castShadows || d.blend != BlendMode::Opaque || !mainCamera->Sees(d.layer)) continue;
    // Tested against the sun's box, not the camera's view, so things off screen still cast into
    // it.
    if (!frustum.Intersects(d.boundsMin, d.boundsMax)) continue;
    casters.push_back(&d);
  }
  std::stable_sort(casters.begin(), casters.end(),
                   [](const SceneDraw* a, const SceneDraw* b) { return a->mesh < b->mesh; });
  // instances_ follows the sorted order, so an index into casters is also an index into the
  // uploaded instances.
  for (const SceneDraw* d : casters) instances_.push_back(d->instance);

  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, mapSize, mapSize);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  // A clear obeys the scissor and the depth mask, so both are set above it.
  glClear(GL_DEPTH_BUFFER_BIT);
  glDisable(GL_CULL_FACE);  // thin parts (planes, signs) cast from both sides
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 3.0f);
  program_.Use();
  program_.Set("uLightViewProjection", lightViewProjection);
  meshes.UploadInstances(instances_);
  for (size_t first = 0; first < casters.size();) {
    size_t end = first + 1;
    while (end < casters.size() && casters[end]->mesh == casters[first]->mesh) ++end;
    // Meshes A, A, B give two draws: first 0 count 2, then first 2 count 1.
    meshes.DrawInstances(*casters[first]->mesh, first, end - first);
    first = end;
  }
  glDisable(GL_POLYGON_OFFSET_FILL);

  // Maps clip coordinates from -1..1 to the 0..1 of texture lookups and stored depth.
  const Mat4 toTexture = glm::translate(Mat4(1), Vec3(0.5f)) * glm::scale(Mat4(1), Vec3(0.5f));
  lighting.shadows = true;
  lighting.shadowMatrix = toTexture * lightViewProjection;
  // One and a half texels in world units: radius 42 and a 2048 map give 84 / 2048 * 1.5, about
  // 0.06.
  lighting.shadowNormalOffset = 2 * radius / float(mapSize) * 1.5f;
}

}  // namespace gw::gl
