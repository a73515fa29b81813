// Rect layout: anchors, pivots and sizes through the canvas scaler at two screen sizes,
// Transform scales, layout groups, content shorthands, and that cached rects follow changes.
#include "tests/ui/ui_test_util.h"

namespace gw::testing {
namespace {

using ::testing::FloatNear;

// Compares the four edges one by one, so a failure names the edge that is off. The tolerance of a
// thousandth of a pixel absorbs rounding from factors such as 2/3.
void ExpectRect(const UiRect& got, const UiRect& want, const std::string& what) {
  constexpr float kTol = 1e-3f;
  EXPECT_THAT(got.min.x, FloatNear(want.min.x, kTol)) << what;
  EXPECT_THAT(got.min.y, FloatNear(want.min.y, kTol)) << what;
  EXPECT_THAT(got.max.x, FloatNear(want.max.x, kTol)) << what;
  EXPECT_THAT(got.max.y, FloatNear(want.max.y, kTol)) << what;
}

using Layout = UiTest;

TEST_F(Layout, AnchorsAndPivotsAtTwoScreenSizes) {
  struct Case {
    const char* what;
    // Given as lower anchor, upper anchor, pivot, position, size. The size is added to the span
    // between the anchors, and the pivot point lands at anchor plus position. For the top bar the
    // anchors span 1920 x 0, the size {0, 120} makes it 1920 x 120, and pivot (0.5, 1) at (960,
    // 1080) puts its bottom edge at 960.
    RectDef def;
    UiRect at1080;  // screen pixels at 1920 x 1080, the reference: canvas units
  };
  const std::vector<Case> cases = {
      {"centred default", {}, {{910, 490}, {1010, 590}}},
      {"bottom-left corner, offset", {Vec2(0), Vec2(0), Vec2(0), {20, 30}, {200, 100}}, {{20, 30}, {220, 130}}},
      {"top-right corner, inset", {Vec2(1), Vec2(1), Vec2(1), {-10, -10}, {300, 50}}, {{1610, 1020}, {1910, 1070}}},
      {"stretched with margins", {Vec2(0), Vec2(1), Vec2(0.5f), Vec2(0), {-40, -40}}, {{20, 20}, {1900, 1060}}},
      {"top bar across the width", {{0, 1}, {1, 1}, {0.5f, 1}, Vec2(0), {0, 120}}, {{0, 960}, {1920, 1080}}},
      {"point anchor at (0.5, 0.3)",
       {{0.5f, 0.3f}, {0.5f, 0.3f}, Vec2(0.5f), Vec2(0), {420, 140}},
       {{750, 254}, {1170, 394}}},
  };
  std::vector<GameObject*> elements;
  // Built in the order of the cases, so the same index finds the case and its element in both
  // loops below.
  for (const Case& c : cases) elements.push_back(Element(c.what, canvas, c.def));

  for (size_t i = 0; i < cases.size(); ++i)
    ExpectRect(elements[i]->GetComponent<RectTransform>()->screenRect(), cases[i].at1080, cases[i].what);

  // 1280 x 720 has the reference's aspect: the same canvas, two thirds of the pixels.
  Screen::SetSize(1280, 720);
  // 1280/1920 and 720/1080 are both 2/3, so the width and height weighting cannot affect this
  // result.
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.0f / 3);
  for (size_t i = 0; i < cases.size(); ++i) {
    const UiRect& r = cases[i].at1080;
    ExpectRect(elements[i]->GetComponent<RectTransform>()->screenRect(), {r.min * (2.0f / 3), r.max * (2.0f / 3)},
               std::string(cases[i].what) + " at 1280x720");
  }
}

TEST_F(Layout, ChildSitsInItsParentsRect) {
  GameObject* parent = Element("Panel", canvas, {Vec2(0), Vec2(0), Vec2(0), {20, 30}, {200, 100}});
  // The anchor is the middle of the panel's right edge, (220, 80). Ten units further right the
  // tab's left-middle pivot sits at (230, 80), so 50 x 20 covers 230 to 280 and 70 to 90.
  GameObject* child =
      Element("Tab", parent->GetComponent<RectTransform>(), {{1, 0.5f}, {1, 0.5f}, {0, 0.5f}, {10, 0}, {50, 20}});
  GameObject* plain = GameObject::Create("Group", &parent->transform());
  plain->AddComponent<Image>();  // no RectTransform: fills its parent
  ExpectRect(child->GetComponent<RectTransform>()->screenRect(), {{230, 70}, {280, 90}}, "tab");
  ExpectRect(plain->GetComponent<Image>()->screenRect(), {{20, 30}, {220, 130}}, "plain group");
  ExpectRect(child->GetComponent<RectTransform>()->rect(), {{0, -10}, {50, 10}}, "tab, local to its pivot");
}

TEST_F(Layout, ScalerMatchesWidthOrHeight) {
  struct Case {
    // 0 takes the width ratio, 1 the height ratio, and 0.5 their geometric mean: the root of 0.667
    // * 0.948 is about 0.795.
    float match;
    float factor;  // at 1280 x 1024
  };
  const std::vector<Case> cases = {
      {0, 1280.0f / 1920}, {1, 1024.0f / 1080}, {0.5f, std::sqrt(1280.0f / 1920 * 1024.0f / 1080)}};
  Screen::SetSize(1280, 1024);
  GameObject* corner = Element("Corner", canvas, {Vec2(1), Vec2(1), Vec2(1), {-10, -10}, {300, 50}});
  for (const Case& c : cases) {
    canvas->matchWidthOrHeight = c.match;
    Frame();  // canvas fields are read at the next frame
    const float f = c.factor;
    EXPECT_NEAR(canvas->scaleFactor(), f, 1e-5f) << c.match;
    // The element is inset 10 units from the top-right corner and measures 300 x 50, so its far
    // edges lie 310 and 60 units from that corner. At match 0 the factor is 2/3 and the left edge
    // is 1280 - 206.67 = 1073.33.
    ExpectRect(corner->GetComponent<RectTransform>()->screenRect(),
               {{1280 - 310 * f, 1024 - 60 * f}, {1280 - 10 * f, 1024 - 10 * f}},
               "corner at match " + std::to_string(c.match));
  }
}

TEST_F(Layout, TransformScaleScalesAboutThePivot) {
  GameObject* panel = Element("Panel", canvas);  // centred 100 x 100: [910, 490]-[1010, 590]
  // Stretched over the panel with no margins, so its rect must equal the panel's at whatever
  // scale.
  GameObject* fill =
      Element("Fill", panel->GetComponent<RectTransform>(), {Vec2(0), Vec2(1), Vec2(0.5f), Vec2(0), Vec2(0)});
  // The pivot is the centre, (960, 540). The half size of 50 doubles to 100, which gives 860 to
  // 1060 and 440 to 640.
  panel->transform().SetLocalScale({2, 2, 1});
  Frame();
  ExpectRect(panel->GetComponent<Image>()->screenRect(), {{860, 440}, {1060, 640}}, "panel");
  ExpectRect(fill->GetComponent<Image>()->screenRect(), {{860, 440}, {1060, 640}}, "its child");
  // The child's own scale is untouched and the canvas factor is 1 at this screen size, so the 2
  // comes from the panel above it.
  EXPECT_EQ(fill->GetComponent<Image>()->screenScale(), Vec2(2));
}

TEST_F(Layout, CachedRectsFollowChanges) {
  GameObject* a = Element("A", canvas);
  GameObject* b = Element("B", canvas, {Vec2(0), Vec2(0), Vec2(0), Vec2(0), {100, 100}});
  auto* rt = a->GetComponent<RectTransform>();
  // Reading here matters: it gives the later steps an earlier result that each change has to
  // replace.
  ExpectRect(rt->screenRect(), {{910, 490}, {1010, 590}}, "first read");

  rt->SetAnchoredPosition({100, 0});  // a RectTransform change shows at once
  ExpectRect(rt->screenRect(), {{1010, 490}, {1110, 590}}, "moved");
  Screen::SetSize(960, 540);  // so does the screen size
  ExpectRect(rt->screenRect(), {{505, 245}, {555, 295}}, "half screen");
  Screen::SetSize(1920, 1080);

  // With false the anchored position (100, 0) is kept and now counts from B's centre, (50, 50).
  // The new centre is (150, 50), hence 100 to 200 across.
  a->transform().SetParent(&b->transform(), false);  // re-parenting shows at the next frame
  Frame();
  ExpectRect(rt->screenRect(), {{100, 0}, {200, 100}}, "inside B");

  GameObject* late = Element("Late", b->GetComponent<RectTransform>(), {Vec2(1), Vec2(1), Vec2(1), Vec2(0), Vec2(10)});
  ExpectRect(late->GetComponent<RectTransform>()->screenRect(), {{90, 90}, {100, 100}}, "added element");

  // A and Late are both children of B by now, so destroying B must leave the canvas with nothing
  // to hit or draw.
  Destroy(b);
  Frame();
  EXPECT_EQ(Ui::ElementAt({50, 50}), nullptr);
  EXPECT_TRUE(Ui::DrawList().empty());
}

TEST_F(Layout, DrawListFollowsDrawOrder) {
  Canvas* top = MakeCanvas("Top");
  top->sortOrder = 1;
  GameObject* back = Element("Back", canvas);
  Element("Front", back->GetComponent<RectTransform>());
  GameObject* over = Element("Over", top);
  Element("Hidden", canvas)->SetActive(false);
  std::vector<std::string> names;
  for (const UiDrawItem& item : Ui::DrawList()) names.push_back(item.graphic->gameObject().name);
  // Back to front: a parent comes before its child, and the canvas with the higher sort order
  // comes last. The inactive element is left out.
  EXPECT_THAT(names, ::testing::ElementsAre("Back", "Front", "Over"));
  EXPECT_EQ(Ui::DrawList().back().canvas, top);
  EXPECT_EQ(Ui::DrawList().back().image, over->GetComponent<Image>());
}

TEST_F(Layout, LayoutGroupPlacesChildrenInARow) {
  GameObject* row = Element("Row", canvas, {Vec2(0), Vec2(0), Vec2(0), Vec2(0), {600, 100}}, false);
  auto* group = row->AddComponent<LayoutGroup>();
  group->spacing = 10;
  group->padding = 5;
  const std::vector<float> widths = {100, 200, 100};
  std::vector<RectTransform*> items;
  for (float w : widths)
    items.push_back(
        Element("Item", row->GetComponent<RectTransform>(), {Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), Vec2(0), {w, 40}})
            ->GetComponent<RectTransform>());
  items[1]->gameObject().SetActive(false);  // inactive children take no room
  Frame();
  // Padding 5 sets the first left edge. The next starts at 105 + 10 = 115; had the hidden one
  // counted, it would start at 325. Across the row the items are centred: 50 plus or minus 20.
  ExpectRect(items[0]->screenRect(), {{5, 30}, {105, 70}}, "first");
  ExpectRect(items[2]->screenRect(), {{115, 30}, {215, 70}}, "third after the hidden second");

