// Pointer and touch routing: hit tests in draw order, presses, clicks, drags and scrolls of
// several pointers at once, the selection, and the System that refreshes it and the focus.
#include <algorithm>
#include <cmath>

#include "engine/ui/focus_internal.h"

namespace gw {

using namespace ui_detail;

namespace {

PointerState* Find(int id) {
  for (PointerState& p : State().pointers)
    if (p.id == id) return &p;
  return nullptr;
}

// A handler still there to take events: alive, enabled, on an active object.
template <class T>
T* Live(const Ref<T>& ref) {
  T* t = ref.get();
  return t && t->isActiveAndEnabled() ? t : nullptr;
}

UiBehaviour::Pointer EventOf(const PointerState& p, std::optional<float> exactValue) {
  return {p.id, p.position, p.pressPosition, exactValue};
}

float DragThreshold() {
  const EventSystem* e = EventSystem::current();
  return e ? e->dragThreshold : 10.0f;
}

// Visits the boxes a touch can hit, in hit order: canvases top first, then each canvas's nodes
// last drawn first; stops early when `visit` returns false. Raycast flags and enabled switches
// are read at the touch.
template <class Visit>
void VisitHitBoxes(Visit visit) {
  const UiState& s = State();
  for (auto canvas = s.roots.rbegin(); canvas != s.roots.rend(); ++canvas) {
    const auto& nodes = LayoutPass::CacheOf(**canvas).nodes;
    for (size_t i = nodes.size(); i-- > 0;) {
      const Node& n = nodes[i];
      if (!n.active || !n.graphic) continue;
      UiRect box = n.screen;
      if (n.clip) box = {glm::max(box.min, n.clip->min), glm::min(box.max, n.clip->max)};
      if (box.min.x <= box.max.x && box.min.y <= box.max.y && !visit(HitBox{&nodes, int(i), box})) return;
    }
  }
}

// True when the layout still yields exactly `boxes`; compared in place, so a steady screen
// reads each node once and writes nothing.
bool BoxesHold(const std::vector<HitBox>& boxes) {
  size_t k = 0;
  bool same = true;
  VisitHitBoxes([&](const HitBox& b) {
    same = k < boxes.size() && boxes[k] == b;
    ++k;
    return same;
  });
  return same && k == boxes.size();
}

int CellOf(float v, float origin, float size, int count) { return std::clamp(int((v - origin) / size), 0, count - 1); }

// About one cell per box, shaped like the bounds.
void FileBoxes(HitGrid& g) {
  g.bounds = g.boxes.front().box;
  for (const HitBox& b : g.boxes) g.bounds = {glm::min(g.bounds.min, b.box.min), glm::max(g.bounds.max, b.box.max)};
  const Vec2 extent = glm::max(g.bounds.size(), Vec2(1));
  const float cells = std::clamp(float(g.boxes.size()), 16.0f, 65536.0f);
  g.cols = std::clamp(int(std::ceil(std::sqrt(cells * extent.x / extent.y))), 1, 1024);
  g.rows = std::clamp(int(std::ceil(cells / float(g.cols))), 1, 1024);
  g.cellSize = extent / Vec2(float(g.cols), float(g.rows));
  const auto span = [&](const UiRect& r, auto visit) {
    const int x0 = CellOf(r.min.x, g.bounds.min.x, g.cellSize.x, g.cols);
    const int x1 = CellOf(r.max.x, g.bounds.min.x, g.cellSize.x, g.cols);
    const int y0 = CellOf(r.min.y, g.bounds.min.y, g.cellSize.y, g.rows);
    const int y1 = CellOf(r.max.y, g.bounds.min.y, g.cellSize.y, g.rows);
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) visit(size_t(y) * size_t(g.cols) + size_t(x));
  };
  g.cellStart.assign(size_t(g.cols) * size_t(g.rows) + 1, 0);
  for (const HitBox& b : g.boxes) span(b.box, [&](size_t cell) { ++g.cellStart[cell + 1]; });
  for (size_t c = 1; c < g.cellStart.size(); ++c) g.cellStart[c] += g.cellStart[c - 1];
  g.entries.resize(g.cellStart.back());
  std::vector<uint32_t> next(g.cellStart.begin(), g.cellStart.end() - 1);
  for (size_t i = 0; i < g.boxes.size(); ++i)
    span(g.boxes[i].box, [&](size_t cell) { g.entries[next[cell]++] = uint32_t(i); });
}

// Up to date with the last layout pass that changed anything; the boxes are compared first, so
// a pass that moved nothing a touch can hit keeps the grid.
const HitGrid& CurrentHitGrid() {
  UiState& s = State();
  HitGrid& g = s.hitGrid;
  if (g.results == s.layoutResults) return g;
  g.results = s.layoutResults;
  if (!g.cellStart.empty() && BoxesHold(g.boxes)) return g;
  g.boxes.clear();
  VisitHitBoxes([&](const HitBox& b) {
    g.boxes.push_back(b);
    return true;
  });
  if (!g.boxes.empty()) FileBoxes(g);
  return g;
}

class UiSystem final : public System {
 public:
  void Input() override {
    Router::Refresh();
    focus_detail::InputStep();
  }
  void AfterScheduler(float) override { focus_detail::AfterScheduler(); }
};

}  // namespace

