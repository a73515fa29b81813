// Loose lumps: the puff copy above the lump, the lump's removal, the count through the mission
// controller's SandFun (the tenth wins), and the free-roam lumps that count nothing.
#include "tests/site/sand_mud/sand_mud_test_util.h"

namespace sand_mud_test {
namespace {

// Tests what happens when a bucket touches a loose lump. The test stages an inactive puff
// template, builds lumps that refer to it and calls their trigger handler with tagged colliders.
// The copy and the count are there as soon as the call returns, while the lump itself goes at the
// end of the frame, so the tests run a frame before they check its removal. StagePuff has to come
// before NewLump, which stores the template pointer in the lump.
class LumpsTest : public SandMudTest {
 protected:
  gw::GameObject* puff = nullptr;

  // The puff template waits inactive in the scene, as level content keeps it.
  void StagePuff() {
    puff = gw::GameObject::Create("Puff");
    puff->AddComponent<gw::ParticleSystem>();
    puff->SetActive(false);
  }
  template <class T>
  T& NewLump(gw::Vec3 at, float yaw = 0) {
    T& lump = Add<T>("Lump", [&](T& l) { l.sandParticles = puff; });
    // The lump is placed after it has woken, which works because the puff takes its position and
    // turn at the touch.
    lump.transform().SetPositionAndRotation(at, gw::QuatFromEuler(gw::Vec3(0, yaw, 0)));
    return lump;
  }
  static std::vector<gw::ParticleSystem*> Puffs() {
    std::vector<gw::ParticleSystem*> live;
    // The search finds active objects, so the waiting template is not among the puffs.
    for (gw::ParticleSystem* p : gw::FindObjectsOfType<gw::ParticleSystem>()) live.push_back(p);
    return live;
  }
};

TEST_F(LumpsTest, BucketTouchLeavesAPuffAboveTheLumpAndRemovesIt) {
  LoadSite();
  StagePuff();
  BucketScript& lump = NewLump<BucketScript>(gw::Vec3(3, 1, -2), 40);
  // This reference reads as null once the object is destroyed, whereas the plain reference to the
  // lump must not be used after that frame.
  gw::Ref<gw::GameObject> lumpObject = &lump.gameObject();
  for (const char* tag : {"Bucket", "sand", "Player"}) lump.OnTriggerEnter(Tagged(tag));
  Frames(1);
  EXPECT_TRUE(lumpObject.get()) << "only the bucket takes a lump";
  EXPECT_TRUE(Puffs().empty());
  EXPECT_EQ(controller().sandCount, 0);

  lump.OnTriggerEnter(Tagged("bucket"));
  EXPECT_EQ(controller().sandCount, 1);
  const auto puffs = Puffs();
  ASSERT_EQ(puffs.size(), 1u);
  const gw::Transform& copy = puffs[0]->transform();
  EXPECT_NE(&puffs[0]->gameObject(), puff);
  EXPECT_NEAR(copy.position().x, 3, 1e-5f);
  // The copy appears 0.3 above the lump: 1 + 0.3 = 1.3.
  EXPECT_NEAR(copy.position().y, 1.3f, 1e-5f);
  EXPECT_NEAR(copy.position().z, -2, 1e-5f);
  EXPECT_NEAR(copy.eulerAngles().y, 40, 1e-3f);
  EXPECT_FALSE(puff->activeSelf()) << "the template stays as it was";
  Frames(1);
  EXPECT_FALSE(lumpObject.get()) << "removed at the end of the frame";
  EXPECT_EQ(Puffs().size(), 1u);
}

TEST_F(LumpsTest, TheTenthLumpWinsTheMission) {
  LoadSite();
  StagePuff();
  for (int i = 0; i < 10; ++i) {
    // Checked before the touch, so the mission is still open with nine lumps counted.
    EXPECT_FALSE(Ended()) << i;
    NewLump<BucketScript>(gw::Vec3(float(i), 0, 0)).OnTriggerEnter(Tagged("bucket"));
    Frames(1);
  }
  EXPECT_EQ(controller().sandCount, 10);
  EXPECT_TRUE(Ended());
  EXPECT_EQ(Puffs().size(), 10u);
}

TEST_F(LumpsTest, FreeRoamLumpsPuffAndVanishWithoutCounting) {
  LoadSite();
  StagePuff();
  BucketScriptFreeMode& lump = NewLump<BucketScriptFreeMode>(gw::Vec3(0, 2, 0));
  gw::Ref<gw::GameObject> lumpObject = &lump.gameObject();
  lump.OnTriggerEnter(Tagged("bucket"));
  Frames(1);
  EXPECT_FALSE(lumpObject.get());
  EXPECT_EQ(Puffs().size(), 1u);
  EXPECT_EQ(controller().sandCount, 0);
}

TEST_F(LumpsTest, WithoutAMissionControllerTheLumpStillGoesAndOneErrorIsLogged) {
  Load("Other", [](gw::Scene&) {});
  StagePuff();
  BucketScript& lump = NewLump<BucketScript>(gw::Vec3(0));
  gw::Ref<gw::GameObject> lumpObject = &lump.gameObject();
  lump.OnTriggerEnter(Tagged("bucket"));
  // Both touches come before the frame that removes the lump, so the object still exists for the
  // second one, and the error must not be repeated.
  lump.OnTriggerEnter(Tagged("bucket"));
  Frames(1);
  EXPECT_FALSE(lumpObject.get());
  EXPECT_EQ(LogCount("Lump (BucketScript): the scene has no mission controller"), 1);
}

}  // namespace
}  // namespace sand_mud_test
