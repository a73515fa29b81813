// Pointer routing: clicks and their wired calls, what blocks and what ignores presses, several
// touches at once, slider capture and spring back, hold buttons, toggles and the selection.
#include "tests/ui/ui_test_util.h"

namespace gw::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Routing = UiTest;

TEST_F(Routing, ClickRunsWiredCallsWithTheirArgumentsThenListeners) {
  Button* b = MakeButton("Play", {300, 300});
  // An argument given here is passed on as it stands. The log shows wired calls running in list
  // order, all before the listener, although a single tap counts as one click.
  b->onClick = {Wire("TakeInt", 7), Wire("TakeString", std::string("go")), Wire("Ping")};
  b->AddListener([&] { log->calls.push_back("listener"); });
  Tap(1, {300, 300});
  EXPECT_THAT(log->calls, ElementsAre("TakeInt 7", "TakeString go", "Ping", "listener"));
  EXPECT_EQ(b->clickCount(), 1);
}

TEST_F(Routing, WhatDoesNotClick) {
  struct Case {
    const char* what;
    // Does the whole gesture itself, since the cases differ in whether they tap, split the press
    // or cancel it.
    std::function<void(Button&, Canvas&)> act;
  };
  const std::vector<Case> cases = {
      {"disabled button",
       [](Button& b, Canvas&) {
         b.interactable = false;
         Tap(1, {300, 300});
       }},
      {"disabled component",
       [](Button& b, Canvas&) {
         b.SetEnabled(false);
         Tap(1, {300, 300});
       }},
      {"inactive object",
       [](Button& b, Canvas&) {
         b.gameObject().SetActive(false);
         Tap(1, {300, 300});
       }},
      {"down on it, up on another",
       [](Button&, Canvas&) {
         Ui::PointerDown(1, {300, 300});
         // Target is at 300 and Other at 600. A click needs down and up on the same button, so
         // this case and its mirror below must both leave Target at zero.
         Ui::PointerUp(1, {600, 300});
       }},
      {"down on another, up on it",
       [](Button&, Canvas&) {
         Ui::PointerDown(1, {600, 300});
         Ui::PointerUp(1, {300, 300});
       }},
      {"pointer cancelled",
       [](Button&, Canvas&) {
         Ui::PointerDown(1, {300, 300});
         Ui::PointerCancel(1);
       }},
      {"covered by a plain image",
       [](Button&, Canvas& c) {
         // Stretched over the canvas and added after the button, so it draws on top. It has no
         // button of its own, yet it still takes the press.
         Element("Shade", &c, {Vec2(0), Vec2(1), Vec2(0.5f), Vec2(0), Vec2(0)});
         Tap(1, {300, 300});
       }},
  };
  for (const Case& c : cases) {
    // Each case starts from an emptied app, so a cover or a pressed pointer cannot leak into the
    // next one. The canvas has to be made again before the buttons.
    App::Reset();
    canvas = MakeCanvas("Canvas");
    Button* b = MakeButton("Target", {300, 300});
    MakeButton("Other", {600, 300});
    c.act(*b, *canvas);
    EXPECT_EQ(b->clickCount(), 0) << c.what;
  }
}

TEST_F(Routing, TopmostElementWins) {
  Canvas* top = MakeCanvas("Top");
  top->sortOrder = 5;
  Button* under = MakeButton("Under", {300, 300});
  Button* laterSibling = MakeButton("Later", {330, 300});
  Button* child = MakeButton("Child", {50, 50}, under);  // inside Under at (300, 300)
  // Created before Beneath on purpose: the canvas sort order must win over the order of creation.
  Button* overlay = MakeButton("Overlay", {700, 300}, top);
  Button* beneath = MakeButton("Beneath", {700, 300});

  // Under and Child both span x 250 to 350 and Later spans 280 to 380. At 260 Later is out of
  // reach and the child wins; at 300 all three overlap and the later sibling wins.
  EXPECT_EQ(Ui::ElementAt({260, 300})->name, "Child");
  EXPECT_EQ(Ui::ElementAt({300, 300})->name, "Later");
  EXPECT_EQ(Ui::ElementAt({700, 300})->name, "Overlay");
  Tap(1, {300, 300});
  Tap(2, {700, 300});
  EXPECT_EQ(laterSibling->clickCount(), 1);
  EXPECT_EQ(overlay->clickCount(), 1);
  EXPECT_EQ(beneath->clickCount(), 0);
  EXPECT_EQ(under->clickCount(), 0);

  laterSibling->gameObject().SetActive(false);
  Tap(1, {300, 300});
  EXPECT_EQ(child->clickCount(), 1) << "a child draws over its parent";

  // A camera canvas draws under overlays, whatever its sort order.
  GameObject* cam = GameObject::Create("Camera");
  top->renderMode = Canvas::RenderMode::Camera;
  top->worldCamera = cam;
  // The canvas still has sort order 5. The frame is needed because canvas fields are read at the
  // next frame.
  Frame();
  EXPECT_EQ(Ui::ElementAt({700, 300})->name, "Beneath");
}

