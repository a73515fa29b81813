// Child colliders of a body: compounded at any depth and scaled by the hierarchy, their contacts
// reaching the body's object, and animated parts (a bed, a bucket) moving what lies on them.
#include <functional>

#include "tests/physics/physics_fixture.h"

using namespace gw;
using namespace gw::test;

namespace {

using Compound = PhysicsTest;

// Turns its object about local X from 0 to `degrees` over `seconds`, a step at a time.
class Hinge : public Component {
  GW_COMPONENT(Hinge)
 public:
  float degrees = 0, seconds = 1;
  void FixedUpdate() override {
    t_ = std::min(t_ + Time::fixedDeltaTime, seconds);
    transform().SetLocalEulerAngles(Vec3(degrees * t_ / seconds, 0, 0));
  }

 private:
  float t_ = 0;
};

GameObject* Child(const char* name, Transform& parent, Vec3 localPosition) {
  GameObject* go = GameObject::Create(name, &parent);
  go->transform().SetLocalPosition(localPosition);
  return go;
}

BoxCollider* AddBox(GameObject& go, Vec3 size, Vec3 center = Vec3(0)) {
  auto* box = go.AddComponent<BoxCollider>();
  box->size = size;
  box->center = center;
  return box;
}

TEST_F(Compound, GrandchildColliderIsPartOfTheBodyAndItsContactsReachTheBody) {
  BoxCollider* ground = Ground(0);
  BoxCollider* zone = TriggerBox(Vec3(0, 6, 0), Vec3(6, 1, 6));
  GameObject* truck = GameObject::Create("Truck");
  truck->transform().SetPosition(Vec3(0, 9, 0));
  auto* rb = truck->AddComponent<Rigidbody>();
  GameObject* chassis = Child("Chassis", truck->transform(), Vec3(0));
  chassis->transform().SetLocalScale(Vec3(2));  // the 1 m box below acts as a 2 m one
  GameObject* bumper = Child("Bumper", chassis->transform(), Vec3(0));
  BoxCollider* box = AddBox(*bumper, Vec3(1));
  ContactProbe& onTruck = AddProbe(*rb);
  ContactProbe& onChassis = AddProbe(chassis->transform());  // between the two: not told
  ContactProbe& onBumper = AddProbe(*box);
  ContactProbe& onGround = AddProbe(*ground);

  Seconds(3);

  EXPECT_EQ(box->attachedRigidbody(), rb);
  EXPECT_NEAR(truck->transform().position().y, 1.0f, 0.02f);
  for (ContactProbe* probe : {&onTruck, &onBumper}) {
    EXPECT_EQ(probe->Count("enter"), 1);
    EXPECT_EQ(probe->Count("exit"), 1);
    ASSERT_EQ(probe->Count("collision"), 1);
    EXPECT_EQ(probe->collisions.front().collider, ground);
    EXPECT_EQ(probe->events.front().other, zone);
  }
  EXPECT_TRUE(onChassis.events.empty());
  ASSERT_EQ(onGround.collisions.size(), 1u);
  EXPECT_EQ(onGround.collisions.front().collider, box);
  EXPECT_EQ(onGround.collisions.front().rigidbody, rb);
}

TEST_F(Compound, ChildCollidersOfAnObjectWithoutABodyAreStaticAndJoinABodyAddedAbove) {
  Ground(0);
  GameObject* cart = GameObject::Create("Cart");
  cart->transform().SetPosition(Vec3(0, 2, 0));
  BoxCollider* box = AddBox(*Child("Tray", cart->transform(), Vec3(0)), Vec3(1));
  Seconds(0.5f);
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
  EXPECT_FLOAT_EQ(cart->transform().position().y, 2);  // static: it stays

  Rigidbody* rb = cart->AddComponent<Rigidbody>();
  Seconds(2);
  EXPECT_EQ(box->attachedRigidbody(), rb);
  EXPECT_NEAR(cart->transform().position().y, 0.5f, 0.02f);

  rb->SetEnabled(false);  // static again, where it stands
  Seconds(0.5f);
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vec3(0, 5, 0), Vec3(0, -1, 0), 10, hit));
  EXPECT_EQ(hit.collider, box);
}

// A heavy base with an animated child part; the part's colliders are part of the base's body.
struct Machine {
  Rigidbody* base;
  GameObject* pivot;
};

Machine MakeMachine(Vec3 pivotAt) {
  GameObject* base = GameObject::Create("Base");
  base->transform().SetPosition(Vec3(0, 0.5f, 0));
  AddBox(*base, Vec3(4, 1, 4));
  auto* rb = base->AddComponent<Rigidbody>();
  rb->mass = 5000;
  return {rb, Child("Pivot", base->transform(), pivotAt)};
}

TEST_F(Compound, TippedBedPoursItsLoadOut) {
  Ground(0);
  // A bed hinged at the base's front edge, lying on top of the base.
  Machine m = MakeMachine(Vec3(0, 0.5f, 2));
  AddBox(*Child("Bed", m.pivot->transform(), Vec3(0, 0.1f, -2)), Vec3(4, 0.2f, 4));
  Rigidbody* stone = Crate(Vec3(0, 1.45f, 0), Vec3(0.5f), 5);
  Seconds(1);
  ASSERT_NEAR(stone->transform().position().y, 1.45f, 0.05f);  // resting on the bed

  auto* hinge = m.pivot->AddComponent<Hinge>();
  hinge->degrees = 55;
  hinge->seconds = 2;
  Seconds(5);
  // It slid off over the front edge onto the ground.
  EXPECT_LT(stone->transform().position().y, 0.6f);
  EXPECT_GT(stone->transform().position().z, 2.0f);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vec3(0, 10, 0.5f), Vec3(0, -1, 0), 20, hit));
  EXPECT_GT(hit.point.y, 3.0f);  // the bed stands steep where it lay flat at 1.2 m
}

TEST_F(Compound, RaisedBucketLiftsTheStoneInIt) {
  Ground(0);
  // An arm reaching forward from the base's front top edge with an open bucket at its end.
  Machine m = MakeMachine(Vec3(0, 0.5f, 2));
  GameObject* bucket = Child("Bucket", m.pivot->transform(), Vec3(0, -0.9f, 2));
  AddBox(*bucket, Vec3(1.2f, 0.1f, 1.2f));                        // floor
  AddBox(*bucket, Vec3(1.2f, 0.6f, 0.1f), Vec3(0, 0.3f, -0.6f));  // back wall
  AddBox(*bucket, Vec3(0.1f, 0.6f, 1.2f), Vec3(0.6f, 0.3f, 0));   // sides
  AddBox(*bucket, Vec3(0.1f, 0.6f, 1.2f), Vec3(-0.6f, 0.3f, 0));
  Rigidbody* stone = Crate(Vec3(0, 0.35f, 4), Vec3(0.4f), 5);
  Seconds(1);
  const float before = stone->transform().position().y;
  ASSERT_NEAR(before, 0.35f, 0.05f);

  auto* hinge = m.pivot->AddComponent<Hinge>();
  hinge->degrees = -40;  // the bucket end rises about 1.5 m
  hinge->seconds = 3;
  Seconds(4);
  EXPECT_GT(stone->transform().position().y - before, 1.2f);
  EXPECT_NEAR(m.base->transform().position().y, 0.5f, 0.05f);
}

}  // namespace
