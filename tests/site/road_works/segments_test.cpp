// The road segments: the sand layer raised by the spout's routine, the roller's passes and the
// loose sand it flattens into the rolled surface, and the concrete poured while the spout stays.
#include "tests/site/road_works/road_works_test_util.h"

namespace road_works_test {
namespace {

// Checks how road segments move their layer children and what they report to the machines'
// counters. The tests build segments in code, call the trigger handlers with tagged parts, then
// read the layers' local heights and the counters reached through Instance. Sand rises in a
// routine that an entry starts, so frames have to pass, whereas rolling and concrete move the
// layers inside the stay calls. SetUp loads the site first so that the counters exist before a
// segment reports; the last test swaps that scene for one without them.
class SegmentsTest : public RoadWorksTest {
 protected:
  void SetUp() override {
    RoadWorksTest::SetUp();
    LoadSite();
  }
  static constexpr float kFrame = 1.0f / 60;
  // Serves as the tolerance where the routine may be one step ahead of the elapsed time; at 0.7
  // per second it is about 0.0117.
  static constexpr float kSandStep = IncreaseSand::kRiseRate * kFrame;  // one step of the routine
};

// --- sand -----------------------------------------------------------------------------------

TEST_F(SegmentsTest, SandRisesAtItsRateToTheTopThenItsTriggerGoesOff) {
  IncreaseSand& segment = Segment<IncreaseSand>({0.0f});
  gw::BoxCollider& spout = Part("Dest");
  segment.OnTriggerEnter(spout);
  EXPECT_EQ(SandFillerScript::Instance->fillingsand, 1);

  Seconds(0.2);  // a step at the entry and one per frame after it
  EXPECT_NEAR(Height(segment, 0), 0.7f * 0.2f, kSandStep + 1e-4f);
  EXPECT_TRUE(segment.col->enabled());
  EXPECT_EQ(LayerOf(segment, 0).localPosition().x, 0.5f) << "only the height moves";
  EXPECT_EQ(LayerOf(segment, 0).localPosition().z, -0.25f);

  Seconds(0.5);
  // The routine tests the height before it adds a step, so the layer may pass the top by up to one
  // step but not by more.
  const float top = Height(segment, 0);
  EXPECT_GE(top, IncreaseSand::kTop);
  EXPECT_LT(top, IncreaseSand::kTop + kSandStep + 1e-4f);
  EXPECT_FALSE(segment.col->enabled()) << "the full segment takes no more entries";
  Seconds(0.5);
  EXPECT_EQ(Height(segment, 0), top);
  EXPECT_EQ(SandFillerScript::Instance->fillingsand, 1);
}

TEST_F(SegmentsTest, EveryEntryBeforeTheTopReportsAndAddsARoutine) {
  struct Case {
    int entries;
    int frames;
  };
  // Entries add up because their routines run side by side, and each takes its first step inside
  // the entry call. Two entries and 8 frames give 2 x 9 = 18 steps, about 0.21. The frame counts
  // are small so that the layer stays below the top, where the rise would stop.
  for (const Case& c : {Case{1, 8}, Case{2, 8}, Case{3, 4}}) {
    SCOPED_TRACE(c.entries);
    // The site is loaded once for the whole test, so the counter carries over from case to case
    // and only its growth can be compared.
    const int before = SandFillerScript::Instance->fillingsand;
    IncreaseSand& segment = Segment<IncreaseSand>({0.0f});
    gw::BoxCollider& spout = Part("Dest");
    for (int i = 0; i < c.entries; ++i) segment.OnTriggerEnter(spout);
    Frames(c.frames);
    EXPECT_EQ(SandFillerScript::Instance->fillingsand, before + c.entries);
    EXPECT_NEAR(Height(segment, 0), c.entries * (c.frames + 1) * kSandStep, 1e-4f);
  }
}

TEST_F(SegmentsTest, SandIgnoresOtherTagsAPausedFrameAndALayerAlreadyUp) {
  IncreaseSand& roller = Segment<IncreaseSand>({0.0f});
  roller.OnTriggerEnter(Part("Roller"));
  // Tags are compared with their case, so "dest" is not the spout.
  roller.OnTriggerEnter(Part("dest"));
  Seconds(0.5);
  EXPECT_EQ(Height(roller, 0), 0.0f);
  EXPECT_EQ(SandFillerScript::Instance->fillingsand, 0);

  gw::Time::timeScale = 0;
  // The entry itself runs a step with the current frame time. A frame at scale 0 has to pass
  // before it, or the layer would rise once by the previous frame's time.
  Frames(1);
  IncreaseSand& paused = Segment<IncreaseSand>({0.0f});
  paused.OnTriggerEnter(Part("Dest"));
  Frames(30);
  EXPECT_EQ(Height(paused, 0), 0.0f) << "no frame time, no rise";
  gw::Time::timeScale = 1;

  IncreaseSand& up = Segment<IncreaseSand>({0.5f});
  up.OnTriggerEnter(Part("Dest"));
  Seconds(0.5);
  EXPECT_EQ(Height(up, 0), 0.5f);
  EXPECT_TRUE(up.col->enabled()) << "the routine never ran a step, so the trigger stays";
}

TEST_F(SegmentsTest, SpoutDrivenThroughThePhysicsWorldFillsTheSegmentOnce) {
  IncreaseSand& segment = Segment<IncreaseSand>({0.0f});
  gw::BoxCollider& spout = Part("Dest");
  spout.isTrigger = true;
  // Trigger contacts need a rigidbody on one side. Kinematic keeps gravity from pulling the spout
  // out of the segment; both boxes sit at the origin and overlap from the start, which makes one
  // entry however long the spout rests.
  auto* body = spout.gameObject().AddComponent<gw::Rigidbody>();
  body->isKinematic = true;
  Seconds(1.0);  // the spout rests inside the segment's volume all along
  EXPECT_EQ(SandFillerScript::Instance->fillingsand, 1);
  EXPECT_GE(Height(segment, 0), IncreaseSand::kTop);
  EXPECT_FALSE(segment.col->enabled());
}

// --- rolled road ----------------------------------------------------------------------------

TEST_F(SegmentsTest, RollerCountsPassesNotSegments) {
  DescreaseSand& first = Segment<DescreaseSand>({0.0f, -1.0f});
  DescreaseSand& second = Segment<DescreaseSand>({0.0f, -1.0f});
  gw::BoxCollider& roller = Part("Roller");
  first.OnTriggerEnter(roller);
  second.OnTriggerEnter(roller);
  first.OnTriggerEnter(roller);  // back over the first one
  first.OnTriggerEnter(Part("Dest"));
  // Two passes over the first segment and one over the second make 3; the spout's entry is not a
  // pass.
  EXPECT_EQ(RoadRollerScript::Instance->fillingsand, 3);
  EXPECT_EQ(Height(first, 0), 0.0f) << "entering moves nothing; staying does";
}

TEST_F(SegmentsTest, RolledSurfaceRisesWhileTheLooseSandSinks) {
  struct Case {
    const char* what;
    float loose, surface;
    int ticks;
    float looseAfter, surfaceAfter;
  };
  // Per tick of 0.02 s the loose sand sinks 0.02 and the surface rises 0.016.
  for (const Case& c : {
           // The loose sand's lower limit stops both layers, while the surface's top stops just
           // the surface. In the second case the surface halts after 32 ticks at -0.488 and the
           // sand sinks on to -1.0. In the third the sand needs 82 ticks to reach -1.64, which
           // leaves the surface at -1.688. The fourth starts with the sand past its limit, so the
           // surface stays at -1.0 although it is below its top.
           Case{"both moving", 0.0f, -1.0f, 10, -0.2f, -0.84f},
           Case{"surface at its top first", 0.0f, -1.0f, 50, -1.0f, -1.0f + 32 * 0.016f},
           Case{"loose sand down first: the surface stops below its top", 0.0f, -3.0f, 200, -82 * 0.02f,
                -3.0f + 82 * 0.016f},
           Case{"loose sand already down", -1.63f, -1.0f, 20, -1.63f, -1.0f},
           Case{"surface already up", -1.0f, 0.0f, 10, -1.2f, 0.0f},
       }) {
    SCOPED_TRACE(c.what);
    DescreaseSand& segment = Segment<DescreaseSand>({c.loose, c.surface});
    Stay(segment, Part("Roller"), c.ticks);
    EXPECT_NEAR(Height(segment, 0), c.looseAfter, 1e-4f);
    EXPECT_NEAR(Height(segment, 1), c.surfaceAfter, 1e-4f);
  }
}

TEST_F(SegmentsTest, OnlyTheRollerFlattens) {
  DescreaseSand& segment = Segment<DescreaseSand>({0.0f, -1.0f});
  Stay(segment, Part("Dest"), 20);
  Stay(segment, Part("roller"), 20);
  EXPECT_EQ(Height(segment, 0), 0.0f);
  EXPECT_EQ(Height(segment, 1), -1.0f);
}

// --- concrete -------------------------------------------------------------------------------

TEST_F(SegmentsTest, ConcreteRisesOnlyWhileTheSpoutStays) {
  IncreaseCement& segment = Segment<IncreaseCement>({-1.0f});
  // A tag other than the default is set first, so that the entry's reset to "Untagged" can be
  // seen.
  segment.gameObject().tag = "road";
  gw::BoxCollider& spout = Part("Dest");
  segment.OnTriggerEnter(spout);
  EXPECT_EQ(ConcreateMachineController::Instance->fillingsand, 1);
  EXPECT_EQ(segment.gameObject().tag, "Untagged");
  Seconds(1.0);
  EXPECT_EQ(Height(segment, 0), -1.0f) << "no stay, no pour";

  Stay(segment, spout, 10);  // 10 x 0.7 x 0.02
  EXPECT_NEAR(Height(segment, 0), -0.86f, 1e-4f);
  Stay(segment, Part("Roller"), 10);
  EXPECT_NEAR(Height(segment, 0), -0.86f, 1e-4f);

  // Without a stop, 200 ticks would add 2.8 and lift the layer from -0.86 to 1.94; the two bounds
  // below show that pouring ends at the top.
  Stay(segment, spout, 200);
  EXPECT_GE(Height(segment, 0), IncreaseCement::kTop);
  EXPECT_LT(Height(segment, 0), IncreaseCement::kTop + 0.7f * 0.02f) << "at most one step past its top";

  segment.OnTriggerEnter(spout);  // a full segment still reports each new entry
  segment.OnTriggerEnter(Part("Roller"));
  EXPECT_EQ(ConcreateMachineController::Instance->fillingsand, 2);
}

// --- content errors -------------------------------------------------------------------------

TEST_F(SegmentsTest, MissingLayersOrCountersAreLoggedNotFatal) {
  // SetUp has already loaded a site with counters, so a new run and an empty scene have to replace
  // it.
  NewRun();
  Load("GamePlay", [](gw::Scene&) {});  // no counters, no controller
  IncreaseSand& sand = Segment<IncreaseSand>({0.0f});
  sand.OnTriggerEnter(Part("Dest"));
  Seconds(1.0);
  EXPECT_GE(Height(sand, 0), IncreaseSand::kTop) << "the layer rises without a counter";
  EXPECT_TRUE(gw::LogContains("Segment (IncreaseSand): the scene has no SandFillerScript"));

  DescreaseSand& bare = Segment<DescreaseSand>({0.0f});
  EXPECT_TRUE(gw::LogContains("Segment (DescreaseSand): needs a layer child number 2"));
  // The one layer present is the loose sand, which still sinks 10 x 0.02 = 0.2 while the absent
  // surface is skipped.
  Stay(bare, Part("Roller"), 10);
  EXPECT_NEAR(Height(bare, 0), -0.2f, 1e-4f);

  IncreaseCement& empty = Segment<IncreaseCement>({});
  Stay(empty, Part("Dest"), 10);
  empty.OnTriggerEnter(Part("Dest"));
  EXPECT_TRUE(gw::LogContains("Segment (IncreaseCement): needs a layer child number 1"));
}

}  // namespace
}  // namespace road_works_test
