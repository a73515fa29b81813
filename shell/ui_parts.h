// Small builders for UI made in code (the control glyphs, hints, the controls overlay and page):
// a rect, a flat or rounded box, a line of text and a button with a caption.
#pragma once

#include <functional>
#include <string>

#include "engine/core/core.h"
#include "engine/ui/ui.h"

namespace ui_parts {

// A colour from 0xRRGGBBAA.
gw::Color Rgba(uint32_t rgba);

// Where an element sits in its parent: a point anchor (fractions of the parent), the pivot
// and the offset from the anchor; or `fill` to cover the parent's rect less `inset`.
struct Spot {
  gw::Vec2 anchor{0.5f};
  gw::Vec2 pivot{0.5f};
  gw::Vec2 offset{0};
  gw::Vec2 size{100};
};
gw::GameObject& Element(const std::string& name, gw::Transform& parent, const Spot& spot);
gw::GameObject& Filling(const std::string& name, gw::Transform& parent, gw::Vec2 inset = gw::Vec2(0));

// A box drawn in `color`, rounded by `corner` canvas units (0: square). It takes no presses.
gw::Image& Box(gw::GameObject& object, gw::Color color, float corner = 0);
// A line of text filling `object`'s rect.
gw::Text& Caption(gw::GameObject& object, const std::string& text, float size, gw::Color color,
                  gw::Text::Alignment alignment = gw::Text::Alignment::Center);
// A rounded button with a caption; `onClick` (when given) runs on every click.
gw::Button& MakeButton(const std::string& name, gw::Transform& parent, const Spot& spot, const std::string& text,
                       gw::Color color, std::function<void()> onClick);

}  // namespace ui_parts
