// The user interface: canvases, rect layout, images, texts, buttons, sliders, hold buttons, a
// scrolling strip, pointer and touch routing, toasts, and the helpers the automation harness uses.
// This header is the module's manual; read it top to bottom.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/core.h"

namespace gw {

// =============================================================================================
// How the UI works.
//
// Coordinates. Screen positions are pixels with the origin at the bottom-left corner and y up,
// as the input module reports pointers (the backend flips SDL's top-left coordinates). Layout
// works in canvas units: a canvas scales a 1920x1080 reference resolution to the screen, so
// one unit is `scaleFactor()` pixels. Anchors and pivots are fractions of the parent's rect,
// (0, 0) its bottom-left corner and (1, 1) its top-right one.
//
// Trees. A Canvas is the root of a tree of UI objects. An object carries a RectTransform next
// to its Transform; an object without one (a plain group, or an Image added by code without a
// rect) fills its parent's rect. A Transform's local scale (x, y) scales its element and the
// element's children about the element's pivot, so scale tweens work on UI; Transform position
// and rotation are not used by the UI. A Canvas inside another canvas's tree is an ordinary
// element of that tree. Objects outside every canvas have no layout (their rects read empty).
//
// Caching. Resolved rects are kept per element and recomputed only when a RectTransform, the
// screen size or the tree (UI components enabled, disabled, destroyed) changes, at the next
// read. Transform scales, re-parenting, active flags of plain objects and Canvas fields are
// checked at the first read of each frame (Ui::Install's System reads at its start) and by
// every DrawList(), so a frame draws the scales its tweens end with.
//
// Draw order. Within a canvas, children draw over their parent and later siblings over earlier
// ones. Canvases drawn through a camera come first, then overlay canvases; within each group by
// sortOrder, then by the order they were enabled. Hit tests walk the same order from the top.
//
// Pointers. Whoever owns the devices feeds Ui::PointerDown/Move/Up with a pointer id (touch
// finger ids, the mouse -1). A press goes to the topmost raycast target (an enabled Image or
// Text with raycastTarget, on an active object, inside its clip) under the pointer; what it
// hits blocks everything below, even when it does nothing itself. From the hit element the
// event bubbles up to the nearest Selectable (Button, Toggle, HoldButton, Slider) for the
// press, and to the nearest Slider or ScrollStrip for dragging. Then:
//  - a click is a press and release over the same interactable Button (or Toggle);
//  - a non-interactable Selectable takes the press and does nothing (it still blocks);
//  - a Slider follows its pointer from the press until release, also outside its rect;
//  - a press inside a ScrollStrip that moves beyond EventSystem's drag threshold becomes a
//    scroll: the pressed button is released without a click;
//  - several pointers act at once, each on its own element;
//  - the press sets the selection (Ui::SelectedObject) to the pressed interactable Selectable,
//    or clears it, and hides the keyboard focus ring (see Focus).
// Events are handled at once, inside the feeding call (scene loads and Destroy wait for the end
// of the frame as always).
//
// Content keys. Enum-like fields are strings in content ("style": "rounded"); an unknown name
// logs an error naming the component, field and value and keeps the default. RectTransform
// takes "anchor": [x, y] as shorthand for equal anchorMin and anchorMax, and "size" for
// "sizeDelta"; Text takes "size" for "fontSize".

// =============================================================================================
// Types

// An axis-aligned rectangle; min is the bottom-left corner.
struct UiRect {
  Vec2 min{0};
  Vec2 max{0};
  Vec2 size() const { return max - min; }
  Vec2 center() const { return (min + max) * 0.5f; }
  bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  bool operator==(const UiRect&) const = default;
};

// A float kept in [0, 1] on every write (NaN writes 0). Reads as a float:
//   image->fillAmount += 0.1f * Time::deltaTime;   // stops at exactly 1
class Fraction {
 public:
  Fraction(float v = 0) { *this = v; }  // NOLINT: converts like the float it stands for
  Fraction& operator=(float v) {
    value_ = v > 0 ? (v < 1 ? v : 1.0f) : 0.0f;
    return *this;
  }
  Fraction& operator+=(float d) { return *this = value_ + d; }
  Fraction& operator-=(float d) { return *this = value_ - d; }
  Fraction& operator*=(float k) { return *this = value_ * k; }
  operator float() const { return value_; }  // NOLINT

