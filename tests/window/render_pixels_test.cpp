// UI drawing read back from a real GL 3.3 context: solid, sprite and rounded images, every fill
// method, pressed and disabled looks, text, the toast, batching, and scaling to the window.
#include <stb/stb_image_write.h>

#include <filesystem>
#include <limits>

#include "tests/window/window_test_util.h"

namespace gw::testing {
namespace {

using UiPixels = GlWindow;

const Rgb kBlack{0, 0, 0};
const Rgb kRed{255, 0, 0};

TEST_F(UiPixels, SolidImageCoversItsRect) {
  Canvas* canvas = MakeCanvas();
  MakeImage(canvas, Vec2(0.25f), Vec2(0.75f), Color(0, 0, 1, 1));
  Frame();
  EXPECT_EQ(PixelAt(0.5f, 0.5f), (Rgb{0, 0, 255}));
  EXPECT_EQ(PixelAt(0.3f, 0.7f), (Rgb{0, 0, 255}));
  EXPECT_EQ(PixelAt(0.2f, 0.5f), kBlack);
  EXPECT_EQ(PixelAt(0.5f, 0.8f), kBlack);
}

TEST_F(UiPixels, LaterSiblingsDrawOverEarlierOnesAndColoursBlend) {
  Canvas* canvas = MakeCanvas();
  MakeImage(canvas, Vec2(0.1f), Vec2(0.9f), Color(1, 0, 0, 1));
  MakeImage(canvas, Vec2(0.4f), Vec2(0.6f), Color(0, 1, 0, 0.5f));
  Frame();
  EXPECT_TRUE(Near(PixelAt(0.5f, 0.5f), Rgb{128, 128, 0})) << PixelAt(0.5f, 0.5f);
  EXPECT_EQ(PixelAt(0.2f, 0.5f), kRed);
}

// Each fill at 0.5: one point that must be coloured and one that must not.
TEST_F(UiPixels, FillMethodsShowTheFilledPartOnly) {
  struct Case {
    const char* name;
    Image::FillMethod method;
    Image::FillOrigin origin;
    bool clockwise;
    Vec2 filled, empty;  // fractions of the image's rect
  };
  using M = Image::FillMethod;
  using O = Image::FillOrigin;
  const std::vector<Case> cases = {
      {"horizontal from the left", M::Horizontal, O::Left, true, {0.25f, 0.5f}, {0.75f, 0.5f}},
      {"horizontal from the right", M::Horizontal, O::Right, true, {0.75f, 0.5f}, {0.25f, 0.5f}},
      {"vertical from the bottom", M::Vertical, O::Bottom, true, {0.5f, 0.25f}, {0.5f, 0.75f}},
      {"vertical from the top", M::Vertical, O::Top, true, {0.5f, 0.75f}, {0.5f, 0.25f}},
      // Half a turn from the bottom: clockwise sweeps through the left side, else the right.
      {"radial clockwise from the bottom", M::Radial360, O::Bottom, true, {0.2f, 0.5f}, {0.8f, 0.5f}},
      {"radial anticlockwise from the bottom", M::Radial360, O::Bottom, false, {0.8f, 0.5f}, {0.2f, 0.5f}},
      {"radial clockwise from the top", M::Radial360, O::Top, true, {0.8f, 0.5f}, {0.2f, 0.5f}},
  };
  for (const Case& c : cases) {
    App::Reset();
    Canvas* canvas = MakeCanvas();
    Image* bar = MakeImage(canvas, Vec2(0), Vec2(1), Color(1, 0, 0, 1));
    bar->imageType = Image::ImageType::Filled;
    bar->fillMethod = c.method;
    bar->fillOrigin = c.origin;
    bar->fillClockwise = c.clockwise;
    bar->fillAmount = 0.5f;
    Frame();
    EXPECT_EQ(PixelAt(c.filled.x, c.filled.y), kRed) << c.name;
    EXPECT_EQ(PixelAt(c.empty.x, c.empty.y), kBlack) << c.name;
  }
}

TEST_F(UiPixels, FillAmountZeroAndOneShowNothingAndEverything) {
  Canvas* canvas = MakeCanvas();
  Image* empty = MakeImage(canvas, Vec2(0, 0), Vec2(0.5f, 1), Color(1, 0, 0, 1));
  Image* full = MakeImage(canvas, Vec2(0.5f, 0), Vec2(1, 1), Color(1, 0, 0, 1));
  for (Image* image : {empty, full}) {
    image->imageType = Image::ImageType::Filled;
    image->fillMethod = Image::FillMethod::Radial360;
    image->fillOrigin = Image::FillOrigin::Top;
  }
  empty->fillAmount = 0;
  full->fillAmount = 1;
  Frame();
  for (float y : {0.1f, 0.5f, 0.9f}) {
    EXPECT_EQ(PixelAt(0.25f, y), kBlack) << y;
    EXPECT_EQ(PixelAt(0.75f, y), kRed) << y;
  }
}

// A sprite from a PNG file, upright: the file's first row is the top of the image.
TEST_F(UiPixels, SpriteShowsItsFileUprightAndTinted) {
  const std::filesystem::path root = ::testing::TempDir() + "/sprite_assets";
  std::filesystem::create_directories(root);
  const uint8_t quads[] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};  // red green / blue white
  ASSERT_TRUE(stbi_write_png((root / "quads.png").c_str(), 2, 2, 3, quads, 6));
  const std::filesystem::path previous = ContentRoot();
  SetContentRoot(root);
  Canvas* canvas = MakeCanvas();
  Image* image = MakeImage(canvas, Vec2(0), Vec2(1), Color(1));
  image->sprite = "quads.png";
  Frame();
  EXPECT_EQ(PixelAt(0.1f, 0.9f), kRed);
  EXPECT_EQ(PixelAt(0.9f, 0.9f), (Rgb{0, 255, 0}));
  EXPECT_EQ(PixelAt(0.1f, 0.1f), (Rgb{0, 0, 255}));
  image->color = Color(1, 0, 0, 1);
  Frame();
  EXPECT_EQ(PixelAt(0.9f, 0.1f), kRed) << "white tinted red";
  SetContentRoot(previous);
}

TEST_F(UiPixels, RoundedImageCutsItsCornersOnly) {
  Canvas* canvas = MakeCanvas();
  Image* image = MakeImage(canvas, Vec2(0.25f), Vec2(0.75f), Color(1, 1, 1, 1));
  image->style = Image::Style::Rounded;
  image->cornerRadius = 120;  // canvas units: 80 pixels at 1280x720
  Frame();
  const int x0 = 320, y0 = 180, x1 = 960, y1 = 540;  // the rect in pixels
  EXPECT_EQ(Pixel(x0 + 2, y0 + 2), kBlack);
  EXPECT_EQ(Pixel(x1 - 3, y1 - 3), kBlack);
  EXPECT_EQ(Pixel(x0 + 2, (y0 + y1) / 2), (Rgb{255, 255, 255}));  // the straight edges stay
  EXPECT_EQ(Pixel(x0 + 40, y0 + 40), (Rgb{255, 255, 255}));       // inside the arc
}

TEST_F(UiPixels, ButtonLooksTintTheirImage) {
  Canvas* canvas = MakeCanvas();
  Image* normal = MakeImage(canvas, Vec2(0.0f, 0.4f), Vec2(0.3f, 0.6f), Color(1, 1, 1, 1));
  Image* pressed = MakeImage(canvas, Vec2(0.35f, 0.4f), Vec2(0.65f, 0.6f), Color(1, 1, 1, 1));
  Image* disabled = MakeImage(canvas, Vec2(0.7f, 0.4f), Vec2(1.0f, 0.6f), Color(1, 1, 1, 1));
  normal->gameObject().AddComponent<Button>();
  pressed->gameObject().AddComponent<Button>();
  disabled->gameObject().AddComponent<Button>()->interactable = false;
  Frame();
  const Vec2 centre = pressed->screenRect().center();
  Ui::PointerDown(7, centre);
  Frame();
  EXPECT_EQ(PixelAt(0.15f, 0.5f), (Rgb{255, 255, 255}));
  EXPECT_TRUE(Near(PixelAt(0.5f, 0.5f), Rgb{199, 199, 199})) << PixelAt(0.5f, 0.5f);
  EXPECT_TRUE(Near(PixelAt(0.85f, 0.5f), Rgb{100, 100, 100})) << PixelAt(0.85f, 0.5f);  // grey at half alpha
  Ui::PointerUp(7, centre);
}

// Counts the pixels of a rect brighter than `level` in the red channel.
int LitPixels(int x0, int y0, int x1, int y1, int level = 128) {
  const gl::FramePixels f = ReadFramePixels();
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) n += f.rgba[(size_t(y) * size_t(f.width) + size_t(x)) * 4] > level;
  return n;
}

