// Helpers of the harness tests: a test component with fields, class-wide values and operations,
// scenes built in code, and a fixture that runs script text against them on a temp data dir.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/platform/platform.h"
#include "engine/prefs/prefs.h"
#include "tests/support/temp_store.h"

namespace harness_test {

// Something for scripts to look at and call.
class Gauge : public gw::Component {
  GW_COMPONENT(Gauge)
 public:
  static inline int wins = 0;
  int count = 0;
  float level = 0;
  bool on = false;
  std::string label = "idle";
  int ticks = 0;  // Updates so far
  gw::Vec3 offset{0};
  gw::Ref<gw::GameObject> target;
  std::vector<gw::Ref<gw::GameObject>> items;
  gw::Ref<Gauge> partner;

  void Update() override { ++ticks; }
  void Add(int n) { count += n; }
  void SetLevel(float v) { level = v; }
  void Label(const std::string& s) { label = s; }
  void Aim(gw::GameObject* g) { target = g; }
  void Win() { ++wins; }
  void Quit() { gw::App::Quit(); }
  void Say(const std::string& s) { gw::LogLine(s); }

  void Describe(gw::Fields& f) override {
    f("count", count);
    f("level", level);
    f("on", on);
    f("label", label);
    f("ticks", ticks);
    f("offset", offset);
    f("target", target);
    f("items", items);
    f("partner", partner);
  }
  static void Statics(gw::Fields& f) { f("wins", wins); }
  static void Methods(gw::MethodTable<Gauge>& m) {
    m("Add", &Gauge::Add);
    m("SetLevel", &Gauge::SetLevel);
    m("Label", &Gauge::Label);
    m("Aim", &Gauge::Aim);
    m("Win", &Gauge::Win);
    m("Quit", &Gauge::Quit);
    m("Say", &Gauge::Say);
  }
};

// Scene "Test":  Root (Gauge: target → Root/Target, items → [Root/A, Root/B], partner → Spare's)
//                  Target, A, B, Hidden (inactive)
//                Spare (inactive, Gauge label "spare")
// Scene "Other": Lonely
// Scene "Dormant": Sleeper (inactive, Gauge)
class HarnessTest : public ::testing::Test {
 protected:
  using Fill = std::function<void(gw::Scene&)>;

  void SetUp() override {
    static const bool once = [] {
      gw::Types().Register<Gauge>();
      gw::RegisterStaticsReset([] { Gauge::wins = 0; });
      return true;
    }();
    (void)once;
    gw::App::Reset();
    gw::InstallEngine();
    gw::SetLogEcho(false);
    store_.emplace("gw-harness");
    fills_["Test"] = [](gw::Scene& s) { FillTest(s); };
    fills_["Other"] = [](gw::Scene& s) { gw::SceneManager::CreateStaged(s, "Lonely", nullptr); };
    fills_["Dormant"] = [](gw::Scene& s) {
      gw::GameObject* sleeper = gw::SceneManager::CreateStaged(s, "Sleeper", nullptr);
      sleeper->SetActive(false);
      sleeper->AddComponent<Gauge>();
    };
    gw::SceneManager::SetSceneBuilder([this](const std::string& name, gw::Scene& scene) {
      auto it = fills_.find(name);
      if (it == fills_.end()) return false;
      it->second(scene);
      return true;
    });
    gw::SceneManager::SetBuildList({"Test", "Other"});
    ASSERT_TRUE(gw::SceneManager::LoadSceneNow("Test"));
  }

  void TearDown() override {
    gw::App::Reset();
    store_.reset();
    gw::SetLogEcho(true);
  }

  // Parses and runs `text` as script "t.gw"; a parse error comes back as a usage outcome with
  // the errors one per line.
  static gw::ScriptOutcome Run(std::string_view text) {
    std::vector<std::string> errors;
    gw::Script script = gw::ParseScript("t.gw", text, errors);
    if (!errors.empty()) {
      std::string message;
      for (const auto& e : errors) message += (message.empty() ? "" : "\n") + e;
      return {gw::kExitUsage, false, message};
    }
    return gw::RunScript(script, [] {
      gw::App::Frame(1.0f / 60);
      return !gw::App::QuitRequested();
    });
  }

  static Gauge* RootGauge() { return gw::GameObject::Find("/Root")->GetComponent<Gauge>(); }

  std::map<std::string, Fill> fills_;

 private:
  static void FillTest(gw::Scene& s) {
    using gw::SceneManager;
    gw::GameObject* root = SceneManager::CreateStaged(s, "Root", nullptr);
    gw::GameObject* target = SceneManager::CreateStaged(s, "Target", &root->transform());
    gw::GameObject* a = SceneManager::CreateStaged(s, "A", &root->transform());
    gw::GameObject* b = SceneManager::CreateStaged(s, "B", &root->transform());
    SceneManager::CreateStaged(s, "Hidden", &root->transform())->SetActive(false);
    gw::GameObject* spare = SceneManager::CreateStaged(s, "Spare", nullptr);
    spare->SetActive(false);
    auto* spareGauge = spare->AddComponent<Gauge>();
    spareGauge->label = "spare";
    auto* g = root->AddComponent<Gauge>();
    g->target = target;
    g->items = {a, b};
    g->partner = spareGauge;
  }

  std::optional<gw::test::TempStore> store_;
};

}  // namespace harness_test
