// The frame: shadows from the sun, then every camera (those drawing into textures first, so the
// UI shows this frame's pictures) with its viewport, clear, opaque meshes, sky, transparent
// meshes and effects, then the UI; straight into the window, or resolved and copied to it.
#include <cmath>

#include "engine/platform/gl/gl_internal.h"

namespace gw::gl {
namespace {

int ShadowMapSize() { return QualitySettings::GetQualityLevel() >= 4 ? 2048 : 1024; }

bool ToTexture(const Camera& c) {
  const Texture* t = c.targetTexture.get();
  return t && t->isRenderTarget();
}

// A screen camera that clears the whole screen hides every screen camera drawn before it, so
// those are not drawn at all (a scene's fixed camera under a vehicle's follow camera).
bool CoversScreen(const Camera& c) {
  const bool clears = c.clearFlags == ClearFlags::Skybox || c.clearFlags == ClearFlags::SolidColor;
  return clears && !ToTexture(c) && c.rect.x <= 0 && c.rect.y <= 0 && c.rect.x + c.rect.z >= 1 &&
         c.rect.y + c.rect.w >= 1;
}

// The index of the first screen camera that shows (cameras in draw order); size() when none.
size_t FirstCameraOnScreen(const std::vector<Camera*>& cameras) {
  size_t first = cameras.size();
  for (size_t i = 0; i < cameras.size(); ++i) {
    if (CoversScreen(*cameras[i])) first = i;
    if (first == cameras.size() && !ToTexture(*cameras[i])) first = i;
  }
  return first;
}

}  // namespace

struct Renderer::Impl {
  Dialect dialect = Dialect::Desktop33;
  bool keepFrames = false;
  bool ready = false;
  GLint maxSamples = 0;
  MeshCache meshes;
  TextureCache textures;
  FrameTargets targets;
  ShadowPass shadow;
  ScenePass scene;
  SkyPass sky;
  EffectsPass effects;
  UiPass ui;
  PassTimer timer;
  std::vector<SceneDraw> draws;
  FrameStats last;

  void DrawCamera(const Camera& camera, const Lighting& lighting, int width, int height);
};

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}
Renderer::~Renderer() = default;

bool Renderer::Init(const RendererDef& def, std::string& error) {
  Impl& r = *impl_;
  r.dialect = def.dialect;
  r.keepFrames = def.keepFrames;
  if (!r.scene.Init(def.dialect, error) || !r.shadow.Init(def.dialect, error) || !r.sky.Init(def.dialect, error) ||
      !r.effects.Init(def.dialect, error) || !r.ui.Init(def.dialect, error)) {
    Shutdown();
    return false;
  }
  r.meshes.Init();
  r.textures.Init();
  glGetIntegerv(GL_MAX_SAMPLES, &r.maxSamples);
  r.timer.Init();
  r.ready = true;
  return true;
}

void Renderer::Shutdown() {
  Impl& r = *impl_;
  r.meshes.Destroy();
  r.textures.Destroy();
  r.targets.Destroy();
  r.shadow.Destroy();
  r.scene.Destroy();
  r.sky.Destroy();
  r.effects.Destroy();
  r.ui.Destroy();
  r.timer.Destroy();
  r.ready = false;
}

