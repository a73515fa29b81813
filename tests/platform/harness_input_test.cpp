// Harness commands that feed input: a held axis, key presses and taps reach the game in the
// next frame, and unknown axes or key states are refused.
#include <gmock/gmock.h>

#include "engine/input/input.h"
#include "tests/platform/harness_test_util.h"

namespace harness_test {
namespace {

// Reads the input every frame into fields a script can expect.
class Stick : public gw::Component {
  GW_COMPONENT(Stick)
 public:
  float steer = 0;
  int jumps = 0;
  int taps = 0;
  float tapX = 0;
  void Update() override {
    steer = gw::Input::GetAxis("Horizontal");
    if (gw::Input::GetKeyDown("space")) ++jumps;
    for (int i = 0; i < gw::Input::touchCount(); ++i)
      if (gw::Input::GetTouch(i).phase == gw::TouchPhase::Began) {
        ++taps;
        tapX = gw::Input::GetTouch(i).position.x;
      }
  }
  void Describe(gw::Fields& f) override {
    f("steer", steer);
    f("jumps", jumps);
    f("taps", taps);
    f("tapX", tapX);
  }
};

class HarnessInput : public HarnessTest {
 protected:
  void SetUp() override {
    gw::Types().Register<Stick>();
    HarnessTest::SetUp();
    gw::GameObject::Create("Pad")->AddComponent<Stick>();
  }
};

TEST_F(HarnessInput, FedInputCountsFromTheNextFrame) {
  const auto outcome =
      Run("axis Horizontal -1\n"
          "expect.static Stick.steer == 0\n"
          "frames 1\n"
          "expect.static Stick.steer == -1\n"
          "axis Horizontal 0\n"
          "key space down\n"
          "frames 1\n"
          "key space up\n"
          "frames 3\n"
          "expect.static Stick.jumps == 1\n"
          "tap 640 360\n"
          "frames 3\n"
          "expect.static Stick.taps == 1\n"
          "expect.static Stick.tapX == 640\n");
  EXPECT_EQ(outcome.exitCode, gw::kExitOk) << outcome.message;
}

TEST_F(HarnessInput, RefusesWhatIsNotInput) {
  const auto unknown = Run("axis Sideways 1");
  EXPECT_EQ(unknown.exitCode, gw::kExitFailed);
  EXPECT_EQ(unknown.message, "t.gw:1: axis: unknown axis \"Sideways\"");
  const auto state = Run("key space pressed");
  EXPECT_EQ(state.exitCode, gw::kExitUsage);
  EXPECT_EQ(state.message, "t.gw:1: key space: \"pressed\" is not down or up");
  EXPECT_EQ(Run("tap 1 high").message, "t.gw:1: \"high\" is not a number");
}

}  // namespace
}  // namespace harness_test
