// Helpers of the load, parking and hazard tests: a running mission whose crate counter, vehicle
// counter and radar are staged, and the tagged objects and contacts the watchers react to.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "engine/vehicle/vehicle.h"
#include "mission/delivery_counters.h"
#include "mission/radar.h"
#include "mission/slider_handler.h"
#include "site/loads.h"
#include "tests/mission/mission_test_util.h"
#include "tests/site/site_test_util.h"

namespace loads_test {

class LoadsTest : public site_test::SiteMissionTest<RegisterLoadsAndParking> {
 protected:
  // The mission with its counters and radar, countdown running; `stage` adds the pieces.
  void LoadSite(const std::function<void(gw::Scene&)>& stage = {}) {
    alsoStage = [stage](gw::Scene& scene) {
      for (gw::Component* c :
           {static_cast<gw::Component*>(mission_test::AddStaged<CrateManager>(scene, "Crates")),
            static_cast<gw::Component*>(mission_test::AddStaged<VehicleManagerScript>(scene, "Cars")),
            static_cast<gw::Component*>(mission_test::AddStaged<RadarScript>(scene, "Radar"))}) {
        mission_test::RefFiller refs(scene, &c->transform());
        c->Describe(refs);
      }
      if (stage) stage(scene);
    };
    LoadMission();
    StartCountdown();
  }

  // Component T on a new object, woken once `setUp` has filled its fields.
  template <class T>
  static T& Add(const std::string& name, const std::function<void(T&)>& setUp = {}) {
    gw::GameObject* go = gw::GameObject::Create(name);
    go->SetActive(false);
    T* c = go->AddComponent<T>();
    if (setUp) setUp(*c);
    go->SetActive(true);
    return *c;
  }
  // An object tagged `tag` with a box collider, under `parent` when given.
  static gw::BoxCollider& Tagged(const std::string& tag, gw::Transform* parent = nullptr, bool trigger = false) {
    gw::GameObject* go = gw::GameObject::Create(tag, parent);
    go->tag = tag;
    auto* box = go->AddComponent<gw::BoxCollider>();
    box->isTrigger = trigger;
    return *box;
  }
  // A collision with the object of `other`.
  static gw::Collision Hit(gw::Collider& other) {
    gw::Collision c;
    c.collider = &other;
    c.gameObject = &other.gameObject();
    return c;
  }
  // A UI bar for a zone (a bare image; its fill amount clamps like the game's).
  static gw::Image& NewBar(float fill = 0) {
    auto* bar = gw::GameObject::Create("Bar")->AddComponent<gw::Image>();
    bar->fillAmount = fill;
    return *bar;
  }
  // Logged lines that contain `text`.
  static long LogCount(const std::string& text) {
    const auto& lines = gw::LogHistory();
    return std::count_if(lines.begin(), lines.end(),
                         [&](const std::string& l) { return l.find(text) != std::string::npos; });
  }
  bool Ended() { return controller().hasEnded(); }
};

}  // namespace loads_test