 private:
  float value_ = 0;
};

class Canvas;
class Selectable;
namespace ui_detail {
struct Router;
struct LayoutPass;
struct CanvasCache;
}  // namespace ui_detail

// Base of every UI component. Enabling, disabling or destroying one marks the UI tree changed;
// subclasses that override OnEnable or OnDisable call these.
class UiBehaviour : public Component {
 public:
  // This object's resolved rect in screen pixels (empty when it is under no canvas).
  UiRect screenRect() const;
  // Pixels per local unit of this object (the canvas scale times the Transform scales).
  Vec2 screenScale() const;

  // What a pointer event carries to the element that handles it.
  struct Pointer {
    int id = 0;
    Vec2 position{0};                 // screen pixels
    Vec2 pressPosition{0};            // where it went down
    std::optional<float> exactValue;  // Ui::SetSliderValue: the slider value to take exactly
  };

 protected:
  UiBehaviour() = default;
  ~UiBehaviour() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend struct ui_detail::Router;
  // Pointer hooks, called by the router on active, enabled components only.
  virtual void OnPointerDown(const Pointer&) {}
  virtual void OnPointerUp(const Pointer&) {}
  virtual void OnClick() {}
  virtual void OnBeginDrag(const Pointer&) {}
  virtual void OnDrag(const Pointer&) {}
  virtual void OnEndDrag(const Pointer&) {}
};

// ---------------------------------------------------------------------------------------------
// Layout

// Where an element sits in its parent's rect. The anchors mark a point or an area of the
// parent; sizeDelta is the element's size minus the anchor area's size (its size, for point
// anchors); anchoredPosition places the pivot relative to the anchors' reference point (the
// anchor area's point at the pivot's fractions). Defaults: centred, 100 x 100.
class RectTransform final : public UiBehaviour {
  GW_COMPONENT(RectTransform)
 public:
  // "anchorMin", "anchorMax", "anchor" (both at once), "pivot", "anchoredPosition",
  // "sizeDelta" and its shorthand "size".
  void Describe(Fields& f) override;

  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 anchoredPosition() const { return anchoredPosition_; }
  Vec2 sizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(Vec2 v) { Assign(anchorMin_, v); }
  void SetAnchorMax(Vec2 v) { Assign(anchorMax_, v); }
  void SetAnchor(Vec2 v) {  // both anchors at one point
    Assign(anchorMin_, v);
    Assign(anchorMax_, v);
  }
  void SetPivot(Vec2 v) { Assign(pivot_, v); }
  void SetAnchoredPosition(Vec2 v) { Assign(anchoredPosition_, v); }
  void SetSizeDelta(Vec2 v) { Assign(sizeDelta_, v); }

  // The resolved rect in local canvas units, relative to the pivot (as drawn before scaling).
  UiRect rect() const;
  // Rises on every change of the fields above.
  uint64_t version() const { return version_; }

 private:
  void Assign(Vec2& field, Vec2 v);  // counts a change only when the value differs
  void Changed();
  Vec2 anchorMin_{0.5f};
  Vec2 anchorMax_{0.5f};
  Vec2 pivot_{0.5f};
  Vec2 anchoredPosition_{0};
  Vec2 sizeDelta_{100};
  uint64_t version_ = 1;
};

// The root of a UI tree. Its rect is the whole screen in canvas units: the screen size divided
// by the scale factor, which is (w / refW)^(1 - m) * (h / refH)^m for m = matchWidthOrHeight
// (0 matches the width, 1 the height). An overlay canvas draws over the 3D view; a camera
// canvas draws through `worldCamera` at `planeDistance` in front of it (the renderer does
// that; the layout is the same). Switch modes at any time by writing the fields. A
// RectTransform on the canvas's own object is ignored: the canvas rect is the screen.
class Canvas final : public UiBehaviour {
  GW_COMPONENT(Canvas)
 public:
  enum class RenderMode { Overlay, Camera };

