// The layout pass: flattens each root canvas's tree, checks it against the live hierarchy, and
// recomputes the rects whose inputs changed; also the module's run state and the draw list.
#include <algorithm>

#include "engine/ui/ui_internal.h"

namespace gw::ui_detail {
namespace {

// Drops what belongs to one run but leaves `canvases` alone. The StructureChanged call at the end
// makes the cached node trees out of date, so the next pass rebuilds them.
void ResetRun() {
  UiState& s = State();
  s.pointers.clear();
  s.selected.Reset();
  s.harnessSliders.clear();
  s.toasts.clear();
  s.eventSystems.clear();
  s.roots.clear();
  s.index.clear();
  s.drawList.clear();
  s.drawListDirty = true;
  s.laidOutHierarchy = 0;
  s.canvasInputs.clear();
  s.arrangeInputs.clear();
  s.hitGrid = {};
  StructureChanged();
}

// Run lays out canvases without a canvas above them as roots; a nested one is covered as a node of
// its root's tree.
bool HasCanvasAncestor(const Canvas& c) {
  for (const Transform* t = c.transform().parent(); t; t = t->parent())
    if (t->gameObject().GetComponent<Canvas>()) return true;
  return false;
}

// Appends `go` and its subtree depth first and returns its index. Parents therefore come before
// their children, which Compute and StructureHolds rely on, and the order is also the draw order.
int AddNode(std::vector<Node>& nodes, GameObject& go, int parent) {
  const int at = int(nodes.size());
  Node n;
  n.object = &go;
  n.transform = &go.transform();
  n.parent = parent;
  // The first component of each kind wins. Image and Text compete for the single `graphic` slot,
  // so at most one of `image` and `text` is set; Slider and ScrollStrip compete for `dragger` in
  // the same way.
  for (const auto& owned : go.components()) {
    Component* c = owned.get();
    if (auto* rt = dynamic_cast<RectTransform*>(c)) {
      if (!n.rect) n.rect = rt;
    } else if (auto* image = dynamic_cast<Image*>(c)) {
      if (!n.graphic) n.graphic = n.image = image;
    } else if (auto* text = dynamic_cast<Text*>(c)) {
      if (!n.graphic) n.graphic = n.text = text;
    } else if (auto* sel = dynamic_cast<Selectable*>(c)) {
      if (!n.selectable) n.selectable = sel;
      if (!n.dragger && dynamic_cast<Slider*>(sel)) n.dragger = sel;
    } else if (auto* strip = dynamic_cast<ScrollStrip*>(c)) {
      if (!n.strip) n.strip = strip;
      if (!n.dragger) n.dragger = strip;
    } else if (auto* group = dynamic_cast<LayoutGroup*>(c)) {
      if (!n.group) n.group = group;
    }
  }
  nodes.push_back(n);
  int previous = -1;
  for (Transform* child : go.transform().children()) {
    // The recursion can reallocate `nodes`, so this node is reached by index afterwards and not
    // through a kept reference.
    const int c = AddNode(nodes, child->gameObject(), at);
    if (previous < 0)
      nodes[size_t(at)].firstChild = c;
    else
      nodes[size_t(previous)].nextSibling = c;
    previous = c;
    ++nodes[size_t(at)].childCount;
  }
  return at;
}

// True when every node's live children are exactly its cached child chain. Parents come first,
// so a node is only read after its parent has vouched for it.
bool StructureHolds(const std::vector<Node>& nodes) {
  for (const Node& n : nodes) {
    const auto& live = n.transform->children();
    if (live.size() != n.childCount) return false;
    int c = n.firstChild;
    for (const Transform* t : live) {
      if (c < 0 || nodes[size_t(c)].transform != t) return false;
      c = nodes[size_t(c)].nextSibling;
    }
  }
  return true;
}

// Without overlap the result has min above max on some axis; the hit test skips such boxes.
std::optional<UiRect> Intersect(const std::optional<UiRect>& a, const UiRect& b) {
  if (!a) return b;
  return UiRect{glm::max(a->min, b.min), glm::min(a->max, b.max)};
}

// Resolves a node from its already placed parent. `local` is relative to the node's own pivot: in
// a parent 200 wide, anchors 0 to 1 with sizeDelta -20 give width 180, and pivot 0.5 makes that
// -90 to 90.
void Place(Node& n, const Node& parent) {
  Vec2 pivotPos(0);
  if (n.rect) {
    const RectTransform& rt = *n.rect;
    const Vec2 areaMin = parent.local.min + rt.anchorMin() * parent.local.size();
    const Vec2 areaMax = parent.local.min + rt.anchorMax() * parent.local.size();
    const Vec2 size = (areaMax - areaMin) + rt.sizeDelta();
    pivotPos = AnchorReference(rt, parent.local) + rt.anchoredPosition();
    n.local = {-rt.pivot() * size, (Vec2(1) - rt.pivot()) * size};
  } else {
    // Without a RectTransform the node takes over its parent's rect, with its pivot at the
    // parent's.
    n.local = parent.local;
  }
  n.origin = parent.origin + parent.scale * pivotPos;
  n.scale = parent.scale * n.localScale;
  n.screen = {n.origin + n.scale * n.local.min, n.origin + n.scale * n.local.max};
  // A negative scale mirrors the rect, so the edges are swapped to keep min below max.
  for (int axis = 0; axis < 2; ++axis)
    if (n.scale[axis] < 0) std::swap(n.screen.min[axis], n.screen.max[axis]);
  // A strip clips its descendants to its own screen rect, not itself; nested strips narrow the
  // clip further.
  n.clip = parent.strip ? Intersect(parent.clip, parent.screen) : parent.clip;
}

// Lays out a strip's content in a row, sizes it and clamps its position into the strip.
void ArrangeStrip(std::vector<Node>& nodes, int at) {
  const Node& n = nodes[size_t(at)];
  ScrollStrip& strip = *n.strip;
  RectTransform* content = strip.content.get();
  int k = n.firstChild;
  while (k >= 0 && (!content || nodes[size_t(k)].rect != content)) k = nodes[size_t(k)].nextSibling;
  if (k < 0) return;  // no content, or not a direct child (ScrollStrip::Start reports it)
  const float width = ArrangeChildren(nodes, k, LayoutGroup::Axis::Horizontal, strip.spacing, strip.padding);
  const UiRect view = nodes[size_t(at)].local;
  const float areaWidth = view.size().x * (content->anchorMax().x - content->anchorMin().x);
  // The anchors already contribute `areaWidth`, so sizeDelta holds just the rest: a 500 wide row
  // stretched over a 300 wide view gets 200.
  content->SetSizeDelta({width - areaWidth, content->sizeDelta().y});
  // x of the content's anchoredPosition that puts its left edge at the view's left edge, and
  // the one that puts its right edge at the view's right edge.
  const float base = AnchorReference(*content, view).x - content->pivot().x * width;
  const float maxX = view.min.x - base;
  // With anchors and pivot at the left, a 500 wide row in a 300 wide view may move from -200 to 0.
  // A row narrower than the view gets minX equal to maxX, which pins it to the left edge.
  const float minX = std::min(maxX, view.max.x - width - base);
  LayoutPass::SetStripRange(strip, minX, maxX);
  const Vec2 p = content->anchoredPosition();
  content->SetAnchoredPosition({std::clamp(p.x, minX, maxX), p.y});
}

CanvasInputs ReadInputs(const Canvas& c) { return {&c, c.scaleFactor(), c.drawsThroughCamera(), c.sortOrder}; }

// Takes a group or a strip; `strip` is read when `group` is null, so one of them must be set.
// InputsHold calls this again to compare with the noted fields.
ArrangeInputs ReadInputs(const LayoutGroup* group, const ScrollStrip* strip) {
  if (group) return {group, nullptr, group->axis, group->spacing, group->padding, nullptr};
  return {nullptr, strip, LayoutGroup::Axis::Horizontal, strip->spacing, strip->padding, strip->content.get()};
}

// Recomputes what changed; true when anything visible did. Notes the fields of each row and
// strip it arranges in `arranged`.
bool Compute(const Canvas& canvas, CanvasCache& cache, std::vector<ArrangeInputs>& arranged) {
  auto& nodes = cache.nodes;
  bool changed = false;
  const float factor = canvas.scaleFactor();
  const Vec2 screen = Screen::Size();
  for (size_t i = 0; i < nodes.size(); ++i) {
    Node& n = nodes[i];
    const bool root = n.parent < 0;
    // One sweep is enough, since the parent's flag is already up to date when its children are
    // reached.
    const bool active = root || (nodes[size_t(n.parent)].active && n.object->activeSelf());
    if (active != n.active) {
      n.active = active;
      changed = true;
    }
    // A root's own localScale is ignored; the canvas scale factor takes its place.
    const Vec2 scale = root ? Vec2(1) : Vec2(n.transform->localScale());
    const bool inputs = !n.computed || scale != n.localScale || (n.rect && n.rect->version() != n.rectVersion);
    if (root) {
      n.dirty = inputs || factor != cache.scaleFactor || screen != cache.screen;
      if (n.dirty) {
        // The root's rect is centred and in canvas units: a 1920 by 1080 screen at factor 2 gives
        // -480 to 480 by -270 to 270, with the origin at pixel (960, 540).
        const Vec2 half = screen / factor * 0.5f;
        n.local = {-half, half};
        n.origin = screen * 0.5f;
        n.scale = Vec2(factor);
        n.screen = {Vec2(0), screen};
        n.clip.reset();
        cache.scaleFactor = factor;
        cache.screen = screen;
      }
    } else {
      // A moved parent makes its whole subtree dirty, while clean branches keep their rects.
      n.dirty = inputs || nodes[size_t(n.parent)].dirty;
      n.localScale = scale;
      if (n.dirty) Place(n, nodes[size_t(n.parent)]);
    }
    if (n.dirty) {
      n.computed = true;
      n.rectVersion = n.rect ? n.rect->version() : 0;
      changed = true;
    }
    // Arranging writes the children's RectTransforms; they come later and see the new values.
    if (!n.active) continue;
    // Runs for each active group even if its node is clean, because the group's children or
    // spacing may have changed.
    if (n.group) {
      arranged.push_back(ReadInputs(n.group, nullptr));
      ArrangeChildren(nodes, int(i), n.group->axis, n.group->spacing, n.group->padding);
    }
    if (n.strip) {
      arranged.push_back(ReadInputs(nullptr, n.strip));
      ArrangeStrip(nodes, int(i));
    }
  }
  return changed;
}

}  // namespace

namespace {
UiState* state = nullptr;
}

UiState& State() {
  if (!state) {
    state = new UiState();
    RegisterStaticsReset(ResetRun);
  }
  return *state;
}

// Null until State() has first been called; unlike State(), this does not create the state.
UiState* ExistingState() { return state; }

namespace {
// A new screen size (the platform sets it) counts as a layout change.
void NoteScreenSize() {
  UiState& s = State();
  // EnsureLayout comes here on each query, so an unchanged size must not count as a layout change.
  if (s.screenSize == Screen::Size()) return;
  s.screenSize = Screen::Size();
  LayoutChanged();
}

// True when nothing the last pass read has changed. The counters come first: while they hold,
// no UI component was freed, so the noted components are alive to be read.
bool InputsHold() {
  const UiState& s = State();
  if (s.laidOutLayout != layoutVersion || s.laidOutStructure != structureVersion ||
      s.laidOutHierarchy != Transform::hierarchyVersion() || s.canvasInputs.size() != s.canvases.size())
    return false;
  for (size_t i = 0; i < s.canvases.size(); ++i)
    if (s.canvasInputs[i] != ReadInputs(*s.canvases[i])) return false;
  for (const ArrangeInputs& a : s.arrangeInputs)
    if (a != ReadInputs(a.group, a.strip)) return false;
  return true;
}
}  // namespace

// Layout is lazy: queries such as FindNode, HitTest and DrawList call this first, and a pass runs
// only if an input changed.
void EnsureLayout() {
  NoteScreenSize();
  if (!InputsHold()) LayoutPass::Run();
}

void LayoutPass::Run() {
  NoteScreenSize();
  UiState& s = State();
  std::vector<Canvas*> roots;
  for (Canvas* c : s.canvases)
    if (!HasCanvasAncestor(*c)) roots.push_back(c);
  // Sorted bottom to top: canvases drawn through the camera, then the others, each by sortOrder
  // and then by when they were enabled. VisitHitBoxes walks the list backwards to reach the top
  // one first.
  std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
    const int ga = a->drawsThroughCamera() ? 0 : 1, gb = b->drawsThroughCamera() ? 0 : 1;
    if (ga != gb) return ga < gb;
    if (a->sortOrder != b->sortOrder) return a->sortOrder < b->sortOrder;
    return a->enableOrder_ < b->enableOrder_;
  });
  // Compared before the move below replaces the old list.
  bool changed = roots != s.roots;
  bool rebuilt = changed;
  s.roots = std::move(roots);
  s.arrangeInputs.clear();
  for (Canvas* c : s.roots) {
    CanvasCache& cache = *c->cache_;
    // The version reports changes to UI components; StructureHolds also catches children that were
    // added, removed or reordered in the hierarchy.
    if (cache.builtAt != structureVersion || !StructureHolds(cache.nodes)) {
      cache.nodes.clear();
      AddNode(cache.nodes, c->gameObject(), -1);
      cache.builtAt = structureVersion;
      cache.scaleFactor = 0;
      rebuilt = true;
    }
    changed |= Compute(*c, cache, s.arrangeInputs);
  }
  // The index stores positions in the node lists, so rebuilding one tree makes its entries stale,
  // and the index is filled anew from all roots.
  if (rebuilt) {
    s.index.clear();
    for (const Canvas* c : s.roots) {
      const CanvasCache& cache = *c->cache_;
      for (size_t i = 0; i < cache.nodes.size(); ++i) s.index.emplace(cache.nodes[i].object, NodeLoc{&cache, int(i)});
    }
  }
  // Added to the flag, not assigned, so a change stays noted over several passes until DrawList
  // uses it.
  s.drawListDirty |= changed || rebuilt;
  // CurrentHitGrid compares this count to learn whether its boxes need another look.
  if (changed || rebuilt) ++s.layoutResults;
  s.canvasInputs.clear();
  for (const Canvas* c : s.canvases) s.canvasInputs.push_back(ReadInputs(*c));
  // Noted after Compute, because arranging rows writes RectTransforms and so moves the counters;
  // noted earlier, the pass would invalidate itself.
  s.laidOutLayout = layoutVersion;
  s.laidOutStructure = structureVersion;
  s.laidOutHierarchy = Transform::hierarchyVersion();
}

