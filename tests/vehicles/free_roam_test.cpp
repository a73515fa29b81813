// The free-roam machines: each shows only its own panel of the free-roam controller and works
// its parts with the limits and speeds of its content, with no parking bar, only while driven.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/vehicle/vehicle.h"
#include "vehicles_test_util.h"

namespace vehicles_test {
namespace {

// A table of free-roam machines is loaded one after another; a row names the panel that must show,
// the slider to hold, the part it moves and the reading expected after two seconds. The sliders
// are static floats reached by pointer, so a row puts its slider back to 0 before the next one
// runs. Switching off the vehicle controller stands for leaving the machine, and the part must
// then ignore a reversed slider. Two further tests cover the forklift's carriage position and the
// digger's static instance.
class FreeRoamMachines : public MachineTest {};

TEST_F(FreeRoamMachines, EachShowsItsOwnPanelOnlyAndWorksItsParts) {
  struct Case {
    const char* machine;
    std::function<void(FreeRoamMachines&)> load;
    const char* panel;  // nullptr: the transporter shows none
    float* slider;
    float value;
    const char* part;
    std::function<float(gw::Transform&)> read;
    // Both are in the unit that read returns: degrees for the hinged parts, height for the fork
    // carriage.
    float start, expected;
  };
  auto localX = [](gw::Transform& t) { return Folded(t.localEulerAngles().x); };
  auto worldX = [](gw::Transform& t) { return Folded(t.eulerAngles().x); };
  using S = SliderHandler;
  const Case cases[] = {
      {"digger", [](FreeRoamMachines& t) { t.LoadFreeRoamMachine<DiggerScriptFreeMode>(); }, "DiggerControls",
       &S::Slider8Val, 1, "truckBackSide", worldX, -45, -50},
      {"truck, content's tailgate limits",
       [](FreeRoamMachines& t) {
         // The gate starts at 0 and is pulled down, so the expected -10 is this lower limit and
         // not a matter of speed.
         t.LoadFreeRoamMachine<TuckScriptFreeMode>([](TuckScriptFreeMode& m) {
           m.min = -10;
           m.max = 40;
         });
       },
       "TruckControls", &S::Slider2Val, -1, "TruckGate", localX, 0, -10},
      {"crane, first segment stops at -50", [](FreeRoamMachines& t) { t.LoadFreeRoamMachine<CraneScriptFreeMode>(); },
       "CraneControls", &S::Slider3Val, 1, "Arm1", localX, -48, -50},
      {"crane, hand at its own speed",
       [](FreeRoamMachines& t) {
         // A pull increases the hand's angle: 0 + 30 degrees/s * 2 s = 60.
         t.LoadFreeRoamMachine<CraneScriptFreeMode>([](CraneScriptFreeMode& m) { m.smoothVal = 30; });
       },
       "CraneControls", &S::Slider5Val, -1, "CraneHand", localX, 0, 60},
      {"forklift",
       [](FreeRoamMachines& t) {
         // 0.1 a second for two seconds gives 0.2, well short of max, so this row measures the
         // speed.
         t.LoadFreeRoamMachine<ForkLifterFreeMode>([](ForkLifterFreeMode& m) {
           m.smoothVal = 0.1f;
           m.min = 0;
           m.max = 1;
         });
       },
       "LifterControls", &S::Slider7Val, 1, "FrontLifter", [](gw::Transform& t) { return t.localPosition().y; }, 0,
       0.2f},
      {"transporter",
       [](FreeRoamMachines& t) {
         // The push has to end on this upper limit, which is the expected 45.
         t.LoadFreeRoamMachine<TransporterTuckScriptFreeMode>([](TransporterTuckScriptFreeMode& m) { m.max = 45; });
       },
       nullptr, &S::Slider7Val, 1, "TruckGate", localX, 0, 45},
  };
  const char* panels[] = {"TruckControls", "CraneControls", "LifterControls", "DiggerControls"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.machine);
    NewRun();
    c.load(*this);
    for (const char* panel : panels)
      EXPECT_EQ(freeRoamObjects.at(panel)->activeSelf(), c.panel && std::string(panel) == c.panel) << panel;

    gw::Transform& part = Joint(c.part);
    // The carriage slides, so its start is a height; the other parts hinge and start from a pitch.
    if (std::string(c.part) == "FrontLifter")
      part.SetLocalPosition(gw::Vec3(0.5f, c.start, 0.25f));
    else
      part.SetEulerAngles(gw::Vec3(c.start, 0, 0));
    *c.slider = c.value;
    Seconds(2);
    EXPECT_NEAR(c.read(part), c.expected, 1e-3f);

    // Parked (its driving switched off), a machine of the same family keeps still.
    MachineObject().GetComponent<gw::VehicleController>()->SetEnabled(false);
    // Taken before the slider is reversed: a part resting on a limit could hide a movement if it
    // were pushed further the same way.
    const float parked = c.read(part);
    *c.slider = -c.value;
    Seconds(1);
    EXPECT_EQ(c.read(part), parked);
    *c.slider = 0;
  }
}

TEST_F(FreeRoamMachines, FreeRoamForkliftKeepsItsCarriagesOwnXAndZ) {
  ForkLifterFreeMode& lifter = LoadFreeRoamMachine<ForkLifterFreeMode>([](ForkLifterFreeMode& m) {
    m.smoothVal = 0.1f;
    m.max = 1;
  });
  // 0.5 and 0.25 are exact in binary, so X and Z can be compared with EXPECT_EQ after the move.
  lifter.FrontLifter->SetLocalPosition(gw::Vec3(0.5f, 0, 0.25f));
  SliderHandler::Slider7Val = 1;
  Seconds(1);
  const gw::Vec3 p = lifter.FrontLifter->localPosition();
  EXPECT_NEAR(p.y, 0.1f, 1e-4f);
  EXPECT_EQ(p.x, 0.5f);
  EXPECT_EQ(p.z, 0.25f);
}

TEST_F(FreeRoamMachines, FreeRoamDiggerRegistersItself) {
  DiggerScriptFreeMode& digger = LoadFreeRoamMachine<DiggerScriptFreeMode>();
  EXPECT_TRUE(DiggerScriptFreeMode::instance == &digger);
}

}  // namespace
}  // namespace vehicles_test
