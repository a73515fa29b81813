// A component for the core tests: it records each hook as "label.Hook" and can run an action
// inside any hook, which is how the tests drive re-entrant cases. Also the shared fixture.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/core.h"

namespace gw::test {

enum class Hook { Awake, OnEnable, Start, FixedUpdate, Update, LateUpdate, OnDisable, OnDestroy, Ping, Pong };

inline std::vector<std::string> events;

class Probe : public Component {
  GW_COMPONENT(Probe)
 public:
  std::string label = "p";
  Ref<GameObject> other;
  Ref<Probe> peer;
  // Runs inside the hook, right after it is recorded.
  std::array<std::function<void(Probe&)>, 10> on;

  void Awake() override { Hit(Hook::Awake, "Awake"); }
  void OnEnable() override { Hit(Hook::OnEnable, "OnEnable"); }
  void Start() override { Hit(Hook::Start, "Start"); }
  void FixedUpdate() override { Hit(Hook::FixedUpdate, "FixedUpdate"); }
  void Update() override { Hit(Hook::Update, "Update"); }
  void LateUpdate() override { Hit(Hook::LateUpdate, "LateUpdate"); }
  void OnDisable() override { Hit(Hook::OnDisable, "OnDisable"); }
  void OnDestroy() override { Hit(Hook::OnDestroy, "OnDestroy"); }
  void Ping() { Hit(Hook::Ping, "Ping"); }
  void Pong() { Hit(Hook::Pong, "Pong"); }
  void When(Hook h, std::function<void(Probe&)> act) { on[size_t(h)] = std::move(act); }

  void Describe(Fields& f) override {
    f("label", label);
    f("other", other);
    f("peer", peer);
  }
  static void Methods(MethodTable<Probe>& m) {
    m("Ping", &Probe::Ping);
    m("Pong", &Probe::Pong);
  }

 private:
  void Hit(Hook h, const char* name) {
    events.push_back(label + "." + name);
    if (auto act = on[size_t(h)]) act(*this);  // a copy: the action may replace itself
  }
};

class CoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    App::Reset();
    events.clear();
  }
  // An object named `label` with one Probe labelled the same; events cleared afterwards.
  static Probe* Make(const std::string& label, Transform* parent = nullptr, bool active = true) {
    GameObject* go = GameObject::Create(label, parent);
    go->SetActive(active);
    auto* p = go->AddComponent<Probe>();
    p->label = label;
    events.clear();
    return p;
  }
  static void Frame() { App::Frame(1.0f / 60); }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  static long Count(const std::string& event) { return std::count(events.begin(), events.end(), event); }
  // The recorded events of these hooks only: EventsOf({"Ping", "Pong"}).
  static std::vector<std::string> EventsOf(std::initializer_list<std::string_view> hooks) {
    std::vector<std::string> out;
    for (const std::string& e : events)
      for (std::string_view h : hooks)
        if (e.size() > h.size() && e.ends_with(h) && e[e.size() - h.size() - 1] == '.') out.push_back(e);
    return out;
  }
};

}  // namespace gw::test
