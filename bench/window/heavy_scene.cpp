// The heavy scene: a ground plane, a grid of boxes of five heights and eight colours, four
// dust systems, fog and a sun, and a canvas of images and texts over it.
#include "bench/window/heavy_scene.h"

#include <string>

#include "engine/render/render.h"
#include "engine/ui/ui.h"

namespace gw::bench {
namespace {

// Builds a repeatable load for the renderer out of counts alone. BuildHeavyScene runs World, which
// sets the fog, camera, sun, ground, boxes and dust, then Canvas, which lays images and texts
// under one root. Colours, sizes and positions come from the loop index and the dust from fixed
// seeds, so equal counts give the same layout. Boxes and panels share these eight colours.
const Color kColours[8] = {{0.95f, 0.72f, 0.02f, 1}, {0.85f, 0.30f, 0.20f, 1}, {0.30f, 0.55f, 0.85f, 1},
                           {0.45f, 0.75f, 0.35f, 1}, {0.80f, 0.80f, 0.78f, 1}, {0.55f, 0.40f, 0.30f, 1},
                           {0.20f, 0.20f, 0.22f, 1}, {0.90f, 0.55f, 0.15f, 1}};

MeshRenderer* Solid(const std::string& name, const std::shared_ptr<Mesh>& mesh, Vec3 position, Vec3 scale,
                    Color colour) {
  GameObject* go = GameObject::Create(name);
  go->transform().SetPosition(position);
  go->transform().SetLocalScale(scale);
  go->AddComponent<MeshFilter>()->mesh.Set(mesh);
  auto* renderer = go->AddComponent<MeshRenderer>();
  renderer->material().color = colour;
  return renderer;
}

void World(const HeavySceneDef& def) {
  renderSettings.fog = true;
  renderSettings.fogColor = Color(0.72f, 0.80f, 0.88f, 1);
  renderSettings.fogStartDistance = 60;
  renderSettings.fogEndDistance = 220;

  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->tag = "MainCamera";
  cameraObject->transform().SetPosition(Vec3(0, 22, -48));
  cameraObject->transform().LookAt(Vec3(0, 0, 8));
  cameraObject->AddComponent<Camera>()->farClipPlane = 400;

  GameObject* sun = GameObject::Create("Sun");
  sun->transform().SetEulerAngles(Vec3(50, -30, 0));
  sun->AddComponent<Light>()->color = Color(1, 0.96f, 0.88f, 1);

  Solid("Ground", CreatePrimitive(Primitive::Plane), Vec3(0), Vec3(300, 1, 300), Color(0.55f, 0.52f, 0.45f, 1));

  const std::shared_ptr<Mesh> box = CreatePrimitive(Primitive::Box);
  constexpr int kColumns = 50;
  for (int i = 0; i < def.objects; ++i) {
    const int column = i % kColumns, row = i / kColumns;
    // 37 leaves 2 when divided by 5, so the heights step 0.6, 1.6, 2.6, 1.1, 2.1 and then repeat;
    // neighbours in a row differ.
    const float height = 0.6f + float((i * 37) % 5) * 0.5f;
    // Half the height stands the box on the ground at y 0. With 2,000 objects the last one, i =
    // 1999, is column 49 of row 39, at x 57.6 and z 73.6.
    const Vec3 position(float(column - kColumns / 2) * 2.4f, height * 0.5f, float(row) * 2.4f - 20);
    Solid("Box", box, position, Vec3(1.4f, height, 1.4f), kColours[(i * 5) % 8]);
  }

  constexpr int kSystems = 4;
  for (int s = 0; s < kSystems; ++s) {
    GameObject* go = GameObject::Create("Dust " + std::to_string(s));
    go->transform().SetPosition(Vec3(float(s) * 12 - 18, 1, -10));
    go->transform().SetEulerAngles(Vec3(-90, 0, 0));  // emit upward
    auto* dust = go->AddComponent<ParticleSystem>();
    dust->startLifetime = 2;
    // Rate times lifetime has to equal one system's share: 200 particles give 50 each, so 25 a
    // second over 2 seconds. The lifetime is set first because this line reads it. The integer
    // division drops a remainder, so 203 also gives 50.
    dust->emissionRate = float(def.particles / kSystems) / dust->startLifetime;
    dust->maxParticles = def.particles / kSystems;
    dust->startSpeed = 3;
    dust->startSize = 1.5f;
    dust->startColor = Color(0.85f, 0.75f, 0.55f, 0.6f);
    dust->colorOverLifetime = true;
    dust->randomSeed = s + 1;
  }
}

void Canvas(const HeavySceneDef& def) {
  GameObject* root = GameObject::Create("Canvas");
  // The qualifier is needed: in here plain Canvas names this function, not the component.
  root->AddComponent<gw::Canvas>();
  const auto element = [&](const std::string& name, Vec2 anchor, Vec2 size) {
    GameObject* go = GameObject::Create(name, &root->transform());
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchor(anchor);
    rt->SetSizeDelta(size);
    return go;
  };
  constexpr int kColumns = 10;
  for (int i = 0; i < def.uiElements; ++i) {
    // Ten columns and ten rows: i = 37 anchors at 0.75, 0.80. Rows wrap after 100 elements, so i =
    // 100 lies on top of i = 0.
    const Vec2 anchor(0.05f + float(i % kColumns) * 0.1f, 0.95f - float(i / kColumns % 10) * 0.05f);
    if (i % 5 == 4) {
      auto* text = element("Label", anchor, Vec2(180, 50))->AddComponent<Text>();
      text->text = "Score " + std::to_string(1000 + i * 37);
      text->fontSize = 28;
      text->color = Color(1);
      continue;
    }
    auto* image = element("Panel", anchor, Vec2(160, 40))->AddComponent<Image>();
    image->color = Color(kColours[i % 8].x, kColours[i % 8].y, kColours[i % 8].z, 0.8f);
    if (i % 3 == 1) image->style = Image::Style::Rounded;
    if (i % 3 == 2) {
      image->imageType = Image::ImageType::Filled;
      image->fillMethod = i % 2 ? Image::FillMethod::Horizontal : Image::FillMethod::Radial360;
      image->fillOrigin = i % 2 ? Image::FillOrigin::Left : Image::FillOrigin::Top;
      // Runs from 0 to 0.9: i = 17 is a horizontal bar at 0.7, i = 2 a radial one at 0.2, and i =
      // 20 is empty.
      image->fillAmount = float(i % 10) / 10;
    }
  }
}

}  // namespace

void BuildHeavyScene(const HeavySceneDef& def) {
  World(def);
  Canvas(def);
}

}  // namespace gw::bench
