// The glyphs of bound inputs, drawn from rounded boxes and captions so they read at any size:
// keycaps, coloured face buttons, the d-pad with its pressed arm, shoulders and sticks.
#include "shell/control_glyphs.h"

namespace control_glyphs {
namespace {

using gw::GlyphKind;
using gw::Vec2;
using ui_parts::Box;
using ui_parts::Caption;
using ui_parts::Element;
using ui_parts::Filling;
using ui_parts::Rgba;

// Draws a bound input as a small tree of UI boxes and captions. Build sizes the root with Width
// and hands it to the painter for the input's glyph kind, which adds its children from back to
// front. The painters' measures are fractions of the height h, so one number scales the whole
// drawing. Sticks and the d-pad share DirectionOf and ArrowOf for their arrows.
const gw::Color kInk = Rgba(0x1f2a36ff);
const gw::Color kWhite = Rgba(0xffffffff);
const gw::Color kYellow = Rgba(0xf2b705ff);

size_t CodePoints(std::string_view s) {
  size_t n = 0;
  for (char c : s)
    if ((static_cast<unsigned char>(c) & 0xc0) != 0x80) ++n;
  return n;
}

// Arrows on a stick or the d-pad's arm, by direction.
Vec2 DirectionOf(const gw::BindableInput& in) {
  // Even stick axes are horizontal and odd ones vertical, with y pointing up: axis 1 with sign -1
  // gives (0, -1), the down arrow.
  if (in.glyph == GlyphKind::Stick) return in.stick % 2 == 0 ? Vec2(in.sign, 0) : Vec2(0, in.sign);
  if (in.name == "pad up") return {0, 1};
  if (in.name == "pad down") return {0, -1};
  // A name other than the three tested here counts as right.
  return in.name == "pad left" ? Vec2(-1, 0) : Vec2(1, 0);
}
const char* ArrowOf(Vec2 d) {
  if (d.y > 0) return "\u25b2";
  if (d.y < 0) return "\u25bc";
  return d.x < 0 ? "\u25c0" : "\u25b6";
}

void Keycap(gw::GameObject& root, const gw::BindableInput& in, float h) {
  Box(root, Rgba(0x5c6770ff), 0.2f * h);
  gw::GameObject& face = Filling("Face", root.transform(), Vec2(0.06f * h, 0.1f * h));
  // The face is inset 0.1h above and below, then raised 0.06h, so 0.16h of the dark base shows
  // under it and 0.04h over it, like the front side of a key.
  face.GetComponent<gw::RectTransform>()->SetAnchoredPosition(Vec2(0, 0.06f * h));
  Box(face, Rgba(0xf4f1eaff), 0.16f * h);
  const float size = CodePoints(in.label) > 1 ? 0.4f * h : 0.56f * h;
  Caption(Filling("Label", face.transform()), std::string(in.label), size, kInk);
}

void FaceButton(gw::GameObject& root, const gw::BindableInput& in, float h) {
  Box(root, kInk, 0.5f * h);
  gw::GameObject& cap = Filling("Cap", root.transform(), Vec2(0.08f * h));
  // The radius is the base's 0.5h less the 0.08h inset, which keeps cap and rim concentric
  // circles.
  Box(cap, in.tint, 0.42f * h);
  // Weighted brightness of the tint decides the label's colour: (1, 1, 0) gives 0.89 and takes
  // ink, (1, 0, 0) gives 0.3 and takes white.
  const float luminance = 0.3f * in.tint.x + 0.59f * in.tint.y + 0.11f * in.tint.z;
  Caption(Filling("Label", cap.transform()), std::string(in.label), 0.52f * h, luminance > 0.6f ? kInk : kWhite);
}

// A light cross with an ink core, the pressed arm in yellow with its arrow.
void Dpad(gw::GameObject& root, const gw::BindableInput& in, float h) {
  const gw::Color rim = Rgba(0xc5d1dcff);
  Box(Element("Across", root.transform(), {Vec2(0.5f), Vec2(0.5f), Vec2(0), Vec2(h, 0.4f * h)}), rim, 0.08f * h);
  Box(Element("Down", root.transform(), {Vec2(0.5f), Vec2(0.5f), Vec2(0), Vec2(0.4f * h, h)}), rim, 0.08f * h);
  // Both core bars come after both rim bars; otherwise the second rim bar would cut across the
  // first core. They are 0.12h smaller each way, which leaves a rim of 0.06h on each side.
  Box(Element("CoreAcross", root.transform(), {Vec2(0.5f), Vec2(0.5f), Vec2(0), Vec2(0.88f * h, 0.28f * h)}), kInk,
      0.05f * h);
  Box(Element("CoreDown", root.transform(), {Vec2(0.5f), Vec2(0.5f), Vec2(0), Vec2(0.28f * h, 0.88f * h)}), kInk,
      0.05f * h);
  const Vec2 d = DirectionOf(in);
  // Centred 0.3h out with a side of 0.36h, the arm covers 0.12h to 0.48h from the middle and stays
  // inside the cross's tip at 0.5h.
  gw::GameObject& arm = Element("Arm", root.transform(), {Vec2(0.5f), Vec2(0.5f), d * (0.3f * h), Vec2(0.36f * h)});
  Box(arm, kYellow, 0.06f * h);
  Caption(Filling("Label", arm.transform()), ArrowOf(d), 0.26f * h, kInk);
}

void Shoulder(gw::GameObject& root, const gw::BindableInput& in, float h) {
  Box(root, kInk, 0.3f * h);
  gw::GameObject& face = Filling("Face", root.transform(), Vec2(0.07f * h));
  Box(face, Rgba(0x4a5d72ff), 0.24f * h);
  Caption(Filling("Label", face.transform()), std::string(in.label), 0.42f * h, kWhite);
}

// A stick seen from above: its ring, the thumb pushed the bound way with the stick's letter,
// and a yellow arrow on the rim.
void Stick(gw::GameObject& root, const gw::BindableInput& in, float h) {
  Box(root, kInk, 0.5f * h);
  Box(Filling("Well", root.transform(), Vec2(0.08f * h)), Rgba(0x4a5d72ff), 0.42f * h);
  const Vec2 d = DirectionOf(in);
  // The thumb has a radius of 0.25h, so pushed 0.1h off centre it reaches 0.35h and stays within
  // the well's 0.42h.
  gw::GameObject& thumb = Element("Thumb", root.transform(), {Vec2(0.5f), Vec2(0.5f), d * (0.1f * h), Vec2(0.5f * h)});
  Box(thumb, Rgba(0xc5d1dcff), 0.25f * h);
  Caption(Filling("Label", thumb.transform()), std::string(in.label), 0.3f * h, kInk);
  gw::GameObject& arrow =
      Element("Arrow", root.transform(), {Vec2(0.5f), Vec2(0.5f), d * (0.36f * h), Vec2(0.36f * h)});
  Caption(arrow, ArrowOf(d), 0.34f * h, kYellow);
}

}  // namespace

float Width(const gw::BindableInput& input, float height) {
  switch (input.glyph) {
    case GlyphKind::Keycap: {
      const size_t n = CodePoints(input.label);
      // A three-character label gives 0.4 + 0.72 = 1.12 times the height; a single character keeps
      // the key square.
      return n > 1 ? height * (0.4f + 0.24f * float(n)) : height;
    }
    case GlyphKind::Shoulder:
      // Up to three characters the minimum of 1.5 holds (0.4 + 0.9 = 1.3); four give 1.6.
      return height * std::max(1.5f, 0.4f + 0.3f * float(CodePoints(input.label)));
    default:
      return height;
  }
}

gw::GameObject& Build(gw::Transform& parent, const gw::BindableInput& input, float height, ui_parts::Spot spot) {
  spot.size = Vec2(Width(input, height), height);
  gw::GameObject& root = Element("Glyph", parent, spot);
  // A new glyph kind needs a painter here as well as a width above; without a case the root stays
  // empty.
  switch (input.glyph) {
    case GlyphKind::Keycap:
      Keycap(root, input, height);
      break;
    case GlyphKind::FaceButton:
      FaceButton(root, input, height);
      break;
    case GlyphKind::Dpad:
      Dpad(root, input, height);
      break;
    case GlyphKind::Shoulder:
      Shoulder(root, input, height);
      break;
    case GlyphKind::Stick:
      Stick(root, input, height);
      break;
  }
  return root;
}

gw::GameObject& BuildNone(gw::Transform& parent, float height, ui_parts::Spot spot) {
  spot.size = Vec2(height);
  gw::GameObject& root = Element("Glyph", parent, spot);
  Caption(root, "\u2013", 0.5f * height, Rgba(0x8fa3b8ff));
  return root;
}

}  // namespace control_glyphs
