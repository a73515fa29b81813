// A layout kept from an earlier pass: each input the pass reads, written in code between two
// reads of the same frame, is seen at once, and the kept result equals a fresh pass's.
#include <functional>

#include "engine/ui/ui_internal.h"
#include "tests/ui/ui_test_util.h"

namespace gw::testing {
namespace {

// A row of two 100-wide children 10 apart, a strip of three buttons, a button under a plain
// holder, and a loose element placed on its own.
class LayoutSkip : public UiTest {
 public:
  void SetUp() override {
    UiTest::SetUp();
    items.clear();
    GameObject* rowObject = Element("Row", canvas, {Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), {0, 300}, {400, 100}}, false);
    row = rowObject->AddComponent<LayoutGroup>();
    row->spacing = 10;
    first = Element("First", row);
    second = Element("Second", row);
    GameObject* s = Element("Strip", canvas, {Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), Vec2(0), {600, 150}}, false);
    strip = s->AddComponent<ScrollStrip>();
    strip->content = Element("Content", s->GetComponent<RectTransform>(),
                             {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, Vec2(0), {0, 150}}, false)
                         ->GetComponent<RectTransform>();
    for (int i = 0; i < 3; ++i) items.push_back(MakeButton("Item", Vec2(0), strip->content.get()));
    holder = GameObject::Create("Holder", &canvas->transform());
    held = MakeButton("Held", {300, 300}, &holder->transform());
    loose = Element("Loose", canvas, {Vec2(0), Vec2(0), Vec2(0.5f), {1500, 200}, Vec2(100)});
    Frame();
  }
  LayoutGroup* row = nullptr;
  GameObject* first = nullptr;
  GameObject* second = nullptr;
  ScrollStrip* strip = nullptr;
  std::vector<Button*> items;
  GameObject* holder = nullptr;
  Button* held = nullptr;
  GameObject* loose = nullptr;
};

UiRect RectOf(const GameObject& go) { return go.GetComponent<RectTransform>()->screenRect(); }

TEST_F(LayoutSkip, AChangeBetweenTwoReadsOfAFrameIsSeenAtOnce) {
  struct Case {
    const char* what;
    std::function<void(LayoutSkip&)> change;
    std::function<const GameObject&(const LayoutSkip&)> probe;
  };
  const auto secondOfRow = [](const LayoutSkip& t) -> const GameObject& { return *t.second; };
  const auto lastItem = [](const LayoutSkip& t) -> const GameObject& { return t.items.back()->gameObject(); };
  const auto heldButton = [](const LayoutSkip& t) -> const GameObject& { return t.held->gameObject(); };
  const auto looseOne = [](const LayoutSkip& t) -> const GameObject& { return *t.loose; };
  const std::vector<Case> cases = {
      {"row spacing", [](LayoutSkip& t) { t.row->spacing = 30; }, secondOfRow},
      {"row padding", [](LayoutSkip& t) { t.row->padding = 5; }, secondOfRow},
      {"row turned into a column", [](LayoutSkip& t) { t.row->axis = LayoutGroup::Axis::Vertical; }, secondOfRow},
      {"row child switched off", [](LayoutSkip& t) { t.first->SetActive(false); }, secondOfRow},
      {"row child moved in from outside",
       [](LayoutSkip& t) { t.loose->transform().SetParent(&t.row->transform(), false); }, looseOne},
      {"row child resized",
       [](LayoutSkip& t) {
         t.first->GetComponent<RectTransform>()->SetSizeDelta({150, 100});
       },
       secondOfRow},
      {"strip spacing", [](LayoutSkip& t) { t.strip->spacing = 50; }, lastItem},
      {"strip padding", [](LayoutSkip& t) { t.strip->padding = 15; }, lastItem},
      {"strip item switched off", [](LayoutSkip& t) { t.items.front()->gameObject().SetActive(false); }, lastItem},
      {"strip item added", [](LayoutSkip& t) { t.MakeButton("Extra", Vec2(0), t.strip->content.get()); },
       [](const LayoutSkip& t) -> const GameObject& { return t.strip->content->gameObject(); }},
      {"plain holder scaled", [](LayoutSkip& t) { t.holder->transform().SetLocalScale(Vec3(2)); }, heldButton},
      {"screen size", [](LayoutSkip&) { Screen::SetSize(1280, 720); }, looseOne},
      {"canvas reference resolution",
       [](LayoutSkip& t) {
         t.canvas->referenceResolution = {960, 540};
       },
       looseOne},
      {"canvas match of width and height",
       [](LayoutSkip& t) {
         Screen::SetSize(1920, 540);
         RectOf(*t.loose);  // laid out for the new size first
         t.canvas->matchWidthOrHeight = 1;
       },
       looseOne},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    const UiRect before = RectOf(c.probe(*this));
    c.change(*this);
    const UiRect kept = RectOf(c.probe(*this));
    ui_detail::LayoutPass::Run();
    const UiRect fresh = RectOf(c.probe(*this));
    EXPECT_NE(fresh, before) << "the change moves the probe";
    EXPECT_EQ(kept, fresh) << "what a skipped pass kept equals a fresh pass";
  }
}

// The hit grid follows canvas order and element moves made since the last touch of the frame.
TEST_F(LayoutSkip, ATouchSeesOrderAndMovesChangedSinceTheLastTouch) {
  Canvas* top = MakeCanvas("Top");
  GameObject* cover = Element("Cover", top, {Vec2(0), Vec2(0), Vec2(0.5f), {1500, 200}, Vec2(100)});
  const Vec2 at(1500, 200);
  EXPECT_EQ(Ui::ElementAt(at), cover) << "enabled later: on top";
  canvas->sortOrder = 1;
  EXPECT_EQ(Ui::ElementAt(at), loose) << "a higher sort order draws on top";
  loose->GetComponent<RectTransform>()->SetAnchoredPosition({100, 100});
  EXPECT_EQ(Ui::ElementAt(at), cover);
  cover->transform().SetLocalScale(Vec3(0.1f));
  EXPECT_EQ(Ui::ElementAt(at + Vec2(20, 0)), nullptr);
  holder->SetActive(false);
  EXPECT_EQ(Ui::ElementAt({300, 300}), nullptr);
}

// Objects freed at the end of a frame leave no node behind for the next touch or draw.
TEST_F(LayoutSkip, FreedObjectsLeaveTheLayout) {
  Destroy(holder);
  Destroy(&second->transform().parent()->gameObject());
  Frame();
  EXPECT_EQ(Ui::ElementAt({300, 300}), nullptr);
  for (const UiDrawItem& item : Ui::DrawList()) EXPECT_NE(item.graphic->gameObject().name, "Held");
  EXPECT_EQ(RectOf(*loose).center(), Vec2(1500, 200));
}

}  // namespace
}  // namespace gw::testing
