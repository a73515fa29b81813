// Shared set-up of the physics tests: a fresh app run with physics installed, builders for
// ground, bodies and triggers, a probe that records contact hooks, and a per-step pose log.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/physics.h"

namespace gw::test {

// The fixed step being delivered (1 for the first step of the app run).
inline int StepIndex() { return int(std::lround(Time::fixedTime / Time::fixedDeltaTime)); }

// Records every contact hook its object receives, with the other collider and the step.
class ContactProbe : public Component {
  GW_COMPONENT(ContactProbe)
 public:
  struct Event {
    std::string hook;
    const Collider* other;
    int step;
  };
  std::vector<Event> events;
  std::vector<Collision> collisions;

  void OnTriggerEnter(Collider& c) override { Add("enter", c); }
  void OnTriggerStay(Collider& c) override { Add("stay", c); }
  void OnTriggerExit(Collider& c) override { Add("exit", c); }
  void OnCollisionEnter(Collision& c) override {
    Add("collision", *c.collider);
    collisions.push_back(c);
  }
  int Count(const std::string& hook) const {
    int n = 0;
    for (const Event& e : events) n += e.hook == hook;
    return n;
  }
  std::vector<int> Steps(const std::string& hook) const {
    std::vector<int> out;
    for (const Event& e : events)
      if (e.hook == hook) out.push_back(e.step);
    return out;
  }

 private:
  void Add(const char* hook, const Collider& other) { events.push_back({hook, &other, StepIndex()}); }
};

// Runs after the physics step and records one object's world position for each step.
class PoseLog final : public System {
 public:
  Ref<GameObject> target;
  std::vector<std::pair<int, Vec3>> poses;  // step, position after it
  void FixedStep(float) override {
    if (GameObject* go = target.get()) poses.emplace_back(StepIndex(), go->transform().position());
  }
  void Reset() override {
    target = nullptr;
    poses.clear();
  }
  // The position after step `step`.
  Vec3 At(int step) const {
    for (const auto& [s, p] : poses)
      if (s == step) return p;
    ADD_FAILURE() << "no pose for step " << step;
    return Vec3(0);
  }
};

// A PoseLog in the frame for one test (added after physics, so it sees each step's result).
struct ScopedPoseLog {
  explicit ScopedPoseLog(const Component& target) {
    App::AddSystem(&log);
    log.target = &target.gameObject();
  }
  ~ScopedPoseLog() { App::RemoveSystem(&log); }
  PoseLog log;
};

class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Physics::Install();
    App::Reset();
  }

  static void Frames(int n) {
    for (int i = 0; i < n; ++i) App::Frame(1.0f / 60);
  }
  static void Seconds(float s) { Frames(int(std::lround(s * 60))); }

  // A static box whose top face is at `top`.
  static BoxCollider* Ground(float top = 0, Vec3 size = Vec3(60, 1, 60), std::string name = "Ground") {
    GameObject* go = GameObject::Create(std::move(name));
    go->transform().SetPosition(Vec3(0, top - size.y / 2, 0));
    auto* box = go->AddComponent<BoxCollider>();
    box->size = size;
    return box;
  }
  static Rigidbody* Ball(Vec3 at, float radius = 0.5f, float mass = 1, std::string name = "Ball") {
    GameObject* go = GameObject::Create(std::move(name));
    go->transform().SetPosition(at);
    go->AddComponent<SphereCollider>()->radius = radius;
    auto* rb = go->AddComponent<Rigidbody>();
    rb->mass = mass;
    return rb;
  }
  static Rigidbody* Crate(Vec3 at, Vec3 size = Vec3(1), float mass = 1, std::string name = "Crate") {
    GameObject* go = GameObject::Create(std::move(name));
    go->transform().SetPosition(at);
    go->AddComponent<BoxCollider>()->size = size;
    auto* rb = go->AddComponent<Rigidbody>();
    rb->mass = mass;
    return rb;
  }
  static BoxCollider* TriggerBox(Vec3 at, Vec3 size, std::string name = "Zone") {
    GameObject* go = GameObject::Create(std::move(name));
    go->transform().SetPosition(at);
    auto* box = go->AddComponent<BoxCollider>();
    box->size = size;
    box->isTrigger = true;
    return box;
  }
  static ContactProbe& AddProbe(const Component& on) { return *on.gameObject().AddComponent<ContactProbe>(); }
};

}  // namespace gw::test