TEST_F(Routing, LabelPassesThePressToItsButton) {
  Button* b = MakeButton("Play", {300, 300});
  auto* label = GameObject::Create("Label", &b->transform())->AddComponent<Text>();
  label->text = "PLAY";
  // The label has no RectTransform, so it fills the button and is itself the element hit. The
  // click below reaches the button by way of the label's parent.
  EXPECT_EQ(Ui::ElementAt({300, 300}), &label->gameObject());
  Tap(1, {300, 300});
  EXPECT_EQ(b->clickCount(), 1);
  // Once the label is no target, the hit test goes through to the button object itself.
  label->raycastTarget = false;
  EXPECT_EQ(Ui::ElementAt({300, 300}), &b->gameObject());
}

TEST_F(Routing, SelectionIsThePressedButton) {
  Button* level = MakeButton("7", {300, 300});
  GameObject* es = GameObject::Create("EventSystem");
  es->AddComponent<EventSystem>();
  std::string seen;
  // Reads the selection from inside the click, so the selection has to be set before the listeners
  // run.
  level->AddListener([&] { seen = EventSystem::current()->currentSelectedGameObject()->name; });
  Tap(1, {300, 300});
  EXPECT_EQ(seen, "7");
  EXPECT_EQ(Ui::SelectedObject(), &level->gameObject());
  Tap(1, {1500, 900});  // empty space clears it
  EXPECT_EQ(Ui::SelectedObject(), nullptr);
  level->interactable = false;
  Tap(1, {300, 300});
  EXPECT_EQ(Ui::SelectedObject(), nullptr) << "a disabled button is not selected";
}

TEST_F(Routing, PressedLookFollowsThePointer) {
  Button* b = MakeButton("Play", {300, 300});
  EXPECT_EQ(b->state(), Selectable::State::Normal);
  Ui::PointerDown(1, {300, 300});
  EXPECT_EQ(b->state(), Selectable::State::Pressed);
  EXPECT_EQ(b->GetComponent<Image>()->drawColor(), b->pressedColor);
  // The pointer is still down here. Sliding off returns the normal look before the release.
  Ui::PointerMove(1, {800, 800});
  EXPECT_EQ(b->state(), Selectable::State::Normal);
  Ui::PointerUp(1, {800, 800});
  b->interactable = false;
  // The state is read straight after the flag changes, with no Frame call, so it must follow
  // interactable directly.
  EXPECT_EQ(b->state(), Selectable::State::Disabled);
  EXPECT_EQ(b->GetComponent<Image>()->drawColor(), b->disabledColor);
}

// A pedal on the left and a slider on the right, as the driving controls lay them out.
class Controls : public UiTest {
 public:
  // The base SetUp comes first, since the elements below are placed on its canvas. The pedal
  // covers 100 to 300 on both axes.
  void SetUp() override {
    UiTest::SetUp();
    GameObject* p = Element("Gas", canvas, {Vec2(0), Vec2(0), Vec2(0.5f), {200, 200}, {200, 200}});
    pedal = p->AddComponent<HoldButton>();
    pedal->onDown = {Wire("TakeString", std::string("down"))};
    pedal->onUp = {Wire("TakeString", std::string("up"))};
    // 400 wide, centred at (1400, 300): value 0 at x 1200, 1 at x 1600.
    GameObject* s = Element("Arm", canvas, {Vec2(0), Vec2(0), Vec2(0.5f), {1400, 300}, {400, 60}});
    slider = s->AddComponent<Slider>();
    // With this range the position maps as -1 + 2 * (x - 1200) / 400: x 1200 gives -1, 1400 gives
    // 0, and 1500 gives 0.5.
    slider->minValue = -1;
    slider->maxValue = 1;
    // Wired without an argument, so the call receives the slider's new value.
    slider->onValueChanged = {Wire("TakeFloat")};
    fill = Element("Fill", s->GetComponent<RectTransform>(), {Vec2(0), Vec2(1), Vec2(0.5f), Vec2(0), Vec2(0)})
               ->GetComponent<RectTransform>();
    // The slider moves the fill's upper anchor to the fraction of the range, not to the value
    // itself: value 0.5 in -1 to 1 puts it at 0.75.
    slider->fillRect = fill;
    // Set silently, so the call log is still empty when a test starts.
    slider->SetValueWithoutNotify(0);
  }
  HoldButton* pedal = nullptr;
  Slider* slider = nullptr;
  RectTransform* fill = nullptr;
};

