// Helpers of the machine controller tests: a running mission with one machine staged beside
// its controller (parts, rigid body and driving kit filled in), park markers, contacts and
// slider positions.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "engine/vehicle/vehicle.h"
#include "garage/garage.h"
#include "tests/mission/mission_test_util.h"
#include "vehicles/vehicles.h"

namespace vehicles_test {

// A running mission (countdown started) or free-roam scene with machine T on object "Machine":
// a Rigidbody, a VehicleController and a child object for every reference field T leaves empty.
class MachineTest : public mission_test::ControllerTest {
 protected:
  void SetUp() override {
    static const bool registered = [] {
      gw::RegisterRenderComponents(gw::Types());
      RegisterVehicleControllers(gw::Types());
      RegisterGarageComponents(gw::Types());
      return true;
    }();
    (void)registered;
    ControllerTest::SetUp();
    SliderHandler::ResetStatics();
  }

 public:  // table cases load machines through the fixture
  // Loads the mission with machine T; `setUp` sets T's fields before the machine wakes.
  template <class T>
  T& LoadMachine(const std::function<void(T&)>& setUp = {}) {
    T* machine = nullptr;
    alsoStage = [&](gw::Scene& scene) { machine = StageMachine(scene, setUp); };
    LoadMission();
    StartCountdown();
    return *machine;
  }
  // Loads a free-roam scene with its controller (every reference a fresh object, panels
  // hidden) and machine T.
  template <class T>
  T& LoadFreeRoamMachine(const std::function<void(T&)>& setUp = {}) {
    T* machine = nullptr;
    Load("FreeMode", [&](gw::Scene& scene) {
      auto* roam = mission_test::AddStaged<GamePlayScriptFreeMode>(scene, "FreeRoam");
      mission_test::RefFiller panels(scene, nullptr);
      roam->Describe(panels);
      freeRoamObjects = panels.made;
      machine = StageMachine(scene, setUp);
    });
    return *machine;
  }
  std::map<std::string, gw::GameObject*> freeRoamObjects;
  gw::GameObject& Part(const std::string& field) { return *parts_.at(field); }
  gw::Transform& Joint(const std::string& field) { return Part(field).transform(); }
  gw::GameObject& MachineObject() { return *gw::GameObject::Find("Machine"); }
  gw::Image& Bar() { return *controller().filler; }
  bool Won() const { return GamePlayScript::GameComplete; }
  // True when a win was reported after the mission had ended already.
  static bool SecondWinReported() { return gw::LogContains("ShowGameComplete ignored"); }

  // A "park" trigger volume at `position`, turned `yaw` degrees.
  static gw::Collider& Marker(gw::Vec3 position = gw::Vec3(4, 0, 7), float yaw = 30, const char* tag = "park") {
    gw::GameObject* go = gw::GameObject::Create(tag);
    go->tag = tag;
    go->transform().SetPositionAndRotation(position, gw::QuatFromEuler(gw::Vec3(0, yaw, 0)));
    auto* box = go->AddComponent<gw::BoxCollider>();
    box->isTrigger = true;
    return *box;
  }

 private:
  template <class T>
  T* StageMachine(gw::Scene& scene, const std::function<void(T&)>& setUp) {
    gw::GameObject* go = gw::SceneManager::CreateStaged(scene, "Machine", nullptr);
    go->AddComponent<gw::Rigidbody>();
    go->AddComponent<gw::VehicleController>();
    T* machine = go->AddComponent<T>();
    if (setUp) setUp(*machine);
    mission_test::RefFiller parts(scene, &go->transform());
    machine->Describe(parts);
    parts_ = parts.made;
    return machine;
  }

  std::map<std::string, gw::GameObject*> parts_;
};

// The folded angle of a Euler angle read back from the engine.
inline float Folded(float degrees) { return joints::Fold(degrees); }

}  // namespace vehicles_test