  group->axis = LayoutGroup::Axis::Vertical;
  Frame();
  // The column fills from the top: 100 - 5 = 95 down to 55, then a gap of 10 and 45 down to 5.
  // Both items are centred on x 300.
  ExpectRect(items[0]->screenRect(), {{250, 55}, {350, 95}}, "first, column");
  ExpectRect(items[2]->screenRect(), {{250, 5}, {350, 45}}, "third, column");
}

// Writes named values into whatever Describe visits, as the scene loader would.
class FieldWriter final : public SkipFields {
 public:
  using Value = std::variant<float, bool, std::string, Vec2>;
  // The transparent comparator lets find take a string_view without building a string.
  std::map<std::string, Value, std::less<>> values;
  // A field whose name is not in the map keeps its current value, so a test lists just the fields
  // it wants to set.
  template <class T>
  void Take(std::string_view name, T& v) {
    // std::get throws if the stored type is not the field's type, so entries need exact types:
    // 64.0f rather than 64, and std::string rather than a bare literal.
    if (auto it = values.find(name); it != values.end()) v = std::get<T>(it->second);
  }
  // Value has no int alternative, so integer fields are passed over.
  void operator()(std::string_view n, int&) override { (void)n; }
  void operator()(std::string_view n, float& v) override { Take(n, v); }
  void operator()(std::string_view n, bool& v) override { Take(n, v); }
  void operator()(std::string_view n, std::string& v) override { Take(n, v); }
  void operator()(std::string_view n, Vec2& v) override { Take(n, v); }
};

