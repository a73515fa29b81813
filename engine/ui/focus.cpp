// Keyboard and pad focus for menus: the keys and their repeat, moving, pressing and going back,
// keeping the focus on a reachable control, scrolling strips to it, and the ring that shows it.
#include <algorithm>
#include <cmath>

#include "engine/input/input.h"
#include "engine/ui/focus_internal.h"

namespace gw {

using namespace ui_detail;
using namespace focus_detail;

namespace {

constexpr float kRepeatDelay = 0.4f;   // seconds a direction is held before it repeats
constexpr float kRepeatEvery = 0.12f;  // and then between repeats
constexpr size_t kHistory = 16;        // focused controls remembered for a return
constexpr float kSliderStep = 0.1f;    // of a slider's range per key
// The ring, in canvas units: its frame lies kRingMargin outside the control, the strokes'
// middle kRingInset inside the frame, rounded by kRingRadius at the corners.
constexpr float kRingMargin = 16;
constexpr float kRingInset = 7;
constexpr float kRingRadius = 18;
constexpr float kRingWidth = 8;
constexpr float kRingEdgeWidth = 14;
constexpr int kRingCornerDots = 10;
const Color kRingColor{1.0f, 0.84f, 0.25f, 1.0f};       // warm yellow
const Color kRingEdgeColor{0.08f, 0.11f, 0.15f, 0.9f};  // near black

struct FocusState {
  Ref<Selectable> current;
  std::vector<Ref<Selectable>> history;  // most recent last
  bool keysInUse = false;                // a key came after the last pointer press
  bool autoPlaced = false;               // the focus sits on the default, not where a key put it
  int64_t suspendedAt = -2;              // the frame of the last Focus::Suspend
  std::optional<Focus::Direction> held;
  float repeatIn = 0;
  int64_t backFrame = -1;
  Ref<GameObject> ring;
};

FocusState* state = nullptr;

FocusState& S() {
  if (!state) {
    state = new FocusState();
    RegisterStaticsReset([] { *state = FocusState(); });
  }
  return *state;
}

// The cover over a held-back game (an ad break) is a menu of its own: its keys are read past
// the hold.
class PastHold {
 public:
  PastHold() : was_(Input::heldBack()) { Input::SetHeldBack(false); }
  ~PastHold() { Input::SetHeldBack(was_); }
  PastHold(const PastHold&) = delete;
  PastHold& operator=(const PastHold&) = delete;

