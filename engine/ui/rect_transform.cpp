// UiBehaviour, the base of the UI components, and RectTransform: the fields that place an
// element in its parent's rect, and the resolved rects the layout pass keeps for it.
#include "engine/ui/ui_internal.h"

namespace gw {

using namespace ui_detail;

UiBehaviour::~UiBehaviour() { StructureChanged(); }
void UiBehaviour::OnEnable() { StructureChanged(); }
void UiBehaviour::OnDisable() { StructureChanged(); }

UiRect UiBehaviour::screenRect() const {
  const Node* n = FindNode(gameObject());
  return n ? n->screen : UiRect{};
}

Vec2 UiBehaviour::screenScale() const {
  const Node* n = FindNode(gameObject());
  return n ? n->scale : Vec2(0);
}

void RectTransform::Describe(Fields& f) {
  f("anchorMin", anchorMin_);
  f("anchorMax", anchorMax_);
  // Shorthands: "anchor" reads as anchorMin and, when written with another value, sets both;
  // "size" is sizeDelta under a shorter name.
  Vec2 anchor = anchorMin_;
  f("anchor", anchor);
  if (anchor != anchorMin_) anchorMin_ = anchorMax_ = anchor;
  f("pivot", pivot_);
  f("anchoredPosition", anchoredPosition_);
  f("sizeDelta", sizeDelta_);
  Vec2 size = sizeDelta_;
  f("size", size);
  sizeDelta_ = size;
  Changed();
}

void RectTransform::Changed() {
  ++version_;
  LayoutChanged();
}

void RectTransform::Assign(Vec2& field, Vec2 v) {
  if (v == field) return;
  field = v;
  Changed();
}

UiRect RectTransform::rect() const {
  const Node* n = FindNode(gameObject());
  return n ? n->local : UiRect{};
}

}  // namespace gw
