// The render system in the frame (animators, particles, trails in step 6; the one-frame draws
// emptied at its end), the component lists, registration and the module's statics reset.
#include "engine/render/render_internal.h"

namespace gw {
namespace {

using render_detail::GetLists;

class RenderSystem final : public System {
 public:
  void AfterScheduler(float dt) override {
    // Poses first, so particles and trails leave from where the parts now are. Index loops:
    // nothing here enables or disables components, but a list must never be walked stale.
    render_detail::Lists& lists = GetLists();
    for (size_t i = 0; i < lists.animators.items.size(); ++i) lists.animators.items[i]->Advance(dt);
    for (size_t i = 0; i < lists.particles.items.size(); ++i) lists.particles.items[i]->Simulate(dt);
    for (size_t i = 0; i < lists.trails.items.size(); ++i) lists.trails.items[i]->Advance();
  }
  void EndOfFrame() override { render_detail::ResetDraws(); }
  void Reset() override {
    GetLists() = {};
    render_detail::ResetDraws();
  }
};

}  // namespace

render_detail::Lists& render_detail::GetLists() {
  static Lists lists;
  return lists;
}

void render_detail::EnsureStaticsReset() {
  static const bool registered = [] {
    RegisterStaticsReset([] {
      renderSettings = {};
      ResetQuality();
      ResetDraws();
      ResetAssets();
    });
    return true;
  }();
  (void)registered;
}

void RegisterRenderComponents(Registry& registry) {
  registry.Register<MeshFilter>();
  registry.Register<MeshRenderer>();
  registry.Register<Camera>();
  registry.Register<Light>();
  registry.Register<SceneLighting>();
  registry.Register<ParticleSystem>();
  registry.Register<TrailRenderer>();
  registry.Register<Animator>();
  registry.Register<Terrain>();
  render_detail::EnsureStaticsReset();
}

void Render::Install() {
  static RenderSystem system;
  App::AddSystem(&system);
  render_detail::EnsureStaticsReset();
}

const std::vector<MeshRenderer*>& Render::Renderers() { return GetLists().renderers.items; }
const std::vector<Light*>& Render::Lights() { return GetLists().lights; }
const std::vector<ParticleSystem*>& Render::ParticleSystems() { return GetLists().particles.items; }
const std::vector<TrailRenderer*>& Render::Trails() { return GetLists().trails.items; }
const std::vector<Animator*>& Render::Animators() { return GetLists().animators.items; }
const std::vector<Terrain*>& Render::Terrains() { return GetLists().terrains.items; }

std::vector<Camera*> Render::Cameras() {
  std::vector<Camera*> cameras = GetLists().cameras;
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return cameras;
}

}  // namespace gw
