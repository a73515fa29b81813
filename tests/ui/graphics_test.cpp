// Images and texts: the fill amount's clamp on every write, fill settings from content, and
// text metrics, line breaks and line positions with the fallback advance and with DejaVu Sans.
#include "tests/ui/ui_test_util.h"

namespace gw::testing {
namespace {

// Checks the values Image and Text give back after their fields are written: clamped fill amounts,
// a corrected fill origin, and the widths, line breaks and baselines of a text's layout. Most text
// tests use FallbackText, whose fixed advance allows widths to be worked out by hand. The last
// test loads this real font instead and compares with its own advances.
constexpr const char* kDejaVu = GW_FONT_DIR "/DejaVuSans.ttf";  // the shipped font

using Graphics = UiTest;

TEST_F(Graphics, FillAmountIsClampedOnEveryWrite) {
  auto* image = Element("Bar", canvas)->GetComponent<Image>();
  // NAN is listed because it compares false with both bounds and would slip through a plain clamp;
  // it has to read as 0.
  const std::vector<std::pair<float, float>> writes = {{-0.2f, 0}, {0.5f, 0.5f}, {1.7f, 1}, {NAN, 0}};
  for (auto [written, read] : writes) {
    image->fillAmount = written;
    EXPECT_EQ(image->fillAmount, read) << written;
    image->SetFillAmount(written);
    EXPECT_EQ(image->fillAmount, read) << written;
  }
  // A call by name must go through the same clamp: 3 reads as 1.
  ASSERT_TRUE(image->CallMethod("SetFillAmount", 3.0f));
  EXPECT_EQ(image->fillAmount, 1);
}

TEST_F(Graphics, AccumulatedFillStopsAtExactlyOne) {
  auto* image = Element("Bar", canvas)->GetComponent<Image>();
  image->fillAmount = 0;
  const float dt = 1.0f / 60;
  // The sum would reach about 1.17, so the clamp must hold it at 1 for the last frames. The way
  // down then starts from exactly 1 and passes 0 in the same manner.
  for (int frame = 0; frame < 700; ++frame) image->fillAmount += 0.1f * dt;  // 11.7 s at 0.1 per second
  EXPECT_EQ(float(image->fillAmount), 1.0f);
  for (int frame = 0; frame < 700; ++frame) image->fillAmount -= 0.1f * dt;
  EXPECT_EQ(float(image->fillAmount), 0.0f);
}

TEST_F(Graphics, FillOriginThatDoesNotFitItsMethodFallsBack) {
  SetLogEcho(false);
  GameObject* go = GameObject::Create("Bar", &canvas->transform());
  // The object stays inactive while the fields are set, so the check on activation sees the
  // finished combination.
  go->SetActive(false);
  auto* image = go->AddComponent<Image>();
  image->imageType = Image::ImageType::Filled;
  image->fillMethod = Image::FillMethod::Vertical;
  image->fillOrigin = Image::FillOrigin::Left;
  go->SetActive(true);
  EXPECT_EQ(image->fillOrigin, Image::FillOrigin::Bottom);
  EXPECT_TRUE(LogContains("Image on Canvas/Bar: fillOrigin \"left\" does not fit fillMethod \"vertical\""));
}

// Texts measured with the fixed fallback advance (0.55 em), so widths are exact.
class FallbackText : public UiTest {
 public:
  void SetUp() override {
    UiTest::SetUp();
    SetLogEcho(false);
    // The load is meant to fail, which leaves the fallback metrics in place. The error line still
    // enters the log history while the echo is off.
    EXPECT_FALSE(Ui::SetFontFile("/nonexistent/font.ttf"));
    SetLogEcho(true);
  }

