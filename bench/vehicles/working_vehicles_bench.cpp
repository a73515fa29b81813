// Cost of a physics step on a busy site: ten machines built from their templates, driving in
// circles and working their arms, lifts and drums, among 200 stones in an open pit.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "engine/content/content.h"
#include "engine/platform/platform.h"
#include "engine/vehicle/vehicle.h"
#include "vehicles/vehicles.h"

namespace {

using namespace gw;

constexpr int kSteps = 500;
constexpr float kStep = 0.02f;  // one fixed step a frame
constexpr int kStones = 200;

constexpr const char* kMachines[] = {"crane",        "crane_pro",       "digger",      "digger_pro",
                                     "forklift",     "forklift_pro",    "road_roller", "road_roller_pro",
                                     "sand_thrower", "concrete_machine"};
// The family controllers want a mission; the benchmark works the joints itself.
constexpr const char* kMissionControllers[] = {"CraneScript", "ProCraneScript", "DiggerScript", "ForkLifter",
                                               "ForkLifterPro"};

// A working part and how it swings: local Euler angles, or height for the fork carriage.
struct Joint {
  const char* path;
  Vec3 axis;     // degrees of swing about each local axis (or metres along Y for a lift)
  float period;  // seconds
  bool lift = false;
};
constexpr Joint kJoints[] = {
    {"Upper", {0, 60, 0}, 9},
    {"Upper/Boom", {-25, 0, 0}, 6},
    {"Upper/Boom/Stick", {-20, 0, 0}, 5},
    {"Upper/Boom/Stick/Bucket", {30, 0, 0}, 4},
    {"LiftArms", {-20, 0, 0}, 6},
    {"LiftArms/Bucket", {30, 0, 0}, 4},
    {"LiftFrame/Carriage", {0, 0.08f, 0}, 5, true},
};

struct Worked {
  Transform* part;
  Vec3 rest;
  const Joint* joint;
};

void Install() {
  static const bool installed = [] {
    InstallEngine();
    RegisterVehicleControllers(Types());
    return true;
  }();
  (void)installed;
}

void Block(Vec3 center, Vec3 size) {
  GameObject* go = GameObject::Create("Static");
  go->transform().SetPosition(center);
  go->AddComponent<BoxCollider>()->size = size;
}

// The pit (10 m square, 3 m walls) with its stones, and the machines on a ring around it.
std::vector<Worked> BuildSite() {
  Install();
  App::Reset();
  int built = 0;
  SceneManager::SetSceneBuilder([&](const std::string&, Scene& scene) {
    std::vector<ContentError> errors;
    for (const char* id : kMachines) {
      if (!BuildTemplate(std::string("vehicles/") + id, scene, errors)) {
        for (const ContentError& e : errors) LogError(e.ToString());
        return false;
      }
      ++built;
    }
    return true;
  });
  SceneManager::LoadSceneNow("Site");
  SceneManager::SetSceneBuilder(nullptr);
  VehicleController::SetInputSource([] { return DriveState{.throttle = 0.6f, .steer = 0.7f}; });

  Block({0, -0.5f, 0}, {300, 1, 300});
  Block({0, 0.25f, 0}, {10, 0.5f, 10});
  Block({5.25f, 1.5f, 0}, {0.5f, 3, 10});
  Block({-5.25f, 1.5f, 0}, {0.5f, 3, 10});
  Block({0, 1.5f, 5.25f}, {11, 3, 0.5f});
  Block({0, 1.5f, -5.25f}, {11, 3, 0.5f});
  for (int i = 0; i < kStones; ++i) {
    const int layer = i / 25, cell = i % 25;
    GameObject* go = GameObject::Create("Stone");
    go->transform().SetPosition(
        Vec3(-3.6f + 1.8f * float(cell % 5), 4.0f + 0.9f * float(layer), -3.6f + 1.8f * float(cell / 5)));
    const float size = 0.3f + 0.05f * float(i % 4);
    if (i % 3 == 0)
      go->AddComponent<SphereCollider>()->radius = size / 2;
    else
      go->AddComponent<BoxCollider>()->size = Vec3(size);
    go->AddComponent<Rigidbody>()->mass = 20 * size;
  }

  std::vector<Worked> worked;
  const auto& roots = SceneManager::GetActiveScene().roots();
  for (size_t i = 0; i < roots.size() && built > 0; ++i) {
    GameObject* machine = roots[i];
    if (!machine->GetComponent<VehicleController>()) continue;
    const float a = 2 * 3.14159265f * float(i) / float(std::size(kMachines));
    machine->transform().SetPositionAndRotation(Vec3(40 * std::sin(a), 0, 40 * std::cos(a)),
                                                QuatFromEuler(Vec3(0, glm::degrees(a) + 90, 0)));
    for (const char* name : kMissionControllers)
      if (const TypeInfo* type = Types().Find(name))
        if (Component* c = machine->GetComponent(*type)) c->SetEnabled(false);
    for (const Joint& j : kJoints)
      if (Transform* part = machine->transform().Find(j.path))
        worked.push_back({part, j.lift ? part->localPosition() : part->localEulerAngles(), &j});
  }
  App::Frame(0);  // starts the components; no step yet
  return worked;
}

void Work(const std::vector<Worked>& worked, double t) {
  for (const Worked& w : worked) {
    const float s = float(std::sin(2 * 3.14159265 * t / w.joint->period));
    if (w.joint->lift)
      w.part->SetLocalPosition(w.rest + w.joint->axis * s);
    else
      w.part->SetLocalEulerAngles(w.rest + w.joint->axis * s);
  }
}

void BM_TenWorkingMachines(benchmark::State& state) {
  double total = 0;
  for (auto _ : state) {
    const std::vector<Worked> worked = BuildSite();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kSteps; ++i) {
      Work(worked, Time::time);
      App::Frame(kStep);
    }
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    total += took;
    state.SetIterationTime(took);
    App::Reset();
  }
  state.counters["ms_per_step"] = total / (double(state.iterations()) * kSteps) * 1e3;
  VehicleController::SetInputSource(nullptr);
}
BENCHMARK(BM_TenWorkingMachines)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
