// The UI module's shared internals: the flattened element tree of each canvas with its cached
// layout, the module's run state (canvases, pointers, selection, toasts) and field helpers.
#pragma once

#include <array>
#include <deque>
#include <unordered_map>

#include "engine/ui/ui.h"

namespace gw::ui_detail {

// ---------------------------------------------------------------------------------------------
// Change counters. Plain globals (never destroyed) so components may bump them from their
// destructors at any time, also while the process exits.

inline uint64_t structureVersion = 1;  // UI components enabled, disabled or destroyed
inline uint64_t layoutVersion = 1;     // any RectTransform field, the screen size, the structure
inline void StructureChanged() {
  ++structureVersion;
  ++layoutVersion;
}
inline void LayoutChanged() { ++layoutVersion; }

// ---------------------------------------------------------------------------------------------
// The flattened tree: one node per object under a canvas, depth first, parents before children
// (that is draw order). A node's pointers stay valid while the structure check passes: each
// node's live children are compared with the cached child chain before they are used.

struct Node {
  GameObject* object = nullptr;
  Transform* transform = nullptr;
  RectTransform* rect = nullptr;
  Graphic* graphic = nullptr;  // the object's Image or Text, whichever comes first
  Image* image = nullptr;
  Text* text = nullptr;
  Selectable* selectable = nullptr;  // the object's press handler
  UiBehaviour* dragger = nullptr;    // the object's drag handler (Slider, ScrollStrip)
  ScrollStrip* strip = nullptr;
  LayoutGroup* group = nullptr;
  int parent = -1;
  int firstChild = -1;
  int nextSibling = -1;
  size_t childCount = 0;

  // Inputs of the last computation.
  uint64_t rectVersion = 0;
  Vec2 localScale{1};
  bool computed = false;
  bool dirty = false;  // recomputed in the running pass

  // Results. Local space: origin at the pivot, canvas units. Screen = origin + scale * local.
  bool active = false;
  UiRect local;
  Vec2 origin{0};
  Vec2 scale{1};
  UiRect screen;
  std::optional<UiRect> clip;
};

struct CanvasCache {
  std::vector<Node> nodes;
  uint64_t builtAt = 0;  // structureVersion of the build
  float scaleFactor = 0;
  Vec2 screen{0};
};

// Runs the layout of every root canvas: rebuilds trees whose structure changed, recomputes what
// changed, and arranges layout groups and strips.
struct LayoutPass {
  static void Run();
  static CanvasCache& CacheOf(const Canvas& c) { return *c.cache_; }
  static void SetStripRange(ScrollStrip& s, float minX, float maxX) {
    s.minX_ = minX;
    s.maxX_ = maxX;
  }
};

// Fields the pass reads that bump no counter when written: a canvas's scaling and draw order,
// and the spacing of a row, column or strip. A skipped pass compares them with the live values.
struct CanvasInputs {
  const Canvas* canvas = nullptr;
  float scaleFactor = 0;
  bool throughCamera = false;
  int sortOrder = 0;
  bool operator==(const CanvasInputs&) const = default;
};

struct ArrangeInputs {
  const LayoutGroup* group = nullptr;  // one of the two is set
  const ScrollStrip* strip = nullptr;
  LayoutGroup::Axis axis = LayoutGroup::Axis::Horizontal;
  float spacing = 0, padding = 0;
  const RectTransform* content = nullptr;
  bool operator==(const ArrangeInputs&) const = default;
};

// Where an object's node lives.
struct NodeLoc {
  const CanvasCache* cache = nullptr;
  int index = -1;
};

// ---------------------------------------------------------------------------------------------
// Run state. Created on first use and never destroyed; App::Reset() clears it.

struct PointerState {
  int id = 0;
  Vec2 position{0};
  Vec2 pressPosition{0};
  Ref<Selectable> press;        // gets the release and the click
  Ref<UiBehaviour> dragger;     // slider or strip
  bool pressDelivered = false;  // the press target was interactable and got OnPointerDown
  bool dragging = false;
  bool overPress = false;  // over its press target now (the Pressed look)
};

struct ToastEntry {
  std::string text;
  double start = 0;  // unscaled time
};

// The hit-test grid: every raycast candidate's box (its rect cut by its clip), topmost first,
// filed under the screen cells it covers, so a touch looks at the few boxes under it. It is
// checked after each layout pass and refiled only when a box changed.
struct HitBox {
  const std::vector<Node>* nodes = nullptr;
  int index = -1;
  UiRect box;
  bool operator==(const HitBox&) const = default;
};

struct HitGrid {
  uint64_t results = 0;       // the layoutResults it was checked against
  std::vector<HitBox> boxes;  // topmost first
  UiRect bounds;              // around every box; nothing outside it is hit
  Vec2 cellSize{1};
  int cols = 0, rows = 0;
  std::vector<uint32_t> cellStart;  // per cell: where its run of entries begins; one more at the end
  std::vector<uint32_t> entries;    // indices into boxes, topmost first within each cell
};

struct UiState {
  std::vector<Canvas*> canvases;  // enabled, in enable order
  uint64_t nextEnableOrder = 1;
  std::vector<Canvas*> roots;  // draw order, bottom first
  std::unordered_map<const GameObject*, NodeLoc> index;
  std::vector<UiDrawItem> drawList;
  bool drawListDirty = true;

