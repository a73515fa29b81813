// Keyboard and pad focus: moves on a grid with gaps, disabled, locked and hidden buttons and
// explicit neighbours; the keys, their repeat, dialogs that trap the focus, back, the ring, strips.
#include "engine/input/input.h"
#include "tests/ui/ui_test_util.h"

namespace gw::testing {
namespace {

using D = Focus::Direction;

// A key held for two frames and let go for two: the focus reads it whichever of the input and
// UI systems this test binary installed first.
void TapKey(const char* key) {
  Input::SetKey(key, true);
  UiTest::Frame();
  UiTest::Frame();
  Input::SetKey(key, false);
  UiTest::Frame();
  UiTest::Frame();
}

std::string FocusName() {
  const Selectable* s = Focus::current();
  return s ? s->gameObject().name : "none";
}

class FocusTest : public UiTest {
 public:
  void SetUp() override {
    UiTest::SetUp();
    Screen::SetSize(1280, 720);  // the geometry below is laid out for this screen
    Input::Install();
  }
  // The ring's rect on screen.
  static UiRect RingRect() {
    GameObject* ring = Focus::ring();
    return ring ? ring->GetComponent<RectTransform>()->screenRect() : UiRect{};
  }
};

// Columns 0..3 at x 300, 500, 700, 900; rows 0..2 at y 800, 600, 400 (y up):
//   A  B  .  D        . a gap
//   E  f  G  h        f disabled, h locked (not interactable, a lock drawn over it)
//   I  j  K  L        j inactive
//              N      N at (1000, 100): below L, its near edge more than 60 degrees off L's right
// Explicit: A.navDown = L, K.navUp = h -> h.navUp = D, L.navLeft = j, E.navUp = f.
class FocusGrid : public FocusTest {
 public:
  void SetUp() override {
    FocusTest::SetUp();
    const char* names[3][4] = {{"A", "B", nullptr, "D"}, {"E", "F", "G", "H"}, {"I", "J", "K", "L"}};
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 4; ++c)
        if (names[r][c]) grid[names[r][c]] = MakeButton(names[r][c], Vec2(300 + 200 * c, 800 - 200 * r));
    grid["N"] = MakeButton("N", Vec2(1000, 100));
    grid["F"]->interactable = false;
    grid["H"]->interactable = false;
    Element("Lock", grid["H"], {Vec2(0), Vec2(1), Vec2(0.5f), Vec2(0), Vec2(0)});
    grid["J"]->gameObject().SetActive(false);
    grid["A"]->navDown = grid["L"];
    grid["K"]->navUp = grid["H"];
    grid["H"]->navUp = grid["D"];
    grid["L"]->navLeft = grid["J"];
    grid["E"]->navUp = grid["F"];
    Frame();
  }
  std::map<std::string, Button*> grid;
};

TEST_F(FocusGrid, MovesToTheNearestReachableButtonOrFollowsExplicitNeighbours) {
  struct Case {
    const char* from;
    D direction;
    const char* to;  // where the focus is afterwards
  };
  const Case cases[] = {
      {"A", D::Right, "B"},                        // the next in the row
      {"B", D::Right, "D"},                        // over the gap: sideways the row wins over the nearer diagonal G
      {"D", D::Left, "B"},  {"E", D::Right, "G"},  // past the disabled F
      {"G", D::Right, "L"},                        // the locked H is no target; L lies within the cone
      {"L", D::Right, "L"},                        // N lies outside it: the focus stays
      {"L", D::Down, "N"},  {"I", D::Right, "K"},  // past the inactive J
      {"G", D::Down, "K"},  {"D", D::Up, "D"},     // nothing above: the focus stays
      {"A", D::Down, "L"},                         // an explicit neighbour far away
      {"K", D::Up, "D"},                           // an explicit chain past the locked H
      {"L", D::Left, "K"},                         // an explicit neighbour that is hidden: the nearest from L instead
      {"E", D::Up, "B"},                           // an explicit neighbour that is disabled: the nearest from there
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
    ASSERT_TRUE(Focus::Show(*grid[c.from]));
    Focus::Move(c.direction);
    EXPECT_EQ(FocusName(), c.to);
  }
}

TEST_F(FocusGrid, ShowRefusesWhatTheFocusCannotReach) {
  EXPECT_FALSE(Focus::Show(*grid["F"]));
  EXPECT_FALSE(Focus::Show(*grid["H"]));
  EXPECT_FALSE(Focus::Show(*grid["J"]));
  EXPECT_EQ(Focus::current(), nullptr);
}

TEST_F(FocusGrid, TabRunsThroughTheReachableButtonsInTreeOrderAndWraps) {
  ASSERT_TRUE(Focus::Show(*grid["K"]));
  std::string order;
  for (int i = 0; i < 9; ++i) {
    Focus::Step(true);
    order += FocusName();
  }
  EXPECT_EQ(order, "LNABDEGIK");
  Focus::Step(false);
  EXPECT_EQ(FocusName(), "I");
}

TEST_F(FocusGrid, FirstKeyShowsTheRingWithoutMovingThenKeysMoveAndPress) {
  grid["B"]->onClick.push_back(Wire("Ping"));
  EXPECT_EQ(Focus::ring(), nullptr);
  TapKey("right");
  EXPECT_EQ(FocusName(), "A");  // shown on the first button, not moved
  ASSERT_NE(Focus::ring(), nullptr);
  const UiRect button = grid["A"]->screenRect();
  const UiRect ring = RingRect();
  EXPECT_TRUE(ring.Contains(button.min) && ring.Contains(button.max));
  EXPECT_GT(ring.size().x, button.size().x);
  TapKey("pad right");
  EXPECT_EQ(FocusName(), "B");
  TapKey("return");
  EXPECT_THAT(log->calls, ::testing::ElementsAre("Ping"));
  EXPECT_EQ(Ui::SelectedObject(), &grid["B"]->gameObject());  // as a click selects
  TapKey("tab");
  EXPECT_EQ(FocusName(), "D");
}

TEST_F(FocusGrid, APointerPressHidesTheRingUntilTheNextKey) {
  TapKey("down");
  ASSERT_NE(Focus::ring(), nullptr);
  Tap(1, Vec2(20, 20));
  EXPECT_EQ(Focus::ring(), nullptr);
  EXPECT_EQ(Focus::current(), nullptr);
  TapKey("space");  // shows again where it was; does not press
  EXPECT_EQ(FocusName(), "A");
  EXPECT_EQ(grid["A"]->clickCount(), 0);
}

TEST_F(FocusGrid, AHeldDirectionRepeatsAfterItsDelay) {
  ASSERT_TRUE(Focus::Show(*grid["I"]));
  grid["J"]->gameObject().SetActive(true);
  Input::SetGamepadAxis(GamepadAxis::LeftX, 1);  // the stick as a held direction
  Frame();
  Frame();
  EXPECT_EQ(FocusName(), "J");
  for (int i = 0; i < 20; ++i) Frame();  // a third of a second: no repeat yet
  EXPECT_EQ(FocusName(), "J");
  for (int i = 0; i < 6; ++i) Frame();
  EXPECT_EQ(FocusName(), "K");
  for (int i = 0; i < 8; ++i) Frame();
  EXPECT_EQ(FocusName(), "L");
  Input::SetGamepadAxis(GamepadAxis::LeftX, 0);
}

TEST_F(FocusGrid, SuspendedFocusIgnoresKeysAndHidesItsRing) {
  ASSERT_TRUE(Focus::Show(*grid["A"]));
  for (int i = 0; i < 3; ++i) {
    Focus::Suspend();
    Input::SetKey("right", i == 1);
    Frame();
  }
  EXPECT_EQ(Focus::ring(), nullptr);
  EXPECT_EQ(Focus::current(), nullptr);
  Frame();
  Frame();  // no longer renewed: the focus is back where it was
  EXPECT_EQ(FocusName(), "A");
  EXPECT_NE(Focus::ring(), nullptr);
}

// A dialog whose backdrop covers the screen, over a screen with its own back button.
class FocusDialog : public FocusTest {
 public:
  void SetUp() override {
    FocusTest::SetUp();
    opener = MakeButton("Open", Vec2(300, 300));
    screenBack = MakeButton("ScreenBack", Vec2(100, 100));
    screenBack->back = true;
    screenBack->onClick.push_back(Wire("TakeString", std::string("screen back")));
    dialog = Element("Dialog", canvas, {Vec2(0), Vec2(1), Vec2(0.5f), Vec2(0), Vec2(0)});
    yes = MakeButton("Yes", Vec2(800, 500), dialog->GetComponent<RectTransform>());
    no = MakeButton("No", Vec2(1100, 500), dialog->GetComponent<RectTransform>());
    no->back = true;
    no->AddListener([this] { dialog->SetActive(false); });
    dialog->SetActive(false);
    opener->AddListener([this] { dialog->SetActive(true); });
    Frame();
  }
  Button *opener = nullptr, *screenBack = nullptr, *yes = nullptr, *no = nullptr;
  GameObject* dialog = nullptr;
};

TEST_F(FocusDialog, ADialogTrapsTheFocusAndBackClosesItToWhereTheFocusWas) {
  ASSERT_TRUE(Focus::Show(*opener));
  TapKey("return");
  EXPECT_EQ(FocusName(), "Yes");  // the dialog took the focus
  for (const char* key : {"left", "down", "up", "tab"}) TapKey(key);
  EXPECT_TRUE(FocusName() == "Yes" || FocusName() == "No") << FocusName();
  EXPECT_FALSE(Focus::Show(*opener));  // covered by the backdrop
  TapKey("pad east");
  EXPECT_FALSE(dialog->activeSelf());
  EXPECT_TRUE(log->calls.empty());  // the covered screen's back stayed untouched
  EXPECT_EQ(FocusName(), "Open");
  TapKey("escape");
  EXPECT_THAT(log->calls, ::testing::ElementsAre("TakeString screen back"));
}

// An ad break holds the game's keys back; its own cover still takes them.
TEST_F(FocusDialog, KeysReachTheFocusWhileTheGameIsHeldBack) {
  dialog->SetActive(true);
  Frame();
  Input::SetHeldBack(true);
  TapKey("escape");
  EXPECT_FALSE(dialog->activeSelf());
  EXPECT_TRUE(Input::heldBack());
  EXPECT_FALSE(Input::GetKey("escape"));
  Input::SetHeldBack(false);
}

TEST_F(FocusDialog, BackWithoutAMarkedButtonDoesNothing) {
  screenBack->back = false;
  EXPECT_FALSE(Focus::Back());
  EXPECT_FALSE(Focus::backTakenThisFrame());
  screenBack->back = true;
  EXPECT_TRUE(Focus::Back());
  EXPECT_TRUE(Focus::backTakenThisFrame());
}

TEST_F(FocusTest, ASliderTakesLeftAndRightAsSteps) {
  auto* slider =
      Element("Volume", canvas, {Vec2(0), Vec2(0), Vec2(0.5f), Vec2(960, 540), Vec2(400, 40)})->AddComponent<Slider>();
  MakeButton("Below", Vec2(960, 300));
  Frame();
  ASSERT_TRUE(Focus::Show(*slider));
  Focus::Move(D::Right);
  Focus::Move(D::Right);
  EXPECT_NEAR(slider->value(), 0.2f, 1e-5f);
  Focus::Move(D::Left);
  EXPECT_NEAR(slider->value(), 0.1f, 1e-5f);
  Focus::Move(D::Down);
  EXPECT_EQ(FocusName(), "Below");
}

// A 600-wide strip of ten 100-wide buttons 20 apart, the first five in view.
TEST_F(FocusTest, TheStripScrollsToTheFocusedButton) {
  GameObject* s = Element("Levels", canvas, {Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), Vec2(0), {600, 150}});
  auto* strip = s->AddComponent<ScrollStrip>();
  auto* content =
      Element("Content", s->GetComponent<RectTransform>(), {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, Vec2(0), {0, 150}}, false)
          ->GetComponent<RectTransform>();
  strip->content = content;
  strip->spacing = 20;
  std::vector<Button*> buttons;
  for (int i = 0; i < 10; ++i) buttons.push_back(MakeButton(std::to_string(i + 1), Vec2(0), content));
  buttons[1]->interactable = false;  // a locked level
  Frame();
  const UiRect view = s->GetComponent<RectTransform>()->screenRect();
  ASSERT_TRUE(Focus::Show(*buttons[0]));
  Focus::Move(D::Right);
  EXPECT_EQ(FocusName(), "3");
  for (int i = 0; i < 7; ++i) Focus::Move(D::Right);
  EXPECT_EQ(FocusName(), "10");  // out of view at the start: the strip scrolled
  Frame();
  const UiRect last = buttons[9]->screenRect();
  EXPECT_TRUE(view.Contains(last.min) && view.Contains(last.max));
  EXPECT_FLOAT_EQ(content->anchoredPosition().x, -580);
  const UiRect ring = RingRect();
  EXPECT_TRUE(ring.Contains(last.min) && ring.Contains(last.max));
  Focus::Move(D::Left);
  EXPECT_EQ(FocusName(), "9");
  EXPECT_FLOAT_EQ(content->anchoredPosition().x, -580);  // in view already: no scroll
}

}  // namespace
}  // namespace gw::testing
