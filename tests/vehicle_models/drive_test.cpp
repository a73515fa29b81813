// Every vehicle template of the catalogue built from content and driven on flat ground and up a
// ramp: pulling away, braking, the turning circle, climbing, a full-lock turn at top speed.
#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/content/content.h"
#include "engine/platform/platform.h"
#include "tests/vehicle/vehicle_fixture.h"
#include "vehicles/vehicles.h"

namespace {

using namespace gw;

// Free and pro model of each catalogue entry, in catalogue order.
struct Pair {
  const char* free;
  const char* pro;
};
void PrintTo(const Pair& p, std::ostream* os) { *os << p.free << " / " << p.pro; }
constexpr Pair kPairs[] = {
    {"truck", "truck_pro"},
    {"crane", "crane_pro"},
    {"forklift", "forklift_pro"},
    {"digger", "digger_pro"},
    {"dump_truck", "dump_truck_pro"},
    {"transport_truck", "transport_truck_pro"},
    {"road_roller", "road_roller_pro"},
    {"sand_thrower", "sand_thrower_pro"},
    {"concrete_machine", "concrete_machine_pro"},
    {"new_truck", "new_truck_pro"},
};

std::vector<std::string> AllTemplates() {
  std::vector<std::string> out;
  for (const Pair& p : kPairs) {
    out.push_back(p.free);
    out.push_back(p.pro);
  }
  return out;
}

// The family controllers want the mission controller of a gameplay scene; driving needs none.
constexpr const char* kMissionControllers[] = {"TuckScript1",    "TransporterTuckScript", "CraneScript",
                                               "ProCraneScript", "DiggerScript",          "ForkLifter",
                                               "ForkLifterPro"};

float Tilt(const Transform& t) { return glm::degrees(std::acos(std::clamp(t.up().y, -1.0f, 1.0f))); }

class TemplateDrive : public test::VehicleTest {
 protected:
  void SetUp() override {
    static const bool installed = [] {
      InstallEngine();
      RegisterVehicleControllers(Types());
      return true;
    }();
    (void)installed;
    VehicleTest::SetUp();
  }
  void TearDown() override {
    VehicleTest::TearDown();
    SceneManager::SetSceneBuilder(nullptr);
  }

  // Loads the template as the only root of a fresh scene (ground and ramps come after: a load
  // clears the scene), its family controller switched off
  // before its first frame, standing at `at` facing +Z. nullptr (with a failure) when it does
  // not build.
  GameObject* Place(const std::string& id, Vec3 at) {
    std::vector<ContentError> errors;
    SceneManager::SetSceneBuilder(
        [&](const std::string&, Scene& scene) { return BuildTemplate("vehicles/" + id, scene, errors); });
    const bool loaded = SceneManager::LoadSceneNow("Drive");
    for (const ContentError& e : errors) ADD_FAILURE() << e.ToString();
    if (!loaded || SceneManager::GetActiveScene().roots().empty()) {
      ADD_FAILURE() << "vehicles/" << id << " does not build";
      return nullptr;
    }
    GameObject* root = SceneManager::GetActiveScene().roots().front();
    for (const char* name : kMissionControllers)
      if (const TypeInfo* type = Types().Find(name))
        if (Component* c = root->GetComponent(*type)) c->SetEnabled(false);
    root->transform().SetPosition(at);
    vehicle = root->GetComponent<VehicleController>();
    if (!vehicle) ADD_FAILURE() << "vehicles/" << id << " has no VehicleController";
    return vehicle ? root : nullptr;
  }

  // Runs frames until `done` holds or `seconds` pass; the seconds it took, or -1.
  static float Until(float seconds, const std::function<bool()>& done) {
    for (int i = 0, n = int(std::lround(seconds * 60)); i < n; ++i) {
      App::Frame(1.0f / 60);
      if (done()) return float(i + 1) / 60;
    }
    return -1;
  }

  // The highest `value` seen over `seconds` of frames.
  static float Highest(float seconds, const std::function<float()>& value) {
    float high = value();
    Until(seconds, [&] {
      high = std::max(high, value());
      return false;
    });
    return high;
  }

  // Full throttle straight on for up to `seconds`; the highest speed reached, km/h.
  float TopSpeed(float seconds) {
    input = {.throttle = 1};
    return Highest(seconds, [&] { return vehicle->speed(); });
  }

