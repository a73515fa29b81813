// Small component types the content tests and the scene fuzzer load: a mover with every kind of
// field, a switch with wired calls, and a RectTransform stand-in for the "rect" shorthand.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/core.h"

namespace content_test {

using namespace gw;

// An asset kind that "loads" any path.
struct Horn {
  static constexpr const char* kAssetKind = "Horn";
  // Ignores the path and never returns null, so the error for a missing sound file has to come
  // from the content loader, before or apart from this call.
  static std::shared_ptr<Horn> LoadAsset(const std::string&) { return std::make_shared<Horn>(); }
};

enum class Gait { Walk, Run, Crawl };
// Must keep the order of Gait: the word at index 2, "crawl", stands for Gait::Crawl.
inline constexpr std::array<const char*, 3> kGaits = {"walk", "run", "crawl"};

struct Stop {
  std::string label;
  float wait = 0;
  Ref<GameObject> at;
  // The names given here are the JSON keys of a schedule entry, and their order is the one the
  // unknown-field message lists: label, wait, at.
  void Describe(Fields& f) {
    f("label", label);
    f("wait", wait);
    f("at", at);
  }
};

class Mover : public Component {
  GW_COMPONENT(Mover)
 public:
  int laps = 0;
  float speed = 1;
  bool loop = false;
  std::string label;
  Vec2 offset{0};
  Vec3 axis{0, 1, 0};
  Color tint{1};
  Gait gait = Gait::Walk;
  std::vector<int> gears;
  std::vector<float> stops;
  std::vector<std::string> names;
  std::vector<Vec3> points;
  Ref<GameObject> target;
  Ref<Mover> leader;
  std::vector<Ref<GameObject>> waypoints;
  Asset<Horn> horn;
  std::vector<Stop> schedule;

  // Left out of Describe, like calls below, so a scene file cannot set it and it is not printed;
  // the tests read it to see whether Awake ran.
  bool awoke = false;
  std::vector<std::string> calls;  // operations run by name, with their argument
  // Shared by all Movers and described in Statics instead of Describe, so it is printed by
  // StaticsToJson and not with each component.
  static inline int fleet = 3;

  void Awake() override { awoke = true; }
  void Describe(Fields& f) override {
    f("laps", laps);
    f("speed", speed);
    f("loop", loop);
    f("label", label);
    f("offset", offset);
    f("axis", axis);
    f("tint", tint);
    f.Choice("gait", gait, kGaits);
    f("gears", gears);
    f("stops", stops);
    f("names", names);
    f("points", points);
    f("target", target);
    f("leader", leader);
    f("waypoints", waypoints);
    f("horn", horn);
    f("schedule", schedule);
  }
  static void Statics(Fields& f) { f("fleet", fleet); }

  void Go() { calls.push_back("Go"); }
  void SetSpeed(float v) {
    speed = v;
    calls.push_back("SetSpeed " + std::to_string(v));
  }
  void SetLaps(int v) {
    laps = v;
    calls.push_back("SetLaps " + std::to_string(v));
  }
  void Say(const std::string& s) { calls.push_back("Say " + s); }
  void Toggle(bool on) { calls.push_back(on ? "Toggle on" : "Toggle off"); }
  // Accepts null and logs "Follow nothing" for it, so a call with an empty reference still leaves
  // a trace.
  void Follow(GameObject* go) { calls.push_back("Follow " + (go ? go->Path() : std::string("nothing"))); }
  // The names registered here are what follows "Mover." in a wired call. The parameter type of
  // each method decides which "arg" the file must give: none for Go, a whole number for SetLaps,
  // an object reference for Follow. Error messages list the operations in this order.
  static void Methods(MethodTable<Mover>& m) {
    m("Go", &Mover::Go);
    m("SetSpeed", &Mover::SetSpeed);
    m("SetLaps", &Mover::SetLaps);
    m("Say", &Mover::Say);
    m("Toggle", &Mover::Toggle);
    m("Follow", &Mover::Follow);
  }
};

class Switch : public Component {
  GW_COMPONENT(Switch)
 public:
  std::vector<WiredCall> onClick;
  Ref<Switch> partner;
  void Describe(Fields& f) override {
    f("onClick", onClick);
    f("partner", partner);
  }
  // Runs the calls in the order of the file and does not look at whether the Switch is active, so
  // the tests can click one on the inactive Truck2.
  void Click() {
    for (const WiredCall& call : onClick) call.Run();
  }
  static void Methods(MethodTable<Switch>& m) { m("Click", &Switch::Click); }
};

class RectTransform : public Component {
  GW_COMPONENT(RectTransform)
 public:
  Vec2 anchor{0.5f};
  Vec2 size{100, 100};
  void Describe(Fields& f) override {
    f("anchor", anchor);
    f("size", size);
  }
};

// App::Reset comes before this in each test's SetUp, so the types are registered anew per test,
// while the fuzzer registers them once per process.
inline void RegisterTestComponents() {
  RegisterCoreComponents(Types());
  Types().Register<Mover>();
  Types().Register<Switch>();
  Types().Register<RectTransform>();
}

}  // namespace content_test
