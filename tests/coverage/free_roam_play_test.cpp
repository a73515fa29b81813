// The free-roam play corner as placed: its movers answer the player's stick and stay in their
// pens, and its digging pit and sand road answer a bucket and a sand spout without a mission.
#include <gtest/gtest.h>

#include <cmath>

#include "site/mud_script.h"
#include "site/road_counters.h"
#include "tests/coverage/placed_content_test.h"

namespace placed_content {
namespace {

class FreeRoamPlay : public PlacedContentTest {
 protected:
  void SetUp() override {
    PlacedContentTest::SetUp();
    LoadTemplates({"garage/free_roam_site", "garage/free_roam_play"});
    Seconds(1);  // everything settles on the ground
  }
  static void Hold(const char* axis, float value) { ASSERT_TRUE(gw::Input::HoldAxis(axis, value)); }
};

constexpr const char* kBall = "FreeRoamPlay/BallPen/SiteBall";
constexpr const char* kBuggy = "FreeRoamPlay/BuggyYard/SiteBuggy";
constexpr const char* kFlagman = "FreeRoamPlay/Walkway/Flagman";

TEST_F(FreeRoamPlay, BallRollsWhereTheStickPointsSeenFromTheCamera) {
  struct Case {
    const char* axis;
    gw::Vec3 way;  // the camera looks along +Z, so its right is -X
  };
  for (const Case& c : {Case{"Vertical", {0, 0, 1}}, Case{"Horizontal", {-1, 0, 0}}}) {
    SCOPED_TRACE(c.axis);
    const gw::Vec3 start = Where(kBall);
    Hold(c.axis, 1);
    Seconds(1.5);
    Hold(c.axis, 0);
    const gw::Vec3 moved = Where(kBall) - start;
    EXPECT_GT(glm::dot(moved, c.way), 0.3f);
    Seconds(3);  // rolls out before the next case
  }
}

// Each mover, held at full stick one way and then the other, moves and never leaves its pen.
TEST_F(FreeRoamPlay, MoversAnswerTheStickAndStayInTheirPens) {
  struct Pen {
    const char* mover;
    const char* area;
    gw::Vec2 half;  // the inner half extents along X and Z
  };
  const Pen pens[] = {{kBall, "FreeRoamPlay/BallPen", {7.5f, 7.5f}},
                      {kBuggy, "FreeRoamPlay/BuggyYard", {9, 7.5f}},
                      {kFlagman, "FreeRoamPlay/Walkway", {1.2f, 10.3f}}};
  gw::Vec3 start[3];
  for (int i = 0; i < 3; ++i) start[i] = Where(pens[i].mover);
  float farthest[3] = {0, 0, 0};
  for (const float stick : {1.0f, -1.0f}) {
    Hold("Vertical", stick);
    Hold("Horizontal", 0.4f * stick);
    for (int second = 0; second < 12; ++second) {
      Seconds(1);
      for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(pens[i].mover);
        const gw::Vec3 p = Where(pens[i].mover);
        const gw::Vec3 local = p - Where(pens[i].area);
        EXPECT_LT(std::abs(local.x), pens[i].half.x);
        EXPECT_LT(std::abs(local.z), pens[i].half.y);
        farthest[i] = std::max(farthest[i], glm::length(p - start[i]));
      }
    }
  }
  for (int i = 0; i < 3; ++i) EXPECT_GT(farthest[i], 2.0f) << pens[i].mover << " answers the stick";
}

TEST_F(FreeRoamPlay, PitAndSandRoadAnswerTheMachinesWithoutAMission) {
  gw::GameObject& bucket = Probe("bucket");
  gw::Ref<gw::GameObject> lump = &At("FreeRoamPlay/DigPit/Lump0");
  Put(bucket, lump->transform().position());
  EXPECT_FALSE(lump.get()) << "a touched lump goes";
  int puffs = 0;
  for (gw::ParticleSystem* p : gw::FindObjectsOfType<gw::ParticleSystem>())
    puffs += p->gameObject().name.starts_with("SandPuff") && p->gameObject().activeInHierarchy();
  EXPECT_EQ(puffs, 1) << "and leaves one puff of sand";

  auto* mud = At("FreeRoamPlay/DigPit/MudPatch").GetComponent<MudScriptFreeMode>();
  ASSERT_TRUE(mud);
  Put(bucket, Where("FreeRoamPlay/DigPit/MudPatch") + gw::Vec3(0, 0.3f, 0));
  ASSERT_TRUE(mud->trail.get()) << "the bucket starts a furrow";
  EXPECT_TRUE(mud->trail->emitting);
  EXPECT_TRUE(mud->particles->isPlaying());

  gw::GameObject& spout = Probe("Dest");
  Put(spout, Where("FreeRoamPlay/SandRoad/Bed/Segment1") + gw::Vec3(0, 0.5f, 0));
  ASSERT_TRUE(SandFillerFreeMode::Instance.get());
  EXPECT_EQ(SandFillerFreeMode::Instance->fillingsand, 1) << "the segment reports to the free-roam counter";
  EXPECT_FALSE(Logged("error:"));
}

}  // namespace
}  // namespace placed_content
