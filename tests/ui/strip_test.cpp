// The scrolling strip: its content laid out in a row, drags that stop at both ends, coasting,
// ScrollTo, the clip of what lies outside, and presses that become scrolls.
#include "tests/ui/ui_test_util.h"

namespace gw::testing {
namespace {

// A 600-wide strip centred on the screen ([660, 1260] in x) holding ten 100-wide buttons 20
// apart: the content is 1180 wide and its x may go from -580 (right end in view) to 0.
class Strip : public UiTest {
 public:
  void SetUp() override {
    UiTest::SetUp();
    GameObject* s = Element("Levels", canvas, {Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), Vec2(0), {600, 150}});
    strip = s->AddComponent<ScrollStrip>();
    content = Element("Content", s->GetComponent<RectTransform>(), {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, Vec2(0), {0, 150}},
                      false)
                  ->GetComponent<RectTransform>();
    strip->content = content;
    strip->spacing = 20;
    for (int i = 0; i < 10; ++i) buttons.push_back(MakeButton(std::to_string(i + 1), Vec2(0), content));
    Frame();
  }
  float x() const { return content->anchoredPosition().x; }
  void Drag(int id, Vec2 from, Vec2 to, int steps = 10) {
    Ui::PointerDown(id, from);
    for (int k = 1; k <= steps; ++k) {
      Ui::PointerMove(id, from + (to - from) * (float(k) / float(steps)));
      Frame();
    }
    Ui::PointerUp(id, to);
  }
  ScrollStrip* strip = nullptr;
  RectTransform* content = nullptr;
  std::vector<Button*> buttons;
};

TEST_F(Strip, LaysOutItsContentInARow) {
  EXPECT_FLOAT_EQ(content->rect().size().x, 1180);
  EXPECT_FLOAT_EQ(buttons[0]->screenRect().min.x, 660);
  EXPECT_FLOAT_EQ(buttons[3]->screenRect().min.x, 660 + 3 * 120);
}

TEST_F(Strip, ClampsAtItsEnds) {
  strip->inertia = false;
  Drag(1, {700, 540}, {1200, 540});  // pull right at the left end
  EXPECT_EQ(x(), 0);
  Drag(1, {1200, 540}, {700, 540});
  EXPECT_FLOAT_EQ(x(), -500);
  Drag(1, {1200, 540}, {700, 540});
  EXPECT_FLOAT_EQ(x(), -580) << "stops with the last button at the right edge";
  EXPECT_FLOAT_EQ(buttons[9]->screenRect().max.x, 1260);

  content->SetAnchoredPosition({-5000, 0});  // code writes are kept inside too
  Frame();
  EXPECT_FLOAT_EQ(x(), -580);
}

TEST_F(Strip, CoastsAfterAFlingAndStopsAtTheEnd) {
  Drag(1, {1200, 540}, {900, 540}, 3);  // 100 units a frame
  const float released = x();
  EXPECT_LT(strip->velocity(), 0);
  Frame();
  EXPECT_LT(x(), released) << "keeps moving after release";
  for (int i = 0; i < 300; ++i) Frame();
  EXPECT_FLOAT_EQ(x(), -580);
  EXPECT_EQ(strip->velocity(), 0);
}

TEST_F(Strip, ScrollToCentresAChildWithinTheEnds) {
  const std::vector<std::pair<int, float>> cases = {{0, 0}, {5, -350}, {9, -580}};
  for (auto [index, expected] : cases) {
    strip->ScrollTo(index);
    EXPECT_FLOAT_EQ(x(), expected) << index;
  }
  SetLogEcho(false);
  strip->ScrollTo(10);
  EXPECT_TRUE(LogContains("ScrollTo(10) outside 0..9"));
  EXPECT_FLOAT_EQ(x(), -580);
}

TEST_F(Strip, ClipsWhatLiesOutside) {
  // Button 6 sits at [1260, 1360] in x: outside the strip, so neither hit nor drawn unclipped.
  Button* outside = MakeButton("Beneath", {1310, 540});
  EXPECT_EQ(Ui::ElementAt({1310, 540}), &outside->gameObject());
  int seen = 0;
  for (const UiDrawItem& item : Ui::DrawList()) {
    if (item.graphic->gameObject().name != "6") continue;
    ++seen;
    EXPECT_EQ(item.clip, (UiRect{{660, 465}, {1260, 615}}));
  }
  EXPECT_EQ(seen, 1);
}

TEST_F(Strip, APressThatMovesBecomesAScroll) {
  Tap(1, {710, 540});
  EXPECT_EQ(buttons[0]->clickCount(), 1);
  Ui::PointerDown(1, {710, 540});
  Ui::PointerMove(1, {705, 540});  // under the drag threshold: still a press
  EXPECT_EQ(buttons[0]->state(), Selectable::State::Pressed);
  Ui::PointerMove(1, {660, 540});
  Ui::PointerUp(1, {660, 540});
  EXPECT_EQ(buttons[0]->clickCount(), 1) << "the scroll took the press";
  EXPECT_FLOAT_EQ(x(), -50);
  Ui::PointerDown(1, {1210, 540});
  Ui::PointerMove(1, {1110, 540});
  EXPECT_FLOAT_EQ(x(), -150) << "the content follows the finger from where it pressed";
  Ui::PointerUp(1, {1110, 540});
}

}  // namespace
}  // namespace gw::testing
