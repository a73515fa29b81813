// The joint step on its own: folding, clamping from any reading, the dead zone and the sense of
// each axis, and a paused frame.
#include "vehicles/joints.h"

#include <gtest/gtest.h>

#include "engine/core/core.h"

namespace {

using joints::Axis;
using joints::Hinge;

// Exercises joints::Fold and joints::Drive on bare transforms, with no machine and no frame loop.
// Since no frame runs, a test writes gw::Time::deltaTime itself before it calls Drive, which takes
// the step length from there. A Hinge lists the axis, the dead zone, the rate in degrees per
// second for a push, and the lower and upper limits; a negative rate makes a push lower the angle.
// Results are read back through Fold, because the engine may report -60 as 300.
class JointStep : public ::testing::Test {
 protected:
  void SetUp() override { gw::App::Reset(); }
  void TearDown() override { gw::App::Reset(); }
};

// Fold takes 360 off a reading above 180: 300 becomes -60 and 180.5 becomes -179.5, while 180
// itself stays.
TEST_F(JointStep, FoldsAboveHalfATurnOnly) {
  EXPECT_FLOAT_EQ(joints::Fold(300), -60);
  EXPECT_FLOAT_EQ(joints::Fold(180), 180);  // 180 > 180 is false
  EXPECT_FLOAT_EQ(joints::Fold(180.5f), -179.5f);
  EXPECT_FLOAT_EQ(joints::Fold(30), 30);
}

// The angle each axis reads back, folded.
float Angle(const gw::Transform& t, Axis axis) {
  // Must read the same angle, world or local, that Drive writes for the axis; otherwise a hinge
  // under a rotated parent would be judged by the wrong number.
  switch (axis) {
    case Axis::WorldX:
      return joints::Fold(t.eulerAngles().x);
    case Axis::LocalX:
      return joints::Fold(t.localEulerAngles().x);
    case Axis::LocalY:
      return joints::Fold(t.localEulerAngles().y);
  }
  // Not reached for the three axes above, which return on their own.
  return 0;
}

// The slider gives only the direction, not the speed: 0.01 moves the tipping part by 50 * 0.1 = 5
// degrees, just as a slider of -3 does the other way.
TEST_F(JointStep, DrivesByTheSliderSignPastTheDeadZone) {
  struct Case {
    const char* what;
    Hinge hinge;
    gw::Vec3 start;  // local Euler angles
    float slider, dt, expected;
  };
  // Dead zone 0, so the slightest push counts. From 30, a push over 0.02 s gives 29, which the
  // clamp brings to the upper limit 0.
  const Hinge tipping{Axis::WorldX, 0, -50, -50, 0};
  const Hinge bed{Axis::WorldX, 0.4f, -50, -35, 0};
  // The rate is positive here, so a push raises the gate: -30 + 50 * 0.1 = -25.
  const Hinge gate{Axis::LocalX, 0.4f, 50, -90, 0};
  // A reading of 270 folds to -90, the lower limit; without folding, the clamp would throw the
  // base to +90.
  const Hinge slew{Axis::LocalY, 0, -10, -90, 90};
  const Case cases[] = {
      {"a tiny push moves at the full rate", tipping, {-10, 0, 0}, 0.01f, 0.1f, -15},
      {"a pull raises", tipping, {-10, 0, 0}, -3, 0.1f, -5},
      {"a slider at rest moves nothing", tipping, {-10, 0, 0}, 0, 0.1f, -10},
      {"a reading of 300 jumps to the lower limit", tipping, {-60, 0, 0}, -1, 0.02f, -50},
      {"a reading of 30 jumps to the upper limit", tipping, {30, 0, 0}, 1, 0.02f, 0},
      {"at the limit, pushing further stays", tipping, {-50, 0, 0}, 1, 0.5f, -50},
      {"the dead zone itself moves nothing", bed, {-10, 0, 0}, 0.4f, 0.1f, -10},
      {"just past the dead zone moves", bed, {-10, 0, 0}, 0.41f, 0.1f, -15},
      {"negative dead zone moves nothing", bed, {-10, 0, 0}, -0.4f, 0.1f, -10},
      {"a paused frame moves nothing", bed, {-10, 0, 0}, 1, 0, -10},
      {"the tailgate rises on a push", gate, {-30, 0, 0}, 1, 0.1f, -25},
      {"a tailgate reading 350 moves from -10", gate, {-10, 0, 0}, -1, 0.1f, -15},
      {"the base turns on its Y axis", slew, {0, 20, 0}, 1, 0.5f, 15},
      {"a base reading 270 stays at -90 on a push", slew, {0, 270, 0}, 1, 0.1f, -90},
      {"a base reading 270 leaves -90 on a pull", slew, {0, 270, 0}, -1, 0.1f, -89},
      {"a base reading 180 is clamped to 90", slew, {0, 180, 0}, -1, 0.1f, 90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gw::App::Reset();
    gw::GameObject* go = gw::GameObject::Create("Part");
    // The part has no parent, so its local and world angles agree and one start value serves both
    // kinds of hinge.
    go->transform().SetLocalEulerAngles(c.start);
    gw::Time::deltaTime = c.dt;
    const float slider = c.slider;
    joints::Drive(&go->transform(), slider, c.hinge);
    EXPECT_NEAR(Angle(go->transform(), c.hinge.axis), c.expected, 1e-3f);
  }
}

// The tipping part keeps its world Y and Z and takes its pitch against the horizon, whatever
// the chassis it hangs from does; local hinges are written with their other angles at 0.
TEST_F(JointStep, WorldHingeKeepsHeadingAndRollLocalHingesZeroThem) {
  gw::GameObject* chassis = gw::GameObject::Create("Chassis");
  chassis->transform().SetEulerAngles(gw::Vec3(-20, 70, 0));  // parked nose up on a slope
  // With no rotation of its own the bed inherits the chassis pitch of -20, and the push takes it
  // to -20 - 5 = -25 in world terms.
  gw::GameObject* bed = gw::GameObject::Create("Bed", &chassis->transform());
  gw::Time::deltaTime = 0.1f;
  const float push = 1;
  joints::Drive(&bed->transform(), push, {Axis::WorldX, 0, -50, -35, 0});
  const gw::Vec3 e = bed->transform().eulerAngles();
  EXPECT_NEAR(joints::Fold(e.x), -25, 1e-3f);
  EXPECT_NEAR(e.y, 70, 1e-3f);

  gw::GameObject* gate = gw::GameObject::Create("Gate");
  // The 15 and 5 are there to be wiped out; the pitch goes from -10 to -5.
  gate->transform().SetLocalEulerAngles(gw::Vec3(-10, 15, 5));
  joints::Drive(&gate->transform(), push, {Axis::LocalX, 0.4f, 50, -90, 0});
  const gw::Vec3 g = gate->transform().localEulerAngles();
  EXPECT_NEAR(joints::Fold(g.x), -5, 1e-3f);
  EXPECT_NEAR(joints::Fold(g.y), 0, 1e-3f);
  EXPECT_NEAR(joints::Fold(g.z), 0, 1e-3f);
}

TEST_F(JointStep, EqualLimitsHoldTheHingeThere) {
  gw::GameObject* go = gw::GameObject::Create("Gate");
  gw::Time::deltaTime = 0.1f;
  for (const float slider : {1.0f, -1.0f}) {
    // Put back for both directions: -40 would step to -45 or -35, and either is clamped up to -20.
    go->transform().SetLocalEulerAngles(gw::Vec3(-40, 0, 0));
    joints::Drive(&go->transform(), slider, {Axis::LocalX, 0, -50, -20, -20});
    EXPECT_NEAR(joints::Fold(go->transform().localEulerAngles().x), -20, 1e-3f);
  }
}

}  // namespace
