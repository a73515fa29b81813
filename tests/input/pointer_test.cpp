// Pointer and touches: phases of two touches across frames, the primary pointer, taps, the
// mouse, cancels and the pointer listeners.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/input/input_test_util.h"

using namespace gw;
using ::testing::ElementsAre;

namespace {

// Coordinates are cut to whole numbers, which loses nothing here because the tests feed whole
// positions. A move of touch 1 to (110, 100) becomes "move 1 110,100".
std::string Describe(const PointerEvent& e) {
  // Indexed by the integer value of the event's action, so the order of these names must match the
  // order of the enumerators.
  static const char* kNames[] = {"down", "move", "up", "cancel"};
  return std::string(kNames[int(e.action)]) + " " + std::to_string(e.id) + " " + std::to_string(int(e.position.x)) +
         "," + std::to_string(int(e.position.y));
}

// Records every pointer event as a short line.
class Pointer : public gw::test::InputTest {
 public:
  std::vector<std::string> events;
  int listener = 0;
  void SetUp() override {
    InputTest::SetUp();
    // The lambda captures this fixture, so the listener must be removed before the fixture goes
    // away. The returned id is kept for that.
    listener = Input::AddPointerListener([this](const PointerEvent& e) { events.push_back(Describe(e)); });
  }
  void TearDown() override {
    // After ListenersOutliveResetUntilRemoved this id is removed a second time, so removing an id
    // that is already gone has to be harmless.
    Input::RemovePointerListener(listener);
    InputTest::TearDown();
  }
  static void ExpectTouch(int i, int id, TouchPhase phase, Vec2 position, Vec2 delta) {
    // A failed ASSERT returns from this helper only, not from the calling test. It still keeps
    // GetTouch from being asked for an index past the end.
    ASSERT_LT(i, Input::touchCount());
    const Touch t = Input::GetTouch(i);
    EXPECT_EQ(t.fingerId, id) << "touch " << i;
    EXPECT_EQ(t.phase, phase) << "touch " << i;
    EXPECT_EQ(t.position, position) << "touch " << i;
    EXPECT_EQ(t.deltaPosition, delta) << "touch " << i;
  }
};

TEST_F(Pointer, TwoTouchesThroughTheirPhases) {
  Input::TouchDown(1, {100, 100});
  Frames();
  ASSERT_EQ(Input::touchCount(), 1);
  ExpectTouch(0, 1, TouchPhase::Began, {100, 100}, {0, 0});
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), Vec2(100, 100));

  Input::TouchDown(2, {500, 100});
  Input::TouchMove(1, {110, 100});
  Frames();
  ASSERT_EQ(Input::touchCount(), 2);
  ExpectTouch(0, 1, TouchPhase::Moved, {110, 100}, {10, 0});
  ExpectTouch(1, 2, TouchPhase::Began, {500, 100}, {0, 0});
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetMouseButtonDown(0)) << "the second touch is not the primary pointer";
  EXPECT_EQ(Input::mousePosition(), Vec2(110, 100));

  Frames();
  ExpectTouch(0, 1, TouchPhase::Stationary, {110, 100}, {0, 0});
  ExpectTouch(1, 2, TouchPhase::Stationary, {500, 100}, {0, 0});

  // The up event carries a new position itself. The ended touch therefore reports a delta of 120 -
  // 110 = 10, and the listener hears one "up" with no "move" before it.
  Input::TouchUp(1, {120, 100});
  Input::TouchMove(2, {500, 150});
  Frames();
  ExpectTouch(0, 1, TouchPhase::Ended, {120, 100}, {10, 0});
  ExpectTouch(1, 2, TouchPhase::Moved, {500, 150}, {0, 50});
  EXPECT_TRUE(Input::GetMouseButtonUp(0));

  Input::TouchUp(2, {500, 150});
  Frames();
  ASSERT_EQ(Input::touchCount(), 1);
  // Touch 1 was listed as Ended for one frame and is now gone, so touch 2 slides from index 1 to
  // index 0. Look touches up by fingerId, not by a remembered index.
  ExpectTouch(0, 2, TouchPhase::Ended, {500, 150}, {0, 0});
  EXPECT_FALSE(Input::GetMouseButton(0)) << "the second touch never became the primary pointer";
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::mousePosition(), Vec2(120, 100));

  Frames();
  EXPECT_EQ(Input::touchCount(), 0);
  // Listeners hear events in the order they were fed, so "down 2" comes before "move 1" even
  // though touch 1 is listed first in that frame.
  EXPECT_THAT(events, ElementsAre("down 1 100,100", "down 2 500,100", "move 1 110,100", "up 1 120,100",
                                  "move 2 500,150", "up 2 500,150"));
}

TEST_F(Pointer, TapGoesDownThenUpNextFrame) {
  // One call feeds both the down and the up. The up is held back for the next frame, so that game
  // code polling once a frame sees the press and the release separately.
  Input::Tap({300, 400});
  Frames();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  Frames();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  Frames();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_THAT(events, ElementsAre("down 1000000 300,400", "up 1000000 300,400"));
}

TEST_F(Pointer, TapsFedTogetherStaySequential) {
  Input::Tap({10, 10});
  Input::Tap({20, 20});
  Frames();
  EXPECT_EQ(Input::touchCount(), 1);
  // With the frame above this makes four, one for each event: down, up, down, up. The second tap
  // gets the next id, 1000001.
  Frames(3);
  EXPECT_THAT(events, ElementsAre("down 1000000 10,10", "up 1000000 10,10", "down 1000001 20,20", "up 1000001 20,20"));
}

TEST_F(Pointer, TwoFingersLandingTogetherShareAFrame) {
  // Downs of different fingers are not spread over frames, unlike the two taps above.
  Input::TouchDown(1, {10, 10});
  Input::TouchDown(2, {20, 20});
  Frames();
  EXPECT_EQ(Input::touchCount(), 2);
}

TEST_F(Pointer, MouseDragIsAPointerAndOtherButtonsAreNot) {
  // No button is held yet, so this move reaches no listener and the expected list starts with the
  // press.
  Input::MouseMove({5, 5});
  Input::MouseButton(true, {10, 20});
  Input::MouseMove({30, 20});
  // Button 1 changes the polled button state only. The list below has no second "down" for it.
  Input::MouseButton(true, {30, 20}, 1);
  Frames();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  EXPECT_EQ(Input::mousePosition(), Vec2(30, 20));
  EXPECT_EQ(Input::touchCount(), 0);
  Input::MouseButton(false, {30, 20});
  Frames();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_TRUE(Input::GetMouseButton(1));
  // The mouse reports as pointer -1 and does not count as a touch.
  EXPECT_THAT(events, ElementsAre("down -1 10,20", "move -1 30,20", "up -1 30,20"));
}

TEST_F(Pointer, CancelEndsTheTouchAndReleasesThePointer) {
  Input::TouchDown(7, {1, 2});
  Frames();
  Input::TouchCancel(7, {1, 2});
  Frames();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
  // Polling code sees a cancel as an ordinary release of button 0. Only the touch phase and the
  // listener's "cancel" tell the two apart.
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_THAT(events, ElementsAre("down 7 1,2", "cancel 7 1,2"));
}

TEST_F(Pointer, ListenersOutliveResetUntilRemoved) {
  App::Reset();
  Input::Tap({1, 1});
  Frames();
  Input::RemovePointerListener(listener);
  // The tap's up falls due in this frame, after the removal, so the list ends with the down.
  Frames();
  EXPECT_THAT(events, ElementsAre("down 1000000 1,1"));
}

}  // namespace