TEST_F(UiPixels, TextDrawsGlyphsInsideItsAlignedRect) {
  Text* text = MakeTextBand(MakeCanvas(), 200, 120, Text::Alignment::Left);
  text->text = "10 : 00";
  Frame();
  const int width = int(text->layout().lines.at(0).width);
  EXPECT_GT(LitPixels(0, 260, width, 460), 1000);
  EXPECT_EQ(LitPixels(width + 10, 260, 1280, 460), 0) << "glyphs stay within the line the UI measured";
  text->alignment = Text::Alignment::Right;
  Frame();
  EXPECT_EQ(LitPixels(0, 260, 1280 - width - 10, 460), 0);
  EXPECT_GT(LitPixels(1280 - width, 260, 1280, 460), 1000);
}

// Sizes no content file may hold can still be set in code: each draws, from glyphs clamped to
// what the atlas holds, stretched to cover the screen.
TEST_F(UiPixels, HugeTextDrawsClampedGlyphs) {
  Canvas* canvas = MakeCanvas();
  GameObject* go = GameObject::Create("Label", &canvas->transform());
  auto* rt = go->AddComponent<RectTransform>();
  rt->SetAnchorMin(Vec2(0, 0));
  rt->SetAnchorMax(Vec2(1, 1));
  auto* text = go->AddComponent<Text>();
  text->text = "W";
  text->wrap = false;
  text->color = Color(1, 1, 1, 1);
  const struct {
    float size;
    float scale;
  } cases[] = {{200000, 1}, {2e9f, 1}, {3000, 100000}, {std::numeric_limits<float>::max(), 1}};
  for (const auto& c : cases) {
    text->fontSize = c.size;
    go->transform().SetLocalScale(Vec3(c.scale));
    Frame();
    SUCCEED() << "drew size " << c.size << " at scale " << c.scale;
  }
  text->fontSize = 2000;  // a glyph four atlas-page sizes tall: a stretched glyph fills the middle
  go->transform().SetLocalScale(Vec3(1));
  Frame();
  EXPECT_GT(LitPixels(440, 160, 840, 560), 10000);
}

