// Keys and axes: edges across frames, smoothing with sensitivity, gravity and snap, raw
// values, combining sources, the harness hold and unknown axis names.
#include <gtest/gtest.h>

#include <functional>

#include "tests/input/input_test_util.h"

using namespace gw;
using gw::test::InputTest;

namespace {

using Keys = InputTest;

// Checks how fed input turns into key edges and axis values. Sources such as keys, virtual axes,
// sticks and mouse movement are fed between frames and latched by the next App::Frame, so the
// tests feed, advance and then read. Raw axis values follow the winning source at once, while
// smoothed ones move 0.05 a frame. Harness holds act without waiting for a frame. The last tests
// cover the three ways of silencing input: holding it back, letting go and a full reset.
struct KeyEdges {
  bool held, down, up;
};
KeyEdges Read(const char* key) { return {Input::GetKey(key), Input::GetKeyDown(key), Input::GetKeyUp(key)}; }
// Compares the three flags separately, so a failure shows which edge is wrong and at which step.
void ExpectEdges(const char* key, KeyEdges want, const char* when) {
  const KeyEdges got = Read(key);
  EXPECT_EQ(got.held, want.held) << when;
  EXPECT_EQ(got.down, want.down) << when;
  EXPECT_EQ(got.up, want.up) << when;
}

TEST_F(Keys, DownHeldUpAcrossFrames) {
  Input::SetKey("space", true);
  ExpectEdges("space", {false, false, false}, "fed, not yet latched");
  Frames();
  ExpectEdges("space", {true, true, false}, "first frame");
  Frames();
  ExpectEdges("space", {true, false, false}, "held");
  Input::SetKey("space", true);  // a repeat is no new press
  Frames();
  ExpectEdges("space", {true, false, false}, "repeat");
  Input::SetKey("space", false);
  Frames();
  ExpectEdges("space", {false, false, true}, "released");
  Frames();
  ExpectEdges("space", {false, false, false}, "after release");
}

TEST_F(Keys, PressAndReleaseInOneGapSpanTwoFramesWhateverTheCase) {
  Input::SetKey("Escape", true);
  // Names match regardless of case, so this releases the key pressed above. Both events fall
  // before one frame, and the release has to wait for the next frame or the press would never be
  // seen.
  Input::SetKey("ESCAPE", false);
  Input::SetKey("a", true);
  Frames();
  ExpectEdges("escape", {true, true, false}, "press first");
  ExpectEdges("a", {true, true, false}, "another key is not held back");
  Frames();
  ExpectEdges("escape", {false, false, true}, "release next");
}

TEST_F(Keys, GamepadButtonsAreKeys) {
  Input::SetGamepadButton(GamepadButton::Start, true);
  Frames();
  EXPECT_TRUE(Input::GetKeyDown("pad start"));
}

using Axes = InputTest;

TEST_F(Axes, SmoothingReachesOneReturnsWithGravityAndSnapsOnReversal) {
  Input::SetKey("right", true);
  Frames();
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1);
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.05f);
  // Ten frames in all, at 0.05 each, give 0.5. The 20 after them would overshoot to 1.5, so the
  // exact 1 below also proves the clamp.
  Frames(9);
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.5f, 1e-5);
  Frames(20);
  EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f);

  Input::SetKey("right", false);
  Frames();
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.95f);
  Frames(30);
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);

  Input::SetKey("d", true);
  Frames(30);
  // Release and opposite press land in the same frame. Without the snap the value would still be
  // near 1; with it, it drops to 0 and then moves one step to -0.05.
  Input::SetKey("d", false);
  Input::SetKey("a", true);
  Frames();
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -0.05f) << "a reversal starts from 0";
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);
}

TEST_F(Axes, OppositeKeysCancel) {
  // These are two different keys of the same axis, one for each direction; held together they sum
  // to 0.
  Input::SetKey("up", true);
  Input::SetKey("s", true);
  Frames();
  EXPECT_EQ(Input::GetAxisRaw("Vertical"), 0.0f);
}

TEST_F(Axes, LargestMagnitudeWins) {
  struct Case {
    const char* what;
    std::function<void()> feed;
    float raw;
  };
  // A stick value is rescaled beyond its dead zone so that it still starts from 0 and reaches 1.
  // The expected -0.875 fits a dead zone of 0.2: (0.9 - 0.2) / 0.8.
  const Case cases[] = {
      {"key beats a smaller virtual value",
       [] {
         // The sources are not added up, which would give 0.5; the one with the larger magnitude
         // is taken whole.
         Input::SetKey("right", true);
         Input::SetVirtualAxis("Horizontal", -0.5f);
       },
       1.0f},
      {"stick after its dead zone", [] { Input::SetGamepadAxis(GamepadAxis::LeftX, -0.9f); }, -0.875f},
      {"stick inside its dead zone", [] { Input::SetGamepadAxis(GamepadAxis::LeftX, 0.15f); }, 0.0f},
      {"virtual beats a smaller stick",
       [] {
         Input::SetGamepadAxis(GamepadAxis::LeftX, 0.6f);
         Input::SetVirtualAxis("Horizontal", -0.95f);
       },
       -0.95f},
      {"virtual values are clamped", [] { Input::SetVirtualAxis("Horizontal", 4); }, 1.0f},
      {"a cleared virtual axis is no source",
       [] {
         Input::SetVirtualAxis("Horizontal", 0.7f);
         Input::ClearVirtualAxis("Horizontal");
       },
       0.0f},
  };
  for (const Case& c : cases) {
    App::Reset();
    c.feed();
    Frames();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), c.raw) << c.what;
  }
}