// Null for an object outside every root canvas's tree. The pointer leads into a cached list that a
// later pass may rebuild, so don't keep it.
const Node* FindNode(const GameObject& object) {
  EnsureLayout();
  const UiState& s = State();
  const auto it = s.index.find(&object);
  return it == s.index.end() ? nullptr : &it->second.cache->nodes[size_t(it->second.index)];
}

// The point that anchoredPosition is measured from: the pivot's place within the anchor area. In a
// parent from -100 to 100 with anchors 0 to 1, pivot 0.25 gives -50.
Vec2 AnchorReference(const RectTransform& rt, const UiRect& parentLocal) {
  const Vec2 areaMin = parentLocal.min + rt.anchorMin() * parentLocal.size();
  const Vec2 areaMax = parentLocal.min + rt.anchorMax() * parentLocal.size();
  return areaMin + (areaMax - areaMin) * rt.pivot();
}

}  // namespace gw::ui_detail

namespace gw {

// Items come in draw order, and the returned list is reused until a pass reports a change.
const std::vector<UiDrawItem>& Ui::DrawList() {
  using namespace ui_detail;
  EnsureLayout();
  UiState& s = State();
  if (!s.drawListDirty) return s.drawList;
  s.drawList.clear();
  for (const Canvas* c : s.roots)
    for (const Node& n : LayoutPass::CacheOf(*c).nodes) {
      // `enabled()` is read just when the list is rebuilt; that suffices because OnEnable and
      // OnDisable call StructureChanged, which leads to a rebuild.
      if (!n.active || !n.graphic || !n.graphic->enabled()) continue;
      UiDrawItem item;
      item.canvas = c;
      item.graphic = n.graphic;
      item.image = n.image;
      item.text = n.text;
      item.screenRect = n.screen;
      item.clip = n.clip;
      item.screenScale = n.scale;
      s.drawList.push_back(item);
    }
  s.drawListDirty = false;
  return s.drawList;
}

}  // namespace gw
