// Hydraulic rams: the barrel aims at its anchor and the rod's end meets it, also when the part
// carrying the anchor turns under a moving parent.
#include <gtest/gtest.h>

#include <string>

#include "engine/vehicle/vehicle.h"

namespace gw {
namespace {

struct RamRig {
  GameObject* base;
  GameObject* arm;  // turns about its local X at the hinge
  GameObject* anchor;
  HydraulicRam* ram;
  GameObject* rod;
};

// A ram from a mount on the base to an eye 2 m along an arm hinged 1 m ahead of the mount.
RamRig MakeRig() {
  RamRig r;
  r.base = GameObject::Create("Base");
  r.arm = GameObject::Create("Arm", &r.base->transform());
  r.arm->transform().SetLocalPosition(Vec3(0, 0, 1));
  r.anchor = GameObject::Create("Eye", &r.arm->transform());
  r.anchor->transform().SetLocalPosition(Vec3(0, 0, 2));
  GameObject* barrel = GameObject::Create("Barrel", &r.base->transform());
  r.rod = GameObject::Create("Rod", &barrel->transform());
  r.ram = barrel->AddComponent<HydraulicRam>();
  r.ram->target = &r.anchor->transform();
  r.ram->rod = &r.rod->transform();
  r.ram->rodLength = 1.5f;
  return r;
}

void ExpectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class HydraulicRams : public ::testing::TestWithParam<float> {
 protected:
  void SetUp() override { App::Reset(); }
};

// Rod end = rod origin + rodLength along the barrel's +Z.
Vec3 RodEnd(const RamRig& r) {
  const Transform& rod = r.rod->transform();
  return rod.position() + rod.forward() * r.ram->rodLength;
}

TEST_P(HydraulicRams, RodEndMeetsTheAnchorAsTheArmTurns) {
  RamRig r = MakeRig();
  r.base->transform().SetPositionAndRotation(Vec3(5, 1, -3), QuatFromEuler(Vec3(0, 70, 0)));
  App::Frame(1.0f / 60);
  for (float angle : {0.0f, GetParam(), -GetParam()}) {
    r.arm->transform().SetLocalEulerAngles(Vec3(angle, 0, 0));
    App::Frame(1.0f / 60);
    ExpectNear(RodEnd(r), r.anchor->transform().position());
    // The ram swings in the arm's plane: no sideways tilt against the base.
    EXPECT_NEAR(glm::dot(r.rod->transform().forward(), r.base->transform().right()), 0, 1e-4f);
  }
}

INSTANTIATE_TEST_SUITE_P(ArmAngles, HydraulicRams, ::testing::Values(10.0f, 35.0f, 60.0f),
                         [](const auto& info) { return std::to_string(int(info.param)) + "Degrees"; });

TEST_F(HydraulicRams, StretchesWhenTheAnchorMovesAwayAndIgnoresAMissingTarget) {
  RamRig r = MakeRig();
  App::Frame(1.0f / 60);
  const float closed = r.rod->transform().localPosition().z;
  EXPECT_NEAR(closed, 3 - 1.5f, 1e-4f);
  r.anchor->transform().SetLocalPosition(Vec3(0, 0, 3));
  App::Frame(1.0f / 60);
  EXPECT_NEAR(r.rod->transform().localPosition().z, closed + 1, 1e-4f);

  r.ram->target = nullptr;
  App::Frame(1.0f / 60);
  EXPECT_NEAR(r.rod->transform().localPosition().z, closed + 1, 1e-4f);
}

}  // namespace
}  // namespace gw
