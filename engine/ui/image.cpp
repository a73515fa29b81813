// Graphic, the base of what the renderer draws, and Image: a flat or sprite-textured rect,
// plain or rounded, whole or filled by an amount that stays in [0, 1].
#include "engine/ui/ui_internal.h"

namespace gw {

using namespace ui_detail;

namespace {
// Awake indexes the fill tables by enum value, so their names must stay in the order of the
// enumerators.
constexpr std::array<const char*, 2> kStyles = {"plain", "rounded"};
constexpr std::array<const char*, 2> kTypes = {"simple", "filled"};
constexpr std::array<const char*, 3> kFillMethods = {"horizontal", "vertical", "radial360"};
constexpr std::array<const char*, 4> kFillOrigins = {"left", "right", "bottom", "top"};
}  // namespace

// A Selectable found beside the graphic multiplies its tint into the colour; `color` itself is
// left as set.
Color Graphic::drawColor() const {
  const Selectable* s = GetComponent<Selectable>();
  return s ? color * s->tint() : color;
}

void Graphic::DescribeGraphic(Fields& f) {
  f("color", color);
  f("raycastTarget", raycastTarget);
}

void Image::Describe(Fields& f) {
  DescribeGraphic(f);
  f("sprite", sprite);
  f.Choice("style", style, kStyles);
  f("cornerRadius", cornerRadius);
  f.Choice("imageType", imageType, kTypes);
  f.Choice("fillMethod", fillMethod, kFillMethods);
  f.Choice("fillOrigin", fillOrigin, kFillOrigins);
  f("fillClockwise", fillClockwise);
  // The value passes through a local, so whatever `f` writes reaches `fillAmount` by its own
  // assignment.
  float amount = fillAmount;
  f("fillAmount", amount);
  fillAmount = amount;
}

void Image::Methods(MethodTable<Image>& m) { m("SetFillAmount", &Image::SetFillAmount); }

// Repairs a fill origin that lies on the wrong axis: horizontal with "top" becomes "left",
// vertical with "right" becomes "bottom". Radial360 accepts all four origins. The error is logged
// before `fillOrigin` is overwritten, so it still names the rejected value.
void Image::Awake() {
  const bool horizontalOrigin = fillOrigin == FillOrigin::Left || fillOrigin == FillOrigin::Right;
  const bool fits = fillMethod == FillMethod::Radial360 ||
                    (fillMethod == FillMethod::Horizontal ? horizontalOrigin : !horizontalOrigin);
  if (fits) return;
  const FillOrigin fallback = fillMethod == FillMethod::Horizontal ? FillOrigin::Left : FillOrigin::Bottom;
  LogError("Image on " + gameObject().Path() + ": fillOrigin \"" + kFillOrigins[size_t(fillOrigin)] +
           "\" does not fit fillMethod \"" + kFillMethods[size_t(fillMethod)] + "\"; using \"" +
           kFillOrigins[size_t(fallback)] + "\"");
  fillOrigin = fallback;
}

}  // namespace gw