 private:
  bool was_;
};

bool AnyDown(std::initializer_list<const char*> keys) {
  return std::any_of(keys.begin(), keys.end(), [](const char* k) { return Input::GetKeyDown(k); });
}
bool AnyHeld(std::initializer_list<const char*> keys) {
  return std::any_of(keys.begin(), keys.end(), [](const char* k) { return Input::GetKey(k); });
}

std::optional<Focus::Direction> HeldDirection() {
  constexpr float kStick = 0.5f;
  const float x = Input::GetGamepadAxis(GamepadAxis::LeftX), y = Input::GetGamepadAxis(GamepadAxis::LeftY);
  if (AnyHeld({"up", "pad up"}) || y > kStick) return Focus::Direction::Up;
  if (AnyHeld({"down", "pad down"}) || y < -kStick) return Focus::Direction::Down;
  if (AnyHeld({"left", "pad left"}) || x < -kStick) return Focus::Direction::Left;
  if (AnyHeld({"right", "pad right"}) || x > kStick) return Focus::Direction::Right;
  return std::nullopt;
}

// This frame's menu keys, with the repeat of a held direction.
struct Keys {
  std::optional<Focus::Direction> move;
  bool tab = false, shift = false, press = false, back = false;
  bool any() const { return move || tab || press; }
};

Keys ReadKeys() {
  FocusState& s = S();
  const PastHold past;
  Keys k;
  const auto held = HeldDirection();
  if (held != s.held) {
    s.held = held;
    s.repeatIn = kRepeatDelay;
    k.move = held;
  } else if (held && (s.repeatIn -= Time::unscaledDeltaTime) <= 0) {
    s.repeatIn += kRepeatEvery;
    k.move = held;
  }
  k.tab = Input::GetKeyDown("tab");
  k.shift = AnyHeld({"left shift", "right shift"});
  k.press = AnyDown({"return", "keypad enter", "space", "pad south"});
  k.back = AnyDown({"escape", "pad east"});
  return k;
}

// ---------------------------------------------------------------------------------------------
// The ring: a rounded outline, a bright line on a dark edge so that it reads on light panels
// and dark ones alike, drawn as the last child of the focused control's canvas. The UI draws
// rectangles and rounded rectangles only, so each stroke is four straight bars and, at each
// corner, a row of overlapping round dots along the arc.

GameObject& Placed(Transform& parent, const char* name, Vec2 anchorMin, Vec2 anchorMax, Vec2 position, Vec2 size) {
  GameObject* go = GameObject::Create(name, &parent);
  auto* rt = go->AddComponent<RectTransform>();
  rt->SetAnchorMin(anchorMin);
  rt->SetAnchorMax(anchorMax);
  rt->SetAnchoredPosition(position);
  rt->SetSizeDelta(size);
  return *go;
}

void Piece(Transform& stroke, const char* name, Vec2 anchorMin, Vec2 anchorMax, Vec2 position, Vec2 size, float width,
           Color color) {
  auto* image = Placed(stroke, name, anchorMin, anchorMax, position, size).AddComponent<Image>();
  image->color = color;
  image->style = Image::Style::Rounded;
  image->cornerRadius = width / 2;
  image->raycastTarget = false;
}

// One stroke of `width` along a rounded rectangle inset kRingInset from the frame's edges.
void Stroke(Transform& frame, const char* name, float width, Color color) {
  Transform& stroke = Placed(frame, name, Vec2(0), Vec2(1), Vec2(0), Vec2(0)).transform();
  const float straight = 2 * (kRingInset + kRingRadius);  // the frame's length the corners take
  Piece(stroke, "Top", {0, 1}, {1, 1}, {0, -kRingInset}, {-straight, width}, width, color);
  Piece(stroke, "Bottom", {0, 0}, {1, 0}, {0, kRingInset}, {-straight, width}, width, color);
  Piece(stroke, "Left", {0, 0}, {0, 1}, {kRingInset, 0}, {width, -straight}, width, color);
  Piece(stroke, "Right", {1, 0}, {1, 1}, {-kRingInset, 0}, {width, -straight}, width, color);
  for (const Vec2 corner : {Vec2(0, 0), Vec2(1, 0), Vec2(0, 1), Vec2(1, 1)}) {
    const Vec2 out = corner * 2.0f - Vec2(1);  // towards the corner
    const Vec2 centre = -out * (kRingInset + kRingRadius);
    for (int i = 0; i < kRingCornerDots; ++i) {
      const float a = glm::radians(90.0f) * float(i) / float(kRingCornerDots - 1);
      const Vec2 at = centre + out * Vec2(std::cos(a), std::sin(a)) * kRingRadius;
      Piece(stroke, "Dot", corner, corner, at, Vec2(width), width, color);
    }
  }
}

GameObject& Ring(Transform& canvas) {
  FocusState& s = S();
  if (GameObject* ring = s.ring.get()) {
    const auto& siblings = canvas.children();
    if (ring->transform().parent() != &canvas || siblings.back() != &ring->transform()) {
      ring->transform().SetParent(nullptr, false);  // back in as the last child: drawn last
      ring->transform().SetParent(&canvas, false);
    }
    return *ring;
  }
  GameObject* ring = GameObject::Create("FocusRing", &canvas);
  auto* rt = ring->AddComponent<RectTransform>();
  rt->SetAnchor(Vec2(0));
  rt->SetPivot(Vec2(0));
  Stroke(ring->transform(), "Edge", kRingEdgeWidth, kRingEdgeColor);
  Stroke(ring->transform(), "Line", kRingWidth, kRingColor);
  s.ring = ring;
  return *ring;
}

void HideRing() {
  if (GameObject* ring = S().ring.get()) ring->SetActive(false);
}

void PlaceRing(const Candidate& c) {
  const auto at = State().index.find(&c.selectable->gameObject());
  if (at == State().index.end() || !at->second.cache) return;
  const CanvasCache& cache = *at->second.cache;
  const Node& root = cache.nodes.front();
  if (cache.scaleFactor <= 0) return;
  // In canvas units from the canvas's bottom-left corner.
  const Vec2 min = (c.rect.min - root.screen.min) / cache.scaleFactor - Vec2(kRingMargin);
  const Vec2 size = c.rect.size() / cache.scaleFactor + Vec2(2 * kRingMargin);
  GameObject& ring = Ring(*root.transform);
  auto* rt = ring.GetComponent<RectTransform>();
  rt->SetAnchoredPosition(min);
  rt->SetSizeDelta(size);
  ring.SetActive(true);
}

// ---------------------------------------------------------------------------------------------

// Scrolls the control's strip so that all of it shows.
void ScrollIntoView(const Candidate& c) {
  if (!c.strip || !c.clip || (c.clip->Contains(c.rect.min) && c.clip->Contains(c.rect.max))) return;
  const RectTransform* content = c.strip->content.get();
  if (!content) return;
  const Transform* item = &c.selectable->transform();
  while (item && item->parent() != &content->transform()) item = item->parent();
  if (!item) return;
  int index = 0;
  for (const Transform* t : content->transform().children()) {
    if (t == item) break;
    if (t->gameObject().activeSelf() && t->gameObject().GetComponent<RectTransform>()) ++index;
  }
  c.strip->ScrollTo(index);
}

void Remember(Selectable& sel) {
  auto& h = S().history;
  std::erase_if(h, [&](const Ref<Selectable>& r) { return !r || r.get() == &sel; });
  h.emplace_back(&sel);
  if (h.size() > kHistory) h.erase(h.begin());
}

void Take(const Candidate& c, bool autoPlaced) {
  FocusState& s = S();
  s.current = c.selectable;
  s.autoPlaced = autoPlaced;
  Remember(*c.selectable);
  ScrollIntoView(c);
  if (const auto moved = ReachableOne(*c.selectable)) PlaceRing(*moved);
}

// The default of the screen: the selected control when reachable, else the first one marked
// focusFirst, else the first one.
const Candidate* Default(const std::vector<Candidate>& reachable) {
  const GameObject* selected = Ui::SelectedObject();
  const Selectable* pick = selected ? selected->GetComponent<Selectable>() : nullptr;
  if (const Candidate* c = Find(reachable, pick)) return c;
  const auto first =
      std::find_if(reachable.begin(), reachable.end(), [](const Candidate& c) { return c.selectable->focusFirst; });
  if (first != reachable.end()) return &*first;
  return reachable.empty() ? nullptr : &reachable.front();
}

// Puts the focus back on the last focused control that is reachable, else on the default.
void Restore() {
  const auto reachable = Reachable();
  const auto& h = S().history;
  for (auto it = h.rbegin(); it != h.rend(); ++it)
    if (const Candidate* c = Find(reachable, it->get())) return Take(*c, false);
  if (const Candidate* c = Default(reachable)) return Take(*c, true);
  S().current.Reset();
  HideRing();
}

// Keeps the shown focus on a reachable control and the ring on it.
void Keep() {
  FocusState& s = S();
  if (!s.keysInUse) return;
  Selectable* cur = s.current.get();
  const auto c = cur ? ReachableOne(*cur) : std::nullopt;
  if (c)
    PlaceRing(*c);
  else
    Restore();
}

bool PressControl(Selectable& sel) {
  if (auto* button = dynamic_cast<Button*>(&sel)) return Ui::ClickDirect(*button);
  if (auto* toggle = dynamic_cast<Toggle*>(&sel); toggle && toggle->IsInteractable()) {
    State().selected = &toggle->gameObject();
    toggle->SetIsOn(!toggle->isOn());
    return true;
  }
  return false;
}

// Left and right (or up and down) on a slider along that axis step its value.
bool StepSlider(Selectable& sel, Focus::Direction d) {
  auto* slider = dynamic_cast<Slider*>(&sel);
  if (!slider) return false;
  using D = Slider::Direction;
  const bool horizontal = slider->direction == D::LeftToRight || slider->direction == D::RightToLeft;
  const bool alongX = d == Focus::Direction::Left || d == Focus::Direction::Right;
  if (horizontal != alongX) return false;
  const bool towardMax = d == Focus::Direction::Right || d == Focus::Direction::Up;
  const bool reversed = slider->direction == D::RightToLeft || slider->direction == D::TopToBottom;
  slider->SetNormalizedValue(slider->normalizedValue() + (towardMax != reversed ? kSliderStep : -kSliderStep));
  return true;
}

// The topmost reachable control marked duringPlay, pressed without showing the ring.
void PressDuringPlay() {
  const auto reachable = Reachable();
  const auto marked =
      std::find_if(reachable.rbegin(), reachable.rend(), [](const Candidate& c) { return c.selectable->duringPlay; });
  if (marked != reachable.rend()) PressControl(*marked->selectable);
}

}  // namespace

// ---------------------------------------------------------------------------------------------

Selectable* Focus::current() {
  const FocusState& s = S();
  return s.keysInUse && !Focus::suspended() ? s.current.get() : nullptr;
}

bool Focus::Show(Selectable& sel) {
  const auto c = ReachableOne(sel);
  if (!c) return false;
  S().keysInUse = true;
  Take(*c, false);
  return true;
}

void Focus::Hide() {
  S().keysInUse = false;
  HideRing();
}

bool Focus::Move(Direction d) {
  Selectable* cur = current();
  if (!cur) return false;
  if (StepSlider(*cur, d)) return true;
  const auto reachable = Reachable();
  Selectable* next = Neighbour(*cur, d, reachable);
  if (!next) return false;
  Take(*Find(reachable, next), false);
  return true;
}

bool Focus::Step(bool forward) {
  Selectable* cur = current();
  const auto reachable = Reachable();
  if (!cur || reachable.empty()) return false;
  const Candidate* at = Find(reachable, cur);
  const auto n = std::ptrdiff_t(reachable.size());
  const std::ptrdiff_t i = at ? at - reachable.data() : (forward ? -1 : 0);
  Take(reachable[size_t(((i + (forward ? 1 : -1)) % n + n) % n)], false);
  return true;
}

bool Focus::Press() {
  Selectable* cur = current();
  return cur && PressControl(*cur);
}

bool Focus::Back() {
  if (suspended()) return false;
  const auto reachable = Reachable();
  // The topmost marked control: later canvases and later siblings draw over earlier ones.
  const auto marked =
      std::find_if(reachable.rbegin(), reachable.rend(), [](const Candidate& c) { return c.selectable->back; });
  if (marked == reachable.rend()) return false;
  Selectable& pressed = *marked->selectable;
  Remember(pressed);  // a dialog it opens hands the focus back to it
  if (!PressControl(pressed)) return false;
  S().backFrame = Time::frameCount;
  return true;
}

bool Focus::backTakenThisFrame() { return S().backFrame == Time::frameCount; }

void Focus::Suspend() { S().suspendedAt = Time::frameCount; }

bool Focus::suspended() { return S().suspendedAt >= Time::frameCount - 1; }

GameObject* Focus::ring() {
  GameObject* ring = S().ring.get();
  return ring && ring->activeInHierarchy() ? ring : nullptr;
}

// ---------------------------------------------------------------------------------------------

void focus_detail::PointerUsed() { Focus::Hide(); }

void focus_detail::InputStep() {
  FocusState& s = S();
  if (Focus::suspended()) {
    s.held.reset();
    HideRing();
    if (AnyDown({"return", "keypad enter", "pad south"})) PressDuringPlay();
    return;
  }
  const Keys k = ReadKeys();
  if (k.back) Focus::Back();
  if (k.any() && (!s.keysInUse || !s.current)) {
    // The first key shows where the focus is; it does not act yet.
    s.keysInUse = true;
    Restore();
    return;
  }
  Keep();
  if (k.move)
    Focus::Move(*k.move);
  else if (k.tab)
    Focus::Step(!k.shift);
  else if (k.press)
    Focus::Press();
}

void focus_detail::AfterScheduler() {
  FocusState& s = S();
  if (Focus::suspended() || !s.keysInUse) return;
  // A screen that chose its selection in Start gets the focus there.
  if (s.autoPlaced) {
    const GameObject* selected = Ui::SelectedObject();
    Selectable* pick = selected ? selected->GetComponent<Selectable>() : nullptr;
    if (pick && pick != s.current.get())
      if (const auto c = ReachableOne(*pick)) Take(*c, true);
  }
  Keep();
}

}  // namespace gw
