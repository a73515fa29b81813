// The site effects: dust shown and hidden by tag, the spray's counts and switching in the snow
// area, the scrollers on scaled time and the renderer's own material, the spin while paused.
#include <gtest/gtest.h>

#include "engine/vehicle/vehicle.h"
#include "tests/site/terrain_effects/terrain_effects_test_util.h"

namespace {

using gw::Vec2;
using gw::Vec3;

class Effects : public site_test::SiteFrames {
 protected:
  // A trigger collider on a fresh object with `tag`: what the effect meets.
  static gw::Collider& Visitor(const char* tag) {
    gw::GameObject* go = gw::GameObject::Create(std::string("visitor ") + tag);
    go->tag = tag;
    return *go->AddComponent<gw::BoxCollider>();
  }
  // A vehicle moving at `kmh` (no gravity, no wheels), as its controller reports after a step.
  static gw::VehicleController* Vehicle(float kmh) {
    gw::GameObject* go = gw::GameObject::Create("Vehicle");
    auto* body = go->AddComponent<gw::Rigidbody>();
    body->useGravity = false;
    auto* controller = go->AddComponent<gw::VehicleController>();
    Frames(1);
    body->SetVelocity(Vec3(kmh / 3.6f, 0, 0));
    return controller;
  }
};

TEST_F(Effects, DustShowsWhileAMarkedObjectStaysAndHidesWhenItLeaves) {
  gw::GameObject* dust = gw::GameObject::Create("Dust");  // starts shown
  auto* effect = gw::GameObject::Create("Volume")->AddComponent<EnanleDustEffect>();
  effect->objectEnable = dust;
  struct Step {
    bool exit;
    const char* tag;
    bool shown;
  };
  const Step steps[] = {
      {false, "Player", true},      {true, "Player", true},  // unmarked objects change nothing
      {true, "strateffect", true},                           // the tag is case-sensitive
      {true, "StratEffect", false}, {false, "Player", false}, {false, "StratEffect", true},
  };
  for (const Step& s : steps) {
    gw::Collider& c = Visitor(s.tag);
    if (s.exit)
      effect->OnTriggerExit(c);
    else
      effect->OnTriggerStay(c);
    EXPECT_EQ(dust->activeSelf(), s.shown) << (s.exit ? "exit " : "stay ") << s.tag;
  }
}

TEST_F(Effects, SprayCountsRoundToTheNearestEvenAndStopAtHalfSpeed) {
  struct Case {
    float speed;
    SprayCounts counts;
  };
  const Case cases[] = {
      {0.51f, {61, 10}},                                       // 61.2 and 10.2
      {0.5f, {0, 0}},                                          // exactly 0.5 shuts them down
      {0, {0, 0}},         {-4, {0, 0}}, {0.5625f, {68, 11}},  // 67.5 goes up to the even 68
      {0.625f, {75, 12}},                                      // 12.5 goes down to the even 12
      {0.875f, {105, 18}},                                     // 17.5 goes up to 18
      {10, {1200, 200}},
  };
  for (const Case& c : cases) {
    const SprayCounts got = ParticalHandler::CountsAt(c.speed);
    EXPECT_EQ(got.main, c.counts.main) << c.speed;
    EXPECT_EQ(got.secondary, c.counts.secondary) << c.speed;
  }
}

TEST_F(Effects, SpraysLiveOnlyInsideTheSnowAreaAndFollowTheSpeed) {
  gw::VehicleController* vehicle = Vehicle(10);
  auto spray = [](const char* name) {
    gw::GameObject* go = gw::GameObject::Create(name);
    go->SetActive(false);
    return go->AddComponent<gw::ParticleSystem>();
  };
  auto* handler = vehicle->gameObject().AddComponent<ParticalHandler>();
  handler->particleSystem = spray("Main");
  handler->par1 = spray("Left");
  handler->par2 = spray("Right");
  handler->cantroller = vehicle;
  Frames(1);
  EXPECT_EQ(ErrorCount(), 0);
  EXPECT_NEAR(vehicle->speed(), 10, 1e-3);
  EXPECT_EQ(handler->particleSystem->maxParticles, 1200);
  EXPECT_EQ(handler->par1->maxParticles, 200);
  EXPECT_EQ(handler->par2->maxParticles, 200);

  handler->OnTriggerEnter(Visitor("Untagged"));
  EXPECT_FALSE(handler->particleSystem->gameObject().activeSelf());
  handler->OnTriggerEnter(Visitor("Respawn"));
  for (gw::ParticleSystem* p : {handler->particleSystem.get(), handler->par1.get(), handler->par2.get()})
    EXPECT_TRUE(p->gameObject().activeSelf()) << p->gameObject().name;
  EXPECT_TRUE(handler->particleSystem->isPlaying());

  vehicle->GetComponent<gw::Rigidbody>()->SetVelocity(Vec3(0));
  Frames(1);
  EXPECT_EQ(handler->particleSystem->maxParticles, 0);
  EXPECT_EQ(handler->par2->maxParticles, 0);

  handler->OnTriggerExit(Visitor("Respawn"));
  for (gw::ParticleSystem* p : {handler->particleSystem.get(), handler->par1.get(), handler->par2.get()})
    EXPECT_FALSE(p->gameObject().activeSelf()) << p->gameObject().name;
  EXPECT_FALSE(handler->particleSystem->isPlaying());
}

// Two renderers sharing one material: a scroller on the first must leave the second alone.
struct SharedPair {
  gw::MeshRenderer* scrolled;
  gw::MeshRenderer* other;
};
SharedPair TwoRenderers() {
  auto shared = std::make_shared<gw::Material>();
  SharedPair pair{};
  for (auto [name, slot] : {std::pair{"Belt", &pair.scrolled}, {"Twin", &pair.other}}) {
    gw::GameObject* go = gw::GameObject::Create(name);
    go->AddComponent<gw::MeshFilter>()->mesh.path = "builtin/box";
    *slot = go->AddComponent<gw::MeshRenderer>();
    (*slot)->SetSharedMaterial(shared);
  }
  return pair;
}

float OffsetOf(gw::MeshRenderer* r) { return r->sharedMaterial()->GetTextureOffset("_MainTex").x; }

TEST_F(Effects, ScrollersFollowScaledTimeOnTheirOwnMaterial) {
  SharedPair constant = TwoRenderers();
  auto* scroll = constant.scrolled->gameObject().AddComponent<AnimationOffSet>();
  scroll->scrollSpeedmove = 2;
  SharedPair chain = TwoRenderers();
  gw::VehicleController* vehicle = Vehicle(8);
  auto* handler = chain.scrolled->gameObject().AddComponent<ChainHandler>();
  handler->cantroller = vehicle;

  Frames(30);
  const double t = gw::Time::time;
  ASSERT_GT(t, 0.4);
  EXPECT_EQ(scroll->meshrenderer.get(), constant.scrolled);
  EXPECT_NEAR(OffsetOf(constant.scrolled), t * 2, 1e-4);
  EXPECT_NEAR(OffsetOf(chain.scrolled), t * 8 * 0.25, 1e-3);  // time x speed x 0.25
  EXPECT_EQ(constant.scrolled->sharedMaterial()->GetTextureOffset("_MainTex").y, 0);
  EXPECT_EQ(OffsetOf(constant.other), 0);
  EXPECT_EQ(OffsetOf(chain.other), 0);

  gw::Time::timeScale = 0;  // paused: scaled time and both textures stand still
  const float constantBefore = OffsetOf(constant.scrolled), chainBefore = OffsetOf(chain.scrolled);
  Frames(10);
  EXPECT_EQ(OffsetOf(constant.scrolled), constantBefore);
  EXPECT_EQ(OffsetOf(chain.scrolled), chainBefore);

  gw::Time::timeScale = 1;
  vehicle->GetComponent<gw::Rigidbody>()->SetVelocity(Vec3(0));
  Frames(2);
  EXPECT_EQ(OffsetOf(chain.scrolled), 0);  // a product, not a distance: back to 0 at rest
  EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(Effects, AScrollerWithoutARendererIsReportedOnce) {
  gw::GameObject::Create("Bare")->AddComponent<AnimationOffSet>();
  Frames(3);
  EXPECT_EQ(ErrorCount(), 1);
  EXPECT_TRUE(gw::LogContains("Bare (AnimationOffSet)"));
}

TEST_F(Effects, RotateScriptTurnsThreeDegreesAFrameEvenWhilePaused) {
  gw::GameObject* wheel = gw::GameObject::Create("Wheel");
  wheel->transform().SetEulerAngles(Vec3(0, 90, 0));
  wheel->AddComponent<RotateScript>();
  gw::Time::timeScale = 0;
  Frames(5);
  // -15 degrees about the object's own Z, which the yaw has turned onto world X.
  const gw::Quat expected = gw::QuatFromEuler(Vec3(0, 90, 0)) * glm::angleAxis(glm::radians(-15.0f), Vec3(0, 0, 1));
  EXPECT_NEAR(std::abs(glm::dot(wheel->transform().rotation(), expected)), 1, 1e-5);
}

}  // namespace
