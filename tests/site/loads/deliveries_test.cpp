// Crate drop zones and vehicle parking bays: the dwell each load needs, the loss on lifting it
// out, and what a delivery sets off.
#include "tests/site/loads/loads_test_util.h"

namespace loads_test {
namespace {

// The tests call the trigger callbacks by hand, one OnTriggerStay per tick, so a dwell can be
// counted exactly without real contacts. SetUp has already loaded the mission with its counters
// and radar, which the deliveries report to.
class DeliveriesTest : public LoadsTest {
 protected:
  void SetUp() override {
    LoadsTest::SetUp();
    LoadSite();
  }
  // The bar is assigned while the object is still inactive, so the zone already has it on waking.
  // The bar is also how the tests read progress.
  CrateScript& NewZone(gw::Image& bar) {
    return Add<CrateScript>("Zone", [&](CrateScript& z) { z.filler = &bar; });
  }
  VehiclePark& NewBay(gw::Image& bar, gw::GameObject* second = nullptr) {
    return Add<VehiclePark>("Bay", [&](VehiclePark& b) {
      b.filler = &bar;
      b.SecondCar = second;
    });
  }
  // Stays until the zone reports a delivery (the bar drops back to 0); returns how many.
  template <class Zone>
  static int StaysUntilDelivered(Zone& zone, gw::Collider& load, int limit = 1000) {
    // The zone must have its bar. A delivery is seen as a drop between two readings, because a
    // stay otherwise does not lower the bar.
    gw::Image& bar = *zone.filler;
    for (int tick = 1; tick <= limit; ++tick) {
      const float before = bar.fillAmount;
      zone.OnTriggerStay(load);
      if (bar.fillAmount < before) return tick;
    }
    // No tick has the number -1, so a zone that never delivers fails the caller's comparison
    // instead of looping forever.
    return -1;
  }
  // A vehicle as the bay expects it: root (controller, body) / body / collider tagged `tag`.
  gw::BoxCollider& Vehicle(const std::string& tag, gw::GameObject*& root) {
    // The root is handed back through the parameter because the return value is the collider two
    // levels below it. A bay looks for the controller and body to freeze at exactly that distance.
    root = gw::GameObject::Create("Vehicle");
    root->AddComponent<gw::Rigidbody>();
    root->AddComponent<gw::VehicleController>();
    gw::GameObject* body = gw::GameObject::Create("Body", &root->transform());
    return Tagged(tag, &body->transform());
  }
};

// --- crate drop zones --------------------------------------------------------------------------

TEST_F(DeliveriesTest, EachCrateTagNeeds201TicksAndDeliversInFull) {
  // 200 x 0.005 is 1 on paper, but a float bar summed tick by tick lands just short of 1 at
  // tick 200 and is only clamped to exactly 1 at tick 201.
  for (const char* tag : {"crate1", "crate2", "crate3"}) {
    SCOPED_TRACE(tag);
    gw::Image& bar = NewBar();
    CrateScript& zone = NewZone(bar);
    gw::BoxCollider& crate = Tagged(tag);
    // Any value other than -1 would do: it proves that the delivery itself writes the -1 checked
    // below.
    SliderHandler::Slider7Val = 0.7f;
    for (int i = 0; i < 200; ++i) zone.OnTriggerStay(crate);
    EXPECT_LT(float(bar.fillAmount), 1.0f);
    EXPECT_GT(float(bar.fillAmount), 0.99f);
    EXPECT_EQ(crate.gameObject().tag, tag);

    // Read again for each crate, since the counter keeps its total from one pass of the loop to
    // the next.
    const int before = CrateManager::instance->materialCount;
    zone.OnTriggerStay(crate);  // tick 201
    const bool flags[] = {zone.complete1, zone.complete2, zone.complete3};
    // Counting the flags also catches a delivery that sets more than one of them.
    EXPECT_EQ(std::count(std::begin(flags), std::end(flags), true), 1);
    EXPECT_EQ(SliderHandler::Slider7Val, -1.0f);
    EXPECT_EQ(crate.gameObject().tag, "Untagged");
    EXPECT_EQ(float(bar.fillAmount), 0.0f);
    EXPECT_EQ(CrateManager::instance->materialCount, before + 1);

    // The Ref turns empty when its object is destroyed, so it can still be asked after the frame.
    // The plain reference `zone` must not be used from then on.
    gw::Ref<gw::GameObject> zoneObject = &zone.gameObject();
    EXPECT_TRUE(zoneObject) << "the zone goes at the end of the frame, not at once";
    Frames(1);
    EXPECT_FALSE(zoneObject);
  }
  EXPECT_TRUE(Ended()) << "the crate counter wins at its second crate";
}

TEST_F(DeliveriesTest, LiftingOutCostsATenthAndNeverGoesBelowEmpty) {
  struct Case {
    int restTicks;
    float afterLift;
    int ticksToFinish;
  };
  // From 100 ticks (0.5) a lift leaves 0.4, which needs 120 more; below 0.1 it empties.
  for (const Case& c : {Case{100, 0.4f, 121}, Case{10, 0.0f, 201}, Case{0, 0.0f, 201}}) {
    SCOPED_TRACE(c.restTicks);
    gw::Image& bar = NewBar();
    CrateScript& zone = NewZone(bar);
    gw::BoxCollider& crate = Tagged("crate1");
    for (int i = 0; i < c.restTicks; ++i) zone.OnTriggerStay(crate);
    zone.OnTriggerExit(crate);
    // Ten ticks give 10 x 0.005 = 0.05, less than the 0.1 a lift costs, so the bar stops at 0 and
    // the full 201 ticks are due again.
    EXPECT_NEAR(float(bar.fillAmount), c.afterLift, 1e-4f);
    EXPECT_FALSE(zone.complete1);
    // From 0.4 the missing 0.6 is 120 steps of 0.005 on paper. The tolerance of one tick allows
    // for the rounding of the float sum.
    EXPECT_NEAR(StaysUntilDelivered(zone, crate), c.ticksToFinish, 1);
    Frames(1);
  }
}

TEST_F(DeliveriesTest, OtherTagsNeitherFillNorDrainTheZone) {
  // Half full, so that both a gain and a loss would show; on an empty bar a wrong drain would be
  // hidden by the stop at 0.
  gw::Image& bar = NewBar(0.5f);
  CrateScript& zone = NewZone(bar);
  // "Crate1" differs from a real tag only in its capital, so tags must match in case as well.
  for (const char* tag : {"car1", "stones", "Crate1", "Untagged"}) {
    gw::BoxCollider& thing = Tagged(tag);
    zone.OnTriggerStay(thing);
    zone.OnTriggerExit(thing);
  }
  EXPECT_EQ(float(bar.fillAmount), 0.5f);
}

TEST_F(DeliveriesTest, TwoCratesShareOneBarAndTheOneInContactAtFullIsDelivered) {
  gw::Image& bar = NewBar();
  CrateScript& zone = NewZone(bar);
  gw::BoxCollider& first = Tagged("crate1");
  gw::BoxCollider& second = Tagged("crate2");
  int ticks = 0;
  // Each round makes two stays and adds 0.01, so the 200 or 201 stays needed end after about 100
  // rounds. The limit of 400 ends the loop if nothing is ever delivered.
  while (!zone.complete1 && !zone.complete2 && ticks < 400) {
    zone.OnTriggerStay(first);
    // Leaves before the second crate's stay, which would otherwise go to a zone that has already
    // delivered.
    if (zone.complete1) break;
    zone.OnTriggerStay(second);
    ++ticks;
  }
  EXPECT_NEAR(ticks, 100, 1) << "both crates add to the same bar";
  // The winner is read from the flag and not assumed: stay 200 belongs to the second crate and
  // stay 201 to the first, so rounding decides between them.
  const bool firstWon = zone.complete1;
  gw::BoxCollider& delivered = firstWon ? first : second;
  gw::BoxCollider& other = firstWon ? second : first;
  EXPECT_EQ(delivered.gameObject().tag, "Untagged");
  EXPECT_NE(other.gameObject().tag, "Untagged");
  EXPECT_EQ(CrateManager::instance->materialCount, 1);
  gw::Ref<gw::GameObject> zoneObject = &zone.gameObject();
  Frames(1);
  EXPECT_FALSE(zoneObject) << "one zone takes one delivery";
}

TEST_F(DeliveriesTest, ZoneWithoutItsCounterStillFinishesAndReportsIt) {
  // The counter is gone only after the next frame. The log is cleared after that, so the single
  // line expected below comes from the zone's delivery.
  gw::Destroy(&CrateManager::instance->gameObject());
  Frames(1);
  gw::ClearLog();
  gw::Image& bar = NewBar();
  CrateScript& zone = NewZone(bar);
  gw::BoxCollider& crate = Tagged("crate3");
  EXPECT_EQ(StaysUntilDelivered(zone, crate), 201);
  EXPECT_EQ(crate.gameObject().tag, "Untagged");
  EXPECT_EQ(SliderHandler::Slider7Val, -1.0f);
  EXPECT_EQ(LogCount("Zone (CrateScript): the scene has no crate counter"), 1);
}

TEST_F(DeliveriesTest, ZoneWithoutBarIsReportedAndIgnoresLoads) {
  // Cleared before the zone exists, so the report is caught whether it comes on waking or at the
  // first stay.
  gw::ClearLog();
  CrateScript& zone = Add<CrateScript>("Zone");
  gw::BoxCollider& crate = Tagged("crate1");
  // Well past the 201 stays that would deliver a crate in a zone with a bar.
  for (int i = 0; i < 300; ++i) zone.OnTriggerStay(crate);
  zone.OnTriggerExit(crate);
  EXPECT_FALSE(zone.complete1);
  EXPECT_TRUE(gw::LogContains("filler"));
}

// --- parking bays ------------------------------------------------------------------------------

TEST_F(DeliveriesTest, FirstCarParksIn250TicksFreezesItsRootAndBringsTheSecond) {
  gw::GameObject* second = gw::GameObject::Create("SecondCar");
  // Inactive beforehand, so that finding it active later proves the bay switched it on.
  second->SetActive(false);
  gw::Image& bar = NewBar();
  VehiclePark& bay = NewBay(bar, second);
  gw::GameObject* root = nullptr;
  gw::BoxCollider& car = Vehicle("car1", root);
  RadarScript::instance->radarObjecs.push_back(gw::GameObject::Create("OldMarker"));

  // 250 stays for a full bar mean a step of 0.004. The count is compared exactly, with no spare
  // tick as for the crates.
  EXPECT_EQ(StaysUntilDelivered(bay, car), 250);
  EXPECT_TRUE(bay.complete1);
  EXPECT_FALSE(bay.complete2);
  EXPECT_EQ(car.gameObject().tag, "Untagged");
  EXPECT_TRUE(second->activeSelf());
  EXPECT_TRUE(RadarScript::instance->radarObjecs.empty()) << "the radar lets go of the old markers";
  EXPECT_EQ(VehicleManagerScript::instance->materialCount, 1);
  EXPECT_FALSE(root->GetComponent<gw::VehicleController>()->enabled());
  EXPECT_TRUE(root->GetComponent<gw::Rigidbody>()->isKinematic);
  EXPECT_FALSE(Ended());
  gw::Ref<gw::GameObject> bayObject = &bay.gameObject();
  Frames(1);
  EXPECT_FALSE(bayObject);
}

TEST_F(DeliveriesTest, SecondCarCompletesTheMissionDirectly) {
  gw::Image& bar = NewBar();
  VehiclePark& bay = NewBay(bar);
  gw::GameObject* root = nullptr;
  gw::BoxCollider& car = Vehicle("car2", root);
  EXPECT_EQ(StaysUntilDelivered(bay, car), 250);
  EXPECT_TRUE(bay.complete2);
  EXPECT_EQ(car.gameObject().tag, "Untagged");
  EXPECT_TRUE(Ended());
  // The second car ends the mission without passing through the vehicle counter, so the count
  // stays at 0.
  EXPECT_EQ(VehicleManagerScript::instance->materialCount, 0);
  EXPECT_TRUE(root->GetComponent<gw::VehicleController>()->enabled()) << "only the first car is frozen";
}

TEST_F(DeliveriesTest, DrivingOutOfABayCostsATenth) {
  for (const char* tag : {"car1", "car2"}) {
    gw::Image& bar = NewBar();
    VehiclePark& bay = NewBay(bar);
    gw::GameObject* root = nullptr;
    gw::BoxCollider& car = Vehicle(tag, root);
    // Half of the 250 stays bring the bar to 0.5; leaving takes 0.1, hence the 0.4 below.
    for (int i = 0; i < 125; ++i) bay.OnTriggerStay(car);
    bay.OnTriggerExit(car);
    EXPECT_NEAR(float(bar.fillAmount), 0.4f, 1e-4f) << tag;
    // A crate leaving the bay must not cost the car any progress.
    bay.OnTriggerExit(Tagged("crate1"));
    EXPECT_NEAR(float(bar.fillAmount), 0.4f, 1e-4f) << tag;
  }
}

TEST_F(DeliveriesTest, FirstCarWithoutARootTwoLevelsUpIsAContentError) {
  gw::Image& bar = NewBar();
  VehiclePark& bay = NewBay(bar);
  gw::BoxCollider& car = Tagged("car1");  // collider on the vehicle's own root
  gw::ClearLog();
  EXPECT_EQ(StaysUntilDelivered(bay, car), 250);
  EXPECT_TRUE(bay.complete1);
  EXPECT_EQ(VehicleManagerScript::instance->materialCount, 1) << "the rest of the delivery still runs";
  EXPECT_EQ(LogCount("has no root two levels above its collider"), 1);
}

}  // namespace
}  // namespace loads_test