  RenderMode renderMode = RenderMode::Overlay;  // "overlay" | "camera"
  Ref<GameObject> worldCamera;                  // the camera's object
  float planeDistance = 100;
  int sortOrder = 0;  // higher draws later, on top
  Vec2 referenceResolution{1920, 1080};
  float matchWidthOrHeight = 0.5f;

  void Describe(Fields& f) override;

  // Camera mode with a live camera object; otherwise the canvas draws as an overlay.
  bool drawsThroughCamera() const;
  float scaleFactor() const;
  // The canvas rect's size in canvas units.
  Vec2 size() const;

  Canvas();
  ~Canvas() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend struct ui_detail::LayoutPass;
  std::unique_ptr<ui_detail::CanvasCache> cache_;
  uint64_t enableOrder_ = 0;
};

// Arranges its active children (those with a RectTransform) in a row or a column: a row runs
// left to right from `padding`, a column top to bottom; children are `spacing` apart and
// centred across. It drives their anchors and anchoredPosition; their sizeDelta stays theirs.
class LayoutGroup final : public UiBehaviour {
  GW_COMPONENT(LayoutGroup)
 public:
  enum class Axis { Horizontal, Vertical };
  Axis axis = Axis::Horizontal;  // "horizontal" | "vertical"
  float spacing = 0;
  float padding = 0;
  void Describe(Fields& f) override;
};

// ---------------------------------------------------------------------------------------------
// Graphics: what the renderer draws. Colours multiply with the tint of a Selectable on the
// same object (see Selectable); drawColor() gives the product.

class Graphic : public UiBehaviour {
 public:
  Color color{1};
  bool raycastTarget = true;  // takes pointer presses (and blocks what is below)
  Color drawColor() const;

 protected:
  Graphic() = default;
  void DescribeGraphic(Fields& f);  // "color", "raycastTarget"
};

class Image final : public Graphic {
  GW_COMPONENT(Image)
 public:
  enum class Style { Plain, Rounded };
  enum class ImageType { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  // Where the fill starts: horizontal fills take Left or Right, vertical ones Bottom or Top,
  // radial ones start from any of the four (the direction from the centre).
  enum class FillOrigin { Left, Right, Bottom, Top };

  std::string sprite;                              // texture path under content/, "" for a flat colour
  Style style = Style::Plain;                      // "plain" | "rounded"
  float cornerRadius = 20;                         // canvas units, for Rounded
  ImageType imageType = ImageType::Simple;         // "simple" | "filled"
  FillMethod fillMethod = FillMethod::Horizontal;  // "horizontal" | "vertical" | "radial360"
  FillOrigin fillOrigin = FillOrigin::Left;        // "left" | "right" | "bottom" | "top"
  bool fillClockwise = true;                       // radial fills
  Fraction fillAmount = 1;                         // [0, 1] on every write

  // Also "color", "raycastTarget".
  void Describe(Fields& f) override;
  static void Methods(MethodTable<Image>& m);  // SetFillAmount(float)
  void SetFillAmount(float v) { fillAmount = v; }

 protected:
  void Awake() override;  // checks the fill origin against the fill method
};

// One laid-out line of a Text, in screen pixels.
struct TextLine {
  std::string text;
  float width = 0;
  Vec2 baseline{0};  // the left end of the baseline
};

// A Text laid out in its rect, in screen pixels. Lines that do not fit the rect still appear
// (they overflow), so nothing is silently dropped.
struct TextLayout {
  std::vector<TextLine> lines;
  float fontPixels = 0;  // the font size on screen
  float lineHeight = 0;  // baseline to baseline
  float ascent = 0;      // baseline to the top of a line
};

// Text in the shipped DejaVu Sans, measured by the font service (engine/text) with kerning, as
// the renderer draws it; without a readable font every glyph advances 0.55 em. Lines break at '\n' and, when `wrap` is
// on, at the last space that keeps a line inside the rect (inside a word only when the word alone is wider than the
// rect).
class Text final : public Graphic {
  GW_COMPONENT(Text)
 public:
  // "topLeft", "top", "topRight", "left", "center", "right", "bottomLeft", "bottom", "bottomRight"
  enum class Alignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

