// The parking bar and the parking sequences of the mission machines: what a full bar on a park
// marker does to each machine, the hand-over, the digger's goal, and one park through physics.
#include <gtest/gtest.h>

#include <functional>

#include "vehicles_test_util.h"

namespace vehicles_test {
namespace {

// Checks the parking bar over time and the steps taken when a machine touches a marker with the
// bar full. Most tests call OnTriggerStay and OnTriggerExit directly: a stay on a park marker sets
// ispark for machines that raise the bar, and the following frames fill it. Where the bar is set
// to 1 first, the parking steps happen within the call itself. The last test leaves the contacts
// to the physics world and lets the bar fill at its own pace.
class Parking : public MachineTest {
 protected:
  void SetUp() override {
    gw::Physics::Install();
    MachineTest::SetUp();
  }
};

// The bar moves by 0.1 a second either way: six seconds in the marker give 0.6, two outside bring
// it to 0.4, and one more inside makes 0.5.
TEST_F(Parking, BarRisesInTheMarkerDrainsOutsideAndHoldsWhilePaused) {
  DiggerScript& digger = LoadMachine<DiggerScript>();
  gw::Collider& marker = Marker();
  Bar().fillAmount = 0;
  // One contact is enough: ispark stays set until the exit, and the frames in between do the
  // filling.
  digger.OnTriggerStay(marker);
  Seconds(6);
  EXPECT_NEAR(Bar().fillAmount, 0.6f, 0.005f);
  digger.OnTriggerExit(marker);
  EXPECT_FALSE(digger.ispark);
  Seconds(2);
  EXPECT_NEAR(Bar().fillAmount, 0.4f, 0.005f);
  gw::Time::timeScale = 0;
  Seconds(2);
  EXPECT_NEAR(Bar().fillAmount, 0.4f, 0.005f);
  // The time scale is global; left at 0 it would freeze the rest of the test.
  gw::Time::timeScale = 1;
  digger.OnTriggerStay(marker);  // back in: rises again from the drained value
  Seconds(1);
  EXPECT_NEAR(Bar().fillAmount, 0.5f, 0.005f);
  // An empty bar stays empty outside the marker.
  digger.OnTriggerExit(marker);
  // 0.5 drains away in five seconds, so the remaining three would take the bar below 0 without a
  // lower stop.
  Seconds(8);
  EXPECT_EQ(Bar().fillAmount, 0);
}

TEST_F(Parking, ContactsWithOtherTagsLeaveTheMachineDriving) {
  TuckScript1& truck = LoadMachine<TuckScript1>();
  // With a full bar the tag alone decides that nothing happens.
  Bar().fillAmount = 1;
  truck.OnTriggerStay(Marker(gw::Vec3(0), 0, "Finish"));
  EXPECT_FALSE(truck.ispark);
  EXPECT_TRUE(truck.enabled());
  EXPECT_FALSE(Won());
}

// Returns the common base so that loaders for different machines fit one table column.
template <class T>
ParkingController& Park(Parking& t) {
  return t.LoadMachine<T>();
}

// What a full bar on a park marker does to each mission machine.
TEST_F(Parking, FullBarOnAMarkerRunsEachMachinesSequence) {
  struct Case {
    const char* machine;
    std::function<ParkingController&(Parking&)> load;
    // The two results missing here are the same in all seven rows: the body turns kinematic and
    // the marker is hidden.
    bool movedOnto, controllerOff, barEmptied, drivingOff, won;
  };
  const Case cases[] = {
      {"digger", &Park<DiggerScript>, true, false, false, false, false},
      {"truck 1", &Park<TuckScript1>, false, true, true, true, true},
      {"crane", &Park<CraneScript>, true, true, true, false, true},
      {"pro crane", &Park<ProCraneScript>, true, true, true, false, true},
      {"forklift", &Park<ForkLifter>, true, false, false, false, false},
      {"pro forklift", &Park<ForkLifterPro>, true, false, false, false, false},
      {"transporter", &Park<TransporterTuckScript>, false, false, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.machine);
    NewRun();
    ParkingController& machine = c.load(*this);
    // Taken from the machine and not from Bar(), because the transporter fills a bar of its own.
    gw::Image& bar = *machine.filler;
    gw::Transform& body = MachineObject().transform();
    // Away from the marker at (4, 0, 7), so that being moved onto it can be told from staying put.
    body.SetPosition(gw::Vec3(1, 0, 1));
    bar.fillAmount = 1;
    gw::Collider& marker = Marker(gw::Vec3(4, 0, 7), 30);
    // The checks follow without a frame in between; the whole sequence has to finish in this call.
    machine.OnTriggerStay(marker);

    EXPECT_EQ(body.position() == gw::Vec3(4, 0, 7), c.movedOnto);
    if (c.movedOnto) {
      EXPECT_NEAR(Folded(body.eulerAngles().y), 30, 1e-3f);
    }
    EXPECT_TRUE(MachineObject().GetComponent<gw::Rigidbody>()->isKinematic);
    EXPECT_FALSE(marker.gameObject().activeSelf());
    EXPECT_EQ(machine.enabled(), !c.controllerOff);
    EXPECT_EQ(bar.fillAmount, c.barEmptied ? 0.0f : 1.0f);
    EXPECT_EQ(MachineObject().GetComponent<gw::VehicleController>()->enabled(), !c.drivingOff);
    EXPECT_EQ(Won(), c.won);
  }
}

TEST_F(Parking, FirstTruckHandsTheMissionOverToTheSecondVehicle) {
  // The hand-over is the full sequence with driving switched off, except that it activates the
  // second vehicle where truck 1 reports a win.
  TuckScript& truck = LoadMachine<TuckScript>();
  gw::GameObject& second = Part("SecondObj");
  gw::GameObject* next = gw::GameObject::Create("NextTarget");
  RadarScript::trackedObjects = next;
  Bar().fillAmount = 1;
  gw::Collider& marker = Marker(gw::Vec3(4, 0, 7), 30);
  truck.OnTriggerStay(marker);

  EXPECT_EQ(MachineObject().transform().position(), gw::Vec3(4, 0, 7));
  EXPECT_TRUE(MachineObject().GetComponent<gw::Rigidbody>()->isKinematic);
  EXPECT_FALSE(marker.gameObject().activeSelf());
  EXPECT_FALSE(truck.enabled());
  EXPECT_EQ(Bar().fillAmount, 0);
  EXPECT_FALSE(MachineObject().GetComponent<gw::VehicleController>()->enabled());
  EXPECT_TRUE(second.activeSelf());
  EXPECT_FALSE(Won());  // the mission goes on with the second vehicle
}

TEST_F(Parking, FirstTruckWithoutSecondVehicleWaitsOnAFullBar) {
  TuckScript& truck = LoadMachine<TuckScript>();
  truck.SecondObj = nullptr;
  gw::Collider& marker = Marker();
  // The first contact only starts the parking; the bar is filled after it, so the second contact
  // is the one that would trigger the hand-over.
  truck.OnTriggerStay(marker);
  Bar().fillAmount = 1;
  // A second more at 0.1 would give 1.1, so this also shows that the bar stops at 1.
  Seconds(1);
  truck.OnTriggerStay(marker);
  EXPECT_TRUE(truck.ispark);
  EXPECT_EQ(Bar().fillAmount, 1);
  EXPECT_TRUE(truck.enabled());
  EXPECT_TRUE(marker.gameObject().activeSelf());
}

// The parking sequences and the digger's goal do not look at the mission's end flag; only the
// transporter does.
TEST_F(Parking, AfterTheMissionEndedOnlyTheTransporterStaysQuiet) {
  struct Case {
    const char* machine;
    std::function<ParkingController&(Parking&)> load;
    bool reportsAgain;
  };
  const Case cases[] = {
      {"truck 1", &Park<TuckScript1>, true},
      {"crane", &Park<CraneScript>, true},
      {"transporter", &Park<TransporterTuckScript>, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.machine);
    NewRun();
    ParkingController& machine = c.load(*this);
    controller().ShowGameOver();  // the countdown ran out first
    machine.filler->fillAmount = 1;
    gw::Collider& marker = Marker();
    machine.OnTriggerStay(marker);
    // The transporter still counts as parked after the end; what it leaves out is the report and
    // the hiding of the marker.
    EXPECT_TRUE(machine.ispark);
    EXPECT_EQ(SecondWinReported(), c.reportsAgain);
    EXPECT_EQ(marker.gameObject().activeSelf(), !c.reportsAgain);
  }
}

TEST_F(Parking, DiggerReportsItsGoalOnceEvenAfterTheMissionEnded) {
  DiggerScript& digger = LoadMachine<DiggerScript>();
  // The goal has a tag of its own and does not wait for the bar, which the test never fills.
  gw::Collider& goal = Marker(gw::Vec3(0), 0, "diggerComplete");
  digger.OnTriggerStay(goal);
  EXPECT_TRUE(Won());
  EXPECT_TRUE(digger.isdiggerComplete);
  digger.OnTriggerStay(goal);
  EXPECT_FALSE(SecondWinReported());

  // The second half needs a new digger, since isdiggerComplete is already set on the first one.
  NewRun();
  DiggerScript& late = LoadMachine<DiggerScript>();
  controller().ShowGameOver();  // the countdown ran out first
  late.OnTriggerStay(Marker(gw::Vec3(0), 0, "diggerComplete"));
  EXPECT_TRUE(SecondWinReported());
}

TEST_F(Parking, ForkliftNeverRaisesTheBarItself) {
  ForkLifter& lifter = LoadMachine<ForkLifter>();
  gw::Collider& marker = Marker();
  // Half full, so that a rise and a fall would both show. The bar drains to 0.4 even though the
  // forklift is touching the marker; parking it takes a bar filled by something else.
  Bar().fillAmount = 0.5f;
  lifter.OnTriggerStay(marker);
  EXPECT_FALSE(lifter.ispark);
  Seconds(1);
  EXPECT_NEAR(Bar().fillAmount, 0.4f, 0.005f);
}

// Through the physics world: a digger standing in a marker parks about ten seconds later.
TEST_F(Parking, DiggerStandingInAMarkerParksOnItThroughPhysics) {
  DiggerScript& digger = LoadMachine<DiggerScript>();
  gw::GameObject* ground = gw::GameObject::Create("Ground");
  // The ground box is 1 thick, so its top face lies at height 0.
  ground->transform().SetPosition(gw::Vec3(0, -0.5f, 0));
  ground->AddComponent<gw::BoxCollider>()->size = gw::Vec3(100, 1, 100);
  MachineObject().transform().SetPosition(gw::Vec3(0, 0.5f, 0));
  MachineObject().AddComponent<gw::BoxCollider>();
  gw::Collider& marker = Marker(gw::Vec3(0.5f, 0.5f, 0.2f), 15);
  // The cast relies on Marker returning a box collider. At 4 by 2 by 4 the marker surrounds the
  // digger from the start, though their centres differ.
  static_cast<gw::BoxCollider&>(marker).size = gw::Vec3(4, 2, 4);
  Bar().fillAmount = 0;

  // At 0.1 a second the bar stands near 0.95 here, so the digger is parking but not yet parked;
  // one more second carries it past full.
  Seconds(9.5);
  EXPECT_TRUE(digger.ispark);
  EXPECT_TRUE(marker.gameObject().activeSelf());
  Seconds(1);
  EXPECT_FALSE(marker.gameObject().activeSelf());
  EXPECT_TRUE(MachineObject().GetComponent<gw::Rigidbody>()->isKinematic);
  EXPECT_NEAR(glm::distance(MachineObject().transform().position(), gw::Vec3(0.5f, 0.5f, 0.2f)), 0, 1e-4f);
  EXPECT_FALSE(Won());  // parking reports nothing
}

}  // namespace
}  // namespace vehicles_test