TEST_F(Axes, HoldOverridesAtOnceAndZeroReleases) {
  Input::SetKey("left", true);
  // Brings the smoothed value to -1, so the jump to 0.5 cannot be mistaken for ramping.
  Frames(30);
  EXPECT_TRUE(Input::HoldAxis("Horizontal", 0.5f));
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0.5f) << "before any frame";
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.5f);
  Frames(5);
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0.5f) << "the held key does not win";

  EXPECT_TRUE(Input::HoldAxis("Horizontal", 0));
  // The key was held all along, so it supplies the raw value as soon as the hold ends, with no
  // frame in between.
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);
  Frames();
  // From the held 0.5 the key's -1 is a reversal: snap to 0, then one step. Resuming from the
  // value before the hold would read -1.
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -0.05f) << "smoothing goes on from the held value";

  EXPECT_FALSE(Input::HoldAxis("Sideways", 1));
}

TEST_F(Axes, UnknownNameLogsOnceAndReadsZero) {
  EXPECT_EQ(Input::GetAxis("Horizonal"), 0.0f);
  // The second read of the same unknown name must not log again, since code may read an axis every
  // frame.
  EXPECT_EQ(Input::GetAxisRaw("Horizonal"), 0.0f);
  int errors = 0;
  for (const std::string& line : LogHistory())
    if (line.find("error:") == 0 && line.find("\"Horizonal\"") != std::string::npos) ++errors;
  EXPECT_EQ(errors, 1);
}

TEST_F(Axes, VirtualAxisOfItsOwnIsSmoothed) {
  // Feeding a virtual axis is enough to make its name known, so reading it logs no error.
  Input::SetVirtualAxis("Crane", 1);
  Frames();
  EXPECT_EQ(Input::GetAxisRaw("Crane"), 1.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Crane"), 0.05f);
  EXPECT_FALSE(LogContains("error:"));
}

TEST_F(Axes, MouseAxesAreThisFramesMovement) {
  Input::MouseMove({100, 40});
  Frames();
  // Movement is scaled by 0.1 and not smoothed: 100 gives 10 in the same frame, and a frame
  // without movement reads 0.
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 10);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), 4);
  Frames();
  EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
}

// An ad break covers the game: every source reads released while it shows, and what is still
// held reads again afterwards.
TEST_F(Axes, HeldBackReadsReleasedAndComesBack) {
  Input::SetKey("right", true);
  Input::HoldAxis("Jump", 1);
  Input::SetGamepadAxis(GamepadAxis::LeftX, 1);
  Frames(40);
  Input::SetHeldBack(true);
  Frames();
  EXPECT_FALSE(Input::GetKey("right"));
  // Holding back is not a release: no up edge appears, so code waiting for one does not fire when
  // the break starts.
  EXPECT_FALSE(Input::GetKeyUp("right"));
  for (const char* axis : {"Horizontal", "Jump"}) {
    EXPECT_EQ(Input::GetAxis(axis), 0.0f) << axis;
    EXPECT_EQ(Input::GetAxisRaw(axis), 0.0f) << axis;
  }
  EXPECT_EQ(Input::GetGamepadAxis(GamepadAxis::LeftX), 0.0f);
  EXPECT_EQ(Input::Drive().steer, 0.0f);
  EXPECT_FALSE(Input::Drive().handbrake);

  Input::SetHeldBack(false);
  // No frame runs after the hold-back ends, so the keys and holds must have been kept underneath
  // rather than cleared.
  EXPECT_TRUE(Input::GetKey("right"));
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
  EXPECT_EQ(Input::GetAxis("Jump"), 1.0f);
  App::Reset();
  EXPECT_FALSE(Input::heldBack());
}

TEST_F(Axes, LetGoReleasesHeldKeysAndHolds) {
  Input::SetKey("space", true);
  Input::SetGamepadButton(GamepadButton::South, true);
  Input::HoldAxis("Vertical", -1);
  Frames();
  // Unlike holding back, this really releases: the hold ends immediately, and the key goes up on
  // the next frame with a normal up edge.
  Input::LetGo();
  EXPECT_EQ(Input::GetAxisRaw("Vertical"), 0.0f) << "the hold ends at once";
  Frames();
  EXPECT_FALSE(Input::GetKey("space"));
  EXPECT_TRUE(Input::GetKeyUp("space"));
  EXPECT_FALSE(Input::GetKey("pad south"));
  EXPECT_EQ(Input::GetAxis("Jump"), 0.0f);
}

TEST_F(Axes, ResetClearsEverySource) {
  Input::SetKey("right", true);
  Input::SetVirtualAxis("Vertical", 1);
  Input::HoldAxis("Jump", 1);
  Input::SetGamepadAxis(GamepadAxis::LeftX, 1);
  Frames(10);
  App::Reset();
  // One frame after the reset is enough to expose a source that survived, as it would already have
  // moved its axis off 0.
  Frames();
  for (const char* axis : {"Horizontal", "Vertical", "Jump"}) EXPECT_EQ(Input::GetAxis(axis), 0.0f) << axis;
  EXPECT_FALSE(Input::GetKey("right"));
}

}  // namespace