TEST_F(Controls, PedalAndSliderActInTheSameFrame) {
  Ui::PointerDown(1, {200, 200});  // thumb on the pedal
  // A press at the middle gives 0, which the slider already holds, so nothing is reported. That is
  // why the log at the end has a single TakeFloat.
  Ui::PointerDown(2, {1400, 300});
  Ui::PointerMove(2, {1500, 300});  // other thumb drags the slider
  EXPECT_TRUE(pedal->isHeld());
  EXPECT_FLOAT_EQ(slider->value(), 0.5f);
  EXPECT_TRUE(slider->isDragged());
  EXPECT_EQ(fill->anchorMax().x, 0.75f) << "the fill follows the value";
  Frame();
  Ui::PointerUp(2, {1500, 300});
  EXPECT_TRUE(pedal->isHeld()) << "lifting the slider thumb leaves the pedal held";
  Ui::PointerUp(1, {200, 200});
  EXPECT_FALSE(pedal->isHeld());
  EXPECT_THAT(log->calls, ElementsAre("TakeString down", "TakeFloat 0.500000", "TakeString up"));
}

TEST_F(Controls, SliderKeepsItsPointerOutsideItsRect) {
  Button* above = MakeButton("Above", {1400, 600});
  Ui::PointerDown(2, {1400, 300});
  Ui::PointerMove(2, {2000, 600});  // far right, over another button
  EXPECT_EQ(slider->value(), 1);
  // Only x counts during a drag: 1300 is a quarter of the way, so -1 + 2 * 0.25 = -0.5, however
  // high the pointer is.
  Ui::PointerMove(2, {1300, 900});
  EXPECT_FLOAT_EQ(slider->value(), -0.5f);
  // Released right over Above, but the slider has held this pointer since the press, so no click
  // may reach the button.
  Ui::PointerUp(2, {1400, 600});
  EXPECT_EQ(above->clickCount(), 0);
  EXPECT_FALSE(slider->isDragged());
}

TEST_F(Controls, SprungSliderReportsItsRestValueOnRelease) {
  slider->springBack = true;
  slider->restValue = 0;
  Ui::PointerDown(2, {1600, 300});
  EXPECT_EQ(slider->value(), 1);
  // Drops the report of the press, so the check below sees just what the release sends.
  log->calls.clear();
  Ui::PointerUp(2, {1600, 300});
  EXPECT_EQ(slider->value(), 0);
  EXPECT_THAT(log->calls, ElementsAre("TakeFloat 0.000000"));

  Ui::PointerDown(2, {1400, 300});  // a press at rest still reports rest on release
  log->calls.clear();
  Ui::PointerUp(2, {1400, 300});
  // The value was 0 throughout, yet the release reports it. Without springBack an unchanged value
  // stays silent.
  EXPECT_THAT(log->calls, ElementsAre("TakeFloat 0.000000"));
}

TEST_F(Controls, WholeNumbersAndDisabledSlider) {
  slider->wholeNumbers = true;
  slider->maxValue = 4;
  slider->minValue = 0;
  Ui::PointerDown(2, {1290, 300});  // 0.225 of the way: 0.9 rounds to 1
  EXPECT_EQ(slider->value(), 1);
  Ui::PointerUp(2, {1290, 300});
  slider->interactable = false;
  Ui::PointerDown(2, {1600, 300});
  // x 1600 would give 4 if the disabled slider still took the press.
  EXPECT_EQ(slider->value(), 1);
  Ui::PointerUp(2, {1600, 300});
}

TEST_F(Controls, HoldButtonCountsFingersAndLetsGoWhenHidden) {
  Ui::PointerDown(1, {150, 200});
  Ui::PointerDown(3, {250, 200});
  Ui::PointerMove(1, {900, 900});  // sliding off keeps it held
  // Pointer 1 still holds the pedal, so lifting pointer 3 must not release it.
  Ui::PointerUp(3, {250, 200});
  EXPECT_TRUE(pedal->isHeld());
  pedal->gameObject().SetActive(false);
  EXPECT_FALSE(pedal->isHeld());
  pedal->gameObject().SetActive(true);
  // This finger went down before the pedal was hidden. Its late release must neither run onUp nor
  // leave the pedal held.
  Ui::PointerUp(1, {900, 900});
  EXPECT_FALSE(pedal->isHeld());
  // Two fingers give one "down": onDown runs for the first finger alone.
  EXPECT_THAT(log->calls, ElementsAre("TakeString down")) << "no onUp after being hidden";
}