TEST_F(Layout, ContentShorthandsAndEnumNames) {
  SetLogEcho(false);
  auto* rt = Element("Play", canvas, {}, false)->GetComponent<RectTransform>();
  FieldWriter w;
  // The single "anchor" sets both anchors to one point. That point is (960, 324) on the canvas,
  // and half of 420 x 140 either side gives the rect checked below.
  w.values = {{"anchor", Vec2(0.5f, 0.3f)}, {"size", Vec2(420, 140)}};
  rt->Describe(w);
  EXPECT_EQ(rt->anchorMin(), Vec2(0.5f, 0.3f));
  EXPECT_EQ(rt->anchorMax(), Vec2(0.5f, 0.3f));
  ExpectRect(rt->screenRect(), {{750, 254}, {1170, 394}}, "from content");

  auto* text = rt->gameObject().AddComponent<Text>();
  // The same name "size" is a float font size on Text but a Vec2 on RectTransform, so the map is
  // replaced before the next Describe.
  w.values = {{"size", 64.0f}, {"alignment", std::string("topLeft")}};
  text->Describe(w);
  EXPECT_EQ(text->fontSize, 64);
  EXPECT_EQ(text->alignment, Text::Alignment::TopLeft);

  w.values = {{"alignment", std::string("middle")}};
  text->Describe(w);
  // An unknown name changes nothing: the value from the previous Describe stays, and the log
  // reports what was found.
  EXPECT_EQ(text->alignment, Text::Alignment::TopLeft);
  EXPECT_TRUE(LogContains("alignment: expected one of "));
  EXPECT_TRUE(LogContains("found \"middle\""));
}

