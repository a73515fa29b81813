// Cameras: the +Z-forward view, screen points and rays, orthographic size, the main camera and
// the depth order the backend draws in, and culling layers described by name.
#include <gtest/gtest.h>

#include "tests/render/render_test_util.h"

using namespace gw;

namespace {

// Checks the mapping between world space and screen pixels, then how cameras are selected, ordered
// and copied. Make places a camera, and the projection tests compare points through ExpectNear.
// The expected pixels rest on a 1280 x 720 screen, whose centre is (640, 360), with z holding the
// distance along the view direction.
class Cameras : public test::RenderTest {
 protected:
  Camera* Make(const std::string& name, Vec3 position = Vec3(0), Vec3 euler = Vec3(0)) {
    auto* go = GameObject::Create(name);
    go->transform().SetPosition(position);
    go->transform().SetEulerAngles(euler);
    return go->AddComponent<Camera>();
  }
  static void ExpectNear(Vec3 a, Vec3 b, float tolerance = 1e-3f) {
    EXPECT_LT(glm::distance(a, b), tolerance)
        << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y << ", " << b.z << ")";
  }
};

TEST_F(Cameras, LooksAlongPlusZWithRightAtMinusX) {
  Camera* cam = Make("cam");
  const Vec4 ahead = cam->viewMatrix() * Vec4(0, 0, 5, 1);
  ExpectNear(Vec3(ahead), Vec3(0, 0, -5));  // GL view space looks down -Z
  ExpectNear(cam->WorldToScreenPoint({0, 0, 5}), Vec3(640, 360, 5));
  EXPECT_GT(cam->WorldToScreenPoint({-1, 0, 5}).x, 640);  // the camera's right is world -X
  EXPECT_GT(cam->WorldToScreenPoint({0, 1, 5}).y, 360);   // screen y runs up from the bottom
  EXPECT_LT(cam->WorldToScreenPoint({0, 0, -5}).z, 0);    // behind

  // A yaw of 90 turns forward from +Z to +X, so the point 10 units along +X from the camera lands
  // at the centre with depth 10.
  Camera* turned = Make("turned", {1, 2, 3}, {0, 90, 0});
  ExpectNear(turned->WorldToScreenPoint({11, 2, 3}), Vec3(640, 360, 10));
}

TEST_F(Cameras, ScreenRaysPassThroughTheirWorldPoints) {
  Camera* cam = Make("cam", {3, 4, -10}, {20, 30, 0});
  const ScreenRay centre = cam->ScreenToWorldRay({640, 360});
  ExpectNear(centre.direction, cam->transform().forward());
  for (const Vec3 world : {Vec3(0, 0, 0), Vec3(5, -2, 8), Vec3(-3, 6, 20)}) {
    const Vec3 screen = cam->WorldToScreenPoint(world);
    const ScreenRay ray = cam->ScreenToWorldRay(Vec2(screen));
    // Projects the point onto the ray to find the nearest spot on it; dot gives the distance along
    // the ray only if direction has unit length.
    const Vec3 closest = ray.origin + ray.direction * glm::dot(world - ray.origin, ray.direction);
    ExpectNear(closest, world, 1e-2f);
  }
}

TEST_F(Cameras, OrthographicSizeIsHalfTheViewHeight) {
  Camera* cam = Make("cam");
  cam->orthographic = true;
  cam->orthographicSize = 5;
  ExpectNear(cam->WorldToScreenPoint({0, 5, 10}), Vec3(640, 720, 10));
  ExpectNear(cam->WorldToScreenPoint({0, -5, 30}), Vec3(640, 0, 30));
}

TEST_F(Cameras, ViewportRectAndTargetTexture) {
  Camera* radar = Make("radar");
  radar->rect = {0.75f, 0.75f, 0.25f, 0.25f};
  // The rect covers x 960 to 1280 and y 540 to 720, so its centre is (1120, 630).
  ExpectNear(radar->WorldToScreenPoint({0, 0, 5}), Vec3(1120, 630, 5));
  radar->targetTexture.path = "target/radar@256x256";
  EXPECT_EQ(radar->TargetSize(), Vec2(256, 256));
  EXPECT_FLOAT_EQ(radar->Aspect(Screen::Size()), 1.0f);
}

TEST_F(Cameras, MainIsTaggedElseFirstAndListRunsByDepth) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* a = Make("a");
  Camera* b = Make("b");
  Camera* c = Make("c");
  a->depth = 2;
  b->depth = -1;
  EXPECT_EQ(Camera::main(), a);
  c->gameObject().tag = "MainCamera";
  EXPECT_EQ(Camera::main(), c);
  // Ascending depth: b at -1, c at its default, a at 2. The untagged main() above did not follow
  // this order, returning a although b is lower.
  EXPECT_EQ(Render::Cameras(), (std::vector<Camera*>{b, c, a}));
  c->SetEnabled(false);
  EXPECT_EQ(Camera::main(), a);
}

TEST_F(Cameras, CullingMaskCopiesThroughItsLayerNames) {
  Camera* cam = Make("radar");
  cam->cullingMask = (1u << LayerFromName("Radar")) | (1u << 12);
  auto* copy = Instantiate(cam->gameObject())->GetComponent<Camera>();
  EXPECT_EQ(copy->cullingMask, cam->cullingMask);
  EXPECT_TRUE(copy->Sees(LayerFromName("Radar")));
  EXPECT_FALSE(copy->Sees(LayerFromName("Default")));
  // A 32-bit mask has no bit 40, and shifting by that much is undefined in C++, so a layer out of
  // range has to come back false.
  EXPECT_FALSE(copy->Sees(40));
  Camera* all = Make("all");
  EXPECT_EQ(Instantiate(all->gameObject())->GetComponent<Camera>()->cullingMask, ~0u);
}

}  // namespace