TEST_F(Routing, ToggleFlipsAndReportsItsState) {
  GameObject* go = Element("Sound", canvas, {Vec2(0), Vec2(0), Vec2(0.5f), {300, 300}, Vec2(100)});
  GameObject* mark = Element("Check", go->GetComponent<RectTransform>());
  auto* toggle = go->AddComponent<Toggle>();
  toggle->checkmark = mark;
  toggle->onValueChanged = {Wire("TakeBool"), Wire("TakeInt", 3)};
  // Switches the toggle off without running the wired calls, and hides the checkmark at once.
  toggle->SetIsOnWithoutNotify(false);
  EXPECT_FALSE(mark->activeSelf());
  Tap(1, {300, 300});
  EXPECT_TRUE(toggle->isOn());
  EXPECT_TRUE(mark->activeSelf());
  // TakeBool has no argument of its own and gets the new state, while TakeInt keeps its fixed 3.
  EXPECT_THAT(log->calls, ElementsAre("TakeBool true", "TakeInt 3"));
}

TEST_F(Routing, SecondDownOfOnePointerCancelsTheFirst) {
  Button* a = MakeButton("A", {300, 300});
  Ui::PointerDown(1, {300, 300});
  // The same pointer goes down again with no release between. The press on A is dropped, so the
  // release over A completes nothing.
  Ui::PointerDown(1, {600, 600});
  Ui::PointerUp(1, {300, 300});
  EXPECT_EQ(a->clickCount(), 0);
  EXPECT_THAT(log->calls, IsEmpty());
}

// Every element of a dense tiling is hit at its centre and at its corners, and nothing in the
// gaps between them: the hit test files elements by screen area, so each cell edge must agree.
TEST_F(Routing, DenseTilingHitsEachButtonWhereItIs) {
  constexpr int kCols = 40, kRows = 25;
  // Each cell is 48 x 43.2 pixels. Buttons are 8 smaller each way, 40 x 35.2, which leaves gaps of
  // 8 between neighbours.
  const Vec2 pitch(1920.0f / kCols, 1080.0f / kRows);
  for (int i = 0; i < kCols * kRows; ++i) {
    const Vec2 centre = (Vec2(float(i % kCols), float(i / kCols)) + 0.5f) * pitch;
    Element("b" + std::to_string(i), canvas, {Vec2(0), Vec2(0), Vec2(0.5f), centre, pitch - 8.0f});
  }
  // 7 shares no factor with 40 columns, so the samples reach every column and row while testing a
  // seventh of the buttons.
  for (int i = 0; i < kCols * kRows; i += 7) {
    const Vec2 centre = (Vec2(float(i % kCols), float(i / kCols)) + 0.5f) * pitch;
    const Vec2 half = (pitch - 8.0f) * 0.5f - 0.25f;  // just inside: layout rounds in the last bits
    for (Vec2 p : {centre, centre - half, centre + half, Vec2(centre.x - half.x, centre.y + half.y)}) {
      GameObject* hit = Ui::ElementAt(p);
      // Asserts, because hit is dereferenced on the next line.
      ASSERT_NE(hit, nullptr) << "at " << p.x << ", " << p.y;
      EXPECT_EQ(hit->name, "b" + std::to_string(i));
    }
    // Undoes the 0.25 inset and goes 2 pixels past the corner, well inside the gap of 8.
    EXPECT_EQ(Ui::ElementAt(centre + half + 2.25f), nullptr) << "the gap beside b" << i;
  }
  EXPECT_EQ(Ui::ElementAt({-5, 500}), nullptr);
  EXPECT_EQ(Ui::ElementAt({1925, 500}), nullptr);
}

