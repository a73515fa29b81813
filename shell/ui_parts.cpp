// Small builders for UI made in code: rects, boxes, captions and buttons with the game's
// rounded look.
#include "shell/ui_parts.h"

namespace ui_parts {

// Builds UI objects in code: each rect is a new child object with a RectTransform, and graphics
// are attached to it afterwards. Box and Caption work on an object they are handed, while
// MakeButton chains the other helpers into one control. Graphics start out ignoring raycasts, so
// presses reach a button through its box, where MakeButton turns them back on.
gw::Color Rgba(uint32_t rgba) {
  const auto channel = [rgba](int shift) { return float((rgba >> shift) & 255u) / 255.0f; };
  return gw::Color(channel(24), channel(16), channel(8), channel(0));
}

gw::GameObject& Element(const std::string& name, gw::Transform& parent, const Spot& spot) {
  gw::GameObject& object = *gw::GameObject::Create(name, &parent);
  auto* rect = object.AddComponent<gw::RectTransform>();
  rect->SetAnchor(spot.anchor);
  rect->SetPivot(spot.pivot);
  rect->SetAnchoredPosition(spot.offset);
  rect->SetSizeDelta(spot.size);
  return object;
}

gw::GameObject& Filling(const std::string& name, gw::Transform& parent, gw::Vec2 inset) {
  gw::GameObject& object = *gw::GameObject::Create(name, &parent);
  auto* rect = object.AddComponent<gw::RectTransform>();
  rect->SetAnchorMin(gw::Vec2(0));
  rect->SetAnchorMax(gw::Vec2(1));
  // The size delta adds to the span between the anchors, here the whole parent, so an inset on
  // both sides needs minus twice its value: an inset of 10 makes the rect 20 smaller on that axis.
  rect->SetSizeDelta(-2.0f * inset);
  return object;
}

gw::Image& Box(gw::GameObject& object, gw::Color color, float corner) {
  auto* image = object.AddComponent<gw::Image>();
  image->color = color;
  image->raycastTarget = false;
  if (corner > 0) {
    image->style = gw::Image::Style::Rounded;
    image->cornerRadius = corner;
  }
  return *image;
}

gw::Text& Caption(gw::GameObject& object, const std::string& text, float size, gw::Color color,
                  gw::Text::Alignment alignment) {
  auto* t = object.AddComponent<gw::Text>();
  t->text = text;
  t->fontSize = size;
  t->color = color;
  t->alignment = alignment;
  t->wrap = false;
  t->raycastTarget = false;
  return *t;
}

gw::Button& MakeButton(const std::string& name, gw::Transform& parent, const Spot& spot, const std::string& text,
                       gw::Color color, std::function<void()> onClick) {
  gw::GameObject& object = Element(name, parent, spot);
  // The corner is 30% of the height, at most 28: height 60 gives 18, height 100 stays at 28.
  Box(object, color, std::min(spot.size.y * 0.3f, 28.0f)).raycastTarget = true;
  auto* button = object.AddComponent<gw::Button>();
  // An empty function is not registered, because calling one would throw.
  if (onClick) button->AddListener(std::move(onClick));
  Caption(Filling("Label", object.transform()), text, std::min(spot.size.y * 0.42f, 40.0f), Rgba(0xffffffff));
  return *button;
}

}  // namespace ui_parts