TEST_F(UiPixels, ToastShowsOverEverything) {
  Canvas* canvas = MakeCanvas();
  MakeImage(canvas, Vec2(0), Vec2(1), Color(0, 0, 1, 1));
  Frame();
  const Rgb before = PixelAt(0.5f, 0.15f);
  Toast::Show("Saved");
  Frame();
  EXPECT_NE(PixelAt(0.5f, 0.15f), before);
  EXPECT_EQ(PixelAt(0.5f, 0.6f), (Rgb{0, 0, 255}));
}

TEST_F(UiPixels, DrawCallsSplitOnlyWhereTheSpriteChanges) {
  Canvas* canvas = MakeCanvas();
  for (int i = 0; i < 100; ++i) {
    const float x = float(i % 10) / 10, y = float(i / 10) / 10;
    Image* image = MakeImage(canvas, Vec2(x, y), Vec2(x + 0.08f, y + 0.08f), Color(x, y, 1, 1));
    image->style = i % 2 ? Image::Style::Rounded : Image::Style::Plain;
  }
  Frame();
  EXPECT_EQ(Window::LastFrameStats().drawCalls, 1);
}

// A smaller window: the canvases scale to it, so the layout keeps its place and text its share.
using SmallWindowUi = SmallGlWindow;

TEST_F(SmallWindowUi, CanvasScalesToTheWindow) {
  Canvas* canvas = MakeCanvas();
  MakeImage(canvas, Vec2(0.25f), Vec2(0.75f), Color(0, 0, 1, 1));
  GameObject* go = GameObject::Create("Label", &canvas->transform());
  go->AddComponent<RectTransform>()->SetSizeDelta(Vec2(800, 200));
  auto* text = go->AddComponent<Text>();
  text->text = "PLAY";
  text->fontSize = 90;
  Frame();
  EXPECT_EQ(Screen::Size(), Vec2(640, 360));
  EXPECT_EQ(Screen::Size(), Vec2(640, 360));
  const gl::FramePixels f = ReadFramePixels();
  EXPECT_EQ(f.width, 640);
  EXPECT_EQ(f.height, 360);
  EXPECT_EQ(PixelAt(0.3f, 0.3f), (Rgb{0, 0, 255}));
  EXPECT_EQ(PixelAt(0.2f, 0.3f), kBlack);
  EXPECT_FLOAT_EQ(text->layout().fontPixels, 30) << "90 canvas units at a third of 1920x1080";
}

}  // namespace
}  // namespace gw::testing
