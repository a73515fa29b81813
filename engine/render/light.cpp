// Light: a directional or point light with colour, intensity and a shadows switch; it joins the
// list the backend lights the scene from while enabled. SceneLighting: a scene's ambient and fog.
#include "engine/render/render_internal.h"

namespace gw {
namespace {
constexpr std::array<const char*, 2> kLightTypeNames = {"directional", "point"};
}

void Light::Describe(Fields& f) {
  f.Choice("lightType", type, kLightTypeNames);
  f("color", color);
  f("intensity", intensity);
  f("range", range);
  f("shadows", shadows);
}

void Light::OnEnable() { render_detail::Join(render_detail::GetLists().lights, this); }
void Light::OnDisable() { render_detail::Leave(render_detail::GetLists().lights, this); }

void SceneLighting::Describe(Fields& f) {
  f("ambientLight", settings.ambientLight);
  f("fog", settings.fog);
  f("fogColor", settings.fogColor);
  f("fogStartDistance", settings.fogStartDistance);
  f("fogEndDistance", settings.fogEndDistance);
}

void SceneLighting::OnEnable() { renderSettings = settings; }
void SceneLighting::OnDisable() { renderSettings = RenderSettings{}; }

}  // namespace gw