  std::string text;
  // Content takes sizes from 0 to this: a line taller than the 1080-unit reference screen is
  // never meant.
  static constexpr float kLargestSize = 1000;

  float fontSize = 32;  // canvas units ("fontSize" or "size")
  Alignment alignment = Alignment::Center;
  bool wrap = true;
  float lineSpacing = 1;  // multiplies the font's line height

  Text();  // dark grey
  ~Text() override;
  // Also "color", "raycastTarget".
  void Describe(Fields& f) override;
  static void Methods(MethodTable<Text>& m);  // SetText(string)
  void SetText(const std::string& s) { text = s; }

  // The unwrapped size in canvas units: the widest line by the number of lines.
  Vec2 preferredSize() const;
  // Lines, positions and sizes in the current rect; cached until the text, the font size or
  // the rect changes.
  const TextLayout& layout() const;

 private:
  struct Cache;
  mutable std::unique_ptr<Cache> cache_;
};

// ---------------------------------------------------------------------------------------------
// Controls. A Selectable's look state and tint: Disabled when not interactable, Pressed while
// a pointer that pressed it is over it, else Normal. With the ColorTint transition the
// object's Graphic is drawn with the state's colour multiplied in.

class Selectable : public UiBehaviour {
 public:
  static constexpr const char* kTypeName = "Selectable";  // references to any control
  enum class Transition { None, ColorTint };              // "none" | "colorTint"
  enum class State { Normal, Pressed, Disabled };

  bool interactable = true;
  Transition transition = Transition::ColorTint;
  Color normalColor{1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  // Keyboard and pad focus (see Focus): where a move in each direction goes instead of the
  // nearest control, and whether Escape / the pad's east button press this control.
  Ref<Selectable> navUp;
  Ref<Selectable> navDown;
  Ref<Selectable> navLeft;
  Ref<Selectable> navRight;
  bool back = false;
  bool focusFirst = false;  // where the focus starts on its screen when nothing is selected there
  // Pressed by Enter or the pad's south button while the game drives with the keys (Focus is
  // suspended): the answer of a dialog that opens during play, such as free roam's offer to
  // drive a machine, while the arrows keep moving the player.
  bool duringPlay = false;

  State state() const;
  Color tint() const;
  // Interactable, on an active object, enabled.
  bool IsInteractable() const { return interactable && isActiveAndEnabled(); }

 protected:
  Selectable() = default;
  // "interactable", "transition", "normalColor", "pressedColor", "disabledColor", "navUp",
  // "navDown", "navLeft", "navRight", "back", "focusFirst", "duringPlay".
  void DescribeSelectable(Fields& f);
};

class Button final : public Selectable {
  GW_COMPONENT(Button)
 public:
  std::vector<WiredCall> onClick;  // "onClick": [{"target": "@path", "call": "Type.Method", "arg": ...}]

  // Code listeners run after the wired calls, in the order added. They are not copied by
  // Instantiate.
  void AddListener(std::function<void()> listener);
  void RemoveAllListeners();
  // Runs the click now (wired calls, then listeners) when the button is interactable.
  void Click();
  // Clicks run so far.
  int clickCount() const { return clickCount_; }

  void Describe(Fields& f) override;
  static void Methods(MethodTable<Button>& m);  // Click()

 private:
  void OnClick() override { Click(); }
  std::vector<std::function<void()>> listeners_;
  int clickCount_ = 0;
};

// A switch: a click flips isOn. The checkmark object is active exactly while isOn.
class Toggle final : public Selectable {
  GW_COMPONENT(Toggle)
 public:
  Ref<GameObject> checkmark;
  std::vector<WiredCall> onValueChanged;  // a call without "arg" gets the new isOn

