// Helpers of the sand, lump and mud tests: a running mission with the site's components
// registered, objects built in code, tagged contacts and bars.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "site/sand_mud.h"
#include "tests/mission/mission_test_util.h"
#include "tests/site/site_test_util.h"

namespace sand_mud_test {

class SandMudTest : public site_test::SiteMissionTest<RegisterSandAndMud> {
 protected:
  // The mission with its countdown running.
  void LoadSite() {
    LoadMission();
    StartCountdown();
  }

  // Component T on a new object, woken once `setUp` has filled its fields.
  template <class T>
  static T& Add(const std::string& name, const std::function<void(T&)>& setUp = {}, gw::Transform* parent = nullptr) {
    gw::GameObject* go = gw::GameObject::Create(name, parent);
    go->SetActive(false);
    T* c = go->AddComponent<T>();
    if (setUp) setUp(*c);
    go->SetActive(true);
    return *c;
  }
  // An object tagged `tag` with a box collider: the other side of a contact.
  static gw::BoxCollider& Tagged(const std::string& tag) {
    gw::GameObject* go = gw::GameObject::Create(tag);
    go->tag = tag;
    return *go->AddComponent<gw::BoxCollider>();
  }
  static gw::Image& NewBar(float fill = 0) {
    auto* bar = gw::GameObject::Create("Bar")->AddComponent<gw::Image>();
    bar->fillAmount = fill;
    return *bar;
  }
  static float Fill(const gw::Image& bar) { return bar.fillAmount; }
  // Logged lines that contain `text`.
  static long LogCount(const std::string& text) {
    const auto& lines = gw::LogHistory();
    return std::count_if(lines.begin(), lines.end(),
                         [&](const std::string& l) { return l.find(text) != std::string::npos; });
  }
  bool Ended() { return controller().hasEnded(); }
  static bool SecondWinReported() { return gw::LogContains("ShowGameComplete ignored"); }
};

}  // namespace sand_mud_test