TEST_F(Layout, EveryComponentRegistersAndLoadsClampedValues) {
  Registry registry;
  RegisterUiComponents(registry);
  for (const char* name : {"RectTransform", "Canvas", "LayoutGroup", "Image", "Text", "Button", "Toggle", "HoldButton",
                           "Slider", "ScrollStrip", "EventSystem"}) {
    const TypeInfo* type = registry.Find(name);
    // An assert, because type is dereferenced just below.
    ASSERT_NE(type, nullptr) << name;
    FieldWriter nothing;
    // The test attaches this component to no object, so Describe has to work without one.
    type->create()->Describe(nothing);
  }
  GameObject* go = Element("Bar", canvas);
  FieldWriter w;
  w.values = {{"fillAmount", 1.7f}, {"imageType", std::string("filled")}, {"fillMethod", std::string("radial360")}};
  auto* image = go->GetComponent<Image>();
  image->Describe(w);
  EXPECT_EQ(image->fillAmount, 1);
  EXPECT_EQ(image->imageType, Image::ImageType::Filled);
  EXPECT_EQ(image->fillMethod, Image::FillMethod::Radial360);
  auto* slider = go->AddComponent<Slider>();
  // The order of this list has no effect: Describe decides which field is visited when. The value
  // 3 must end up clamped to the loaded maximum of 1.
  w.values = {{"minValue", -1.0f}, {"maxValue", 1.0f}, {"value", 3.0f}, {"direction", std::string("topToBottom")}};
  slider->Describe(w);
  EXPECT_EQ(slider->value(), 1);
  EXPECT_EQ(slider->direction, Slider::Direction::TopToBottom);
}

TEST_F(Layout, InstantiateKeepsStretchedAnchors) {
  GameObject* bar = Element("Bar", canvas, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -5}, {-20, 120}});
  GameObject* copy = Instantiate(*bar, &canvas->transform());
  const auto* rt = copy->GetComponent<RectTransform>();
  EXPECT_EQ(rt->anchorMin(), Vec2(0, 1));
  EXPECT_EQ(rt->anchorMax(), Vec2(1, 1));
  // The copy must carry the stored -20, not the resolved width of 1900. Added to the 1920 span
  // again, that would make the copy 3820 wide.
  EXPECT_EQ(rt->sizeDelta(), Vec2(-20, 120));
  ExpectRect(rt->screenRect(), bar->GetComponent<RectTransform>()->screenRect(), "copy");
}

}  // namespace
}  // namespace gw::testing