  // What the last layout pass saw.
  uint64_t laidOutLayout = 0;
  uint64_t laidOutStructure = 0;
  uint64_t laidOutHierarchy = 0;
  std::vector<CanvasInputs> canvasInputs;  // per enabled canvas, in enable order
  std::vector<ArrangeInputs> arrangeInputs;
  uint64_t layoutResults = 1;  // rises with each pass that changed a rect, an active state or a tree

  Vec2 screenSize{0};  // the screen size the layout last saw (core's Screen owns it)
  std::vector<PointerState> pointers;
  Ref<GameObject> selected;
  std::vector<Ref<EventSystem>> eventSystems;               // enabled, in enable order
  std::vector<std::pair<Ref<Slider>, int>> harnessSliders;  // slider -> its finger id
  std::deque<ToastEntry> toasts;
  HitGrid hitGrid;
};

UiState& State();
// The state if it was ever created (for destructors, which may run while the process exits).
UiState* ExistingState();
// Brings the layout up to date if anything changed (cheap when nothing did).
void EnsureLayout();
// The node of an object after EnsureLayout; nullptr when it is under no canvas.
const Node* FindNode(const GameObject& object);

// ---------------------------------------------------------------------------------------------
// Pointer routing (see "Pointers" in ui.h).

struct Hit {
  GameObject* element = nullptr;   // the topmost raycast target
  Selectable* press = nullptr;     // the nearest Selectable at or above it
  UiBehaviour* dragger = nullptr;  // the nearest Slider or ScrollStrip at or above it
};

struct Router {
  static Hit HitTest(Vec2 screenPos);
  static void Down(int id, Vec2 screenPos, std::optional<float> exactValue);
  static void Move(int id, Vec2 screenPos, std::optional<float> exactValue);
  static void Up(int id, Vec2 screenPos);
  static void Cancel(int id);
  // Once a frame: the layout, and which pointers are over what they pressed.
  static void Refresh();

 private:
  static void Release(int id, Vec2 screenPos, bool mayClick);
};

const PointerState* FindPointer(int id);
// True when a pointer that pressed `s` is over it now (the Pressed look).
bool IsPressedOver(const Selectable& s);

// Anchor reference point of `rt` inside a parent's local rect: the anchor area's point at the
// pivot's fractions.
Vec2 AnchorReference(const RectTransform& rt, const UiRect& parentLocal);

// Places the active children of node `container` in a row or column (see LayoutGroup) and
// returns the extent used along the axis, padding included.
float ArrangeChildren(std::vector<Node>& nodes, int container, LayoutGroup::Axis axis, float spacing, float padding);

// ---------------------------------------------------------------------------------------------
// Enum fields as strings in content.

// Runs wired calls, with the event's value when there is one; the list is copied first so a
// call may change it.
void RunCalls(const std::vector<WiredCall>& calls, const std::optional<float>& value);

}  // namespace gw::ui_detail
