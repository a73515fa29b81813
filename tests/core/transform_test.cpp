// Euler conventions, world and local poses, and re-parenting with or without keeping the pose.
#include <gtest/gtest.h>

#include "engine/core/core.h"

using namespace gw;

namespace {

float AngleBetween(Quat a, Quat b) { return glm::degrees(glm::angle(glm::normalize(glm::inverse(a) * b))); }

TEST(Euler, RoundTripsTableIncludingGimbal) {
  struct Case {
    Vec3 in, out;
  };
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}},         {{10, 20, 30}, {10, 20, 30}},   {{-10, 0, 0}, {350, 0, 0}},
      {{0, -90, 0}, {0, 270, 0}},     {{45, 180, 0}, {45, 180, 0}},   {{0, 0, 359.5f}, {0, 0, 359.5f}},
      {{89, 45, 10}, {89, 45, 10}},   {{-89, 300, 200}, {271, 300, 200}},
      {{90, 30, 0}, {90, 30, 0}},     {{-90, 30, 0}, {270, 30, 0}},   {{0, 720 + 15, -15}, {0, 15, 345}},
      {{120, 0, 0}, {60, 180, 180}},  // pitch beyond 90 reads back in [-90, 90]
  };
  for (const Case& c : cases) {
    const Vec3 got = EulerFromQuat(QuatFromEuler(c.in));
    for (int i = 0; i < 3; ++i) {
      float d = std::abs(got[i] - c.out[i]);
      d = std::min(d, 360 - d);
      EXPECT_LT(d, 0.05f) << "in (" << c.in.x << ", " << c.in.y << ", " << c.in.z << ") axis " << i << " got "
                          << got[i];
    }
    EXPECT_LT(AngleBetween(QuatFromEuler(got), QuatFromEuler(c.in)), 0.05f);
  }
}

TEST(Euler, OrderIsYawOfPitchOfRoll) {
  // R = Ry * Rx * Rz: pitching down 90 then yawing 90 points the nose along +X.
  const Vec3 nose = QuatFromEuler({90, 90, 0}) * Vec3(0, 0, 1);
  EXPECT_NEAR(nose.x, 0, 1e-5);
  EXPECT_NEAR(nose.y, -1, 1e-5);
  const Vec3 yawed = QuatFromEuler({0, 90, 0}) * Vec3(0, 0, 1);
  EXPECT_NEAR(yawed.x, 1, 1e-5);
}

TEST(Euler, WrapDegreesTable) {
  const std::pair<float, float> cases[] = {{0, 0}, {360, 0}, {-1, 359}, {725, 5}, {-360, 0}, {-1e-7f, 0}};
  for (auto [in, out] : cases) {
    const float w = WrapDegrees(in);
    EXPECT_GE(w, 0.0f);
    EXPECT_LT(w, 360.0f);
    EXPECT_NEAR(w, out, 1e-4) << in;
  }
}

class TransformTest : public ::testing::Test {
 protected:
  void SetUp() override { App::Reset(); }
};

TEST_F(TransformTest, ChildFollowsParentPose) {
  auto* parent = GameObject::Create("parent");
  auto* child = GameObject::Create("child", &parent->transform());
  child->transform().SetLocalPosition({0, 0, 2});
  parent->transform().SetPosition({1, 0, 0});
  parent->transform().SetEulerAngles({0, 90, 0});
  parent->transform().SetLocalScale(Vec3(2));
  const Vec3 p = child->transform().position();
  EXPECT_NEAR(p.x, 1 + 4, 1e-5);
  EXPECT_NEAR(p.z, 0, 1e-5);
  EXPECT_NEAR(child->transform().eulerAngles().y, 90, 1e-3);
}

TEST_F(TransformTest, SetParentKeepsOrKeepsNotTheWorldPose) {
  auto* a = GameObject::Create("a");
  a->transform().SetPosition({10, 0, 0});
  a->transform().SetEulerAngles({0, 45, 0});
  for (bool keep : {true, false}) {
    auto* b = GameObject::Create("b");
    b->transform().SetPosition({1, 2, 3});
    b->transform().SetParent(&a->transform(), keep);
    if (keep) {
      const Vec3 p = b->transform().position();
      EXPECT_NEAR(glm::distance(p, Vec3(1, 2, 3)), 0, 1e-5);
      EXPECT_NEAR(AngleBetween(b->transform().rotation(), Quat(1, 0, 0, 0)), 0, 1e-3);
    } else {
      EXPECT_EQ(b->transform().localPosition(), Vec3(1, 2, 3));
      EXPECT_GT(glm::distance(b->transform().position(), Vec3(1, 2, 3)), 1);
    }
  }
}

TEST_F(TransformTest, PoseVersionRisesWhenAnAncestorMoves) {
  auto* a = GameObject::Create("a");
  auto* b = GameObject::Create("b", &a->transform());
  const uint64_t before = b->transform().poseVersion();
  a->transform().SetPosition({0, 1, 0});
  EXPECT_NE(b->transform().poseVersion(), before);
  const uint64_t after = b->transform().poseVersion();
  (void)b->transform().position();
  EXPECT_EQ(b->transform().poseVersion(), after);
}

TEST_F(TransformTest, LookAtPointsForward) {
  auto* a = GameObject::Create("a");
  a->transform().LookAt({0, 0, -5});
  const Vec3 f = a->transform().forward();
  EXPECT_NEAR(f.z, -1, 1e-5);
}

}  // namespace
