// 3D drawing read back from a real GL 3.3 context: meshes through cameras with culling layers and
// viewports, the sky, lighting and shadows, a camera drawing into a texture the UI shows,
// particles and trails, one-frame meshes, and batching of many objects into few draws.
#include "tests/window/window_test_util.h"

namespace gw::testing {
namespace {

using ScenePixels = GlWindow;

const Rgb kBlack{0, 0, 0};
const Rgb kRed{255, 0, 0};

TEST_F(ScenePixels, UnlitBoxShowsItsMaterialColourInFrontOfTheCamera) {
  Camera* camera = MakeCamera(Vec3(0, 0, -5));
  MakeBox(Vec3(0), Color(1, 0, 0, 1));
  MakeBox(Vec3(2.5f, 0, 0), Color(0, 1, 0, 1));
  MakeBox(Vec3(0, 1.8f, 0), Color(0, 0, 1, 1));
  Frame();
  EXPECT_EQ(PixelAt(0.5f, 0.5f), kRed);
  // The probes lie at z = -0.5, on the box faces nearest the camera. Projecting the box centres
  // instead would shift the pixel, as perspective depends on depth.
  const Vec3 left = camera->WorldToScreenPoint(Vec3(2.5f, 0, -0.5f)),
             up = camera->WorldToScreenPoint(Vec3(0, 1.8f, -0.5f));
  // 640 is the middle column of the 1280 pixel wide window.
  EXPECT_LT(left.x, 640) << "+X is the camera's left";
  EXPECT_EQ(Pixel(int(left.x), int(left.y)), (Rgb{0, 255, 0}));
  EXPECT_EQ(Pixel(int(up.x), int(up.y)), (Rgb{0, 0, 255}));
  EXPECT_EQ(PixelAt(0.9f, 0.5f), kBlack);
}

TEST_F(ScenePixels, BoxBehindTheCameraOrOnAnUnseenLayerIsNotDrawn) {
  Camera* camera = MakeCamera(Vec3(0, 0, -5));
  // Ten units back along Z puts this box behind the camera at z = -5. It stays in the scene for
  // all three frames, so the last one shows that even a full culling mask does not bring it into
  // view.
  MakeBox(Vec3(0, 0, -10), Color(1, 0, 0, 1));
  MeshRenderer* radarOnly = MakeBox(Vec3(0), Color(0, 1, 0, 1), false, LayerFromName("Radar"));
  // Clears the one bit of the Radar layer and leaves the other layers visible.
  camera->cullingMask = ~(1u << LayerFromName("Radar"));
  Frame();
  EXPECT_EQ(PixelAt(0.5f, 0.5f), kBlack);
  camera->cullingMask = ~0u;
  Frame();
  EXPECT_EQ(PixelAt(0.5f, 0.5f), (Rgb{0, 255, 0}));
  radarOnly->gameObject().SetActive(false);
  Frame();
  EXPECT_EQ(PixelAt(0.5f, 0.5f), kBlack);
}

TEST_F(ScenePixels, CamerasDrawInDepthOrderIntoTheirViewports) {
  Camera* back = MakeCamera(Vec3(0, 0, -5));
  back->backgroundColor = Color(0, 0, 1, 1);
  Camera* inset = MakeCamera(Vec3(0, 0, -5));
  // The viewport is x, y, width and height as fractions of the screen: the upper right quarter,
  // with (0.75, 0.75) at its centre.
  inset->rect = Vec4(0.5f, 0.5f, 0.5f, 0.5f);
  inset->backgroundColor = Color(0, 1, 0, 1);
  // The higher depth draws later, so the inset lands on top of the full-screen camera's clear.
  inset->depth = 1;
  Frame();
  EXPECT_EQ(PixelAt(0.25f, 0.25f), (Rgb{0, 0, 255}));
  EXPECT_EQ(PixelAt(0.75f, 0.75f), (Rgb{0, 255, 0}));
  EXPECT_EQ(Window::LastFrameStats().cameras, 2);
  inset->depth = -1;  // now the full-screen camera clears over it
  Frame();
  EXPECT_EQ(PixelAt(0.75f, 0.75f), (Rgb{0, 0, 255}));
  EXPECT_EQ(Window::LastFrameStats().cameras, 1) << "a camera the whole screen covers is not drawn";
}

TEST_F(ScenePixels, SkyIsBlueAboveAndDarkerBelowTheHorizon) {
  MakeCamera(Vec3(0, 1, 0), ClearFlags::Skybox);
  Frame();
  const Rgb up = PixelAt(0.5f, 0.95f), down = PixelAt(0.5f, 0.05f);
  EXPECT_GT(up.b, up.r + 40) << up;
  EXPECT_LT(down.b, up.b) << down;
}

TEST_F(ScenePixels, SunLightsTheFacesTurnedToIt) {
  MakeCamera(Vec3(0, 0, -5));
  MakeBox(Vec3(0), Color(1, 1, 1, 1), true);
  GameObject* sun = GameObject::Create("Sun");
  sun->transform().SetEulerAngles(Vec3(0, 0, 0));  // shines along +Z: onto the face the camera sees
  auto* light = sun->AddComponent<Light>();
  renderSettings.ambientLight = Color(0.2f, 0.2f, 0.2f, 1);
  Frame();
  const Rgb lit = PixelAt(0.5f, 0.5f);
  // With the sun at zero only the ambient term is left on the white box: 0.2 * 255 = 51.
  light->intensity = 0;
  Frame();
  const Rgb ambient = PixelAt(0.5f, 0.5f);
  EXPECT_TRUE(Near(ambient, Rgb{51, 51, 51})) << ambient;
  // Full sun on a face turned straight to it, plus the ambient light, brings white close to 255.
  EXPECT_GT(lit.r, 240) << lit;
}

TEST_F(ScenePixels, SunCastsAShadowAtQualityTwoAndUp) {
  Camera* camera = MakeCamera(Vec3(0, 10, -10));
  camera->transform().LookAt(Vec3(0));
  GameObject* ground = GameObject::Create("Ground");
  ground->transform().SetLocalScale(Vec3(40, 1, 40));
  ground->AddComponent<MeshFilter>()->mesh.Set(CreatePrimitive(Primitive::Plane));
  ground->AddComponent<MeshRenderer>()->material().color = Color(1, 1, 1, 1);
  // Under a vertical sun the 4 by 4 slab shades the ground from -2 to 2 in x and z. The slab is
  // lifted to y = 3 so that the camera can look in under it.
  MakeBox(Vec3(0, 3, 0), Color(1, 1, 1, 1), true)->gameObject().transform().SetLocalScale(Vec3(4, 0.5f, 4));
  GameObject* sun = GameObject::Create("Sun");
  sun->transform().SetEulerAngles(Vec3(90, 0, 0));  // straight down
  sun->AddComponent<Light>();
  renderSettings.ambientLight = Color(0.2f, 0.2f, 0.2f, 1);
  // The ground just in front of the slab, below it from the camera's view: in its shadow.
  const Vec3 shaded = camera->WorldToScreenPoint(Vec3(0, 0, -1.5f));
  // Both probes share z = -1.5, but x = 8 is well outside the shadow. The sight line to the shaded
  // probe passes the slab's height at about z = -4, in front of its edge at z = -2, so the slab
  // does not hide it.
  const Vec3 open = camera->WorldToScreenPoint(Vec3(8, 0, -1.5f));
  // One level on each side of the threshold. At level 0 the same shaded point must read bright,
  // which shows that the shadow map darkens it and not the angle of the light.
  for (int level : {0, 3}) {
    QualitySettings::SetQualityLevel(level);
    Frame();
    EXPECT_EQ(Window::LastFrameStats().shadows, level >= 2);
    const Rgb dark = Pixel(int(shaded.x), int(shaded.y)), bright = Pixel(int(open.x), int(open.y));
    EXPECT_GT(bright.r, 200) << level;
    if (level >= 2)
      EXPECT_LT(dark.r, 80) << dark;
    else
      EXPECT_GT(dark.r, 200) << dark;
  }
}

TEST_F(ScenePixels, MultisamplingFollowsTheQualityLevel) {
  MakeCamera(Vec3(0, 0, -5));
  // The turn gives the box slanted edges, while its centre stays under the probe at the middle of
  // the screen.
  MakeBox(Vec3(0), Color(1, 0, 0, 1))->transform().SetEulerAngles(Vec3(0, 0, 30));
  // Levels 3 and 4 lie on either side of the step where multisampling starts. The colour check
  // shows that the frame reads back correctly with and without it.
  for (int level : {3, 4}) {
    QualitySettings::SetQualityLevel(level);
    Frame();
    EXPECT_EQ(Window::LastFrameStats().msaaSamples > 0, level >= 4);
    EXPECT_EQ(PixelAt(0.5f, 0.5f), kRed);
  }
}

TEST_F(ScenePixels, CameraIntoATextureShowsThroughAUiImage) {
  Camera* main = MakeCamera(Vec3(0, 0, -5));
  // The main camera skips the Radar layer, so green can reach the screen only by way of the
  // radar's texture.
  main->cullingMask = ~(1u << LayerFromName("Radar"));
  Camera* radar = MakeCamera(Vec3(0, 0, -5));
  radar->gameObject().tag = "Untagged";
  radar->cullingMask = 1u << LayerFromName("Radar");
  radar->backgroundColor = Color(0, 0, 1, 1);
  radar->targetTexture.Set(Texture::LoadAsset("target/radar_test@64x64"));
  MakeBox(Vec3(0), Color(0, 1, 0, 1), false, LayerFromName("Radar"));
  Canvas* canvas = MakeCanvas();
  // The image names the same asset as the radar camera's target, so it shows what that camera
  // drew. It spans 0.8 to 1, which makes 0.9 the texture's centre, where the box is, and 0.81 a
  // spot near its corner.
  MakeImage(canvas, Vec2(0.8f), Vec2(1.0f), Color(1))->sprite = "target/radar_test@64x64";
  Frame();
  EXPECT_EQ(PixelAt(0.5f, 0.5f), kBlack) << "the main camera does not see the radar layer";
  EXPECT_EQ(PixelAt(0.9f, 0.9f), (Rgb{0, 255, 0}));
  EXPECT_EQ(PixelAt(0.81f, 0.81f), (Rgb{0, 0, 255}));  // the radar's own background
}

TEST_F(ScenePixels, ParticlesFaceTheCameraAndTrailsFollowTheirObject) {
  MakeCamera(Vec3(0, 0, -10));
  GameObject* emitter = GameObject::Create("Dust");
  auto* dust = emitter->AddComponent<ParticleSystem>();
  // Leaves Emit(1) as the only source of particles. With no speed, radius or angle the one
  // particle stays at the origin, in the middle of the screen.
  dust->playOnAwake = false;
  dust->startSpeed = 0;
  dust->startSize = 3;
  dust->shapeRadius = 0;
  dust->shapeAngle = 0;
  dust->startColor = Color(1, 0, 0, 1);
  dust->Emit(1);
  GameObject* runner = GameObject::Create("Runner");
  runner->transform().SetPosition(Vec3(-4, -2, 0));
  auto* trail = runner->AddComponent<TrailRenderer>();
  trail->startColor = trail->endColor = Color(0, 1, 0, 1);
  trail->minVertexDistance = 0.01f;
  // Steps of one unit from x = -4 to 4, a frame each, are far above the minimum vertex distance,
  // so the trail gains points along the way and passes through (0, -2, 0), where it is probed.
  for (int i = 0; i <= 8; ++i) {
    runner->transform().SetPosition(Vec3(-4 + float(i), -2, 0));
    Frame();
  }
  const Rgb centre = PixelAt(0.5f, 0.5f);
  EXPECT_GT(centre.r, 200) << "the particle's soft dot peaks at its centre: " << centre;
  // The dot is 3 units wide and the trail runs 2 units below its centre, so no green may show
  // here.
  EXPECT_EQ(centre.g, 0);
  Camera* c = Camera::main();
  const Vec3 onTrail = c->WorldToScreenPoint(Vec3(0, -2, 0));
  EXPECT_GT(Pixel(int(onTrail.x), int(onTrail.y)).g, 200);
  const Vec3 offTrail = c->WorldToScreenPoint(Vec3(0, -4, 0));
  EXPECT_EQ(Pixel(int(offTrail.x), int(offTrail.y)), kBlack);
}

TEST_F(ScenePixels, OneFrameMeshesDrawOnlyInTheFrameThatQueuedThem) {
  MakeCamera(Vec3(0, 0, -5));
  auto material = std::make_shared<Material>();
  material->color = Color(1, 0, 0, 1);
  material->lit = false;
  // Queued once with an identity matrix, so the box appears at the origin. The second Frame has
  // nothing queued and must come out black.
  Graphics::DrawMesh(box(), Mat4(1), material);
  Frame();
  EXPECT_EQ(PixelAt(0.5f, 0.5f), kRed);
  Frame();
  EXPECT_EQ(PixelAt(0.5f, 0.5f), kBlack);
}

TEST_F(ScenePixels, MainTextureOffsetAndScaleMoveTheTexture) {
  Camera* camera = MakeCamera(Vec3(0, 0, -5));
  MeshRenderer* box = MakeBox(Vec3(0), Color(1));
  auto halves = Texture::Solid(Color(1));
  halves->SetPixels(2, 1, {255, 0, 0, 255, 0, 255, 0, 255});  // red | green
  // Point sampling keeps the two texels from blending, so a probe reads pure red or pure green.
  halves->filter = Texture::Filter::Point;
  box->material().SetMainTexture(halves);
  const Vec3 probe = camera->WorldToScreenPoint(Vec3(0.2f, 0, -0.5f));  // 30% across the face
  const auto colour = [&] {
    Frame();
    return Pixel(int(probe.x), int(probe.y));
  };
  const Rgb plain = colour();
  // Which half shows depends on the direction the texture runs across this face, so either colour
  // passes and the later checks only ask for a change.
  EXPECT_TRUE(plain == (Rgb{255, 0, 0}) || plain == (Rgb{0, 255, 0})) << plain;
  // Half a texture moves the probe into the other texel: 0.3 becomes 0.8, or on a mirrored face
  // 0.7 becomes 1.2, which wraps to 0.2.
  box->material().SetTextureOffset("_MainTex", Vec2(0.5f, 0));
  EXPECT_NE(colour(), plain);
  // The offset goes back to zero first, so the next change comes from the scale alone: 0.3 doubles
  // to 0.6, or 0.7 to 1.4, which wraps to 0.4.
  box->material().SetTextureOffset("_MainTex", Vec2(0));
  box->material().SetTextureScale("_MainTex", Vec2(2, 1));
  EXPECT_NE(colour(), plain);
}

TEST_F(ScenePixels, FogTurnsFarLitSurfacesToTheFogColour) {
  MakeCamera(Vec3(0, 0, -5));
  // The near face is about 204 units from the camera, well past the fog end of 100 set below, so
  // the fog covers it completely.
  MakeBox(Vec3(0, 0, 200), Color(1, 0, 0, 1), true)->transform().SetLocalScale(Vec3(200, 200, 1));
  // White ambient light and no sun show the lit material at its exact colour, which lets the
  // checks compare for equality.
  renderSettings.ambientLight = Color(1);
  renderSettings.fogColor = Color(0, 0, 1, 1);
  Frame();
  EXPECT_EQ(PixelAt(0.5f, 0.5f), kRed);
  renderSettings.fog = true;
  renderSettings.fogStartDistance = 10;
  renderSettings.fogEndDistance = 100;
  Frame();
  EXPECT_EQ(PixelAt(0.5f, 0.5f), (Rgb{0, 0, 255}));
}

TEST_F(ScenePixels, TerrainDrawsItsGridWithItsTexture) {
  Camera* camera = MakeCamera(Vec3(50, 40, 50));
  camera->transform().SetEulerAngles(Vec3(90, 0, 0));  // looking straight down
  auto* terrain = GameObject::Create("Ground")->AddComponent<Terrain>();
  // 33 samples a side make 32 by 32 cells of two triangles each, 2048 in all.
  terrain->SetResolution(33);
  terrain->texture.Set(Texture::Solid(Color(0, 1, 0, 1)));
  // A block of one sample, written at (16, 16), the middle of indices 0 to 32.
  HeightBlock hill{1, 1, {1.0f}};
  ASSERT_TRUE(terrain->SetHeights(16, 16, hill));
  renderSettings.ambientLight = Color(1);
  Frame();
  EXPECT_EQ(PixelAt(0.5f, 0.5f), (Rgb{0, 255, 0}));
  EXPECT_EQ(Window::LastFrameStats().triangles, 32 * 32 * 2);
}

TEST_F(ScenePixels, ManyObjectsOfOneMeshDrawInAFewInstancedCalls) {
  Camera* camera = MakeCamera(Vec3(0, 60, -60));
  camera->transform().LookAt(Vec3(0));
  // 2000 boxes in ten colours, each with a material of its own: colour is per instance.
  for (int i = 0; i < 2000; ++i)
    MakeBox(Vec3(float(i % 50) - 25, 0, float(i / 50) - 20), Color(float(i % 10) / 10, 0.5f, 0.5f, 1), true);
  Frame();
  const gl::FrameStats& stats = Window::LastFrameStats();
  // The bound sits below 2000 so that boxes outside the view may be left out.
  EXPECT_GE(stats.instances, 1500) << "most of the grid is in view";
  // The scene has no Light, so no shadow pass adds a call of its own.
  EXPECT_EQ(stats.drawCalls, 1);
}

}  // namespace
}  // namespace gw::testing