  bool isOn() const { return isOn_; }
  // Sets isOn; on a change reports it to the wired calls, then to the listeners.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  void AddListener(std::function<void(bool)> listener);

  void Describe(Fields& f) override;            // also "isOn", "checkmark", "onValueChanged"
  static void Methods(MethodTable<Toggle>& m);  // SetIsOn(bool)

 protected:
  void OnEnable() override;

 private:
  void OnClick() override;
  void ShowCheckmark();
  bool isOn_ = false;
  std::vector<std::function<void(bool)>> listeners_;
};

// An on-screen pedal or steering button: held while any pointer that pressed it is down (also
// when it slides off). onDown runs when the first pointer presses it, onUp when the last one
// lifts. Hiding or disabling it lets go without onUp.
class HoldButton final : public Selectable {
  GW_COMPONENT(HoldButton)
 public:
  std::vector<WiredCall> onDown;
  std::vector<WiredCall> onUp;

  bool isHeld() const { return holds_ > 0; }

  void Describe(Fields& f) override;

 protected:
  void OnDisable() override;

 private:
  void OnPointerDown(const Pointer&) override;
  void OnPointerUp(const Pointer&) override;
  int holds_ = 0;
};

// A value between minValue and maxValue set by dragging along the slider's own rect. The fill
// rect's anchors and the handle's anchors follow the value. With springBack, releasing the
// slider sets restValue and reports it (also when it did not move).
class Slider final : public Selectable {
  GW_COMPONENT(Slider)
 public:
  // "leftToRight" | "rightToLeft" | "bottomToTop" | "topToBottom": where maxValue lies.
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  Direction direction = Direction::LeftToRight;
  bool springBack = false;
  float restValue = 0;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  std::vector<WiredCall> onValueChanged;  // a call without "arg" gets the new value
  // Held keys and a gamepad stick move the value too, by `keyRate` of the range per second of
  // game time: `increaseKeys` / `decreaseKeys` are input key names ("r", "pad right shoulder"),
  // `padAxis` a stick ("rightX" | "rightY"; "none" by default). Letting go of them springs a
  // sprung slider back, as a release does; so does switching the slider off while it is held.
  enum class PadAxis { None, RightX, RightY };
  std::vector<std::string> increaseKeys;
  std::vector<std::string> decreaseKeys;
  PadAxis padAxis = PadAxis::None;
  float keyRate = 1;

  float value() const { return value_; }
  // Clamps to [minValue, maxValue] (rounded with wholeNumbers); on a change reports the new
  // value to the wired calls, then to the listeners.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  void SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * t); }
  void AddListener(std::function<void(float)> listener);
  bool isDragged() const { return drags_ > 0; }
  // The screen point a pointer would press for value `v`: on the slider's axis through its
  // centre.
  Vec2 ScreenPointFor(float v) const;

  void Describe(Fields& f) override;
  static void Methods(MethodTable<Slider>& m);  // SetValue(float)

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void OnPointerDown(const Pointer& p) override;
  void OnDrag(const Pointer& p) override;
  void OnPointerUp(const Pointer& p) override;
  float Clamped(float v) const;
  void Set(float v, bool notify, bool always);
  void UpdateVisuals();
  float ControlDrive() const;
  float value_ = 0;
  int drags_ = 0;
  bool driven_ = false;  // keys or the pad moved it last frame
  std::vector<std::function<void(float)>> listeners_;
};

// A horizontal strip that scrolls its content (a direct child with a RectTransform). It lays
// the content's active children out in a row (`padding` at both ends, `spacing` apart),
// sizes the content to fit them, and keeps the content covering the strip: at either end it
// stops (no overshoot). Dragging scrolls; on release the strip coasts, slowing by
// decelerationRate per second, and stops at an end. Its rect clips what it shows: children
// outside it neither draw nor take presses. Scroll position is the content's anchoredPosition.
class ScrollStrip final : public UiBehaviour {
  GW_COMPONENT(ScrollStrip)
 public:
  Ref<RectTransform> content;
  float spacing = 20;
  float padding = 0;
  bool inertia = true;
  float decelerationRate = 0.135f;

