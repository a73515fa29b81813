// Trigger and collision contacts: enter, stay and exit against each step's poses, exact shapes
// rather than boxes, silent ends, and collision enters on a new touch and after a bounce.
#include <algorithm>
#include <functional>

#include "tests/physics/physics_fixture.h"

using namespace gw;
using namespace gw::test;

namespace {

using Contacts = PhysicsTest;

TEST_F(Contacts, FallingBodyEntersOnceStaysEveryOverlappingStepExitsOnce) {
  Ground(0);
  BoxCollider* zone = TriggerBox(Vec3(0, 5, 0), Vec3(4, 2, 4));
  Rigidbody* ball = Ball(Vec3(0, 10, 0));
  ContactProbe& onBall = AddProbe(*ball);
  ContactProbe& onZone = AddProbe(*zone);
  // The second probe sits on the same ball but is disabled, to show that disabled components are
  // not told about contacts.
  ContactProbe& disabled = AddProbe(*ball);
  disabled.SetEnabled(false);
  // The log records the ball's position at each step, so the expected contact steps are derived
  // from the real motion and not from a computed fall.
  ScopedPoseLog poses(*ball);

  Seconds(3);

  // The sphere overlaps the box while its centre is within half the box height plus its radius.
  std::vector<int> overlapping;
  // The zone is centred at y = 5 with half height 1, so the ball overlaps it while its centre is
  // between 3.5 and 6.5. The ball falls through the middle, so the sides play no part.
  for (const auto& [step, p] : poses.log.poses)
    if (std::abs(p.y - 5) < 1 + 0.5f) overlapping.push_back(step);
  ASSERT_GT(overlapping.size(), 5u);
  // The overlapping steps must form one unbroken run; otherwise a single enter and a single exit
  // would be the wrong expectation.
  ASSERT_EQ(overlapping.back() - overlapping.front() + 1, int(overlapping.size()));
  for (ContactProbe* probe : {&onBall, &onZone}) {
    EXPECT_EQ(probe->Steps("enter"), std::vector<int>{overlapping.front()});
    // Stay is reported on the entering step too, so its list equals the whole run, while exit
    // comes on the first step after it.
    EXPECT_EQ(probe->Steps("stay"), overlapping);
    EXPECT_EQ(probe->Steps("exit"), std::vector<int>{overlapping.back() + 1});
  }
  EXPECT_EQ(onBall.events.front().other, zone);
  EXPECT_EQ(onZone.events.front().other, ball->GetComponent<SphereCollider>());
  EXPECT_TRUE(disabled.events.empty());
}

TEST_F(Contacts, OverlappingBoxesWithShapesApartGiveNoTrigger) {
  struct Case {
    const char* what;
    std::function<Collider*(GameObject&)> trigger;
    // Each `apart` position makes the bounding boxes overlap while the shapes do not touch. For
    // two balls, (0.8, 0.8) is 1.13 from the centre, more than the radii's sum of 1, while (0.6,
    // 0.6) is 0.85. For the box corner at 0.5, an offset of 0.35 per axis leaves a gap of 0.61
    // against a radius of 0.5, and 0.2 per axis gives 0.35.
    Vec3 apart, touching;  // centres of a 0.5 m ball
  };
  const std::vector<Case> cases = {
      {"ball by ball, diagonally", [](GameObject& go) { return go.AddComponent<SphereCollider>(); },
       Vec3(0.8f, 0.8f, 0), Vec3(0.6f, 0.6f, 0)},
      {"ball by a box corner", [](GameObject& go) { return go.AddComponent<BoxCollider>(); }, Vec3(0.85f, 0.85f, 0.85f),
       Vec3(0.7f, 0.7f, 0.7f)},
      {"ball by a capsule's end",
       [](GameObject& go) {
         auto* c = go.AddComponent<CapsuleCollider>();
         c->radius = 0.3f;
         return c;
       },
       Vec3(0.6f, 1.3f, 0), Vec3(0.5f, 1.2f, 0)},
  };
  for (const Case& c : cases) {
    SetUp();
    GameObject* zone = GameObject::Create("Zone");
    Collider* trigger = c.trigger(*zone);
    trigger->isTrigger = true;
    Rigidbody* ball = Ball(c.apart);
    ball->isKinematic = true;
    ContactProbe& probe = AddProbe(*ball);
    Seconds(0.5f);
    // This guards the test itself: without overlapping bounds, the missing events would say
    // nothing about the exact shapes.
    EXPECT_TRUE(trigger->bounds().Intersects(ball->GetComponent<Collider>()->bounds())) << c.what;
    EXPECT_TRUE(probe.events.empty()) << c.what;
    // The same pair must trigger once the shapes really meet, which rules out that it was quiet
    // for some other reason.
    ball->transform().SetPosition(c.touching);
    Seconds(0.1f);
    EXPECT_EQ(probe.Count("enter"), 1) << c.what;
  }
}

TEST_F(Contacts, OverlapEndedByDisablingASideEndsSilently) {
  struct Case {
    const char* what;
    // `end` breaks off the contact by switching off or destroying one side, and `restore` undoes
    // that. A destroyed body has nothing to restore.
    std::function<void(Rigidbody&, Collider&)> end, restore;
  };
  const auto none = [](Rigidbody&, Collider&) {};
  const std::vector<Case> cases = {
      {"body's object deactivated", [](Rigidbody& b, Collider&) { b.gameObject().SetActive(false); },
       [](Rigidbody& b, Collider&) { b.gameObject().SetActive(true); }},
      {"body's collider disabled", [](Rigidbody& b, Collider&) { b.GetComponent<Collider>()->SetEnabled(false); },
       [](Rigidbody& b, Collider&) { b.GetComponent<Collider>()->SetEnabled(true); }},
      {"body's Rigidbody disabled", [](Rigidbody& b, Collider&) { b.SetEnabled(false); },
       [](Rigidbody& b, Collider&) { b.SetEnabled(true); }},
      {"body destroyed", [](Rigidbody& b, Collider&) { Destroy(&b.gameObject()); }, none},
      {"trigger's object deactivated", [](Rigidbody&, Collider& z) { z.gameObject().SetActive(false); },
       [](Rigidbody&, Collider& z) { z.gameObject().SetActive(true); }},
      {"trigger disabled", [](Rigidbody&, Collider& z) { z.SetEnabled(false); },
       [](Rigidbody&, Collider& z) { z.SetEnabled(true); }},
  };
  for (const Case& c : cases) {
    SetUp();
    BoxCollider* zone = TriggerBox(Vec3(0), Vec3(4));
    // One case destroys the ball, so it and its probe are held by references that can be tested
    // afterwards. The zone survives every case.
    Ref<Rigidbody> ball = Ball(Vec3(0));
    // A kinematic ball does not fall, so it stays inside the zone until the case ends the contact.
    ball->isKinematic = true;
    ContactProbe& onZone = AddProbe(*zone);
    Ref<ContactProbe> onBall = &AddProbe(*ball);
    Seconds(0.2f);
    ASSERT_EQ(onZone.Count("enter"), 1) << c.what;

    c.end(*ball, *zone);
    Seconds(0.2f);
    if (ball) {
      // The ball must leave before the side is switched back on; otherwise restoring would start a
      // real new overlap and a second enter. At x = 20 it is far outside the zone, which reaches
      // to 2.
      ball->transform().SetPosition(Vec3(20, 0, 0));  // moved out while the contact was off
      c.restore(*ball, *zone);
    }
    Seconds(0.5f);
    EXPECT_EQ(onZone.Count("exit"), 0) << c.what;
    EXPECT_EQ(onZone.Count("enter"), 1) << c.what;
    if (onBall) {
      EXPECT_EQ(onBall->Count("exit"), 0) << c.what;
    }
  }
}

// All three objects overlap around the origin, so the missing events come from the kinds of the
// pair and not from distance.
TEST_F(Contacts, PairsWithoutADynamicOrKinematicBodyStayQuiet) {
  BoxCollider* zone = TriggerBox(Vec3(0), Vec3(4));
  GameObject* rock = GameObject::Create("Rock");
  rock->AddComponent<BoxCollider>();
  Rigidbody* platform = Crate(Vec3(0, 0.5f, 0));
  platform->isKinematic = true;
  ContactProbe& onZone = AddProbe(*zone);
  ContactProbe& onRock = AddProbe(*rock->GetComponent<BoxCollider>());
  Seconds(0.5f);
  // The static rock meets neither the static trigger nor the kinematic platform; the platform
  // (a body) does enter the trigger.
  EXPECT_TRUE(onRock.events.empty());
  // The count of one also shows that the rock, which lies inside the zone as well, caused no enter
  // there.
  ASSERT_EQ(onZone.Count("enter"), 1);
  EXPECT_EQ(onZone.events.front().other, platform->GetComponent<Collider>());
}

TEST_F(Contacts, BallCollidesOnFirstTouchAndAgainAfterEachBounce) {
  BoxCollider* ground = Ground(0);
  // The ground's 1 and the ball's 0.8 are expected to act together as a restitution of 0.8, which
  // the impulse check below relies on.
  ground->bounciness = 1;
  Rigidbody* ball = Ball(Vec3(0, 3, 0));
  ball->GetComponent<Collider>()->bounciness = 0.8f;
  ContactProbe& onBall = AddProbe(*ball);
  ContactProbe& onGround = AddProbe(*ground);
  ScopedPoseLog poses(*ball);

  Seconds(3);

  const std::vector<int> touches = onBall.Steps("collision");
  // Two touches are needed because the bounce height is measured between touches[0] and
  // touches[1].
  ASSERT_GE(touches.size(), 2u);
  EXPECT_EQ(onGround.Steps("collision"), touches);
  // Every enter is a new touch: the step before, the ball was clear of the ground.
  for (int step : touches) EXPECT_GT(poses.log.At(step - 1).y, 0.5f + 0.01f) << "step " << step;
  float top = 0;
  for (const auto& [step, p] : poses.log.poses)
    if (step > touches[0] && step < touches[1]) top = std::max(top, p.y);
  // The ball drops 2.5 m before the first touch. A rebound at 0.8 of the speed regains 0.64 of
  // that, about 1.6 m, so its centre should peak near 2.1.
  EXPECT_GT(top, 1.5f);  // it bounced well clear

  const Collision& hit = onBall.collisions.front();
  EXPECT_EQ(hit.collider, ground);
  EXPECT_EQ(hit.gameObject, &ground->gameObject());
  EXPECT_EQ(hit.rigidbody, nullptr);
  ASSERT_FALSE(hit.contacts.empty());
  EXPECT_GT(hit.contacts.front().normal.y, 0.99f);  // from the ground towards the ball
  EXPECT_NEAR(hit.contacts.front().point.y, 0, 0.1f);
  // The velocity is that of the other side relative to the probe's own, hence positive for the
  // ball. A 2.5 m fall gives about 7 m/s.
  EXPECT_GT(hit.relativeVelocity.y, 6.0f);  // the ground rushes up at the falling ball
  // The impulse has to stop the ball and throw it back at 0.8 of its speed, which makes 1 + 0.8 =
  // 1.8 times speed times mass.
  EXPECT_NEAR(hit.impulse.y, 1.8f * hit.relativeVelocity.y * ball->mass, 0.5f);
  EXPECT_EQ(onGround.collisions.front().collider, ball->GetComponent<Collider>());
  EXPECT_EQ(onGround.collisions.front().rigidbody, ball);
  // Each side sees the normal pointing towards itself, so the ground's copy has the opposite sign.
  EXPECT_LT(onGround.collisions.front().contacts.front().normal.y, -0.99f);
}

TEST_F(Contacts, RestingContactEntersOnceUntilLiftedOff) {
  Ground(0);
  Rigidbody* crate = Crate(Vec3(0, 1, 0));
  ContactProbe& probe = AddProbe(*crate);
  // The crate drops half a metre and then rests for most of the three seconds; continued contact
  // must not raise further enters.
  Seconds(3);
  EXPECT_EQ(probe.Count("collision"), 1);
  // At 4 m/s the crate rises about 0.8 m and is back in under a second, so the two seconds below
  // include the second landing.
  crate->SetVelocity(Vec3(0, 4, 0));
  Seconds(2);
  EXPECT_EQ(probe.Count("collision"), 2);
}

}  // namespace
