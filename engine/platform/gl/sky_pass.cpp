// The sky behind a camera that clears to the skybox: a gradient from the ground colour through
// the horizon to the zenith; with fog on, the horizon takes the fog colour so far ground meets it.
#include "engine/platform/gl/gl_internal.h"

namespace gw::gl {
namespace {
const Vec3 kZenith(0.30f, 0.52f, 0.86f);
const Vec3 kHorizon(0.78f, 0.86f, 0.94f);
const Vec3 kGround(0.42f, 0.40f, 0.37f);
}  // namespace

bool SkyPass::Init(Dialect dialect, std::string& error) {
  if (!program_.Build(kSkyShader, dialect, error)) return false;
  glGenVertexArrays(1, &vao_);  // core profiles draw only with a vertex array bound
  return true;
}

void SkyPass::Destroy() {
  program_.Destroy();
  glDeleteVertexArrays(1, &vao_);
  vao_ = 0;
}

void SkyPass::Draw(const View& view, const Lighting& lighting) {
  glEnable(GL_DEPTH_TEST);  // its triangle lies on the far plane: only where nothing was drawn
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  program_.Use();
  program_.Set("uInverseViewProjection", glm::inverse(view.viewProjection));
  program_.Set("uZenith", kZenith);
  program_.Set("uHorizon", lighting.fog ? lighting.fogColor : kHorizon);
  program_.Set("uGround", lighting.fog ? lighting.fogColor : kGround);
  glBindVertexArray(vao_);
  DrawArrays(GL_TRIANGLES, 0, 3);
  glDepthMask(GL_TRUE);
}

}  // namespace gw::gl
