// Snow clearing: progress only while the vehicle moves fast enough inside the snow area, the
// win on the first contact with a full bar, and the snow cover thinning with the bar.
#include "tests/site/road_works/road_works_test_util.h"

namespace road_works_test {
namespace {

// Tests snow clearing through a digger staged in the mission scene. A stay call with the "Respawn"
// area marks the digger as inside, the body's velocity decides whether frames add to the mission
// controller's bar, and an exit from the area clears the mark. The win is noticed in a stay call
// and not when the bar fills, so the tests set the bar by hand to separate the two. The snow cover
// reads the same bar.
class SnowTest : public RoadWorksTest {
 protected:
  static constexpr float kRate = 0.5f;  // bar per second of driving

  void SetUp() override {
    RoadWorksTest::SetUp();
    LoadSite([](gw::Scene& scene) {
      gw::GameObject* go = gw::SceneManager::CreateStaged(scene, "Digger", nullptr);
      auto* body = go->AddComponent<gw::Rigidbody>();
      // Falling would add speed and could pass for driving, so the body keeps just the velocity
      // that Drive gives it.
      body->useGravity = false;
      auto* snow = go->AddComponent<SnowCleanScript>();
      snow->val = kRate;
      snow->rb = body;
    });
    cleaner_ = gw::GameObject::Find("Digger")->GetComponent<SnowCleanScript>();
  }
  SnowCleanScript& cleaner() { return *cleaner_; }
  gw::Image& bar() { return *controller().Stonefiller; }
  void Drive(float speed) { cleaner().rb->SetVelocity(gw::Vec3(0, 0, speed)); }

 private:
  SnowCleanScript* cleaner_ = nullptr;
};

TEST_F(SnowTest, TakesTheJobBarAndGrowsOnlyWhenMovingInside) {
  // Staging sets no bar on the digger; it takes the controller's by itself.
  EXPECT_EQ(cleaner().filler.get(), controller().Stonefiller.get());
  struct Case {
    const char* what;
    bool inside;
    float speed;
    float grown;  // after one second
  };
  // The speed has to exceed 1, and beyond that it does not matter: 1.05 and 3.0 both add 0.5 in
  // one second.
  for (const Case& c :
       {Case{"inside, driving", true, 3.0f, kRate}, Case{"inside, at rest", true, 0.0f, 0.0f},
        Case{"inside, at the speed limit", true, 1.0f, 0.0f}, Case{"inside, just above it", true, 1.05f, kRate},
        Case{"outside, driving", false, 3.0f, 0.0f}}) {
    SCOPED_TRACE(c.what);
    bar().fillAmount = 0;
    // The mark outlives a case because no exit is sent, so without this reset the last case would
    // still count as inside.
    cleaner().ispark = false;
    if (c.inside) cleaner().OnTriggerStay(Part("Respawn"));
    Drive(c.speed);
    Seconds(1.0);
    EXPECT_NEAR(float(bar().fillAmount), c.grown, 1e-3f);
  }
}

TEST_F(SnowTest, LeavingFreezesTheBarAndReenteringResumes) {
  gw::BoxCollider& area = Part("Respawn");
  // One stay is enough: the mark holds until the area's exit, so half a second at 0.5 per second
  // gives 0.25.
  cleaner().OnTriggerStay(area);
  Drive(4);
  Seconds(0.5);
  cleaner().OnTriggerExit(Part("Dest"));  // another volume's exit changes nothing
  EXPECT_TRUE(cleaner().ispark);
  cleaner().OnTriggerExit(area);
  EXPECT_FALSE(cleaner().ispark);
  const float frozen = bar().fillAmount;
  EXPECT_NEAR(frozen, 0.25f, 1e-3f);
  Seconds(1.0);
  EXPECT_EQ(float(bar().fillAmount), frozen);

  cleaner().OnTriggerStay(area);
  Seconds(0.5);
  EXPECT_NEAR(float(bar().fillAmount), 0.5f, 1e-3f);

  gw::Time::timeScale = 0;
  Seconds(1.0);
  EXPECT_NEAR(float(bar().fillAmount), 0.5f, 1e-3f) << "a paused game adds nothing";
}

TEST_F(SnowTest, FirstStayWithAFullBarWinsOnce) {
  gw::BoxCollider& area = Part("Respawn");
  bar().fillAmount = 0.999f;
  cleaner().OnTriggerStay(area);
  EXPECT_FALSE(cleaner().isComplete);
  EXPECT_FALSE(Won());

  bar().fillAmount = 1.0f;
  cleaner().OnTriggerStay(Part("Roller"));
  EXPECT_FALSE(cleaner().isComplete) << "only the snow area's contact notices the full bar";
  cleaner().OnTriggerStay(area);
  EXPECT_TRUE(cleaner().isComplete);
  EXPECT_TRUE(Won());
  for (int i = 0; i < 5; ++i) cleaner().OnTriggerStay(area);
  EXPECT_FALSE(SecondWinReported());
  // The calls are 1 with the bar at 0.999, 1 from the roller, 1 that wins and 5 after it.
  EXPECT_EQ(LogCount("stay"), 8) << "every stay call is logged";
}

TEST_F(SnowTest, SnowCoverThinsWithTheJobBar) {
  gw::GameObject* area = gw::GameObject::Create("SnowArea");
  // The area stays inactive until its snow field is set, so that the cover wakes with its layer in
  // place.
  area->SetActive(false);
  gw::GameObject* layer = gw::GameObject::Create("Snow", &area->transform());
  layer->transform().SetLocalScale(gw::Vec3(10, 0.4f, 10));
  auto* cover = area->AddComponent<SnowCover>();
  cover->snow = layer;
  area->SetActive(true);
  // The starting height shrinks by the filled share, 0.4 x 0.75 = 0.3 at a quarter, but a full bar
  // leaves 0.02 and not zero.
  for (auto [fill, height] : {std::pair{0.0f, 0.4f}, std::pair{0.25f, 0.3f}, std::pair{1.0f, 0.02f}}) {
    SCOPED_TRACE(fill);
    bar().fillAmount = fill;
    Frames(1);
    EXPECT_NEAR(layer->transform().localScale().y, height, 1e-5f);
    EXPECT_EQ(layer->transform().localScale().x, 10.0f);
  }
}

}  // namespace
}  // namespace road_works_test