void Renderer::Impl::DrawCamera(const Camera& camera, const Lighting& lighting, int width, int height) {
  const Texture* target = camera.targetTexture.get();
  Vec2 size{float(width), float(height)};
  if (target && target->isRenderTarget()) {
    const RenderTarget& t = textures.Target(*target);
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    size = Vec2(float(t.width), float(t.height));
  } else {
    targets.BindDraw();
  }
  const Vec4 rect = glm::clamp(camera.rect, Vec4(0), Vec4(1));
  const GLint x0 = GLint(std::lround(rect.x * size.x)), y0 = GLint(std::lround(rect.y * size.y));
  const GLint x1 = GLint(std::lround(std::min(rect.x + rect.z, 1.0f) * size.x));
  const GLint y1 = GLint(std::lround(std::min(rect.y + rect.w, 1.0f) * size.y));
  if (x1 <= x0 || y1 <= y0) return;
  glViewport(x0, y0, x1 - x0, y1 - y0);
  glScissor(x0, y0, x1 - x0, y1 - y0);
  glEnable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  const View view = MakeView(camera, float(x1 - x0) / float(y1 - y0));
  timer.Begin(Pass::Clear);
  bool drawSky = false;
  switch (camera.clearFlags) {
    case ClearFlags::Skybox:
      glClear(GL_DEPTH_BUFFER_BIT);
      drawSky = true;
      break;
    case ClearFlags::SolidColor:
      glClearColor(camera.backgroundColor.x, camera.backgroundColor.y, camera.backgroundColor.z,
                   camera.backgroundColor.w);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    case ClearFlags::Depth:
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case ClearFlags::Nothing:
      break;
  }
  timer.Begin(Pass::Scene);
  scene.Draw(draws, view, lighting, shadow.map(), meshes, [&] {
    if (!drawSky) return;
    timer.Begin(Pass::Sky);
    sky.Draw(view, lighting);
    timer.Begin(Pass::Scene);
  });
  timer.Begin(Pass::Effects);
  effects.Draw(view, lighting, textures);
  timer.End();
  glDisable(GL_SCISSOR_TEST);
  ++Stats().cameras;
}

void Renderer::Draw(int width, int height) {
  Impl& r = *impl_;
  if (!r.ready) return;
  while (glGetError() != GL_NO_ERROR) {
  }  // what others left pending is not this frame's
  Stats() = {};
  r.timer.BeginFrame(Stats().passMs);
  const int samples = std::min(QualitySettings::antiAliasing(), int(r.maxSamples));
  Stats().msaaSamples = samples;
  r.targets.Prepare(width, height, samples, r.keepFrames);
  width = r.targets.width();
  height = r.targets.height();

  CollectScene(r.meshes, r.textures, r.draws);
  Lighting lighting = GatherLighting();
  const std::vector<Camera*> cameras = Render::Cameras();
  const size_t firstOnScreen = FirstCameraOnScreen(cameras);
  if (QualitySettings::shadows()) {
    // The shadows follow the view the player sees: the screen camera that draws first.
    const Camera* view = firstOnScreen < cameras.size() ? cameras[firstOnScreen] : Camera::main();
    r.timer.Begin(Pass::Shadow);
    r.shadow.Render(r.draws, view, ShadowMapSize(), lighting, r.meshes);
    r.timer.End();
  }
  Stats().shadows = lighting.shadows;

  // Whatever no camera covers shows black; a camera over the whole screen clears it itself.
  if (firstOnScreen == cameras.size() || !CoversScreen(*cameras[firstOnScreen])) {
    r.targets.BindDraw();
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    r.timer.Begin(Pass::Clear);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    r.timer.End();
  }

  for (const Camera* c : cameras)
    if (ToTexture(*c)) r.DrawCamera(*c, lighting, width, height);
  for (size_t i = firstOnScreen; i < cameras.size(); ++i)
    if (!ToTexture(*cameras[i])) r.DrawCamera(*cameras[i], lighting, width, height);

  r.targets.BindDraw();
  r.timer.Begin(Pass::Ui);
  r.ui.Draw(width, height, r.textures);
  r.timer.Begin(Pass::Present);
  r.targets.Present();
  r.timer.End();
  glBindVertexArray(0);
  r.meshes.EndFrame();
  r.textures.EndFrame();
  for (GLenum e = glGetError(); e != GL_NO_ERROR && Stats().glErrors < 100; e = glGetError()) ++Stats().glErrors;
  r.last = Stats();
}

FramePixels Renderer::ReadFrame() const { return impl_->targets.Read(); }
const FrameStats& Renderer::lastFrame() const { return impl_->last; }

void Renderer::ForgetAssets() {
  if (!impl_->ready) return;
  impl_->meshes.Forget();
  impl_->textures.Forget();
}

}  // namespace gw::gl