  // Centres child `index` of the content (among its active, laid-out children), clamped at
  // the ends; an index out of range logs an error and does nothing.
  void ScrollTo(int index);
  float velocity() const { return velocity_; }  // canvas units per second
  bool isDragging() const { return dragging_; }

  void Describe(Fields& f) override;
  static void Methods(MethodTable<ScrollStrip>& m);  // ScrollTo(int)

 protected:
  void Start() override;       // reports a missing content or one that is not a direct child
  void LateUpdate() override;  // coasting, on unscaled time

 private:
  friend struct ui_detail::LayoutPass;
  void OnBeginDrag(const Pointer& p) override;
  void OnDrag(const Pointer& p) override;
  void OnEndDrag(const Pointer& p) override;
  // Moves the content to x (clamped); true when the clamp stopped it.
  bool MoveContentTo(float x);
  bool dragging_ = false;
  float velocity_ = 0;
  float dragStartX_ = 0;
  float dragStartPointer_ = 0;
  float lastX_ = 0;
  // The allowed range of the content's anchoredPosition.x, set by the layout.
  float minX_ = 0, maxX_ = 0;
};

// The scene's event system. Content places one (as a plain component); the selection itself
// works without it. current() is the last one enabled that is still enabled.
class EventSystem final : public Component {
  GW_COMPONENT(EventSystem)
 public:
  float dragThreshold = 10;  // pixels a press inside a ScrollStrip moves before it scrolls

  static EventSystem* current();
  // The element pressed last (see Pointers above); nullptr when none or destroyed.
  GameObject* currentSelectedGameObject() const;
  void SetSelectedGameObject(GameObject* object);

  void Describe(Fields& f) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

// Menus without a pointer. Arrows, Tab / Shift+Tab, the pad's d-pad or its left stick move the
// focus; Enter, Space or the pad's south button press the focused control as a click does
// (a Toggle flips); Escape or the pad's east button press the reachable control marked `back`.
// Left and right on a focused horizontal Slider step its value by a tenth instead.
//
// Reachable: an interactable Button, Toggle or Slider that a press at its centre would reach,
// so a dialog whose backdrop covers the screen traps the focus. A control scrolled out of its
// ScrollStrip counts while the strip is reachable; the strip scrolls to show it when it takes
// the focus.
//
// Moves. A control's nav field for the direction wins, followed past unreachable targets.
// Otherwise the move goes to a control whose centre lies ahead and whose near side edge lies
// within 60 degrees of the direction: sideways, one overlapping the row wins; up or down, one
// overlapping the column wins unless another lies wholly nearer; else the nearest, the gap
// along the direction weighing thirteen times the offset across, squared. Tab runs through
// the reachable controls in tree order, wrapping. A held direction repeats after 0.4 s, then
// every 0.12 s of unscaled time.
//
// The ring, a bright rounded outline drawn last on the focused control's canvas, appears at
// the first key or pad input without moving: on the selected control when it is reachable,
// else on the first reachable one marked focusFirst, else on the first reachable one. A
// pointer press hides it until the next key. When the focused control stops being reachable,
// the focus returns to the last focused one that still is (a control that Back pressed
// counts), else to that default. The keys reach the focus also while Input holds the game back:
// an ad break's cover is a menu of its own.
class Focus {
 public:
  enum class Direction { Up, Down, Left, Right };

