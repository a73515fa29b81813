// Sliders worked from held keys and a gamepad stick: the value moves at its rate on game time,
// stands still while time does, and a sprung slider returns to rest when the keys let go.
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "tests/ui/ui_test_util.h"

namespace gw::testing {
namespace {

class SliderKeys : public UiTest {
 public:
  void SetUp() override {
    UiTest::SetUp();
    Input::Install();
    slider =
        Element("Arm", canvas, {Vec2(0), Vec2(0), Vec2(0.5f), Vec2(960, 540), Vec2(300, 40)})->AddComponent<Slider>();
    slider->minValue = -1;
    slider->maxValue = 1;
    slider->increaseKeys = {"r", "pad right shoulder"};
    slider->decreaseKeys = {"f"};
    slider->keyRate = 0.5f;  // half the range per second
    slider->AddListener([this](float v) { reported.push_back(v); });
  }
  static void Hold(const char* key, int frames) {
    Input::SetKey(key, true);
    for (int i = 0; i < frames; ++i) Frame();
    Input::SetKey(key, false);
    Frame();
  }
  Slider* slider = nullptr;
  std::vector<float> reported;
};

TEST_F(SliderKeys, HeldKeysMoveTheValueAtItsRateAndClampAtTheEnds) {
  Frame();
  Hold("r", 30);  // half a second at half the range (2) per second
  EXPECT_NEAR(slider->value(), 30 * (1.0f / 60) * 0.5f * 2, 1e-4f);
  Hold("pad right shoulder", 30);
  EXPECT_NEAR(slider->value(), 1, 1e-4f);
  Hold("f", 600);
  EXPECT_EQ(slider->value(), -1);
  ASSERT_FALSE(reported.empty());
  EXPECT_EQ(reported.back(), -1);
}

TEST_F(SliderKeys, TimeScaleZeroHoldsTheSliderStill) {
  Frame();
  Time::timeScale = 0;
  Hold("r", 30);
  EXPECT_EQ(slider->value(), 0);
}

TEST_F(SliderKeys, SprungSliderReturnsToRestWhenTheKeysLetGo) {
  slider->springBack = true;
  slider->restValue = 0;
  Frame();
  Input::SetKey("r", true);
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_GT(slider->value(), 0.2f);
  Input::SetKey("r", false);
  Frame();
  Frame();
  EXPECT_EQ(slider->value(), 0);
  EXPECT_EQ(reported.back(), 0);
}

TEST_F(SliderKeys, SprungSliderHiddenWhileHeldReturnsToRest) {
  slider->springBack = true;
  Frame();
  Input::SetKey("f", true);
  for (int i = 0; i < 20; ++i) Frame();
  ASSERT_LT(slider->value(), -0.2f);
  slider->gameObject().SetActive(false);  // the panel closes with the key still down
  EXPECT_EQ(slider->value(), 0);
  EXPECT_EQ(reported.back(), 0);
  Input::SetKey("f", false);
  slider->springBack = false;
  slider->gameObject().SetActive(true);
  Input::SetKey("r", true);
  for (int i = 0; i < 20; ++i) Frame();
  const float held = slider->value();
  slider->gameObject().SetActive(false);
  EXPECT_EQ(slider->value(), held) << "a slider without spring stays where it was left";
}

TEST_F(SliderKeys, RightStickDrivesItsBoundSlider) {
  slider->padAxis = Slider::PadAxis::RightY;
  Frame();
  Input::SetGamepadAxis(GamepadAxis::RightY, -1);
  for (int i = 0; i < 60; ++i) Frame();
  Input::SetGamepadAxis(GamepadAxis::RightY, 0);
  Frame();
  EXPECT_NEAR(slider->value(), -1, 1e-3f);
}

}  // namespace
}  // namespace gw::testing