  VehicleController* vehicle = nullptr;
};

class EveryTemplate : public TemplateDrive, public ::testing::WithParamInterface<std::string> {};

TEST_P(EveryTemplate, PullsAwayToFifteenKmhInSixSecondsAndBrakesToAStopInFour) {
  GameObject* go = Place(GetParam(), Vec3(0, 0, -100));
  ASSERT_TRUE(go);
  Ground();
  Seconds(0.5f);

  input = {.throttle = 1};
  const float reached = Until(6, [&] { return vehicle->speed() >= 15; });
  EXPECT_GE(reached, 0) << "top of the pull-away: " << vehicle->speed() << " km/h";
  Until(6 - std::max(reached, 0.0f), [] { return false; });

  input = {.brake = 1};
  const float stopped = Until(4, [&] { return vehicle->speed() < 0.5f; });
  EXPECT_GE(stopped, 0) << "still at " << vehicle->speed() << " km/h after 4 s of braking";
  EXPECT_LT(Tilt(go->transform()), 5);
}

TEST_P(EveryTemplate, TurnsAFullCircleInsideFifteenMetres) {
  GameObject* go = Place(GetParam(), Vec3(0, 0, -100));
  ASSERT_TRUE(go);
  Ground();
  Seconds(0.5f);

  // Full lock at about 10 km/h, a manoeuvring pace.
  VehicleController::SetInputSource(
      [this] { return DriveState{.throttle = vehicle->speed() < 10 ? 0.7f : 0.0f, .steer = 1}; });
  Vec3 low = go->transform().position(), high = low;
  float turned = 0, heading = Heading(go->transform());
  const float took = Until(40, [&] {
    const float now = Heading(go->transform());
    turned += std::remainder(now - heading, 360.0f);
    heading = now;
    low = glm::min(low, go->transform().position());
    high = glm::max(high, go->transform().position());
    return std::abs(turned) >= 360;
  });
  ASSERT_GE(took, 0) << "turned " << turned << " degrees in 40 s";
  EXPECT_LT(turned, 0) << "full right lock turns to the right";
  const float radius = std::max(high.x - low.x, high.z - low.z) / 2;
  EXPECT_LE(radius, 15) << "turning circle radius";
  EXPECT_GT(radius, 1) << "it drove round, not on the spot";
}

TEST_P(EveryTemplate, ClimbsATwelveDegreeRamp) {
  GameObject* go = Place(GetParam(), Vec3(0, 0, 0));
  ASSERT_TRUE(go);
  Ground();
  Ramp(8, 12, 40);
  Seconds(0.5f);

  // Up 3 m of height, 14 m along the slope, and still on the move there.
  input = {.throttle = 1};
  const float took = Until(30, [&] { return go->transform().position().y >= 3; });
  EXPECT_GE(took, 0) << "stuck at height " << go->transform().position().y << " m, " << vehicle->speed() << " km/h";
  EXPECT_GT(vehicle->speed(), 3);
  EXPECT_LT(Tilt(go->transform()), 20);
}

TEST_P(EveryTemplate, StaysUprightThroughAFullLockTurnAtTopSpeed) {
  GameObject* go = Place(GetParam(), Vec3(0, 0, -250));
  ASSERT_TRUE(go);
  Ground();
  Seconds(0.5f);

  const float top = TopSpeed(20);
  EXPECT_GE(top, vehicle->topSpeed * 0.9f) << "never came near its top speed";
  input = {.throttle = 1, .steer = 1};
  const float worst = Highest(8, [&] { return Tilt(go->transform()); });
  EXPECT_LT(worst, 20) << "leaned over";
  input = {.brake = 1};
  Seconds(4);
  EXPECT_LT(Tilt(go->transform()), 5) << "came to rest on its wheels";
}

INSTANTIATE_TEST_SUITE_P(Templates, EveryTemplate, ::testing::ValuesIn(AllTemplates()),
                         [](const auto& info) { return info.param; });

class ProAndFree : public TemplateDrive, public ::testing::WithParamInterface<Pair> {};

TEST_P(ProAndFree, ProModelIsFaster) {
  float top[2] = {0, 0};
  int i = 0;
  for (const char* id : {GetParam().free, GetParam().pro}) {
    SetUp();
    ASSERT_TRUE(Place(id, Vec3(0, 0, -250)));
    Ground();
    Seconds(0.5f);
    top[i++] = TopSpeed(20);
  }
  EXPECT_GT(top[1], top[0] + 2) << GetParam().pro << " against " << GetParam().free << " (km/h)";
}

INSTANTIATE_TEST_SUITE_P(Catalogue, ProAndFree, ::testing::ValuesIn(kPairs),
                         [](const auto& info) { return std::string(info.param.free); });

}  // namespace
