// Lifecycle order of components: load, activation, instantiation, disabling and destruction,
// and the frame's order of hooks, delayed calls and routines.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/core.h"

using namespace gw;
using ::testing::ElementsAre;

namespace {
std::vector<std::string> events;

class Probe : public Component {
  GW_COMPONENT(Probe)
 public:
  std::string label = "p";
  void Awake() override { events.push_back(label + ".Awake"); }
  void OnEnable() override { events.push_back(label + ".OnEnable"); }
  void Start() override { events.push_back(label + ".Start"); }
  void FixedUpdate() override { events.push_back(label + ".FixedUpdate"); }
  void Update() override { events.push_back(label + ".Update"); }
  void LateUpdate() override { events.push_back(label + ".LateUpdate"); }
  void OnDisable() override { events.push_back(label + ".OnDisable"); }
  void OnDestroy() override { events.push_back(label + ".OnDestroy"); }
  void Ping() { events.push_back(label + ".Ping"); }
  void Describe(Fields& f) override { f("label", label); }
  static void Methods(MethodTable<Probe>& m) { m("Ping", &Probe::Ping); }
};

class Core : public ::testing::Test {
 public:
  void SetUp() override {
    App::Reset();
    events.clear();
  }
  Probe* Make(const std::string& label, Transform* parent = nullptr, bool active = true) {
    GameObject* go = GameObject::Create(label, parent);
    go->SetActive(active);
    auto* p = go->AddComponent<Probe>();
    p->label = label;
    events.clear();
    return p;
  }
  static void Frame() { App::Frame(1.0f / 60); }
};

TEST_F(Core, FirstFrameStartsThenTicksInFrameOrder) {
  Make("a");
  Frame();  // 1/60 s: no fixed step owed yet
  Frame();  // 2/60 s: one fixed step
  EXPECT_THAT(events, ElementsAre("a.Start", "a.Update", "a.LateUpdate", "a.FixedUpdate", "a.Update", "a.LateUpdate"));
}

TEST_F(Core, LifecycleTable) {
  struct Case {
    const char* what;
    std::function<void(Core&)> act;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"added to an active object wakes at once",
       [](Core&) {
         auto* go = GameObject::Create("x");
         go->AddComponent<Probe>()->label = "x";
       },
       {"p.Awake", "p.OnEnable"}},
      {"inactive object wakes when activated, inside SetActive",
       [](Core& t) {
         auto* p = t.Make("x", nullptr, false);
         events.push_back("activate");
         p->gameObject().SetActive(true);
       },
       {"activate", "x.Awake", "x.OnEnable"}},
      {"disabled component: Awake yes, OnEnable no, until enabled",
       [](Core& t) {
         auto* p = t.Make("x", nullptr, false);
         p->SetEnabled(false);
         p->gameObject().SetActive(true);
         events.push_back("enable");
         p->SetEnabled(true);
       },
       {"x.Awake", "enable", "x.OnEnable"}},
      {"deactivating the parent disables the child",
       [](Core& t) {
         auto* parent = t.Make("parent");
         t.Make("child", &parent->transform());
         parent->gameObject().SetActive(false);
       },
       {"parent.OnDisable", "child.OnDisable"}},
      {"destroy waits for the end of the frame",
       [](Core& t) {
         auto* p = t.Make("x");
         Frame();
         events.clear();
         Destroy(&p->gameObject());
         events.push_back("marked");
         Frame();
       },
       {"marked", "x.FixedUpdate", "x.Update", "x.LateUpdate", "x.OnDisable", "x.OnDestroy"}},
      {"instantiate copies and wakes the copy",
       [](Core& t) {
         auto* p = t.Make("orig");
         p->label = "copy";
         Instantiate(p->gameObject());
       },
       {"copy.Awake", "copy.OnEnable"}},
      {"a destroyed inactive object never woke, so no OnDestroy",
       [](Core& t) {
         auto* p = t.Make("x", nullptr, false);
         Destroy(&p->gameObject());
         Frame();
       },
       {}},
  };
  for (const auto& c : cases) {
    SetUp();
    c.act(*this);
    EXPECT_EQ(events, c.expected) << c.what;
  }
}

Routine PingLater(float seconds) {
  co_await WaitForSeconds(seconds);
  events.push_back("waited");
}

TEST_F(Core, SceneLoadWakesDepthFirstInFileOrderThenStartsNextFrame) {
  SceneManager::SetSceneBuilder([](const std::string&, Scene& s) {
    auto add = [&](const char* label, Transform* parent, bool active) {
      GameObject* go = SceneManager::CreateStaged(s, label, parent);
      go->SetActive(active);
      go->AddComponent<Probe>()->label = label;
      return go;
    };
    GameObject* controller = add("controller", nullptr, true);
    add("child", &controller->transform(), true);
    add("hidden", nullptr, false);
    add("canvas", nullptr, true);
    return true;
  });
  ASSERT_TRUE(SceneManager::LoadSceneNow("Level"));
  EXPECT_THAT(events, ElementsAre("controller.Awake", "controller.OnEnable", "child.Awake", "child.OnEnable",
                                  "canvas.Awake", "canvas.OnEnable"));
  events.clear();
  Frame();
  EXPECT_THAT(events, ElementsAre("controller.Start", "child.Start", "canvas.Start", "controller.Update",
                                  "child.Update", "canvas.Update", "controller.LateUpdate", "child.LateUpdate",
                                  "canvas.LateUpdate"));
}

