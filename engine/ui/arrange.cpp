// Rows and columns of children: the arrangement LayoutGroup and ScrollStrip share, and the
// LayoutGroup component.
#include "engine/ui/ui_internal.h"

namespace gw {

using namespace ui_detail;

namespace {
constexpr std::array<const char*, 2> kAxes = {"horizontal", "vertical"};
}

void LayoutGroup::Describe(Fields& f) {
  f.Choice("axis", axis, kAxes);
  f("spacing", spacing);
  f("padding", padding);
}

float ui_detail::ArrangeChildren(std::vector<Node>& nodes, int container, LayoutGroup::Axis axis, float spacing,
                                 float padding) {
  const bool row = axis == LayoutGroup::Axis::Horizontal;
  float cursor = padding;
  bool first = true;
  for (int k = nodes[size_t(container)].firstChild; k >= 0; k = nodes[size_t(k)].nextSibling) {
    const Node& child = nodes[size_t(k)];
    if (!child.rect || !child.object->activeSelf()) continue;
    RectTransform& rt = *child.rect;
    const Vec2 size = rt.sizeDelta(), pivot = rt.pivot();
    if (!first) cursor += spacing;
    first = false;
    if (row) {
      // Anchored at the container's left edge, centred vertically.
      rt.SetAnchor({0, 0.5f});
      rt.SetAnchoredPosition({cursor + pivot.x * size.x, (pivot.y - 0.5f) * size.y});
      cursor += size.x;
    } else {
      // Anchored at the container's top edge, centred horizontally.
      rt.SetAnchor({0.5f, 1});
      rt.SetAnchoredPosition({(pivot.x - 0.5f) * size.x, -(cursor + (1 - pivot.y) * size.y)});
      cursor += size.y;
    }
  }
  return cursor + padding;
}

}  // namespace gw
