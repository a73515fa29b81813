// Shared fixture of the window tests: one hidden window per suite (1280x720 unless asked; GL 3.3
// core or GLES 3.0), a fresh app run per test, builders for canvases, cameras and boxes, pixels.
#pragma once

#include <gtest/gtest.h>

#include "engine/platform/platform.h"
#include "engine/platform/window/window_internal.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"

namespace gw::testing {

struct Rgb {
  int r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Rgb& c) {
  return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}
inline bool Near(Rgb a, Rgb b, int tolerance = 3) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// kKeep: the window's frames go through the renderer's own framebuffer, so tests can read them.
template <bool kGles, int kW = 1280, int kH = 720, bool kKeep = true>
class WindowSuite : public ::testing::Test {
 public:
  static constexpr int kWidth = kW;
  static constexpr int kHeight = kH;

  static void SetUpTestSuite() {
    WindowOptions o;
    o.width = kWidth;
    o.height = kHeight;
    o.hidden = true;
    o.resizable = false;
    o.vsync = false;
    o.gles = kGles;
    o.keepFrames = kKeep;
    opened = OpenWindow(o);
  }
  static void TearDownTestSuite() { CloseWindow(); }

  void SetUp() override {
    ASSERT_TRUE(opened) << "no window: is there a display (run under xvfb-run)?";
    static const bool installed = [] {
      InstallEngine();  // as the app does: every system, and pointers from input to the UI
      return true;
    }();
    (void)installed;
    App::Reset();
  }

  // One frame of 1/60 s; the renderer must not have misused GL in it.
  static void Frame() {
    App::Frame(1.0f / 60);
    EXPECT_EQ(Window::LastFrameStats().glErrors, 0);
  }

  // The last frame's colour at (x, y) pixels from the bottom-left corner.
  static Rgb Pixel(int x, int y) {
    const gl::FramePixels f = ReadFramePixels();
    EXPECT_TRUE(x >= 0 && y >= 0 && x < f.width && y < f.height) << x << ", " << y;
    const size_t i = (size_t(y) * size_t(f.width) + size_t(x)) * 4;
    return {f.rgba[i], f.rgba[i + 1], f.rgba[i + 2]};
  }
  // At fractions of the frame's width and height.
  static Rgb PixelAt(float fx, float fy) { return Pixel(int(fx * (kWidth - 1)), int(fy * (kHeight - 1))); }

  // ----- UI
  static Canvas* MakeCanvas() { return GameObject::Create("Canvas")->AddComponent<Canvas>(); }
  // An image stretched over the fractions [lo, hi] of its parent's rect.
  static Image* MakeImage(Component* parent, Vec2 lo, Vec2 hi, Color color) {
    GameObject* go = GameObject::Create("Image", &parent->transform());
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchorMin(lo);
    rt->SetAnchorMax(hi);
    rt->SetSizeDelta(Vec2(0));
    auto* image = go->AddComponent<Image>();
    image->color = color;
    return image;
  }

  // A white text on a band `height` canvas units tall across the middle of its parent.
  static Text* MakeTextBand(Component* parent, float height, float fontSize, Text::Alignment alignment) {
    GameObject* go = GameObject::Create("Label", &parent->transform());
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchorMin(Vec2(0, 0.5f));
    rt->SetAnchorMax(Vec2(1, 0.5f));
    rt->SetSizeDelta(Vec2(0, height));
    auto* text = go->AddComponent<Text>();
    text->fontSize = fontSize;
    text->color = Color(1, 1, 1, 1);
    text->alignment = alignment;
    return text;
  }

  // ----- 3D
  static Camera* MakeCamera(Vec3 position, ClearFlags clear = ClearFlags::SolidColor) {
    GameObject* go = GameObject::Create("Camera");
    go->tag = "MainCamera";
    go->transform().SetPosition(position);
    auto* camera = go->AddComponent<Camera>();
    camera->clearFlags = clear;
    camera->backgroundColor = Color(0, 0, 0, 1);
    return camera;
  }
  static MeshRenderer* MakeBox(Vec3 position, Color color, bool lit = false, int layer = 0) {
    GameObject* go = GameObject::Create("Box");
    go->layer = layer;
    go->transform().SetPosition(position);
    go->AddComponent<MeshFilter>()->mesh.Set(box());
    auto* renderer = go->AddComponent<MeshRenderer>();
    renderer->material().color = color;
    renderer->material().lit = lit;
    return renderer;
  }
  static std::shared_ptr<Mesh> box() {
    static std::shared_ptr<Mesh> mesh = CreatePrimitive(Primitive::Box);
    return mesh;
  }

  static inline bool opened = false;
};

using GlWindow = WindowSuite<false>;
using GlesWindow = WindowSuite<true>;
using SmallGlWindow = WindowSuite<false, 640, 360>;
using DirectGlWindow = WindowSuite<false, 1280, 720, false>;

}  // namespace gw::testing
