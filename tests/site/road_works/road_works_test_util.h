// Helpers of the road-works tests: a running mission with the machines' counters staged beside
// the controller, road segments with their layer children, and tagged machine parts.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "site/road_works.h"
#include "tests/mission/mission_test_util.h"
#include "tests/site/site_test_util.h"

namespace road_works_test {

class RoadWorksTest : public site_test::SiteMissionTest<RegisterRoadWorks> {
 protected:
  // The mission, countdown running, with the counters of the road machines on object
  // "Counters" (each reference a fresh object); `stage` adds more.
  void LoadSite(const std::function<void(gw::Scene&)>& stage = {}) {
    alsoStage = [stage](gw::Scene& scene) {
      gw::GameObject* go = gw::SceneManager::CreateStaged(scene, "Counters", nullptr);
      for (gw::Component* c : std::vector<gw::Component*>{
               go->AddComponent<RoadRollerScript>(), go->AddComponent<SandFillerScript>(),
               go->AddComponent<SandFillerFreeMode>(), go->AddComponent<ConcreateMachineController>(),
               go->AddComponent<WaterFiller>()}) {
        mission_test::RefFiller refs(scene, &go->transform());
        c->Describe(refs);
      }
      if (stage) stage(scene);
    };
    LoadMission();
    StartCountdown();
    // A fresh image shows full; the game's bars start empty.
    for (gw::Image* bar : gw::FindObjectsOfType<gw::Image>()) bar->fillAmount = 0;
  }

  // A segment with component T, a trigger box and one child layer per entry of `heights`
  // (local Y), woken once built.
  template <class T>
  static T& Segment(std::vector<float> heights) {
    gw::GameObject* go = gw::GameObject::Create("Segment");
    go->SetActive(false);
    go->AddComponent<gw::BoxCollider>()->isTrigger = true;
    for (size_t i = 0; i < heights.size(); ++i) {
      gw::GameObject* layer = gw::GameObject::Create("Layer" + std::to_string(i + 1), &go->transform());
      layer->transform().SetLocalPosition(gw::Vec3(0.5f, heights[i], -0.25f));
    }
    T* c = go->AddComponent<T>();
    go->SetActive(true);
    Frames(1);  // first run
    return *c;
  }
  // A machine part tagged `tag` with a box collider.
  static gw::BoxCollider& Part(const std::string& tag) {
    gw::GameObject* go = gw::GameObject::Create(tag);
    go->tag = tag;
    return *go->AddComponent<gw::BoxCollider>();
  }
  static gw::Transform& LayerOf(const gw::Component& segment, size_t index) {
    return *segment.transform().GetChild(index);
  }
  static float Height(const gw::Component& segment, size_t index) { return LayerOf(segment, index).localPosition().y; }

  // Runs `ticks` trigger stays of `part` on `segment` with the fixed physics step.
  template <class T>
  static void Stay(T& segment, gw::Collider& part, int ticks) {
    gw::Time::deltaTime = gw::Time::fixedDeltaTime;
    for (int i = 0; i < ticks; ++i) segment.OnTriggerStay(part);
  }

  // Logged lines that contain `text`.
  static long LogCount(const std::string& text) {
    const auto& lines = gw::LogHistory();
    return std::count_if(lines.begin(), lines.end(),
                         [&](const std::string& l) { return l.find(text) != std::string::npos; });
  }
  bool Won() const { return GamePlayScript::GameComplete; }
  static bool SecondWinReported() { return gw::LogContains("ShowGameComplete ignored"); }
};

}  // namespace road_works_test