// What a touch hits follows every change at once, within the frame and without a new frame.
TEST_F(Routing, HitTestFollowsChangesWithinTheFrame) {
  struct Case {
    const char* what;
    std::function<void(Button& a, Button& b)> change;
    Vec2 at;
    const char* expected;  // nullptr: nothing
  };
  const std::vector<Case> cases = {
      {"a moved element is hit at its new place",
       [](Button& a, Button&) {
         a.GetComponent<RectTransform>()->SetAnchoredPosition({1500, 900});
       },
       {1500, 900},
       "A"},
      {"and not at its old one",
       [](Button& a, Button&) {
         // The same move as in the case before, tested at the old place, where B lies underneath.
         a.GetComponent<RectTransform>()->SetAnchoredPosition({1500, 900});
       },
       {300, 300},
       "B"},
      {"an element no longer a raycast target lets the touch through",
       [](Button& a, Button&) { a.GetComponent<Image>()->raycastTarget = false; },
       {300, 300},
       "B"},
      {"a hidden element lets the touch through",
       [](Button& a, Button&) { a.gameObject().SetActive(false); },
       {300, 300},
       "B"},
      {"a grown element is hit where it now reaches",
       [](Button&, Button& b) {
         // Centred at 300, a width of 1000 reaches from -200 to 800 and so takes in x 700.
         b.GetComponent<RectTransform>()->SetSizeDelta({1000, 100});
       },
       {700, 300},
       "B"},
      {"an element added on top wins",
       [](Button&, Button&) {
         Element("Top", FindObjectOfType<Canvas>(), {Vec2(0), Vec2(0), Vec2(0.5f), {300, 300}, Vec2(20)});
       },
       {300, 300},
       "Top"},
      {"nothing is hit far from every element", [](Button&, Button&) {}, {1800, 100}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Run again for each case to start from a fresh scene. B is made before A, so A draws on top
    // of it.
    SetUp();
    Button* b = MakeButton("B", {300, 300});
    Button* a = MakeButton("A", {300, 300});
    ASSERT_EQ(Ui::ElementAt({300, 300})->name, "A");  // the grid is built before the change
    c.change(*a, *b);
    // No Frame call separates the change from this query, so the hit test must notice the change
    // by itself.
    GameObject* hit = Ui::ElementAt(c.at);
    // A missed hit is shown as "nothing", so the test reports a failure instead of dereferencing
    // null.
    if (c.expected)
      EXPECT_EQ(hit ? hit->name : "nothing", c.expected);
    else
      EXPECT_EQ(hit, nullptr);
  }
}

// A change made between two frames is seen by the next frame's touch, also the changes no UI
// component hears of (scale, parent, a plain parent switched off): the hit boxes of a steady
// screen are kept from frame to frame, and must not go stale.
TEST_F(Routing, TouchInTheNextFrameSeesChangesMadeInBetween) {
  struct Case {
    const char* what;
    std::function<void(Button& a, Button& b, GameObject& holder)> change;
    int clicksA, clicksB;  // of the second tap
  };
  const std::vector<Case> cases = {
      {"nothing changed", [](Button&, Button&, GameObject&) {}, 1, 0},
      {"moved away",
       [](Button& a, Button&, GameObject&) {
         a.GetComponent<RectTransform>()->SetAnchoredPosition({1500, 900});
       },
       0, 1},
      {"disabled: its image still takes the touch", [](Button& a, Button&, GameObject&) { a.SetEnabled(false); }, 0, 0},
      {"deactivated", [](Button& a, Button&, GameObject&) { a.gameObject().SetActive(false); }, 0, 1},
      {"its plain parent deactivated", [](Button&, Button&, GameObject& holder) { holder.SetActive(false); }, 0, 1},
      {"scaled down around its centre",
       [](Button& a, Button&, GameObject&) { a.transform().SetLocalScale(Vec3(0.1f)); }, 0, 1},
      {"the one below reparented to draw last",
       [](Button&, Button& b, GameObject&) {
         GameObject* late = GameObject::Create("Late", &FindObjectOfType<Canvas>()->transform());
         // Late is added to the canvas after Holder, so B now draws over A. With false B keeps its
         // anchored position, and since Late fills the canvas it stays at (300, 300).
         b.transform().SetParent(&late->transform(), false);
       },
       0, 1},
  };
  // The buttons span 250 to 350. Scaled to a tenth, A spans 295 to 305, so a tap at the centre
  // would still hit it and hide a stale box.
  const Vec2 at(340, 300);  // inside both buttons, off the centre
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    Button* b = MakeButton("B", {300, 300});
    GameObject* holder = GameObject::Create("Holder", &canvas->transform());
    // Holder comes after B, so A, inside it, covers B at the start.
    Button* a = MakeButton("A", {300, 300}, &holder->transform());  // a plain parent passes the rect on
    Frame();
    Tap(1, at);
    ASSERT_EQ(a->clickCount(), 1);
    // A frame with no change lets the screen settle, so the change that follows meets hit boxes
    // kept from before.
    Frame();
    c.change(*a, *b, *holder);
    Frame();
    Tap(1, at);
    // Takes off the first tap, which A received. B got nothing from that tap, so its count needs
    // no correction.
    EXPECT_EQ(a->clickCount() - 1, c.clicksA);
    EXPECT_EQ(b->clickCount(), c.clicksB);
  }
}

}  // namespace
}  // namespace gw::testing