  // The focused control; nullptr while the ring is hidden.
  static Selectable* current();
  // Shows the ring on `s` (does nothing when `s` is not reachable); true when it did.
  static bool Show(Selectable& s);
  static void Hide();
  // What the keys do, callable directly; false when there was nothing to do.
  static bool Move(Direction d);
  static bool Step(bool forward);  // Tab, Shift+Tab
  static bool Press();
  static bool Back();
  // True when a back press this frame pressed a control (the play scenes' pause keys leave
  // that Escape alone).
  static bool backTakenThisFrame();
  // Called every frame while the game itself drives with the keys (a mission running): until
  // the frame after the last call the focus ignores the keys and hides its ring, which comes
  // back when keys were in use. Renewed each frame, so a scene that stops calling frees it.
  static void Suspend();
  static bool suspended();
  // The ring's object while it shows, else nullptr.
  static GameObject* ring();
};

// Short messages over everything, for about two seconds of unscaled time (they show while the
// game is paused). A message shown while another shows waits for it to end.
class Toast {
 public:
  static constexpr double kSeconds = 2.0;
  static void Show(std::string text);
  // The message on screen now, "" when none.
  static std::string Current();
};

// One graphic to draw, in draw order (see Draw order above).
struct UiDrawItem {
  const Canvas* canvas = nullptr;
  const Graphic* graphic = nullptr;
  const Image* image = nullptr;  // exactly one of image and text is set
  const Text* text = nullptr;
  UiRect screenRect;
  std::optional<UiRect> clip;  // scissor: a ScrollStrip's rect
  Vec2 screenScale{1};         // pixels per local unit (corner radius, outlines)
};

// =============================================================================================
// Functions

class Ui {
 public:
  // --- set-up ---------------------------------------------------------------------------------
  // Adds the UI System to the frame (once): at the start of every frame it brings the layout up
  // to date and refreshes the pressed looks. Pointer calls work without it.
  static void Install();
  // Measures and draws with another TrueType file (through the font service, engine/text)
  // until the next App::Reset, which returns to the shipped DejaVu Sans; false (with an error
  // line naming the file and the reason) when it cannot be read, and every glyph then
  // advances 0.55 em.
  static bool SetFontFile(const std::string& path);

  // --- pointers -------------------------------------------------------------------------------
  // Screen pixels, origin bottom-left. Ids from kHarnessPointer up belong to the helpers below.
  // A Down for an id that is already down first cancels the old press.
  static constexpr int kHarnessPointer = 2000000;
  static void PointerDown(int id, Vec2 screenPos);
  static void PointerMove(int id, Vec2 screenPos);
  static void PointerUp(int id, Vec2 screenPos);
  // The system took the pointer away: released without a click.
  static void PointerCancel(int id);
  // The topmost raycast target under a point, nullptr over no UI (lets game input ignore
  // touches that land on controls).
  static GameObject* ElementAt(Vec2 screenPos);
  static GameObject* SelectedObject();

  // --- drawing --------------------------------------------------------------------------------
  // Every active, enabled graphic of the enabled canvases, bottom to top, after checking the
  // whole tree (see Caching). Valid until the next change of the UI tree or layout.
  static const std::vector<UiDrawItem>& DrawList();

  // --- automation helpers ---------------------------------------------------------------------
  // A press and release at the button's centre through the routing, so what covers it gets the
  // press instead and a disabled button does nothing. True when this button clicked.
  static bool Click(Button& button);
  // Clicks without routing (selects it, runs Click); false when it is inactive or disabled.
  static bool ClickDirect(Button& button);
  // The first active button in the loaded scenes with a wired call "Type.Method".
  static Button* FindButtonWiredTo(std::string_view call);
  // Drags the slider to `value` as a finger would: presses it at ScreenPointFor(value) (or
  // moves the finger already on it) and sets exactly `value`. False, touching nothing, when
  // the slider is inactive, not interactable, or something covers that point.
  static bool SetSliderValue(Slider& slider, float value);
  // Lifts the finger SetSliderValue put on the slider (a sprung slider then returns to rest);
  // false when there is none.
  static bool ReleaseSlider(Slider& slider);
  // The text of the object's Text, or of the first Text below it; nullopt without one.
  static std::optional<std::string> TextOf(const GameObject& object);
};

// Registers every UI component type for scene files.
void RegisterUiComponents(Registry& registry);

}  // namespace gw
