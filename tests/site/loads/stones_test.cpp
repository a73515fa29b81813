// The stone counter of a load space: counting, the job bar, completion at the twentieth stone,
// and real stones dropped into a load space.
#include "tests/site/loads/loads_test_util.h"

namespace loads_test {
namespace {

// All counters share the static stonesAmount, and each one sets it to 0 on its first run. A test
// that lands stones by hand must therefore run a frame after making a counter, or a later frame
// would wipe the count.
class StonesTest : public LoadsTest {
 protected:
  StonesScript& NewCounter(gw::Image& bar) {
    return Add<StonesScript>("LoadSpace", [&](StonesScript& s) { s.filler = &bar; });
  }
  static void Land(StonesScript& counter, const char* tag = "stones") {
    gw::Collision hit = Hit(Tagged(tag));
    counter.OnCollisionEnter(hit);
  }
};

TEST_F(StonesTest, TwentiethStoneCompletesOnceAndLaterStonesStillCount) {
  LoadSite();
  gw::Image& bar = NewBar();
  StonesScript& counter = NewCounter(bar);
  Frames(1);  // the counter's first run
  gw::ClearLog();
  // 18 x 0.054 is 0.972, just short of full; the 19th stone would make 1.026, which is clamped to
  // 1.
  for (int i = 0; i < 18; ++i) Land(counter);
  EXPECT_NEAR(float(bar.fillAmount), 18 * 0.054f, 1e-4f);
  Land(counter);
  EXPECT_EQ(float(bar.fillAmount), 1.0f) << "full (clamped) from the 19th stone";
  // The bar is full one stone early, but the win depends on the count of 20.
  EXPECT_FALSE(Ended());
  Land(counter);
  EXPECT_EQ(StonesScript::stonesAmount, 20);
  EXPECT_TRUE(Ended());
  for (int i = 0; i < 3; ++i) Land(counter);
  EXPECT_EQ(StonesScript::stonesAmount, 23);
  EXPECT_EQ(LogCount("Level Complete"), 1);
  EXPECT_FALSE(gw::LogContains("ShowGameComplete ignored"));
  EXPECT_EQ(LogCount("Stones"), 23);
}

TEST_F(StonesTest, OnlyStonesCountAndEveryCounterStartsTheShareFromZero) {
  LoadSite();
  gw::Image& bar = NewBar();
  StonesScript& first = NewCounter(bar);
  Frames(1);
  for (const char* tag : {"Stones", "crate1", "Player", "Untagged"}) Land(first, tag);
  EXPECT_EQ(StonesScript::stonesAmount, 0);
  EXPECT_EQ(float(bar.fillAmount), 0.0f);
  // Five stones make the shared count non-zero, so the reset by the second counter can be seen.
  for (int i = 0; i < 5; ++i) Land(first);
  gw::Image& otherBar = NewBar();
  StonesScript& second = NewCounter(otherBar);
  Frames(1);  // the second counter's first run clears the shared count
  EXPECT_EQ(StonesScript::stonesAmount, 0);
  Land(second);
  Land(first);
  EXPECT_EQ(StonesScript::stonesAmount, 2);
}

TEST_F(StonesTest, StonesDroppedIntoALoadSpaceFillItAndWin) {
  LoadSite();
  gw::Image& bar = NewBar();
  StonesScript& counter = NewCounter(bar);
  // The floor belongs to the counter's own object, so that stones landing on it are reported to
  // the counter.
  auto* floor = counter.gameObject().AddComponent<gw::BoxCollider>();
  floor->size = gw::Vec3(4, 0.2f, 4);
  for (int i = 0; i < 20; ++i) {
    gw::GameObject* stone = gw::GameObject::Create("Stone");
    stone->tag = "stones";
    // Four layers of five stones. The x values run from -1.5 to 1.5, inside the floor's edges at
    // -2 and 2, and the gaps of 0.75 and 0.5 exceed the 0.3 diameter, so no stones overlap at the
    // start.
    stone->transform().SetPosition(gw::Vec3(-1.5f + 0.75f * float(i % 5), 1.0f + 0.5f * float(i / 5), 0));
    stone->AddComponent<gw::Rigidbody>();
    stone->AddComponent<gw::SphereCollider>()->radius = 0.15f;
  }
  Seconds(3);
  // At least 20, not exactly: a stone that bounces can touch the floor again and be counted again.
  EXPECT_GE(StonesScript::stonesAmount, 20);
  EXPECT_EQ(float(bar.fillAmount), 1.0f);
  EXPECT_TRUE(Ended());
}

}  // namespace
}  // namespace loads_test
