// Driving input: each control mode's DriveState from its sources, the keys that emulate tilt,
// and refused control modes.
#include <gtest/gtest.h>

#include <functional>

#include "tests/input/input_test_util.h"

using namespace gw;

namespace {

using Drive = gw::test::InputTest;

// Checks how keys, on-screen controls, gamepad and accelerometer combine into one DriveState under
// each control mode. A test feeds raw sources, advances frames of 1/60 s so they are latched and
// smoothed, then reads Input::Drive(). Ramped steering moves 0.05 a frame, which is why some cases
// run one frame and others 30. The later tests cover the keys that stand in for tilting the device
// and the handling of an invalid mode.
TEST_F(Drive, EachModeFromItsSources) {
  struct Case {
    const char* what;
    ControlMode mode;
    std::function<void()> feed;
    int frames;
    DriveState want;
  };
  const Case cases[] = {
      {"buttons: steer buttons ramp like keys, pedal full",
       ControlMode::Buttons,
       [] {
         // After one frame the steer has ramped only to 0.05, while the pedal already reads its
         // full 1.
         Input::SetVirtualAxis("Steer", 1);
         Input::SetVirtualAxis("Throttle", 1);
       },
       1,
       {1, 0.05f, 0, false}},
      {"buttons: steer reaches full lock",
       ControlMode::Buttons,
       [] { Input::SetVirtualAxis("Steer", -1); },
       30,
       {0, -1, 0, false}},
      {"buttons: brake pedal and reverse pedal",
       ControlMode::Buttons,
       [] {
         // Brake and reverse stay in separate fields: the negative throttle does not cancel the
         // brake or turn into it.
         Input::SetVirtualAxis("Brake", 1);
         Input::SetVirtualAxis("Throttle", -1);
       },
       1,
       {-1, 0, 1, false}},
      {"wheel: its angle as written",
       ControlMode::SteeringWheel,
       [] { Input::SetVirtualAxis("Steer", -0.4f); },
       1,
       {0, -0.4f, 0, false}},
      {"wheel: a larger key steer wins",
       ControlMode::SteeringWheel,
       [] {
         // The key needs 20 frames to ramp to -1 and passes the wheel's 0.3 on the way, so the
         // larger magnitude decides, not the mode.
         Input::SetVirtualAxis("Steer", 0.3f);
         Input::SetKey("left", true);
       },
       30,
       {0, -1, 0, false}},
      {"wheel: the harness holds Steer",
       ControlMode::SteeringWheel,
       [] { Input::HoldAxis("Steer", 0.25f); },
       1,
       {0, 0.25f, 0, false}},
      {"tilt: half lock from the accelerometer, on-screen steer ignored",
       ControlMode::Tilt,
       [] {
         // Half lock fits a linear ramp from 0.05 to 0.5: (0.275 - 0.05) / 0.45 = 0.5.
         Input::SetAcceleration({0.275f, 0, -0.96f});
         Input::SetVirtualAxis("Steer", 1);
       },
       1,
       {0, 0.5f, 0, false}},
      {"tilt: inside the dead zone",
       ControlMode::Tilt,
       [] {
         Input::SetAcceleration({0.04f, 0, -1});
       },
       1,
       {0, 0, 0, false}},
      {"tilt: clamped at full lock",
       ControlMode::Tilt,
       [] {
         // A sideways reading of 0.5 already gives full lock, so 0.8 must stop at -1 and not go
         // beyond it.
         Input::SetAcceleration({-0.8f, 0, -0.6f});
       },
       1,
       {0, -1, 0, false}},
      {"tilt: keyboard drives too",
       ControlMode::Tilt,
       [] {
         Input::SetKey("d", true);
         Input::SetKey("w", true);
       },
       30,
       {1, 1, 0, false}},
      {"keyboard reverse and handbrake",
       ControlMode::Buttons,
       [] {
         // The down key means reverse throttle; the brake stays at 0.
         Input::SetKey("down", true);
         Input::SetKey("space", true);
       },
       30,
       {-1, 0, 0, true}},
      {"on-screen handbrake",
       ControlMode::SteeringWheel,
       [] { Input::SetVirtualAxis("Handbrake", 1); },
       1,
       {0, 0, 0, true}},
      {"gamepad triggers",
       ControlMode::Buttons,
       [] {
         // Triggers pass through unramped and unscaled, unlike the stick, which steers through a
         // dead zone and a ramp.
         Input::SetGamepadAxis(GamepadAxis::RightTrigger, 0.7f);
         Input::SetGamepadAxis(GamepadAxis::LeftTrigger, 0.6f);
       },
       1,
       {0.7f, 0, 0.6f, false}},
      {"gamepad stick steers",
       ControlMode::SteeringWheel,
       [] { Input::SetGamepadAxis(GamepadAxis::LeftX, 1); },
       30,
       {0, 1, 0, false}},
  };
  for (const Case& c : cases) {
    // Reset also returns the mode to Buttons, so the case's mode has to be set after it.
    App::Reset();
    Input::SetControlMode(c.mode);
    c.feed();
    Frames(c.frames);
    const DriveState d = Input::Drive();
    EXPECT_NEAR(d.throttle, c.want.throttle, 1e-5) << c.what;
    EXPECT_NEAR(d.steer, c.want.steer, 1e-5) << c.what;
    EXPECT_NEAR(d.brake, c.want.brake, 1e-5) << c.what;
    EXPECT_EQ(d.handbrake, c.want.handbrake) << c.what;
  }
}

TEST_F(Drive, TiltKeysTiltGraduallyAndReturn) {
  Input::SetControlMode(ControlMode::Tilt);
  Input::SetKey("e", true);
  Frames();
  EXPECT_NEAR(Input::acceleration().x, 1.0f / 60, 1e-6);
  // 41 frames at 1/60 each would reach 0.68; the exact 0.5 shows the limit, and that limit equals
  // full lock.
  Frames(40);
  EXPECT_EQ(Input::acceleration().x, 0.5f);
  EXPECT_EQ(Input::Drive().steer, 1.0f);
  Input::SetKey("e", false);
  Frames(15);
  // The tilt returns at the rate it built up: 15 frames take off 15/60, leaving 0.25.
  EXPECT_NEAR(Input::acceleration().x, 0.25f, 1e-5);
  Frames(15);
  EXPECT_EQ(Input::acceleration().x, 0.0f);
  Input::SetKey("q", true);
  Frames(30);
  EXPECT_EQ(Input::acceleration().x, -0.5f);
  EXPECT_EQ(Input::acceleration().z, -1.0f) << "flat, face up";
}

TEST_F(Drive, ModeDefaultsToButtonsAndRefusesUnknownValues) {
  EXPECT_EQ(Input::GetControlMode(), ControlMode::Buttons);
  Input::SetControlMode(ControlMode::Tilt);
  // Tilt is set first so that a refusal, which keeps the current mode, can be told from a fall
  // back to the default Buttons.
  Input::SetControlMode(static_cast<ControlMode>(0));
  EXPECT_EQ(Input::GetControlMode(), ControlMode::Tilt);
  EXPECT_TRUE(LogContains("control mode 0"));
  App::Reset();
  EXPECT_EQ(Input::GetControlMode(), ControlMode::Buttons);
}

}  // namespace
