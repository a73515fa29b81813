// The radar: a vehicle registers its destination, the rig follows the vehicle, the arrow keeps
// the heading only, and the destination shows as a marker within the radius and on the edge
// beyond it; a finished stage removes the markers.
#include <gtest/gtest.h>

#include "mission_test_util.h"

namespace mission_test {
namespace {

// Both layers are looked up by name and serve as the expected values for the markers' visibility.
const int kRadar = gw::LayerFromName("Radar");
const int kInvisible = gw::LayerFromName("Invisible");

class MissionRadar : public MissionTest {
 protected:
  RadarScript* radar = nullptr;
  gw::GameObject* vehicle = nullptr;
  gw::Transform* help = nullptr;
  gw::GameObject* destination = nullptr;

  // The rig, a marker template, a vehicle at the origin and a destination `distance` ahead.
  void LoadRadar(float distance, float switchDistance = 50) {
    Load("GamePlay", [&](gw::Scene& scene) {
      radar = AddStaged<RadarScript>(scene, "RadarRig");
      radar->switchDistance = switchDistance;
      radar->Arrow = gw::SceneManager::CreateStaged(scene, "Arrow", nullptr);
      gw::GameObject* prefab = gw::SceneManager::CreateStaged(scene, "Marker", nullptr);
      // The template is inactive, so the active markers expected after registration cannot simply
      // have inherited their state from it.
      prefab->SetActive(false);
      radar->radarPrefab = prefab;
      destination = gw::SceneManager::CreateStaged(scene, "Goal", nullptr);
      destination->transform().SetPosition({0, 0, distance});
      // The destination also starts inactive, which lets the registration test show that
      // registering switches it on.
      destination->SetActive(false);
      vehicle = gw::SceneManager::CreateStaged(scene, "Truck", nullptr);
      // The help point is a child of the vehicle, so it moves and turns with it and the tests only
      // have to move the vehicle.
      gw::GameObject* point = gw::SceneManager::CreateStaged(scene, "HelpPoint", &vehicle->transform());
      help = &point->transform();
      auto* reg = vehicle->AddComponent<RadarObjectScript>();
      reg->helpTrans = help;
      reg->targetObjs = destination;
    });
  }
  // The markers are read with at(0), which throws if registration added none, and also once
  // ChangeTrackedObjects has emptied the lists.
  gw::GameObject& Marker() { return *radar->radarObjecs.at(0); }
  gw::GameObject& Edge() { return *radar->borderObjects.at(0); }
};

TEST_F(MissionRadar, RegistrationBuildsTwoFlatMarkersOnTheDestination) {
  LoadRadar(30);
  EXPECT_TRUE(gw::LogContains("Radar Active"));
  EXPECT_TRUE(gw::LogContains("RadarObjectScript"));
  EXPECT_TRUE(destination->activeSelf());
  ASSERT_EQ(radar->radarObjecs.size(), 1u);
  ASSERT_EQ(radar->borderObjects.size(), 1u);
  EXPECT_NE(&Marker(), &Edge());
  for (gw::GameObject* m : {&Marker(), &Edge()}) {
    EXPECT_TRUE(m->activeSelf());
    EXPECT_NEAR(glm::distance(m->transform().position(), gw::Vec3(0, 0, 30)), 0, 1e-4);
    EXPECT_NEAR(m->transform().eulerAngles().x, 90, 1e-2);
  }
}

TEST_F(MissionRadar, MarkerWithinTheRadiusEdgeMarkerOnlyBeyondIt) {
  struct Case {
    float distance;
    bool onEdge;
  };
  // The radius is the default 50. Exactly 50 still counts as inside, and 50.01 is the first case
  // on the edge.
  for (const Case c : {Case{30, false}, Case{50, false}, Case{50.01f, true}, Case{200, true}}) {
    SCOPED_TRACE(c.distance);
    NewRun();
    LoadRadar(c.distance);
    vehicle->transform().SetPosition({0, 0, 0});
    Frames(1);
    // Both markers exist in every case. Which one shows is decided by swapping their layers, so
    // the checks compare layers and not the active flag.
    EXPECT_EQ(Marker().layer, c.onEdge ? kInvisible : kRadar);
    EXPECT_EQ(Edge().layer, c.onEdge ? kRadar : kInvisible);
    if (c.onEdge) {
      EXPECT_NEAR(glm::distance(Edge().transform().position(), gw::Vec3(0, 0, 50)), 0, 1e-3);
    }
  }
}

TEST_F(MissionRadar, EdgeMarkerFollowsTheDirectionAsTheVehicleMoves) {
  LoadRadar(0, 10);
  destination->transform().SetPosition({100, 0, 0});
  // Registration put the marker at the origin, where the destination then stood, so the test moves
  // both to keep them together.
  Marker().transform().SetPosition({100, 0, 0});
  vehicle->transform().SetPosition({0, 0, -20});
  Frames(1);
  EXPECT_EQ(radar->transform().position(), gw::Vec3(0, 0, -20));
  // The vehicle sees the goal along (100, 0, 20), about 102 long. Ten units that way from (0, 0,
  // -20) is roughly (9.81, 0, -18.04).
  const gw::Vec3 expected = gw::Vec3(0, 0, -20) + 10.0f * glm::normalize(gw::Vec3(100, 0, 20));
  EXPECT_NEAR(glm::distance(Edge().transform().position(), expected), 0, 1e-3);
}

TEST_F(MissionRadar, ArrowKeepsOnlyTheVehiclesHeading) {
  LoadRadar(30);
  vehicle->transform().SetEulerAngles({20, 75, 10});
  Frames(1);
  const gw::Vec3 arrow = radar->Arrow->transform().eulerAngles();
  EXPECT_NEAR(arrow.x, 0, 0.5);
  EXPECT_NEAR(arrow.z, 0, 0.5);
  // Dropping x and z of the quaternion keeps its yaw close to the body's.
  EXPECT_NEAR(arrow.y, 75, 2);
}

TEST_F(MissionRadar, ChangeTrackedObjectsRemovesTheMarkers) {
  LoadRadar(30);
  // The references are taken before the call because the lists are empty afterwards. They turn
  // false once the objects are destroyed, so they can be tested where a plain pointer would
  // dangle.
  gw::Ref<gw::GameObject> marker = &Marker(), edge = &Edge();
  RadarScript::instance->ChangeTrackedObjects();
  EXPECT_TRUE(radar->radarObjecs.empty());
  EXPECT_TRUE(radar->borderObjects.empty());
  // A pure yaw leaves no pitch or roll to disturb the heading, hence a much tighter tolerance than
  // in the tilted case.
  vehicle->transform().SetEulerAngles({0, 40, 0});
  Frames(2);
  EXPECT_FALSE(marker);
  EXPECT_FALSE(edge);
  EXPECT_NEAR(radar->Arrow->transform().eulerAngles().y, 40, 1e-2);  // the arrow still turns
}

}  // namespace
}  // namespace mission_test
