// The game's one font: read from the content root's fonts/ once, replaced only on request until
// the next app run, and the metrics the UI measures its texts with.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/core.h"
#include "engine/text/text.h"
#include "engine/ui/ui.h"

namespace gw::testing {
namespace {

// Checks the shared font from two sides: how Fonts picks and replaces its file, and whether Text
// measures with the result. Tests change the content root, the chosen file or the app run, then
// compare the loaded state and Fonts::version() before and after. The font outlives App::Reset, so
// the fixture saves the content root and TearDown puts it back before its own reset.
class FontService : public ::testing::Test {
 public:
  void SetUp() override {
    root_ = ContentRoot();
    App::Reset();
  }
  void TearDown() override {
    SetLogEcho(true);
    SetContentRoot(root_);
    App::Reset();
  }
  std::filesystem::path root_;
};

TEST_F(FontService, TheShippedFontComesFromTheContentRoot) {
  const Font& font = Fonts::Current();
  EXPECT_TRUE(font.loaded());
  EXPECT_EQ(Fonts::CurrentFile(), ContentRoot() / "fonts" / "DejaVuSans.ttf");
  EXPECT_EQ(std::filesystem::canonical(Fonts::CurrentFile()),
            std::filesystem::canonical(std::filesystem::path(GW_FONT_DIR) / "DejaVuSans.ttf"));
  const uint64_t version = Fonts::version();
  App::Reset();
  EXPECT_EQ(Fonts::version(), version) << "a new app run does not read the file again";
}

TEST_F(FontService, ARootWithoutTheFontFallsBackWithOneErrorLine) {
  SetLogEcho(false);
  const uint64_t before = Fonts::version();
  SetContentRoot(::testing::TempDir());
  EXPECT_FALSE(Fonts::Current().loaded());
  EXPECT_FLOAT_EQ(Fonts::Current().Width("AV"), 2 * Font::kFallbackAdvance);
  // Reads the font once more, so that the count below shows one error line for the failed load and
  // not one per read.
  Fonts::Current();
  size_t errors = 0;
  // A position of 0 means the line starts with the prefix, and the comparison adds 1 or 0.
  for (const std::string& line : LogHistory()) errors += line.find("error: font ") == 0;
  EXPECT_EQ(errors, 1u);
  EXPECT_TRUE(LogContains("DejaVuSans.ttf: cannot be read; text is measured with a fixed 0.55 em advance"));
  EXPECT_GT(Fonts::version(), before);
  SetContentRoot(root_);
  EXPECT_TRUE(Fonts::Current().loaded()) << "back on the real root, the shipped font again";
}

TEST_F(FontService, AChosenFileLastsUntilTheNextAppRun) {
  SetLogEcho(false);
  const uint64_t before = Fonts::version();
  // A failed choice still counts as chosen: the path becomes the current file and texts get the
  // fallback metrics.
  EXPECT_FALSE(Fonts::Use("/nonexistent/font.ttf"));
  EXPECT_TRUE(LogContains("font /nonexistent/font.ttf: cannot be read"));
  EXPECT_FALSE(Fonts::Current().loaded());
  EXPECT_EQ(Fonts::CurrentFile(), "/nonexistent/font.ttf");
  const uint64_t chosen = Fonts::version();
  EXPECT_GT(chosen, before);
  App::Reset();
  EXPECT_TRUE(Fonts::Current().loaded());
  // Here the reset drops a chosen file and so raises the version, while with the shipped font in
  // place it leaves the version alone.
  EXPECT_GT(Fonts::version(), chosen) << "caches learn that the font changed back";
}

// The UI measures with the same font and kerning the renderer lays lines out with.
TEST_F(FontService, TextsAreMeasuredWithKerning) {
  Ui::Install();
  GameObject* go = GameObject::Create("Label", &GameObject::Create("Canvas")->AddComponent<Canvas>()->transform());
  auto* text = go->AddComponent<Text>();
  text->fontSize = 90;
  const Font& font = Fonts::Current();
  for (const char* s : {"AV", "Wa", "Größe", "Café"}) {
    text->text = s;
    EXPECT_FLOAT_EQ(text->preferredSize().x, font.Width(s) * 90) << s;
  }
  text->text = "AV";
  // The sum of the two advances is the width without kerning; the pair must come out more than 2
  // units narrower.
  EXPECT_LT(text->preferredSize().x, (font.Advance('A') + font.Advance('V')) * 90 - 2);
}

// Line breaking counts kerning too: "AVAV" fits a rect exactly as wide as its kerned width.
TEST_F(FontService, LinesBreakByTheirKernedWidth) {
  Ui::Install();
  const Font& font = Fonts::Current();
  // The extra 0.01 keeps float rounding from breaking a line that fits exactly.
  const float width = font.Width("AVAV") * 100 + 0.01f;
  GameObject* go = GameObject::Create("Label", &GameObject::Create("Canvas")->AddComponent<Canvas>()->transform());
  go->AddComponent<RectTransform>()->SetSizeDelta(Vec2(width, 500));
  auto* text = go->AddComponent<Text>();
  text->fontSize = 100;
  text->wrap = true;
  text->text = "AVAV";
  EXPECT_EQ(text->layout().lines.size(), 1u);
  // There is no space to break at, so the fifth letter wraps in mid-word.
  text->text = "AVAVA";
  EXPECT_EQ(text->layout().lines.size(), 2u);
}

}  // namespace
}  // namespace gw::testing
