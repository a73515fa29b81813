// Each machine's first run and joint table: which panel it shows, which bar it takes, which
// slider moves which part, how fast and within which limits.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "vehicles_test_util.h"

namespace vehicles_test {
namespace {

// Loads mission machines one by one and checks what their start does to the panels and the parking
// bar, then how their sliders drive their parts. The joint table works in a fixed order: new run,
// load the machine, place the part, set the slider, run half a second, read the part. Sliders are
// static floats, so a row can point at the one it needs. Separate tests cover the fork carriage,
// the crane's static settings, the hydraulic rams and the report of unset parts.
class MachineControls : public MachineTest {
 public:
  // Loads machine T with all four panels showing before it starts.
  template <class T>
  T& LoadWithPanelsShown(const std::function<void(T&)>& setUp = {}) {
    // The panels are switched on before the caller's own set-up, so that set-up has the last word.
    // A panel found hidden afterwards was hidden by the machine's start.
    return LoadMachine<T>([&](T& machine) {
      for (const char* panel : kPanels) objects.at(panel)->SetActive(true);
      if (setUp) setUp(machine);
    });
  }
  // Names come out in kPanels order, so a whole vector can be compared and an extra panel fails
  // the test as surely as a missing one.
  std::vector<std::string> ShownPanels() {
    std::vector<std::string> shown;
    for (const char* panel : kPanels)
      if (Shown(panel)) shown.push_back(panel);
    return shown;
  }
  static constexpr const char* kPanels[] = {"TruckControls", "CraneControls", "LifterControls", "DiggerControls"};
};

// Gives the loaders of different machine types one signature, returning the common base, so that
// their addresses fit in a single table.
template <class T>
ParkingController& LoadShown(MachineControls& t) {
  return t.LoadWithPanelsShown<T>();
}

TEST_F(MachineControls, FirstRunShowsTheMachinesPanelAndTakesTheBar) {
  struct Case {
    const char* machine;
    std::function<ParkingController&(MachineControls&)> load;
    std::vector<std::string> shown;
  };
  const Case cases[] = {
      {"digger", &LoadShown<DiggerScript>, {"DiggerControls"}},
      {"truck", &LoadShown<TuckScript>, {"TruckControls"}},
      {"truck 1", &LoadShown<TuckScript1>, {"TruckControls"}},
      {"crane", &LoadShown<CraneScript>, {"CraneControls"}},
      {"pro crane", &LoadShown<ProCraneScript>, {"CraneControls"}},
      {"forklift", &LoadShown<ForkLifter>, {"LifterControls"}},
      {"pro forklift", &LoadShown<ForkLifterPro>, {"LifterControls"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.machine);
    NewRun();
    ParkingController& machine = c.load(*this);
    EXPECT_EQ(ShownPanels(), c.shown);
    // Compares identity, not fill: the machine must hold the very bar that belongs to the
    // controller.
    EXPECT_TRUE(machine.filler == controller().filler);
  }
}

TEST_F(MachineControls, TransporterTouchesNoPanelAndKeepsItsOwnBar) {
  TransporterTuckScript& transporter = LoadWithPanelsShown<TransporterTuckScript>();
  EXPECT_EQ(ShownPanels().size(), 4u);
  // A null bar would also differ from the controller's and let the next check pass for the wrong
  // reason, so the test stops here first.
  ASSERT_TRUE(transporter.filler);
  EXPECT_FALSE(transporter.filler == controller().filler);
}

TEST_F(MachineControls, DiggerRegistersItselfWhenItStarts) {
  DiggerScript& digger = LoadMachine<DiggerScript>();
  EXPECT_TRUE(DiggerScript::instance == &digger);
}

// One slider held for half a second from a part at rest (all angles 0).
struct JointCase {
  const char* what;
  std::function<void(MachineTest&)> load;
  float* slider;
  float value;
  const char* part;
  // Chooses the quantity that Place writes and Reading returns; the two switches have to stay in
  // step when a value is added.
  enum { WorldX, LocalX, LocalY, Height } reading;
  float expected;
  // Set it close to a limit to test the stop: a crane segment starting at -53 would reach -58 in
  // half a second and has to end at -55.
  float start = 0;  // the part's angle (or height) before the slider moves
};

// Angles are folded so that the limits below zero can be written as negative numbers in the table.
float Reading(MachineTest& t, const JointCase& c) {
  gw::Transform& part = t.Joint(c.part);
  switch (c.reading) {
    case JointCase::WorldX:
      return Folded(part.eulerAngles().x);
    case JointCase::LocalX:
      return Folded(part.localEulerAngles().x);
    case JointCase::LocalY:
      return Folded(part.localEulerAngles().y);
    case JointCase::Height:
      return part.localPosition().y;
  }
  return 0;
}

// Sets the one quantity that the row reads and zeroes the other components. It needs the machine
// loaded already, since the part is looked up by name.
void Place(MachineTest& t, const JointCase& c) {
  gw::Transform& part = t.Joint(c.part);
  switch (c.reading) {
    case JointCase::WorldX:
      // Set in world space, to match the world reading; a local angle would differ as soon as the
      // parent was tilted.
      part.SetEulerAngles(gw::Vec3(c.start, 0, 0));
      break;
    case JointCase::LocalX:
      part.SetLocalEulerAngles(gw::Vec3(c.start, 0, 0));
      break;
    case JointCase::LocalY:
      part.SetLocalEulerAngles(gw::Vec3(0, c.start, 0));
      break;
    case JointCase::Height:
      part.SetLocalPosition(gw::Vec3(0, c.start, 0));
      break;
  }
}

TEST_F(MachineControls, EachSliderMovesItsPartAtItsRateWithinItsLimits) {
  using S = SliderHandler;
  // These limits apply to the gate on slider 9. The tipping part keeps to its own range, whose
  // upper end of 0 is tested by a pull from 0.
  auto digger = [](MachineTest& t) {
    t.LoadMachine<DiggerScript>([](DiggerScript& d) {
      d.min = -60;
      d.max = 60;
    });
  };
  auto truck = [](MachineTest& t) {
    t.LoadMachine<TuckScript>([](TuckScript& d) {
      d.min = -10;  // ignored: the first truck always swings within -90..0
      d.max = 40;
    });
  };
  // The same limits as for the first truck, but here they count: a pull that would give -25 stops
  // at -10, while a push reaches 25, still below 40.
  auto truck1 = [](MachineTest& t) {
    t.LoadMachine<TuckScript1>([](TuckScript1& d) {
      d.min = -10;
      d.max = 40;
    });
  };
  auto crane = [](MachineTest& t) { t.LoadMachine<CraneScript>(); };
  // At 40 degrees a second the hand turns 20 in half a second, against 10 for the plain crane at
  // its fixed 20.
  auto proCrane = [](MachineTest& t) { t.LoadMachine<ProCraneScript>([](ProCraneScript& c) { c.smoothVal = 40; }); };
  auto forklift = [](MachineTest& t) { t.LoadMachine<ForkLifter>(); };
  // 0.5 a second for half a second would be 0.25, so the expected 0.2 shows the content's upper
  // limit at work as well as a speed above the plain forklift's.
  auto proForklift = [](MachineTest& t) {
    t.LoadMachine<ForkLifterPro>([](ForkLifterPro& f) {
      f.smoothVal = 0.5f;
      f.min = -1;
      f.max = 0.2f;
    });
  };
  // The gate moves at 50 degrees a second, so half a second gives 25, inside 0..45.
  auto transporter = [](MachineTest& t) {
    t.LoadMachine<TransporterTuckScript>([](TransporterTuckScript& d) {
      d.min = 0;
      d.max = 45;
    });
  };
  // Expected values are rate * 0.5 s, cut at the limits. The beds and gates turn at 50 degrees a
  // second, the crane's base and segments at 10, and the plain forks move at 0.03. Rows with 0.4
  // or -0.4 sit exactly on the dead zone and must not move.
  const JointCase cases[] = {
      {"digger tips down on slider 8", digger, &S::Slider8Val, 0.01f, "truckBackSide", JointCase::WorldX, -25},
      {"digger tipping stops at 0", digger, &S::Slider8Val, -1, "truckBackSide", JointCase::WorldX, 0},
      {"digger gate on slider 9", digger, &S::Slider9Val, 1, "TruckGate", JointCase::LocalX, -25},
      {"truck bed on slider 1", truck, &S::Slider1Val, 1, "truckBackSide", JointCase::WorldX, -25},
      {"truck bed ignores 0.4", truck, &S::Slider1Val, 0.4f, "truckBackSide", JointCase::WorldX, 0},
      {"truck tailgate rises only to 0", truck, &S::Slider2Val, 1, "TruckGate", JointCase::LocalX, 0},
      {"truck tailgate drops past content's -10", truck, &S::Slider2Val, -1, "TruckGate", JointCase::LocalX, -25},
      {"truck 1 keeps content's limits", truck1, &S::Slider2Val, -1, "TruckGate", JointCase::LocalX, -10},
      {"truck 1 tailgate rises on a push", truck1, &S::Slider2Val, 1, "TruckGate", JointCase::LocalX, 25},
      {"crane slews on slider 6", crane, &S::Slider6Val, 1, "CraneCenter", JointCase::LocalY, -5},
      {"crane first segment on slider 3", crane, &S::Slider3Val, 1, "Arm1", JointCase::LocalX, -5},
      {"crane second segment on slider 4", crane, &S::Slider4Val, -1, "Arm2", JointCase::LocalX, 5},
      {"crane first segment stops at -55", crane, &S::Slider3Val, 1, "Arm1", JointCase::LocalX, -55, -53},
      {"crane second segment reading 30 jumps to 20", crane, &S::Slider4Val, -1, "Arm2", JointCase::LocalX, 20, 30},
      {"crane hand stops at 70", crane, &S::Slider5Val, -1, "CraneHand", JointCase::LocalX, 70, 65},
      {"crane hand at 20 degrees/s", crane, &S::Slider5Val, 1, "CraneHand", JointCase::LocalX, -10},
      {"pro crane hand at its own speed", proCrane, &S::Slider5Val, 1, "CraneHand", JointCase::LocalX, -20},
      {"pro crane segments at 10", proCrane, &S::Slider3Val, 1, "Arm1", JointCase::LocalX, -5},
      {"forks rise on slider 7", forklift, &S::Slider7Val, 1, "FrontLifter", JointCase::Height, 0.015f},
      {"forks ignore 0.4", forklift, &S::Slider7Val, 0.4f, "FrontLifter", JointCase::Height, 0},
      {"forks go down", forklift, &S::Slider7Val, -1, "FrontLifter", JointCase::Height, -0.015f},
      {"pro forks at their own speed", proForklift, &S::Slider7Val, 1, "FrontLifter", JointCase::Height, 0.2f},
      {"transporter gate rises on slider 7", transporter, &S::Slider7Val, 1, "TruckGate", JointCase::LocalX, 25},
      {"transporter gate ignores -0.4", transporter, &S::Slider7Val, -0.4f, "TruckGate", JointCase::LocalX, 0},
  };
  for (const JointCase& c : cases) {
    SCOPED_TRACE(c.what);
    NewRun();
    c.load(*this);
    // Comes after loading and before the slider is set, so the half second starts from a known
    // pose.
    Place(*this, c);
    *c.slider = c.value;
    Seconds(0.5);
    EXPECT_NEAR(Reading(*this, c), c.expected, 1e-3f);
  }
}

TEST_F(MachineControls, ForkCarriageIsPinnedOnEveryMoveEvenAtItsLimit) {
  ForkLifter& lifter = LoadMachine<ForkLifter>();
  // 0.1 is the top of the travel, so the push changes no height. The odd X and Z must still be
  // overwritten, which shows that the pinning does not depend on the height changing.
  lifter.FrontLifter->SetLocalPosition(gw::Vec3(0.3f, 0.1f, 2));
  SliderHandler::Slider7Val = 1;
  Seconds(0.1);
  EXPECT_EQ(lifter.FrontLifter->localPosition(), gw::Vec3(0, 0.1f, 0.1238635f));
}

// The crate loader leaves slider 7 at -1: the forks go all the way down with nobody at the
// controls.
TEST_F(MachineControls, ForksKeepGoingDownAfterACrate) {
  ForkLifter& lifter = LoadMachine<ForkLifter>();
  SliderHandler::Slider7Val = -1;
  // The whole travel from 0.1 to -0.1 takes 0.2 / 0.03, about 6.7 seconds, so seven are enough
  // from wherever the forks begin.
  Seconds(7);
  EXPECT_NEAR(lifter.FrontLifter->localPosition().y, -0.1f, 1e-6f);
}

TEST_F(MachineControls, CraneStartSetsTheClassWideDeadZoneAndHandSpeed) {
  // Both fields are static and outlive a machine, so they are filled with values that the start
  // has to replace: 0.5 becomes 0 and 3 becomes 20.
  CraneScript::sliderValue = 0.5f;
  CraneScript::smoothVal = 3;
  LoadMachine<CraneScript>();
  EXPECT_EQ(CraneScript::sliderValue, 0);
  EXPECT_EQ(CraneScript::smoothVal, 20);
}

TEST_F(MachineControls, RamsFollowTheArmSlidersAndArePosedEveryFrame) {
  struct Ram {
    const char* anim;
    float* slider;
    // Normalized animation time gained per second while the slider is pushed; a rate of 0.2 plays
    // a fifth of the clip.
    float rate;
  };
  const Ram rams[] = {{"H1Anim", &SliderHandler::Slider3Val, 0.2f},
                      {"H2Anim", &SliderHandler::Slider4Val, 0.13f},
                      {"H3Anim", &SliderHandler::Slider5Val, 0.26f}};
  LoadMachine<CraneHydrolicScript>();
  std::vector<gw::Animator*> animators;
  for (const Ram& r : rams) {
    gw::Animator* a = Part(r.anim).GetComponent<gw::Animator>();
    // The pose is read back as normalized time, so the animator needs a clip to play; this one
    // carries only a name and a length.
    gw::AnimationClip clip;
    clip.name = "ram";
    clip.length = 1;
    a->AddClip(clip);
    a->Play("ram", 0, 0.9f);  // somewhere else: the first frame must pose it at its held 0
    animators.push_back(a);
  }
  Frames(1);
  for (gw::Animator* a : animators) EXPECT_FLOAT_EQ(a->normalizedTime(0), 0);

  for (const Ram& r : rams) *r.slider = 1;
  // Starting from the held 0, one second leaves the rams at their own rates: 0.2, 0.13 and 0.26.
  Seconds(1);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(rams[i].anim);
    EXPECT_NEAR(animators[size_t(i)]->normalizedTime(0), rams[i].rate, 1e-4f);
  }
  // All sliders back at rest: the values hold, and the pose is written again every frame.
  for (const Ram& r : rams) *r.slider = 0;
  // Moves the pose away behind the script's back. One frame must bring it back to the held 0.2,
  // although no slider is moving.
  animators[0]->Play("ram", 0, 0.7f);
  Frames(1);
  EXPECT_NEAR(animators[0]->normalizedTime(0), 0.2f, 1e-4f);
  // Pulled all the way back, a ram stops at the animation's start.
  SliderHandler::Slider3Val = -1;
  // The way back from 0.2 takes one second; the second one would lead to -0.2 if the value were
  // not stopped at 0.
  Seconds(2);
  EXPECT_EQ(animators[0]->normalizedTime(0), 0);
}

TEST_F(MachineControls, UnsetPartsAreReportedWhenTheMachineWakes) {
  gw::GameObject* go = gw::GameObject::Create("Bare");
  // No frame is run before the log is read, so the report has to come from adding the component.
  go->AddComponent<TuckScript>();
  EXPECT_TRUE(gw::LogContains("Bare (TuckScript): field \"truckBackSide\""));
  EXPECT_TRUE(gw::LogContains("Bare (TuckScript): field \"TruckGate\""));
  EXPECT_FALSE(gw::LogContains("SecondObj"));  // the first truck may go without a second
  go->AddComponent<CraneScript>();
  EXPECT_TRUE(gw::LogContains("(CraneScript): field \"CraneHand\""));
}

}  // namespace
}  // namespace vehicles_test
