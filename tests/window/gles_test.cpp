// The same shader sources on a GLES 3.0 context (Mesa): the renderer starts, and one frame with
// the sky, a lit box under a shadowing sun, a particle, UI images and text reads back as on GL 3.3.
#include "tests/window/window_test_util.h"

namespace gw::testing {
namespace {

using GlesFrame = GlesWindow;

TEST_F(GlesFrame, DrawsSceneAndUiWithTheSameShaders) {
  QualitySettings::SetQualityLevel(5);  // shadows and multisampling
  Camera* camera = MakeCamera(Vec3(0, 2, -6), ClearFlags::Skybox);
  camera->transform().LookAt(Vec3(0));
  GameObject* sun = GameObject::Create("Sun");
  sun->transform().SetEulerAngles(Vec3(50, 30, 0));
  sun->AddComponent<Light>();
  MakeBox(Vec3(0), Color(1, 0, 0, 1), true);
  auto* dust = GameObject::Create("Dust")->AddComponent<ParticleSystem>();
  dust->Emit(5);
  Canvas* canvas = MakeCanvas();
  MakeImage(canvas, Vec2(0), Vec2(0.2f), Color(0, 0, 1, 1));
  Image* bar = MakeImage(canvas, Vec2(0.8f, 0), Vec2(1, 0.2f), Color(0, 1, 0, 1));
  bar->imageType = Image::ImageType::Filled;
  bar->fillAmount = 0.5f;
  GameObject* label = GameObject::Create("Label", &canvas->transform());
  label->AddComponent<RectTransform>()->SetSizeDelta(Vec2(600, 200));
  label->AddComponent<Text>()->text = "4 : 58";
  Frame();
  const gl::FrameStats& stats = Window::LastFrameStats();
  EXPECT_EQ(stats.glErrors, 0);
  EXPECT_TRUE(stats.shadows);
  EXPECT_GT(stats.msaaSamples, 0);
  EXPECT_EQ(PixelAt(0.1f, 0.1f), (Rgb{0, 0, 255}));
  EXPECT_EQ(PixelAt(0.85f, 0.1f), (Rgb{0, 255, 0}));
  EXPECT_NE(PixelAt(0.95f, 0.1f), (Rgb{0, 255, 0}));
  const Rgb box = PixelAt(0.5f, 0.5f);
  EXPECT_GT(box.r, 100) << box;
  EXPECT_LT(box.g, 60) << box;
  const Rgb sky = PixelAt(0.5f, 0.97f);
  EXPECT_GT(sky.b, sky.r) << sky;
}

}  // namespace
}  // namespace gw::testing