  // The zero vectors put the rect's lower left corner at the canvas origin, so expected baselines
  // are plain offsets with y up.
  Text* MakeText(const std::string& s, Vec2 size, float fontSize = 100) {
    auto* t = Element("Label", canvas, {Vec2(0), Vec2(0), Vec2(0), Vec2(0), size}, false)->AddComponent<Text>();
    t->text = s;
    t->fontSize = fontSize;
    return t;
  }
  static std::vector<std::string> Lines(const Text& t) {
    std::vector<std::string> out;
    for (const TextLine& l : t.layout().lines) out.push_back(l.text);
    return out;
  }
};

TEST_F(FallbackText, LineBreaks) {
  EXPECT_TRUE(LogContains("font /nonexistent/font.ttf: cannot be read"));
  struct Case {
    std::string text;
    float width;
    bool wrap;
    std::vector<std::string> lines;
  };
  // Each glyph is 55 units wide at size 100.
  const std::vector<Case> cases = {
      {"aaa bbb ccc", 400, true, {"aaa bbb", "ccc"}},
      {"aaa bbb ccc", 300, true, {"aaa", "bbb", "ccc"}},
      {"aaa bbb ccc", 300, false, {"aaa bbb ccc"}},
      {"aaaaaaaa", 200, true, {"aaa", "aaa", "aa"}},
      {"ab\ncd", 1000, true, {"ab", "cd"}},
      {"aaa   bbb", 200, true, {"aaa", "bbb"}},
      {"x", 1, true, {"x"}},
      {"", 100, true, {}},
  };
  // Seven glyphs take 385 units, so "aaa bbb" fits in 400 but not in 300. In 200 only three fit
  // (165), so a long word is cut there. Spaces at a break are dropped, a line keeps at least one
  // glyph even if it is too wide, and an empty text has no lines.
  for (const Case& c : cases) {
    Text* t = MakeText(c.text, {c.width, 500});
    t->wrap = c.wrap;
    EXPECT_EQ(Lines(*t), c.lines) << "\"" << c.text << "\" in " << c.width;
  }
}

TEST_F(FallbackText, PreferredSizeAndAlignment) {
  Text* t = MakeText("abcd\nab", {400, 200});
  const float lineHeight = (0.93f + 0.24f) * 100;
  // The widest line counts: four glyphs of 55.
  EXPECT_FLOAT_EQ(t->preferredSize().x, 220);
  EXPECT_FLOAT_EQ(t->preferredSize().y, 2 * lineHeight);

  t->text = "ab";
  struct Case {
    Text::Alignment alignment;
    Vec2 baseline;
  };
  const std::vector<Case> cases = {
      {Text::Alignment::TopLeft, {0, 200 - 93}},
      {Text::Alignment::Center, {200 - 55, 100 + lineHeight / 2 - 93}},
      {Text::Alignment::BottomRight, {400 - 110, lineHeight - 93}},
  };
  for (const Case& c : cases) {
    t->alignment = c.alignment;
    ASSERT_EQ(t->layout().lines.size(), 1u);
    EXPECT_NEAR(t->layout().lines[0].baseline.x, c.baseline.x, 1e-3f) << int(c.alignment);
    EXPECT_NEAR(t->layout().lines[0].baseline.y, c.baseline.y, 1e-3f) << int(c.alignment);
  }

  Screen::SetSize(960, 540);  // half the pixels: the layout is in screen pixels
  EXPECT_FLOAT_EQ(t->layout().fontPixels, 50);
  // Two glyphs of 27.5 pixels each.
  EXPECT_FLOAT_EQ(t->layout().lines[0].width, 55);
}

TEST_F(Graphics, DejaVuAdvancesComeFromTheFont) {
  ASSERT_TRUE(Ui::SetFontFile(kDejaVu));
  auto* t = Element("Label", canvas, {}, false)->AddComponent<Text>();
  t->fontSize = 100;
  // Each call overwrites the text of the one shared label, so a width must be read before the next
  // call.
  const auto width = [&](const std::string& s) {
    t->text = s;
    return t->preferredSize().x;
  };
  // DejaVu Sans: "M" 1767 and "i" 569 units of 2048 per em.
  EXPECT_NEAR(width("M"), 100 * 1767.0f / 2048, 0.01f);
  EXPECT_NEAR(width("i"), 100 * 569.0f / 2048, 0.01f);
  EXPECT_NEAR(width("Mi"), width("M") + width("i"), 0.01f);
  EXPECT_GT(width("\xC3\xA9"), 0);  // e acute, two UTF-8 bytes, one glyph
  // Read byte by byte, the letter would measure as two glyphs and not match the plain e.
  EXPECT_NEAR(width("\xC3\xA9"), width("e"), 0.01f);
}

}  // namespace
}  // namespace gw::testing
