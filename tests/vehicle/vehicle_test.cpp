// The vehicle kit driven through App::Frame: pulling away, braking, steering, the controller's
// off switch, standing still, determinism, every preset on the flat and up a ramp, the camera.
#include <cstring>

#include "tests/vehicle/vehicle_fixture.h"

using namespace gw;
using namespace gw::test;

namespace {

using Vehicles = VehicleTest;

// Largest acceleration over the ground while `frames` frames run, from speed per fixed step.
struct DriveLog {
  // Starts at 0 and only grows, so a run that merely slows down reports 0.
  float maxAcceleration = 0;  // m/s^2
  float maxSpeed = 0;         // km/h
};
// Runs whole frames but samples speed only when fixedTime has moved. Speeds are in km/h, so the
// gain is divided by 3.6 first: 0.18 km/h gained over 0.02 s is 0.05 / 0.02 = 2.5 m/s^2.
DriveLog Drive(const VehicleController& v, float seconds) {
  DriveLog run;
  float speed = v.speed();
  double at = Time::fixedTime;
  for (int i = 0, n = int(std::lround(seconds * 60)); i < n; ++i) {
    App::Frame(1.0f / 60);
    // A frame may pass without a fixed step. Sampling it would divide by a zero time difference,
    // so the old speed and time are kept until physics advances.
    if (Time::fixedTime == at) continue;
    const float now = v.speed();
    run.maxAcceleration = std::max(run.maxAcceleration, (now - speed) / 3.6f / float(Time::fixedTime - at));
    run.maxSpeed = std::max(run.maxSpeed, now);
    speed = now;
    at = Time::fixedTime;
  }
  return run;
}

// Largest distance the object strays from where it is now while `seconds` pass.
float Drift(const GameObject& go, float seconds) {
  const Vec3 start = go.transform().position();
  float drift = 0;
  for (int i = 0, n = int(std::lround(seconds * 60)); i < n; ++i) {
    App::Frame(1.0f / 60);
    // Keeps the peak and not the final distance, so rocking away and back still counts.
    drift = std::max(drift, glm::length(go.transform().position() - start));
  }
  return drift;
}

// The y of the up vector is the cosine of the lean: 0.9962 means 5 degrees. The clamp keeps
// rounding just beyond 1 from turning acos into NaN.
float Tilt(const Transform& t) { return glm::degrees(std::acos(std::clamp(t.up().y, -1.0f, 1.0f))); }

TEST_F(Vehicles, TruckPullsAwayBrakesToAStopAndTurnsRight) {
  Ground();
  GameObject* truck = BuildVehicle(VehiclePreset(VehicleKind::Truck));
  auto& v = *truck->GetComponent<VehicleController>();
  // Half a second lets the truck settle on its wheels, so the landing does not disturb the
  // acceleration measured next.
  Seconds(0.5f);

  input.throttle = 1;
  const DriveLog away = Drive(v, 3);
  EXPECT_GT(away.maxSpeed, 20);
  EXPECT_GT(v.speed(), 20);
  EXPECT_LT(away.maxAcceleration, 4.0f);  // a laden truck, never a kick
  EXPECT_GT(truck->transform().position().z, 10);
  // The throttle is still down from the previous run, so six more seconds test that speed holds at
  // the limit, with 1 km/h of slack.
  EXPECT_LT(Drive(v, 6).maxSpeed, v.topSpeed + 1);

  // Assigning a new state replaces the whole input, so the throttle falls back to its default as
  // the brake goes on.
  input = {.brake = 1};
  Seconds(4);
  EXPECT_LT(v.speed(), 0.5f);

  input = {.throttle = 0.6f, .steer = 1};
  const Vec3 from = truck->transform().position();
  const float heading = Heading(truck->transform());
  Seconds(4);
  // Heading grows towards +X, so a right turn makes it smaller. The plain difference is not
  // wrapped, so the turn must end before the heading passes -180 degrees.
  EXPECT_LT(Heading(truck->transform()) - heading, -30);                            // turned to the right (-X) ...
  EXPECT_LT(glm::dot(truck->transform().position() - from, Vec3(1, 0, 0)), -1.0f);  // ... and went there
  EXPECT_LT(Tilt(truck->transform()), 5);

  // The visual wheels sit where their colliders say, and roll.
  const VehicleWheel& wheel = v.wheels.front();
  Vec3 p;
  Quat q;
  wheel.collider->GetWorldPose(p, q);
  EXPECT_NEAR(glm::length(wheel.visual->transform().position() - p), 0, 1e-4f);
  EXPECT_GT(wheel.collider->rpm(), 10);
  EXPECT_TRUE(wheel.collider->isGrounded());
}

// The throttle input stays at 1 to the end. Only the disabled controller can account for the stop.
TEST_F(Vehicles, DisabledControllerBringsTheVehicleToRestDespiteTheThrottle) {
  Ground();
  GameObject* truck = BuildVehicle(VehiclePreset(VehicleKind::Truck));
  auto& v = *truck->GetComponent<VehicleController>();
  input.throttle = 1;
  Seconds(4);
  // Without real speed first, the check for coming to rest would pass for a truck that never
  // moved.
  ASSERT_GT(v.speed(), 25);
  v.SetEnabled(false);
  Seconds(5);
  EXPECT_LT(v.speed(), 0.5f);
  EXPECT_LT(Drift(*truck, 5), 0.001f);
}

TEST_F(Vehicles, StandingVehicleDoesNotCreep) {
  struct Case {
    const char* what;
    float rampDegrees;
    Vec3 at;
  };
  // The ramp starts at z = 0, so at z = 20 its surface is 20 * tan(10) = 3.53 m high. A position
  // at 4.0 m starts the truck just above it.
  const std::vector<Case> cases = {
      {"dropped onto the flat", 0, Vec3(0, 0.3f, 0)},
      {"on a 10 degree ramp", 10, Vec3(0, 4.0f, 20)},
  };
  for (const Case& c : cases) {
    // Each case needs an empty world, so the fixture's SetUp runs again to clear the previous
    // ground and truck and reset the input.
    SetUp();
    Ground();
    if (c.rampDegrees > 0) Ramp(0, c.rampDegrees, 60);
    VehicleDef def = VehiclePreset(VehicleKind::Truck);
    def.position = c.at;
    GameObject* truck = BuildVehicle(def);
    Seconds(2);  // lands and settles, and is still awake: it would creep if it could
    EXPECT_LT(Drift(*truck, 10), 0.001f) << c.what;
  }
}

TEST_F(Vehicles, StoppedAfterADriveTheTruckStandsStill) {
  Ground();
  GameObject* truck = BuildVehicle(VehiclePreset(VehicleKind::Truck));
  input.throttle = 1;
  Seconds(3);
  input = {.brake = 1};
  Seconds(3);
  // Letting go of the brake matters: the truck has to hold still with no pedal pressed.
  input = {};
  EXPECT_LT(Drift(*truck, 10), 0.001f);
}

TEST_F(Vehicles, SameInputsGiveTheSameFinalPoseBitForBit) {
  // Both runs start from App::Reset and set the throttle before their first frame, so the brake
  // input left by the first run never reaches the second.
  auto scenario = [this] {
    App::Reset();
    Ground();
    for (int i = 0; i < 6; ++i) {  // loose crates in the way
      GameObject* crate = GameObject::Create("Crate");
      // Two layers of three: x is -1, 0 or 1 and y is 0.5 or 1.5, so crate 4 sits at (0, 1.5, 12).
      // Hitting them brings many contacts into the comparison.
      crate->transform().SetPosition(Vec3(float(i % 3) - 1, 0.5f + float(i / 3), 12));
      crate->AddComponent<BoxCollider>();
      crate->AddComponent<Rigidbody>()->mass = 50;
    }
    GameObject* truck = BuildVehicle(VehiclePreset(VehicleKind::Truck));
    input = {.throttle = 1};
    Seconds(3);
    input = {.throttle = 0.5f, .steer = -0.7f};
    Seconds(2);
    input = {.brake = 1, .handbrake = true};
    Seconds(2);
    // The pose is returned by value because the next run's reset discards this truck.
    return std::pair(truck->transform().position(), truck->transform().rotation());
  };
  const auto first = scenario();
  const auto second = scenario();
  // Comparing bytes allows no tolerance, and even 0.0 against -0.0 would fail.
  EXPECT_EQ(std::memcmp(&first.first, &second.first, sizeof(Vec3)), 0);
  EXPECT_EQ(std::memcmp(&first.second, &second.second, sizeof(Quat)), 0);
  EXPECT_GT(glm::length(first.first), 10);  // it went somewhere
}

TEST_F(Vehicles, EveryPresetDrivesOnTheFlatAndClimbsATenDegreeRamp) {
  for (VehicleKind kind :
       {VehicleKind::Truck, VehicleKind::Crane, VehicleKind::Digger, VehicleKind::Forklift, VehicleKind::RoadRoller}) {
    // A fresh world for every preset, or the vehicle before it would still stand in the way.
    SetUp();
    Ground();
    Ramp(60, 10, 120);
    const VehicleDef def = VehiclePreset(kind);
    GameObject* go = BuildVehicle(def);
    auto& v = *go->GetComponent<VehicleController>();
    input.throttle = 1;
    const DriveLog flat = Drive(v, 4);
    EXPECT_GE(flat.maxSpeed, 10) << def.name;
    EXPECT_LT(flat.maxSpeed, def.topSpeed + 1) << def.name;
    EXPECT_LT(flat.maxAcceleration, 4.0f) << def.name;
    EXPECT_LT(Tilt(go->transform()), 2) << def.name;
    // On to the ramp and up: it keeps a walking pace at least.
    while (go->transform().position().z < 70 && Time::time < 60) Seconds(0.5f);
    // The loop above ends 10 m past the ramp's foot, about 1.8 m up, or when Time::time reaches
    // 60, so a stuck vehicle fails the checks below and does not hang the test.
    const float y = go->transform().position().y;
    Seconds(5);
    EXPECT_GT(go->transform().position().y - y, 1.0f) << def.name;
    EXPECT_GT(v.speed(), 8) << def.name;
  }
}

TEST_F(Vehicles, InstantiatedVehicleDrivesOnItsOwnWheels) {
  Ground();
  GameObject* original = BuildVehicle(VehiclePreset(VehicleKind::Forklift));
  GameObject* copy = Instantiate(*original, Vec3(20, 0, 0), Quat(1, 0, 0, 0));
  // With the original gone, any wheel reference in the copy that still pointed at it would show up
  // below.
  Destroy(original);
  input.throttle = 1;
  Seconds(3);
  const auto& v = *copy->GetComponent<VehicleController>();
  // An assertion, because the loop would check nothing on an empty list.
  ASSERT_EQ(v.wheels.size(), 4u);
  for (const VehicleWheel& wheel : v.wheels) {
    ASSERT_TRUE(wheel.collider);
    EXPECT_EQ(wheel.collider->attachedRigidbody(), copy->GetComponent<Rigidbody>());
    EXPECT_TRUE(wheel.visual->transform().IsChildOf(copy->transform()));
  }
  EXPECT_GT(copy->transform().position().z, 5);
}

TEST_F(Vehicles, CameraFollowsBehindAndAboveAndStaysOverTheGround) {
  Ground();
  GameObject* truck = BuildVehicle(VehiclePreset(VehicleKind::Truck));
  // A mound behind the truck, higher than the camera would fly.
  GameObject* mound = GameObject::Create("Mound");
  // Centred at y = 3 and 6 m high, the mound tops out at y = 6 and spans z from -11 to -7.
  mound->transform().SetPosition(Vec3(0, 3, -9));
  mound->AddComponent<BoxCollider>()->size = Vec3(8, 6, 4);
  GameObject* cam = GameObject::Create("Camera");
  auto* follow = cam->AddComponent<VehicleCamera>();
  follow->target = truck->GetComponent<VehicleController>();

  Seconds(0.1f);
  EXPECT_GE(cam->transform().position().y, 6 + follow->groundClearance - 1e-3f);  // over the mound
  EXPECT_LT(cam->transform().position().z, -5);

  input.throttle = 1;
  Seconds(6);
  const Vec3 t = truck->transform().position(), c = cam->transform().position();
  EXPECT_LT(c.z, t.z - 4);                                                              // behind ...
  EXPECT_GT(c.y, t.y + 2);                                                              // ... above ...
  // A dot product above 0.5 means the two directions are less than 60 degrees apart.
  EXPECT_GT(glm::dot(cam->transform().forward(), truck->transform().forward()), 0.5f);  // ... looking ahead

  // It eases after a jump of its target rather than snapping.
  truck->transform().SetPosition(t + Vec3(50, 0, 0));
  Seconds(1.0f / 60);
  // One frame after a 50 m jump the camera may have covered less than half of it.
  EXPECT_LT(cam->transform().position().x, c.x + 25);
}

TEST_F(Vehicles, EngineSoundRisesWithSpeed) {
  Audio::Install();
  Ground();
  GameObject* truck = BuildVehicle(VehiclePreset(VehicleKind::Truck));
  auto* hum = truck->AddComponent<EngineSound>();
  Seconds(0.5f);
  // The test adds no AudioSource itself, so it is looked up only after some frames have run.
  auto* source = truck->GetComponent<AudioSource>();
  ASSERT_NE(source, nullptr);
  EXPECT_TRUE(source->loop);
  EXPECT_TRUE(Audio::WasPlayed("engine"));
  EXPECT_NEAR(source->pitch, hum->idlePitch, 0.05f);
  input.throttle = 1;
  Seconds(4);
  const auto& v = *truck->GetComponent<VehicleController>();
  // Pitch is linear in speed. With an idle pitch of 0.8 and a full pitch of 1.6, half the top
  // speed would give 1.2.
  EXPECT_NEAR(source->pitch, hum->idlePitch + (hum->fullPitch - hum->idlePitch) * v.speed() / v.topSpeed, 1e-3f);
  // The formula above also holds at a standstill, so this demands that the pitch really rose.
  EXPECT_GT(source->pitch, hum->idlePitch + 0.4f);
  EXPECT_GT(source->volume, hum->idleVolume);
}

}  // namespace
