// Soft surfaces: a new furrow per bucket entry that follows the bucket over the ground, the
// spray, progress only above speed 1, completion after 2,000 ticks, and the free-roam surface.
#include "tests/site/sand_mud/sand_mud_test_util.h"

namespace sand_mud_test {
namespace {

// Tests soft surfaces that a bucket digs through. An entry copies the furrow template into the
// surface's trail, stays move that trail to the bucket and add to the bar if the vehicle is fast
// enough, and an exit stops the drawing and the spray. LoadSurface builds the vehicle, bucket, bar
// and surface and keeps pointers to them in the fixture, so it has to run before Drive or a
// contact. Most tests call the handlers directly, one call per tick; the last one lets the physics
// do it.
class MudTest : public SandMudTest {
 protected:
  gw::TrailRenderer* furrowTemplate = nullptr;
  gw::ParticleSystem* spray = nullptr;
  gw::Rigidbody* body = nullptr;
  gw::Image* bar = nullptr;
  gw::BoxCollider* bucket = nullptr;

  // The surface at height 2 with its furrow template, spray, vehicle body and bar.
  template <class T>
  T& LoadSurface() {
    LoadSite();
    gw::GameObject* vehicle = gw::GameObject::Create("Vehicle");
    body = vehicle->AddComponent<gw::Rigidbody>();
    body->useGravity = false;
    bucket = &Tagged("bucket");
    // The bucket is above the surface and off its centre, so a furrow's position shows which
    // coordinates come from the bucket and which from the surface.
    bucket->transform().SetPosition(gw::Vec3(4, 2.4f, -6));
    bar = &NewBar();
    T& surface = Add<T>("Mud", [&](T& s) {
      gw::Transform& mud = s.transform();
      gw::GameObject* furrow = gw::GameObject::Create("Furrow", &mud);
      furrowTemplate = furrow->AddComponent<gw::TrailRenderer>();
      furrowTemplate->emitting = false;
      // An inactive template is not found by Furrows, which therefore counts the copies alone.
      furrow->SetActive(false);
      spray = gw::GameObject::Create("Spray", &mud)->AddComponent<gw::ParticleSystem>();
      spray->playOnAwake = false;
      s.trailObj = furrowTemplate;
      s.particles = spray;
      s.rb = body;
      // The free-roam surface is not given the bar, and the compile-time test leaves the
      // assignment out for it.
      if constexpr (std::is_same_v<T, MudScript>) s.filler = bar;
    });
    surface.transform().SetPosition(gw::Vec3(0, 2, 0));
    return surface;
  }
  void Drive(float speed) { body->SetVelocity(gw::Vec3(0, 0, speed)); }
  static std::vector<gw::TrailRenderer*> Furrows() { return gw::FindObjectsOfType<gw::TrailRenderer>(); }
};

TEST_F(MudTest, ProgressOnlyAboveSpeedOne) {
  struct Case {
    float speed;
    float perTick;
  };
  // The speed is the length of the velocity, so -3 counts as 3, and exactly 1 is still too slow.
  // Ten ticks at 0.0005 make 0.005.
  for (const Case& c : {Case{0, 0}, Case{0.99f, 0}, Case{1.0f, 0}, Case{1.01f, 0.0005f}, Case{-3, 0.0005f}}) {
    SCOPED_TRACE(c.speed);
    // A new run gives the case a fresh mission and scene before LoadSurface builds everything
    // again.
    NewRun();
    MudScript& mud = LoadSurface<MudScript>();
    mud.OnTriggerEnter(*bucket);
    Drive(c.speed);
    for (int i = 0; i < 10; ++i) mud.OnTriggerStay(*bucket);
    EXPECT_NEAR(Fill(*bar), 10 * c.perTick, 1e-6f);
    EXPECT_TRUE(mud.trail->emitting) << "the furrow draws at any speed";
    EXPECT_TRUE(spray->isPlaying());
  }
}

TEST_F(MudTest, TheBarFillsInTwoThousandTicksAndWinsOnce) {
  MudScript& mud = LoadSurface<MudScript>();
  mud.OnTriggerEnter(*bucket);
  Drive(1.5f);
  // 1999 x 0.0005 = 0.9995, so the bar must still be short of full; the next tick has to land on
  // exactly 1 although 0.0005 has no exact float form.
  for (int i = 0; i < 1999; ++i) mud.OnTriggerStay(*bucket);
  EXPECT_LT(Fill(*bar), 1.0f);
  EXPECT_FALSE(mud.complete);
  EXPECT_FALSE(Ended());
  mud.OnTriggerStay(*bucket);
  EXPECT_EQ(Fill(*bar), 1.0f);
  EXPECT_TRUE(mud.complete);
  EXPECT_TRUE(Ended());
  for (int i = 0; i < 50; ++i) mud.OnTriggerStay(*bucket);
  EXPECT_EQ(Fill(*bar), 1.0f);
  EXPECT_FALSE(SecondWinReported());
}

TEST_F(MudTest, EveryEntryStartsANewFurrowThatFollowsTheBucket) {
  MudScript& mud = LoadSurface<MudScript>();
  for (gw::Collider* other : {static_cast<gw::Collider*>(&Tagged("Player")), static_cast<gw::Collider*>(bucket)}) {
    mud.OnTriggerStay(*other);  // nothing before an entry made a furrow
    mud.OnTriggerExit(*other);
  }
  EXPECT_FALSE(spray->isPlaying());
  EXPECT_EQ(Furrows().size(), 0u);

  Drive(2);
  mud.OnTriggerEnter(*bucket);
  gw::TrailRenderer* first = mud.trail.get();
  ASSERT_TRUE(first);
  EXPECT_NE(first, furrowTemplate);
  EXPECT_TRUE(first->gameObject().activeInHierarchy());
  mud.OnTriggerStay(*bucket);
  const gw::Vec3 at = first->transform().position();
  EXPECT_NEAR(at.x, 4, 1e-5f);
  // The furrow takes x and z from the bucket at 2.4 but its height from the surface: 2 + 0.03.
  EXPECT_NEAR(at.y, 2.03f, 1e-5f);
  EXPECT_NEAR(at.z, -6, 1e-5f);
  EXPECT_TRUE(first->emitting);
  EXPECT_TRUE(spray->isPlaying());
  // One tick above speed 1 has been counted by now, so this is 0.0005, and the stay in the second
  // furrow brings the bar to 0.001.
  const float kept = Fill(*bar);

  mud.OnTriggerExit(*bucket);
  EXPECT_FALSE(first->emitting);
  EXPECT_FALSE(spray->isEmitting());

  bucket->transform().SetPosition(gw::Vec3(-1, 2.2f, 3));
  mud.OnTriggerEnter(*bucket);
  gw::TrailRenderer* second = mud.trail.get();
  ASSERT_TRUE(second);
  EXPECT_NE(second, first);
  mud.OnTriggerStay(*bucket);
  EXPECT_NEAR(second->transform().position().x, -1, 1e-5f);
  EXPECT_NEAR(first->transform().position().x, 4, 1e-5f) << "the old furrow stays where it was";
  EXPECT_FALSE(first->emitting);
  // An exit stops the first furrow from drawing but leaves its object in the scene, so both are
  // found.
  EXPECT_EQ(Furrows().size(), 2u);
  EXPECT_NEAR(Fill(*bar), kept + 0.0005f, 1e-6f);
}

TEST_F(MudTest, FreeRoamSurfaceDrawsAndSpraysButNeverFills) {
  MudScriptFreeMode& mud = LoadSurface<MudScriptFreeMode>();
  Drive(5);
  mud.OnTriggerEnter(*bucket);
  // 2,500 ticks would more than fill the bar of a mission surface, which needs 2,000.
  for (int i = 0; i < 2500; ++i) mud.OnTriggerStay(*bucket);
  ASSERT_TRUE(mud.trail.get());
  EXPECT_TRUE(mud.trail->emitting);
  EXPECT_TRUE(spray->isPlaying());
  EXPECT_EQ(Fill(*bar), 0.0f);
  EXPECT_FALSE(Ended());
  mud.OnTriggerExit(*bucket);
  EXPECT_FALSE(mud.trail->emitting);
}

// The bucket moves through the surface's trigger volume in real physics steps.
TEST_F(MudTest, ABucketDrivenThroughTheSurfaceDrawsAFurrowAndProgresses) {
  MudScript& mud = LoadSurface<MudScript>();
  auto* volume = mud.gameObject().AddComponent<gw::BoxCollider>();
  volume->isTrigger = true;
  // Centred on the surface, the volume spans z from -5 to 5 and y from 1.5 to 2.5.
  volume->size = gw::Vec3(10, 1, 10);
  // The loose bucket gives way to one that is a child of the vehicle, so that the body carries its
  // collider through the volume. The fixture's bucket pointer must not be used from here on.
  gw::Destroy(&bucket->gameObject());
  gw::BoxCollider& arm = Tagged("bucket");
  arm.size = gw::Vec3(0.5f);
  arm.transform().SetParent(&body->transform(), false);
  body->transform().SetPosition(gw::Vec3(0, 2.2f, -8));
  Frames(2);
  Drive(3);
  // From z = -8 the arm covers 6 units and ends near -2. Its front edge meets the volume after
  // about 0.92 s, which leaves some 54 ticks of 0.02 s, or about 0.027 of the bar.
  Seconds(2);
  ASSERT_TRUE(mud.trail.get());
  EXPECT_TRUE(mud.trail->emitting);
  EXPECT_GT(Fill(*bar), 0.02f);
  Seconds(3);  // out beyond z = 5
  EXPECT_FALSE(mud.trail->emitting);
  EXPECT_FALSE(spray->isEmitting());
}

}  // namespace
}  // namespace sand_mud_test