TEST_F(Core, TimeScaleZeroFreezesScaledClocksButUpdateRuns) {
  auto* p = Make("x");
  Frame();
  Time::timeScale = 0;
  p->Invoke("Ping", 0.1f);
  p->StartCoroutine(PingLater(0.1f));
  events.clear();
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_EQ(Time::deltaTime, 0.0f);
  EXPECT_EQ(std::count(events.begin(), events.end(), "x.Update"), 30);
  EXPECT_EQ(std::count(events.begin(), events.end(), "x.FixedUpdate"), 0);
  EXPECT_EQ(std::count(events.begin(), events.end(), "x.Ping"), 0);
  EXPECT_EQ(std::count(events.begin(), events.end(), "waited"), 0);
  Time::timeScale = 1;
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(std::count(events.begin(), events.end(), "x.Ping"), 0);
  Frame();  // 6/60 s of scaled time: both are due now
  EXPECT_EQ(std::count(events.begin(), events.end(), "x.Ping"), 1);
  EXPECT_EQ(std::count(events.begin(), events.end(), "waited"), 1);
}

Routine Blink(std::vector<std::string>& out) {
  out.push_back("begin");
  co_await WaitForSeconds(1);
  out.push_back("after 1 s");
  co_await NextFrame();
  out.push_back("next frame");
}

TEST_F(Core, RoutineWaitsOnScaledTimeAndEndsWithItsObject) {
  std::vector<std::string> out;
  auto* p = Make("x");
  p->StartCoroutine(Blink(out));
  EXPECT_THAT(out, ElementsAre("begin"));
  for (int i = 0; i < 59; ++i) Frame();
  EXPECT_THAT(out, ElementsAre("begin"));
  Frame();
  EXPECT_THAT(out, ElementsAre("begin", "after 1 s"));
  Frame();
  EXPECT_THAT(out, ElementsAre("begin", "after 1 s", "next frame"));

  out.clear();
  p->StartCoroutine(Blink(out));
  Destroy(&p->gameObject());
  for (int i = 0; i < 120; ++i) Frame();
  EXPECT_THAT(out, ElementsAre("begin"));
}

TEST_F(Core, RefReadsEmptyAfterDestroyAndAfterSceneLoad) {
  SceneManager::SetSceneBuilder([](const std::string& name, Scene& s) {
    SceneManager::CreateStaged(s, name + "-root", nullptr);
    return true;
  });
  auto* p = Make("x");
  Ref<Probe> ref = p;
  Ref<GameObject> root = &p->gameObject();
  auto* keep = Make("keep");
  DontDestroyOnLoad(&keep->gameObject());
  Ref<Probe> kept = keep;
  SceneManager::LoadScene("Next");
  Frame();
  EXPECT_FALSE(ref);
  EXPECT_FALSE(root);
  ASSERT_TRUE(kept);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Next");
  EXPECT_NE(GameObject::Find("Next-root"), nullptr);
  EXPECT_EQ(GameObject::Find("keep"), &kept->gameObject());
}

TEST_F(Core, LoadAskedMidFrameAppliesAtItsEnd) {
  SceneManager::SetSceneBuilder([](const std::string&, Scene&) { return true; });
  auto* p = Make("x");
  Frame();
  events.clear();
  SceneManager::LoadScene("Other");
  EXPECT_EQ(SceneManager::GetActiveScene().name, "");
  Frame();
  EXPECT_THAT(events, ElementsAre("x.FixedUpdate", "x.Update", "x.LateUpdate", "x.OnDisable", "x.OnDestroy"));
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Other");
  (void)p;
}

class Holder : public Component {
  GW_COMPONENT(Holder)
 public:
  Ref<GameObject> inner, outer;
  void Describe(Fields& f) override {
    f("inner", inner);
    f("outer", outer);
  }
};

TEST_F(Core, InstantiateRemapsInnerReferences) {
  GameObject* outside = GameObject::Create("outside");
  GameObject* root = GameObject::Create("root");
  GameObject* child = GameObject::Create("child", &root->transform());
  auto* h = root->AddComponent<Holder>();
  h->inner = child;
  h->outer = outside;
  GameObject* copy = Instantiate(*root);
  auto* hc = copy->GetComponent<Holder>();
  ASSERT_NE(hc, nullptr);
  EXPECT_EQ(hc->inner.get(), &copy->transform().GetChild(0)->gameObject());
  EXPECT_NE(hc->inner.get(), child);
  EXPECT_EQ(hc->outer.get(), outside);
}

}  // namespace
