// Helpers of the free-roam tests: the mission fixture with the garage types registered, and a
// free-roam scene built in code whose controller references are fresh objects.
#pragma once

#include <map>
#include <string>

#include "engine/physics/physics.h"
#include "engine/vehicle/vehicle.h"
#include "garage/garage.h"
#include "tests/mission/mission_test_util.h"

namespace garage_test {

using mission_test::AddStaged;
using mission_test::RefFiller;

class FreeModeTest : public mission_test::ControllerTest {
 protected:
  void SetUp() override {
    static const bool registered = [] {
      gw::RegisterPhysicsComponents(gw::Types());
      gw::RegisterVehicleComponents(gw::Types());
      RegisterGarageComponents(gw::Types());
      return true;
    }();
    (void)registered;
    ControllerTest::SetUp();
  }

  std::map<std::string, gw::GameObject*> roam;  // the controller's references by field name

  // Stages the free-roam controller: vehicle lists of `count` inactive templates each, named
  // "Free<i>" / "Pro<i>" and standing at x = i (free) or x = 100 + i (pro), an Env template,
  // and every other reference a fresh object.
  GamePlayScriptFreeMode* StageController(gw::Scene& scene, int count = 10) {
    auto* c = AddStaged<GamePlayScriptFreeMode>(scene, "GameManager");
    for (int i = 0; i < count; ++i) {
      c->FreeVehicles.push_back(StageTemplate(scene, "Free" + std::to_string(i), float(i)));
      c->ProVehicles.push_back(StageTemplate(scene, "Pro" + std::to_string(i), 100.f + float(i)));
    }
    c->Env = StageTemplate(scene, "Site", -50);
    RefFiller filler(scene, nullptr);
    c->Describe(filler);
    roam = filler.made;
    StageSoundManager(scene);
    return c;
  }
  void LoadFreeMode(const std::function<void(gw::Scene&)>& more = {}) {
    Load("FreeMode", [this, more](gw::Scene& scene) {
      StageController(scene);
      if (more) more(scene);
    });
  }
  GamePlayScriptFreeMode& roamer() { return *GamePlayScriptFreeMode::instance; }
  bool RoamShown(const std::string& field) { return roam.at(field)->activeSelf(); }
  std::string RoamText(const std::string& field) { return roam.at(field)->GetComponent<gw::Text>()->text; }

  // Root objects of the loaded scene called `name`.
  static std::vector<gw::GameObject*> RootsNamed(const std::string& name) {
    std::vector<gw::GameObject*> out;
    for (gw::GameObject* root : gw::SceneManager::GetActiveScene().roots())
      if (root->name == name) out.push_back(root);
    return out;
  }

 private:
  static gw::GameObject* StageTemplate(gw::Scene& scene, const std::string& name, float x) {
    gw::GameObject* go = gw::SceneManager::CreateStaged(scene, name, nullptr);
    go->transform().SetLocalPosition({x, 0, 0});
    go->SetActive(false);
    return go;
  }
};

}  // namespace garage_test