Hit Router::HitTest(Vec2 p) {
  EnsureLayout();
  const HitGrid& g = CurrentHitGrid();
  if (g.boxes.empty() || !g.bounds.Contains(p)) return {};
  const size_t cell = size_t(CellOf(p.y, g.bounds.min.y, g.cellSize.y, g.rows)) * size_t(g.cols) +
                      size_t(CellOf(p.x, g.bounds.min.x, g.cellSize.x, g.cols));
  for (uint32_t e = g.cellStart[cell]; e < g.cellStart[cell + 1]; ++e) {
    const HitBox& b = g.boxes[g.entries[e]];
    const auto& nodes = *b.nodes;
    const Node& n = nodes[size_t(b.index)];
    if (!n.graphic->raycastTarget || !n.graphic->enabled() || !b.box.Contains(p)) continue;
    Hit hit{n.object};
    for (int k = b.index; k >= 0; k = nodes[size_t(k)].parent) {
      const Node& up = nodes[size_t(k)];
      if (!hit.press && up.selectable && up.selectable->enabled()) hit.press = up.selectable;
      if (!hit.dragger && up.dragger && up.dragger->enabled()) hit.dragger = up.dragger;
    }
    return hit;
  }
  return {};
}

void Router::Down(int id, Vec2 p, std::optional<float> exactValue) {
  focus_detail::PointerUsed();
  if (Find(id)) Cancel(id);
  const Hit hit = HitTest(p);
  PointerState st;
  st.id = id;
  st.position = st.pressPosition = p;
  st.press = hit.press;
  st.dragger = hit.dragger;
  // A non-interactable control takes the press and does nothing with it.
  st.pressDelivered = st.overPress = hit.press && hit.press->IsInteractable();
  st.dragging = hit.dragger && hit.dragger == hit.press;  // a slider drags from the press
  UiState& s = State();
  s.selected = st.pressDelivered ? &hit.press->gameObject() : nullptr;
  s.pointers.push_back(st);
  if (st.pressDelivered) static_cast<UiBehaviour*>(hit.press)->OnPointerDown(EventOf(st, exactValue));
}

void Router::Move(int id, Vec2 p, std::optional<float> exactValue) {
  PointerState* st = Find(id);
  if (!st) return;
  st->position = p;
  const PointerState now = *st;  // hooks may feed pointers and move the list
  const auto event = EventOf(now, exactValue);
  if (now.dragging) {
    if (UiBehaviour* d = Live(now.dragger)) d->OnDrag(event);
  } else if (now.dragger && glm::distance(p, now.pressPosition) >= DragThreshold()) {
    // A scroll takes the pointer over: the pressed control lets go without a click.
    st->dragging = true;
    st->press.Reset();
    st->pressDelivered = st->overPress = false;
    if (UiBehaviour* pressed = now.pressDelivered ? Live(now.press) : nullptr) pressed->OnPointerUp(event);
    if (UiBehaviour* d = Live(now.dragger)) {
      d->OnBeginDrag(event);
      d->OnDrag(event);
    }
  }
  st = Find(id);
  if (st && st->pressDelivered) st->overPress = HitTest(p).press == st->press.get();
}

void Router::Up(int id, Vec2 p) {
  if (const PointerState* st = Find(id); st && st->position != p) Move(id, p, std::nullopt);
  Release(id, p, true);
}

void Router::Cancel(int id) {
  if (const PointerState* st = Find(id)) Release(id, st->position, false);
}

void Router::Release(int id, Vec2 p, bool mayClick) {
  const PointerState* st = Find(id);
  if (!st) return;
  const PointerState done = *st;
  std::erase_if(State().pointers, [id](const PointerState& q) { return q.id == id; });
  const auto event = EventOf(done, std::nullopt);
  if (Selectable* pressed = done.pressDelivered ? Live(done.press) : nullptr) {
    const bool click = mayClick && HitTest(p).press == pressed;
    static_cast<UiBehaviour*>(pressed)->OnPointerUp(event);
    if (click && Live(done.press)) static_cast<UiBehaviour*>(pressed)->OnClick();
  }
  if (done.dragging)
    if (UiBehaviour* d = Live(done.dragger)) d->OnEndDrag(event);
}

void Router::Refresh() {
  EnsureLayout();
  for (PointerState& p : State().pointers)
    if (p.pressDelivered) p.overPress = HitTest(p.position).press == p.press.get();
}

const PointerState* ui_detail::FindPointer(int id) { return Find(id); }

bool ui_detail::IsPressedOver(const Selectable& s) {
  for (const PointerState& p : State().pointers)
    if (p.pressDelivered && p.overPress && p.press.get() == &s) return true;
  return false;
}

// ---------------------------------------------------------------------------------------------

void Ui::Install() {
  static UiSystem* system = new UiSystem();
  App::AddSystem(system);
}

void Ui::PointerDown(int id, Vec2 p) { Router::Down(id, p, std::nullopt); }
void Ui::PointerMove(int id, Vec2 p) { Router::Move(id, p, std::nullopt); }
void Ui::PointerUp(int id, Vec2 p) { Router::Up(id, p); }
void Ui::PointerCancel(int id) { Router::Cancel(id); }
GameObject* Ui::ElementAt(Vec2 p) { return Router::HitTest(p).element; }

}  // namespace gw
