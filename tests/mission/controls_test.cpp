// The control canvas: slider reports into the class-wide values (kept across scene loads), the
// bars handed to the mission controller, the control-mode ticks and the time-up dialog's offer.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "mission_test_util.h"

namespace mission_test {
namespace {

using gw::PlayerPrefs;

// A control canvas with the nine sliders, each wired to its report as the scene file does.
class MissionControls : public ControllerTest {
 protected:
  SliderHandler* handler = nullptr;
  InputControls* canvas = nullptr;
  std::vector<gw::Slider*> sliders;

  void SetUp() override {
    ControllerTest::SetUp();
    // Runs for every mission scene that is staged, including the one a restart loads, so the
    // pointers above always refer to the latest canvas.
    alsoStage = [this](gw::Scene& scene) {
      handler = AddStaged<SliderHandler>(scene, "ControlCanvas");
      canvas = handler->gameObject().AddComponent<InputControls>();
      // Describe makes the objects the components ask for and records them by name in the filler's
      // map. Both calls must come before the slider lookup below, where at() throws on a missing
      // name.
      RefFiller filler(scene, &handler->transform());
      handler->Describe(filler);
      canvas->Describe(filler);
      // Without this a restart would append nine more sliders, and sliders[6] would still point
      // into the scene that was left.
      sliders.clear();
      for (int k = 1; k <= 9; ++k) {
        auto* slider = filler.made.at("slider" + std::to_string(k))->GetComponent<gw::Slider>();
        // The tests set values from -0.4 to 0.8, so the range has to reach below zero.
        slider->minValue = -1;
        slider->maxValue = 1;
        gw::WiredCall call;
        call.target = &handler->gameObject();
        // The report is found by its text name on the target object, for example
        // "SliderHandler.Slider3Value" for k = 3. Renaming a report means changing this string
        // too.
        call.call = "SliderHandler.Slider" + std::to_string(k) + "Value";
        slider->onValueChanged.push_back(call);
        sliders.push_back(slider);
      }
    };
  }
  // Reads the class-wide value of slider k, counted from 1 to 9. There is no range check.
  static float Value(int k) {
    const float* values[] = {&SliderHandler::Slider1Val, &SliderHandler::Slider2Val, &SliderHandler::Slider3Val,
                             &SliderHandler::Slider4Val, &SliderHandler::Slider5Val, &SliderHandler::Slider6Val,
                             &SliderHandler::Slider7Val, &SliderHandler::Slider8Val, &SliderHandler::Slider9Val};
    return *values[k - 1];
  }
};

TEST_F(MissionControls, EachSliderReportsIntoItsOwnValue) {
  LoadMission();
  for (int k = 1; k <= 9; ++k) {
    // The values run from -0.4 for slider 1 to 0.4 for slider 9 in steps of 0.1, so no two sliders
    // share one.
    sliders[size_t(k - 1)]->SetValue(0.1f * float(k) - 0.5f);
    // All nine values are checked after each report. After step 3, values 1 to 3 are set and 4 to
    // 9 must still be 0, which catches a report wired to the wrong value.
    for (int j = 1; j <= 9; ++j) EXPECT_FLOAT_EQ(Value(j), j <= k ? 0.1f * float(j) - 0.5f : 0.0f) << k << "," << j;
  }
}

TEST_F(MissionControls, ValuesSurviveASceneLoadUntilTheNextReport) {
  LoadMission();
  // The slider's own 0.8 and the -1 written next differ on purpose, so that the check after the
  // restart shows which of the two was kept.
  sliders[6]->SetValue(0.8f);
  SliderHandler::Slider7Val = -1;  // a crate loader's write
  controller().RestartClicked();
  // The restart loads its scene after 4 s of game time. The extra frame lets the new scene start.
  Seconds(4.1);
  Frames(1);
  ASSERT_NE(sliders[6]->value(), 0.8f);  // a fresh canvas, its slider at rest
  EXPECT_EQ(SliderHandler::Slider7Val, -1);
  sliders[6]->SetValue(0.5f);
  EXPECT_EQ(SliderHandler::Slider7Val, 0.5f);
  gw::App::Reset();  // a new app run starts from 0
  EXPECT_EQ(SliderHandler::Slider7Val, 0);
}

TEST_F(MissionControls, CanvasHandsItsBarsToTheController) {
  LoadMission();
  EXPECT_EQ(InputControls::Instance.get(), canvas);
  // Compared by address: the controller must hold the canvas's own bars, not others that look
  // alike.
  EXPECT_EQ(controller().filler.get(), canvas->filler.get());
  EXPECT_EQ(controller().Stonefiller.get(), canvas->Stonefiller.get());
  // All four are switched on first, otherwise the check below would also pass for panels that had
  // been hidden from the start.
  for (auto* panel : {&canvas->TruckControls, &canvas->CraneControls, &canvas->LifterControls, &canvas->DiggerControls})
    (*panel)->SetActive(true);
  canvas->HideAllControls();
  for (auto* panel : {&canvas->TruckControls, &canvas->CraneControls, &canvas->LifterControls, &canvas->DiggerControls})
    EXPECT_FALSE((*panel)->activeSelf());
}

TEST_F(MissionControls, PausedScriptMarksTheStoredMode) {
  struct Case {
    std::optional<int> stored;
    std::vector<bool> shown;  // ticks 0, 1, 2 after scene start (laid out: 1 shown)
  };
  // An unset key acts like 0. Modes 0 to 2 show the tick of the same index alone, and 3 and 7
  // match no tick, so the layout stays.
  const Case cases[] = {
      {std::nullopt, {true, false, false}},
      {0, {true, false, false}},
      {1, {false, true, false}},
      {2, {false, false, true}},
      {3, {false, true, false}},  // left as laid out
      {7, {false, true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? *c.stored : -1);
    // Clears what the previous case stored, so it has to come before this case's own SetInt.
    NewRun();
    if (c.stored) PlayerPrefs::SetInt("Controls", *c.stored);
    std::vector<gw::GameObject*> ticks;
    Load("GamePlay", [&](gw::Scene& scene) {
      auto* paused = AddStaged<PausedScript>(scene, "PauseDialog");
      for (int i = 0; i < 3; ++i) {
        gw::GameObject* tick = gw::SceneManager::CreateStaged(scene, "Tick" + std::to_string(i), &paused->transform());
        // Tick 1 starts shown, so a mode that changes nothing can be told from mode 0.
        tick->SetActive(i == 1);
        paused->Ticks.push_back(tick);
        ticks.push_back(tick);
      }
    });
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(ticks[i]->activeSelf(), c.shown[i]) << i;
  }
}

TEST_F(MissionControls, TimeUpDialogOffersCashOrVideo) {
  // The limit is 500 and includes it: 500 offers cash, 499 the video. It equals the price
  // Add10Minutes takes.
  const std::pair<int, bool> cases[] = {{500, true}, {499, false}, {0, false}, {10000, true}};
  for (auto [cash, cashOffered] : cases) {
    SCOPED_TRACE(cash);
    NewRun();
    PlayerPrefs::SetInt("Cash", cash);
    LoadMission();
    auto* offer = objects.at("TimeUpDialouge")->AddComponent<TimeUpScript>();
    // Both buttons must be assigned before the dialog is shown, because the script switches these
    // two objects.
    offer->CashBtn = gw::GameObject::Create("CashBtn", &objects.at("TimeUpDialouge")->transform());
    offer->VideoBtn = gw::GameObject::Create("VideoBtn", &objects.at("TimeUpDialouge")->transform());
    controller().ShowTimeUpDialouge();
    EXPECT_EQ(offer->CashBtn->activeSelf(), cashOffered);
    EXPECT_EQ(offer->VideoBtn->activeSelf(), !cashOffered);
  }
}

// On-screen pedals and steer buttons write their driving axis while held; one hidden while
// held lets go.
TEST_F(MissionControls, OnScreenAxisWritesItsDrivingAxis) {
  // This test loads no mission, so it installs the input itself.
  gw::Input::Install();
  gw::GameObject* go = gw::GameObject::Create("Left");
  auto* left = go->AddComponent<OnScreenAxis>();
  left->axis = "Steer";
  left->pressedValue = -1;
  left->Press();
  EXPECT_EQ(gw::Input::GetAxisRaw("Steer"), -1);
  left->Release();
  EXPECT_EQ(gw::Input::GetAxisRaw("Steer"), 0);
  left->SetValue(0.3f);  // a steering wheel's angle
  EXPECT_FLOAT_EQ(gw::Input::GetAxisRaw("Steer"), 0.3f);
  // Pressing replaces the wheel's 0.3 with -1. The button is then hidden without a Release, and
  // the axis must still return to 0 instead of staying at -1.
  left->Press();
  go->SetActive(false);
  EXPECT_EQ(gw::Input::GetAxisRaw("Steer"), 0);
}

}  // namespace
}  // namespace mission_test
