// Light: a directional or point light with colour, intensity and a shadows switch; it joins the
// list the backend lights the scene from while enabled.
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

}  // namespace gw
