// Rigid bodies and queries: teleports, the kinematic switch, kinematic sweeps, force modes,
// freeze flags, sleeping, heightfields and raycasts.
#include <functional>

#include "tests/physics/physics_fixture.h"

using namespace gw;
using namespace gw::test;

namespace {

using Bodies = PhysicsTest;

// Fixed steps that have run in this app run.
int StepsSoFar() { return StepIndex(); }

// Calls `push` in each of the first `steps` fixed updates.
class Pusher : public Component {
  GW_COMPONENT(Pusher)
 public:
  std::function<void(Rigidbody&)> push;
  int steps = 1;
  void FixedUpdate() override {
    // The counter advances on every fixed update, but the push stops after the first `steps` of
    // them. The object must carry a Rigidbody, since the result of GetComponent is dereferenced
    // unchecked.
    if (done_++ < steps) push(*GetComponent<Rigidbody>());
  }

 private:
  int done_ = 0;
};

TEST_F(Bodies, TeleportLandsExactly) {
  for (const bool kinematic : {false, true}) {
    // Calling SetUp again starts each pass afresh, so the dynamic body does not linger beside the
    // kinematic one.
    SetUp();
    Rigidbody* rb = Crate(Vec3(0, 5, 0));
    rb->isKinematic = kinematic;
    // With gravity off, nothing should move the body after the teleport, so the positions below
    // can be compared exactly.
    rb->useGravity = false;
    Seconds(0.2f);
    const Vec3 to(3.25f, 7.5f, -1.75f);
    const Quat turn = QuatFromEuler(Vec3(0, 90, 0));
    rb->transform().SetPositionAndRotation(to, turn);
    Seconds(0.2f);
    EXPECT_EQ(rb->transform().position(), to) << "kinematic " << kinematic;
    EXPECT_EQ(rb->position(), to) << "kinematic " << kinematic;
    // A quaternion and its negation describe the same rotation, so only the size of the dot
    // product matters.
    EXPECT_NEAR(std::abs(glm::dot(rb->transform().rotation(), turn)), 1.0f, 1e-6f);
  }
}

TEST_F(Bodies, TeleportKeepsTheVelocity) {
  Rigidbody* rb = Crate(Vec3(0, 5, 0));
  rb->useGravity = false;
  Seconds(0.1f);
  rb->SetVelocity(Vec3(2, 0, 0));
  rb->transform().SetPosition(Vec3(10, 5, 0));
  // The distance is worked out from the steps that really ran, not from the nominal time. With 25
  // steps of 0.02 s at 2 m/s, the body ends at x = 11.
  const int before = StepsSoFar();
  Seconds(0.5f);
  const int steps = StepsSoFar() - before;
  EXPECT_NEAR(rb->transform().position().x, 10 + 2 * 0.02f * float(steps), 1e-4f);
  EXPECT_NEAR(rb->velocity().x, 2, 1e-5f);
}

TEST_F(Bodies, KinematicSwitchFreezesTheBodyWhereItIs) {
  Ground(0);
  Rigidbody* rb = Ball(Vec3(0, 10, 0));
  Seconds(0.5f);
  rb->isKinematic = true;
  // The pose is read right after the switch, before another step runs, so a body that coasted on
  // with its falling speed would miss the exact comparison below.
  const Vec3 frozen = rb->transform().position();
  Seconds(1);
  EXPECT_EQ(rb->transform().position(), frozen);
  EXPECT_EQ(rb->velocity(), Vec3(0));
  rb->isKinematic = false;
  // Half a second of free fall from rest covers about 1.2 m at 9.81 m/s², so the 0.5 m threshold
  // leaves ample room.
  Seconds(0.5f);
  EXPECT_LT(rb->transform().position().y, frozen.y - 0.5f);
}

TEST_F(Bodies, MovePositionSweepsAKinematicBodyThatPushes) {
  Ground(0);
  // The blade's underside hangs 0.1 m above the ground, so it touches only the crate.
  Rigidbody* blade = Crate(Vec3(-3, 0.6f, 0), Vec3(0.2f, 1, 3), 1, "Blade");
  blade->isKinematic = true;
  Rigidbody* crate = Crate(Vec3(0, 0.5f, 0), Vec3(1), 20);
  auto* mover = blade->gameObject().AddComponent<Pusher>();
  mover->steps = 100;
  // Each target is relative to the current position, so the total is right only if every move has
  // landed by the next fixed update.
  mover->push = [](Rigidbody& rb) { rb.MovePosition(rb.position() + Vec3(0.04f, 0, 0)); };  // 2 m/s
  // Three seconds are about 150 steps, so the blade finishes its 100 moves and then stands still.
  // It meets the crate's near face at x = -0.5 after about 60 steps and stops with its own front
  // at 1.1.
  Seconds(3);
  EXPECT_NEAR(blade->transform().position().x, -3 + 100 * 0.04f, 1e-4f);
  EXPECT_GT(crate->transform().position().x, 0.6f);  // shoved ahead of the blade
}

// The expected values follow from the 2 kg mass. A force of 4 for one second gives 4 / 2 = 2 m/s,
// and so does a single impulse of 4. Acceleration and velocity change ignore the mass and give 4
// m/s. The continuous modes push on all 50 steps, the one-off modes on the first step only.
TEST_F(Bodies, ForceModesChangeTheVelocityAsDocumented) {
  struct Case {
    const char* what;
    std::function<void(Rigidbody&)> push;
    int steps;
    Vec3 velocity, angularVelocity;  // after one second
  };
  // A 2 kg body without gravity or drag; one second is 50 steps.
  const std::vector<Case> cases = {
      {"force over a second", [](Rigidbody& rb) { rb.AddForce(Vec3(4, 0, 0)); }, 50, Vec3(2, 0, 0), Vec3(0)},
      {"acceleration over a second", [](Rigidbody& rb) { rb.AddForce(Vec3(4, 0, 0), ForceMode::Acceleration); }, 50,
       Vec3(4, 0, 0), Vec3(0)},
      {"impulse once", [](Rigidbody& rb) { rb.AddForce(Vec3(4, 0, 0), ForceMode::Impulse); }, 1, Vec3(2, 0, 0),
       Vec3(0)},
      {"velocity change once", [](Rigidbody& rb) { rb.AddForce(Vec3(4, 0, 0), ForceMode::VelocityChange); }, 1,
       Vec3(4, 0, 0), Vec3(0)},
      {"torque velocity change once", [](Rigidbody& rb) { rb.AddTorque(Vec3(0, 3, 0), ForceMode::VelocityChange); }, 1,
       Vec3(0), Vec3(0, 3, 0)},
      {"torque acceleration over a second",
       [](Rigidbody& rb) { rb.AddTorque(Vec3(0, 1.5f, 0), ForceMode::Acceleration); }, 50, Vec3(0), Vec3(0, 1.5f, 0)},
  };
  for (const Case& c : cases) {
    SetUp();
    Rigidbody* rb = Ball(Vec3(0), 0.5f, 2);
    rb->useGravity = false;
    // Angular drag would bleed off spin during the second and spoil the torque cases.
    rb->angularDrag = 0;
    auto* pusher = rb->gameObject().AddComponent<Pusher>();
    pusher->push = c.push;
    pusher->steps = c.steps;
    Seconds(1);
    EXPECT_NEAR(glm::length(rb->velocity() - c.velocity), 0, 1e-4f) << c.what;
    EXPECT_NEAR(glm::length(rb->angularVelocity() - c.angularVelocity), 0, 1e-4f) << c.what;
  }
}

TEST_F(Bodies, FrozenAxesStayPut) {
  Rigidbody* rb = Crate(Vec3(0, 3, 0));
  rb->useGravity = false;
  rb->constraints = RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotation;
  Seconds(0.1f);
  // The same push goes along x and z, so the free axis acts as the control: z should reach about 2
  // m in half a second while x stays exactly 0.
  rb->AddForce(Vec3(4, 0, 4), ForceMode::VelocityChange);
  rb->AddTorque(Vec3(3, 3, 3), ForceMode::Impulse);
  Seconds(0.5f);
  EXPECT_EQ(rb->transform().position().x, 0);
  EXPECT_GT(rb->transform().position().z, 1.5f);
  EXPECT_EQ(rb->angularVelocity(), Vec3(0));
}

TEST_F(Bodies, SleepingBodyHangsUntilWoken) {
  Rigidbody* rb = Ball(Vec3(0, 5, 0));
  Seconds(0.1f);
  // The body is put to sleep in mid-air with gravity still on, so staying put can only come from
  // the sleep and not from support underneath.
  rb->Sleep();
  const Vec3 at = rb->transform().position();
  Seconds(0.5f);
  EXPECT_TRUE(rb->IsSleeping());
  EXPECT_EQ(rb->transform().position(), at);
  rb->WakeUp();
  Seconds(0.5f);
  EXPECT_LT(rb->transform().position().y, at.y - 0.5f);
}

// Five samples per side across 8 m put the grid points 2 m apart, from -4 to 4 on both axes. The
// default resolution therefore needs 25 heights.
TerrainCollider* Land(std::vector<float> heights, int resolution = 5) {
  GameObject* land = GameObject::Create("Land");
  land->transform().SetPosition(Vec3(-4, 0, -4));  // an 8 m square centred on the origin
  auto* terrain = land->AddComponent<TerrainCollider>();
  terrain->resolution = resolution;
  terrain->size = Vec2(8, 8);
  terrain->SetHeights(std::move(heights));
  return terrain;
}

// The ray runs from y = 20 down to -20 and reports the nearest collider on the default layers, so
// a body standing over the point would be measured instead of the ground. A miss fails the test
// but does not stop it.
float GroundHeight(float x, float z) {
  RaycastHit hit;
  EXPECT_TRUE(Physics::Raycast(Vec3(x, 20, z), Vec3(0, -1, 0), 40, hit));
  return hit.point.y;
}

TEST_F(Bodies, HeightfieldHoldsABodyAtItsHeightAndFollowsNewHeights) {
  TerrainCollider* terrain = Land(std::vector<float>(25, 2.0f));
  Rigidbody* ball = Ball(Vec3(0, 5, 0));
  Seconds(2);
  // The flat field lies at 2 and the ball's radius is 0.5, so its centre settles at 2.5.
  EXPECT_NEAR(ball->transform().position().y, 2.5f, 0.02f);

  // Columns run along x, rows along z: each a plane 0.25 m higher per metre.
  std::vector<float> alongX(25), alongZ(25);
  // Samples are stored row by row, with x running fastest. A step of 0.5 per sample over 2 m gives
  // the slope of 0.25; at x = 2.5 the height is 0.25 * 6.5 = 1.625. Testing one slope along each
  // axis would expose swapped rows and columns.
  for (int j = 0; j < 5; ++j)
    for (int i = 0; i < 5; ++i) {
      alongX[size_t(j * 5 + i)] = 0.5f * float(i);
      alongZ[size_t(j * 5 + i)] = 0.5f * float(j);
    }
  terrain->SetHeights(alongX);
  Seconds(0.1f);
  // The sample points keep clear of the ball, which is still near the origin and would otherwise
  // be hit first.
  for (float x : {-3.0f, -0.5f, 2.5f})
    for (float z : {-2.0f, 1.5f}) EXPECT_NEAR(GroundHeight(x, z), 0.25f * (x + 4), 1e-3f) << x << "," << z;
  terrain->SetHeights(alongZ);
  Seconds(0.1f);
  for (float x : {-3.0f, 2.5f})
    for (float z : {-2.0f, 1.5f}) EXPECT_NEAR(GroundHeight(x, z), 0.25f * (z + 4), 1e-3f) << x << "," << z;
}

TEST_F(Bodies, HeightsThatDoNotFitTheGridLogAnErrorAndLieFlat) {
  // The error is expected, so its echo is switched off while it is raised; LogContains still finds
  // the message.
  SetLogEcho(false);
  Land(std::vector<float>(7, 3.0f));
  Seconds(0.1f);
  SetLogEcho(true);
  EXPECT_TRUE(LogContains("TerrainCollider on 'Land': 7 heights for resolution 5"));
  // The seven values given were all 3, so a hit at 0 shows that none of them was used.
  EXPECT_NEAR(GroundHeight(0, 0), 0, 1e-3f);
}

TEST_F(Bodies, RaycastFindsTheNearestSolidColliderOnTheMaskedLayers) {
  BoxCollider* ground = Ground(0);
  BoxCollider* slab = Ground(2, Vec3(2, 0.2f, 2), "Slab");
  // The slab lies above the ground on a layer that the default mask leaves out. The case with the
  // mask 1 << 2 selects just that layer and finds the slab's top at 2.
  slab->gameObject().layer = LayerFromName("Ignore Raycast");
  TriggerBox(Vec3(0, 4, 0), Vec3(2));
  Rigidbody* crate = Crate(Vec3(5, 1, 0));
  // Being kinematic keeps the crate hanging at y = 1, so its top stays at 1.5; the fork below is
  // held the same way.
  crate->isKinematic = true;
  // A body of two parts: the hit names the part.
  Rigidbody* fork = Crate(Vec3(-5, 1, 0), Vec3(0.2f), 1, "Fork");
  fork->isKinematic = true;
  auto* left = GameObject::Create("Left", &fork->transform())->AddComponent<BoxCollider>();
  // Offsets of 1 and -1 from the fork at x = -5 put the parts at x = -4 and x = -6, where the two
  // part cases aim their rays.
  left->transform().SetLocalPosition(Vec3(1, 0, 0));
  auto* right = GameObject::Create("Right", &fork->transform())->AddComponent<BoxCollider>();
  right->transform().SetLocalPosition(Vec3(-1, 0, 0));
  Seconds(0.1f);

  const Vec3 down(0, -1, 0);
  struct Case {
    const char* what;
    Vec3 origin;
    float maxDistance;
    int mask;
    const Rigidbody* ignore;
    // A null collider means that the ray is expected to hit nothing. The ray that is too short
    // ends at y = 5, well above the slab and the ground.
    const Collider* expected;
    float y;
  };
  const std::vector<Case> cases = {
      {"through the trigger and the ignored layer", Vec3(0, 10, 0), 20, Physics::kDefaultRaycastLayers, nullptr, ground,
       0},
      {"only the ignored layer", Vec3(0, 10, 0), 20, 1 << 2, nullptr, slab, 2},
      {"a body", Vec3(5, 10, 0), 20, Physics::kDefaultRaycastLayers, nullptr, crate->GetComponent<Collider>(), 1.5f},
      {"ignoring that body", Vec3(5, 10, 0), 20, Physics::kDefaultRaycastLayers, crate, ground, 0},
      {"a body's part", Vec3(-4, 10, 0), 20, Physics::kDefaultRaycastLayers, nullptr, left, 1.5f},
      {"its other part", Vec3(-6, 10, 0), 20, Physics::kDefaultRaycastLayers, nullptr, right, 1.5f},
      {"too short", Vec3(0, 10, 0), 5, Physics::kDefaultRaycastLayers, nullptr, nullptr, 0},
  };
  for (const Case& c : cases) {
    RaycastHit hit;
    const bool any = Physics::Raycast(c.origin, down, c.maxDistance, hit, c.mask, c.ignore);
    ASSERT_EQ(any, c.expected != nullptr) << c.what;
    if (!any) continue;
    EXPECT_EQ(hit.collider, c.expected) << c.what;
    EXPECT_NEAR(hit.point.y, c.y, 1e-3f) << c.what;
    // The rays point straight down, so the distance is just the drop in height, for example 10 -
    // 1.5 = 8.5 for the crate.
    EXPECT_NEAR(hit.distance, c.origin.y - c.y, 1e-3f) << c.what;
    EXPECT_NEAR(hit.normal.y, 1, 1e-4f) << c.what;
    // A hit on a part must still name the whole body: the fork's Rigidbody, although the collider
    // sits on a child object.
    EXPECT_EQ(hit.rigidbody, c.expected->attachedRigidbody()) << c.what;
  }
}

}  // namespace
