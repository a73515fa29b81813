// The bucket's sand load through its states: scooping, the first pour to one half with its
// notice, the second pour that needs a load, the win reported once, overlapping first pours.
#include "tests/site/sand_mud/sand_mud_test_util.h"

namespace sand_mud_test {
namespace {

// A bucket with its SandScript, the bucket sand (a disabled renderer whose object carries a
// second SandScript so that the first pour's HideSand reaches it), the falling sand, the pile
// in the truck body and the load bar.
class SandTest : public SandMudTest {
 protected:
  SandScript* bucket = nullptr;
  gw::MeshRenderer* sand = nullptr;
  gw::GameObject* stream = nullptr;
  gw::GameObject* pile = nullptr;
  gw::Image* bar = nullptr;

  void LoadBucket(float startFill = 0) {
    LoadSite();
    bar = &NewBar(startFill);
    stream = gw::GameObject::Create("SandStream");
    stream->SetActive(false);
    pile = gw::GameObject::Create("Pile");
    pile->transform().SetLocalScale(gw::Vec3(5.3f, 0.2f, 2.72f));
    auto wire = [this](SandScript& s) {
      s.filler = bar;
      s.sandParticles = stream;
      s.SandObject = pile;
    };
    bucket = &Add<SandScript>("Bucket", [&](SandScript& s) { wire(s); });
    SandScript& relay = Add<SandScript>(
        "BucketSand", [&](SandScript& s) { wire(s); }, &bucket->transform());
    sand = relay.gameObject().AddComponent<gw::MeshRenderer>();
    sand->SetEnabled(false);
    sand->transform().SetLocalScale(gw::Vec3(0));
    relay.sandrendrer = sand;
    bucket->sandrendrer = sand;
    gw::ClearLog();
  }
  void Enter(const char* tag) { bucket->OnTriggerEnter(Tagged(tag)); }
  gw::Vec3 SandScale() const { return sand->transform().localScale(); }
  gw::Vec3 PileScale() const { return pile->transform().localScale(); }
  std::string Notice() { return TextOf("objText"); }
};

void ExpectVec(gw::Vec3 got, gw::Vec3 want) {
  EXPECT_NEAR(got.x, want.x, 1e-6f);
  EXPECT_NEAR(got.y, want.y, 1e-6f);
  EXPECT_NEAR(got.z, want.z, 1e-6f);
}

TEST_F(SandTest, EmptyBucketFirstPourThenSecondPourOnlyWithALoad) {
  LoadBucket();
  Enter("truckbody");  // no load yet: the first pour still runs
  EXPECT_TRUE(stream->activeSelf());
  Seconds(1);
  EXPECT_GT(Fill(*bar), 0.2f);
  EXPECT_LT(Fill(*bar), 0.3f);
  EXPECT_FALSE(bucket->halfFill);
  Seconds(1.1);
  EXPECT_EQ(Fill(*bar), 0.5f);
  EXPECT_TRUE(bucket->halfFill);
  EXPECT_FALSE(stream->activeSelf());
  EXPECT_EQ(Notice(), "Fill Again...");
  EXPECT_EQ(LogCount("Half Filled Here"), 1);
  Seconds(1);  // the pile and the emptying take 3 s; HideSand ends the emptying
  ExpectVec(PileScale(), SandScript::kHalfPileScale);
  EXPECT_FALSE(sand->enabled());

  Enter("truckbody");  // empty bucket: no second pour
  Seconds(3);
  EXPECT_EQ(Fill(*bar), 0.5f);
  EXPECT_FALSE(stream->activeSelf());
  ExpectVec(PileScale(), SandScript::kHalfPileScale);
  EXPECT_FALSE(Ended());

  Enter("sand");
  EXPECT_TRUE(sand->enabled());
  Seconds(2.1);
  ExpectVec(SandScale(), SandScript::kLoadedScale);
  Enter("truckbody");
  EXPECT_TRUE(stream->activeSelf());
  Seconds(0.5);
  EXPECT_LT(Fill(*bar), 1.0f);
  EXPECT_FALSE(bucket->completeFill);
  Seconds(0.6);  // the bar runs 0.5 -> 1.5 over 2 s: full at the midpoint
  EXPECT_EQ(Fill(*bar), 1.0f);
  EXPECT_TRUE(bucket->completeFill);
  EXPECT_TRUE(Ended());
  Seconds(2.5);
  ExpectVec(PileScale(), SandScript::kFullPileScale);
  EXPECT_EQ(Fill(*bar), 1.0f);
  EXPECT_EQ(LogCount("Complete  Filled Here"), 1);
  EXPECT_FALSE(SecondWinReported());
}

TEST_F(SandTest, SecondPourShrinksTheLoadForTenSecondsAndTheTruckIgnoresLaterVisits) {
  LoadBucket();
  Enter("sand");
  Seconds(2.1);
  Enter("truckbody");
  Seconds(3.1);
  ASSERT_TRUE(bucket->halfFill);
  ASSERT_FALSE(sand->enabled());
  Enter("sand");  // every heap entry reloads the bucket
  EXPECT_TRUE(sand->enabled());
  Seconds(2.1);
  ExpectVec(SandScale(), SandScript::kLoadedScale);
  Enter("truckbody");
  Seconds(5);
  const gw::Vec3 half = SandScale();
  EXPECT_GT(half.y, 0.3f * SandScript::kLoadedScale.y);
  EXPECT_LT(half.y, 0.7f * SandScript::kLoadedScale.y);
  ASSERT_TRUE(bucket->completeFill);
  Seconds(5.1);
  ExpectVec(SandScale(), gw::Vec3(0));
  EXPECT_TRUE(sand->enabled()) << "no HideSand after the second pour";

  Enter("sand");
  EXPECT_TRUE(sand->enabled());
  Seconds(2.1);
  ExpectVec(SandScale(), SandScript::kLoadedScale);
  stream->SetActive(false);
  Enter("truckbody");  // complete: nothing more happens at the truck
  Seconds(3);
  EXPECT_FALSE(stream->activeSelf());
  ExpectVec(SandScale(), SandScript::kLoadedScale);
  EXPECT_EQ(LogCount("Complete  Filled Here"), 1);
  EXPECT_FALSE(SecondWinReported());
}

// A second truck entry during the first pour starts another first pour from the bar's value;
// both tweens drive the bar and the one that lands on 0.5 makes the half-full step.
TEST_F(SandTest, OverlappingFirstPours) {
  struct Case {
    double secondEntryAfter;
    float finalFill;
  };
  for (const Case& c : {Case{0.0, 0.5f}, Case{1.0, 0.75f}}) {
    SCOPED_TRACE(c.secondEntryAfter);
    NewRun();
    LoadBucket();
    Enter("truckbody");
    Seconds(c.secondEntryAfter);
    const float atSecond = Fill(*bar);
    Enter("truckbody");
    Seconds(3.5);
    EXPECT_TRUE(bucket->halfFill);
    EXPECT_NEAR(Fill(*bar), atSecond + 0.5f, 1e-5f);
    EXPECT_NEAR(Fill(*bar), c.finalFill, 0.02f);
    EXPECT_EQ(LogCount("Half Filled Here"), 1);
    EXPECT_FALSE(bucket->completeFill);
    EXPECT_FALSE(Ended());
  }
}

TEST_F(SandTest, FillarStepsOnTheStoredClampedValue) {
  LoadBucket();
  bucket->fillar(0.49f);
  EXPECT_FALSE(bucket->halfFill);
  bucket->fillar(1.7f);  // stored as 1: full, without the half step
  EXPECT_EQ(Fill(*bar), 1.0f);
  EXPECT_TRUE(bucket->completeFill);
  EXPECT_FALSE(bucket->halfFill);
  EXPECT_TRUE(Ended());
  bucket->fillar(1.0f);
  bucket->fillar(-3.0f);  // stored as 0
  EXPECT_EQ(Fill(*bar), 0.0f);
  bucket->fillar(0.5f);
  EXPECT_TRUE(bucket->halfFill);
  EXPECT_EQ(LogCount("Complete  Filled Here"), 1);
  EXPECT_FALSE(SecondWinReported());
}

TEST_F(SandTest, UnsetReferencesAreReportedOnceAndSkipped) {
  LoadSite();
  SandScript& bare = Add<SandScript>("BareBucket");
  gw::ClearLog();
  for (int i = 0; i < 3; ++i) {
    bare.OnTriggerEnter(Tagged("sand"));
    bare.OnTriggerEnter(Tagged("truckbody"));
    bare.fillar(0.5f);
    Frames(5);
  }
  for (const char* field : {"sandrendrer", "sandParticles", "SandObject", "filler"})
    EXPECT_EQ(LogCount(std::string("BareBucket (SandScript): field \"") + field + "\" is not set"), 1) << field;
  EXPECT_FALSE(bare.halfFill);
}

}  // namespace
}  // namespace sand_mud_test
