// Finding objects by name, path and tag; components by type; persistent objects and statics;
// scene loads asked at any moment, and what they keep, build and wake.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "tests/core/probe.h"

using namespace gw;
using namespace gw::test;
using ::testing::ElementsAre;

namespace {

// Shows whether and when an object wakes: Awake stores `this` in a static, so a null `instance`
// means no Keeper has woken since the last reset. There is no check for duplicates, so a second
// Keeper that wakes takes the place of the first.
class Keeper : public Component {
  GW_COMPONENT(Keeper)
 public:
  static inline Keeper* instance = nullptr;
  static inline int count = 0;
  void Awake() override { instance = this; }
  static void Statics(Fields& f) { f("count", count); }
};

class Lookup : public ::testing::Test {
 protected:
  void SetUp() override {
    // `instance` is a raw pointer into a world that App::Reset clears, so it has to go back to
    // null with it. Otherwise a test could start out seeing the Keeper of the one before.
    RegisterStaticsReset([] {
      Keeper::instance = nullptr;
      Keeper::count = 0;
    });
    App::Reset();
    // Builds the same three objects whatever the name, and refuses "Broken" after staging them, so
    // a failed load has a half-made scene to discard.
    SceneManager::SetSceneBuilder([](const std::string& name, Scene& s) {
      GameObject* root = SceneManager::CreateStaged(s, "Canvas", nullptr);
      GameObject* play = SceneManager::CreateStaged(s, "Play", &root->transform());
      play->tag = "coin";
      GameObject* hidden = SceneManager::CreateStaged(s, "Hidden", &root->transform());
      // Shares its tag with Play, so that a tag search returning one object proves the inactive
      // one was skipped.
      hidden->tag = "coin";
      hidden->SetActive(false);
      return name != "Broken";
    });
    ASSERT_TRUE(SceneManager::LoadSceneNow("Menu"));
  }
};

TEST_F(Lookup, FindByNamePathAndTagSkipsInactive) {
  EXPECT_NE(GameObject::Find("Play"), nullptr);
  EXPECT_NE(GameObject::Find("Canvas/Play"), nullptr);
  EXPECT_NE(GameObject::Find("/Canvas/Play"), nullptr);
  // A leading slash ties the path to a root. Play sits under Canvas, so "/Play" finds nothing,
  // while the bare "Play" above matches at any depth.
  EXPECT_EQ(GameObject::Find("/Play"), nullptr);
  EXPECT_EQ(GameObject::Find("Hidden"), nullptr);
  EXPECT_EQ(GameObject::Find("play"), nullptr);  // names are case-sensitive
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("coin").size(), 1u);
  EXPECT_EQ(GameObject::FindWithTag("Coin"), nullptr);
}

TEST_F(Lookup, ComponentsInChildrenAndOfType) {
  // GameObject::Find skips inactive objects, so Hidden is reached through its parent's transform,
  // whose Find does return inactive children.
  GameObject* hidden = &GameObject::Find("Canvas")->transform().Find("Hidden")->gameObject();
  hidden->AddComponent<Keeper>();
  GameObject* canvas = GameObject::Find("Canvas");
  EXPECT_EQ(canvas->GetComponentInChildren<Keeper>(), nullptr);
  EXPECT_NE(canvas->GetComponentInChildren<Keeper>(true), nullptr);
  EXPECT_EQ(FindObjectOfType<Keeper>(), nullptr);
  EXPECT_NE(FindObjectOfType<Keeper>(true), nullptr);
  EXPECT_EQ(Keeper::instance, nullptr);  // never active, never awoken
  // Activation runs Awake before SetActive returns; the next line relies on that, with no frame in
  // between.
  hidden->SetActive(true);
  EXPECT_EQ(Keeper::instance, hidden->GetComponent<Keeper>());
}

TEST_F(Lookup, PersistentObjectSurvivesLoadAndItsStaticStillRefersToIt) {
  GameObject* music = GameObject::Create("Music");
  music->AddComponent<Keeper>();
  DontDestroyOnLoad(music);
  ASSERT_TRUE(SceneManager::LoadSceneNow("Menu"));
  ASSERT_NE(Keeper::instance, nullptr);
  // The builder makes no "Music", so the object found here can only be the one that outlived the
  // load, and the static points at that very object.
  EXPECT_EQ(&Keeper::instance->gameObject(), GameObject::Find("Music"));
  EXPECT_EQ(GameObject::Find("Canvas")->scene(), &SceneManager::GetActiveScene());
}

TEST_F(Lookup, BrokenSceneKeepsTheCurrentOne) {
  SetLogEcho(false);
  EXPECT_FALSE(SceneManager::LoadSceneNow("Broken"));
  SetLogEcho(true);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Menu");
  EXPECT_NE(GameObject::Find("Canvas/Play"), nullptr);
  // The message was logged while echo was off, so switching echo off does not hide it from
  // LogContains.
  EXPECT_TRUE(LogContains("\"Broken\" was not loaded"));
}

TEST_F(Lookup, ResetRestoresStaticsAndClearsTheWorld) {
  Keeper::count = 5;
  App::Reset();
  EXPECT_EQ(Keeper::count, 0);
  EXPECT_EQ(GameObject::Find("Canvas"), nullptr);
}

TEST_F(Lookup, BuildIndexLoadsByPosition) {
  SceneManager::SetBuildList({"Opening", "Menu"});
  SceneManager::LoadScene(1);
  App::Frame(1.0f / 60);
  // SetUp already loaded "Menu", so the name alone would pass without the second load. The index
  // on the next line ties the scene to its place in the list, counted from zero.
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Menu");
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
}

// ---------------------------------------------------------------------------------------------
// Scene loads

class Scenes : public CoreTest {
 protected:
  // Scene name -> how it is built; an unknown name fails to build.
  std::map<std::string, std::function<void(Scene&)>> scenes;
  // Names handed to the builder, in call order, refused ones included. A load request that was
  // replaced before it ran leaves no entry.
  std::vector<std::string> built;

  void SetUp() override {
    CoreTest::SetUp();
    // Looks the name up when the load runs, not here, so a test can fill `scenes` after SetUp.
    SceneManager::SetSceneBuilder([this](const std::string& name, Scene& s) {
      built.push_back(name);
      auto it = scenes.find(name);
      if (it == scenes.end()) return false;
      it->second(s);
      return true;
    });
  }
  // Staged objects do not wake until the load wakes them. That is why the label, and any hook a
  // test attaches to the returned probe, can be set after AddComponent and still be in place for
  // Awake.
  static Probe* Stage(Scene& s, const std::string& label, Transform* parent = nullptr, bool active = true) {
    GameObject* go = SceneManager::CreateStaged(s, label, parent);
    go->SetActive(active);
    auto* p = go->AddComponent<Probe>();
    p->label = label;
    return p;
  }
};

TEST_F(Scenes, TwoLoadsInOneFrameTheLastWins) {
  scenes["A"] = [](Scene& s) { Stage(s, "a"); };
  scenes["B"] = [](Scene& s) { Stage(s, "b"); };
  Probe* p = Make("x");
  p->When(Hook::Update, [](Probe&) {
    SceneManager::LoadScene("A");
    SceneManager::LoadScene("B");
    EXPECT_EQ(SceneManager::GetActiveScene().name, "");  // not before the end of the frame
  });
  Frame();
  // The second request replaces the first before either is built, so "A" does not even reach the
  // builder.
  EXPECT_THAT(built, ElementsAre("B"));
  EXPECT_EQ(SceneManager::GetActiveScene().name, "B");
  EXPECT_NE(GameObject::Find("b"), nullptr);
  EXPECT_FALSE(SceneManager::HasPendingLoad());
}

TEST_F(Scenes, LoadAskedWhileALoadWakesAppliesAtTheEndOfTheNextFrame) {
  scenes["A"] = [](Scene& s) { Stage(s, "a")->When(Hook::Awake, [](Probe&) { SceneManager::LoadScene("B"); }); };
  scenes["B"] = [](Scene& s) { Stage(s, "b"); };
  ASSERT_TRUE(SceneManager::LoadSceneNow("A"));
  EXPECT_EQ(SceneManager::GetActiveScene().name, "A");
  EXPECT_TRUE(SceneManager::HasPendingLoad());
  events.clear();
  Frame();
  // "a" gets a full frame before the pending load is applied. The old scene is then torn down
  // before "b" wakes, and "b" has no Start yet because the frame is already over.
  EXPECT_THAT(events, ElementsAre("a.Start", "a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy", "b.Awake",
                                  "b.OnEnable"));
  EXPECT_EQ(SceneManager::GetActiveScene().name, "B");
}

TEST_F(Scenes, ReloadBuildsTheSceneAgainAndKeepsThePersistentSet) {
  scenes["Level"] = [](Scene& s) { Stage(s, "enemy"); };
  SceneManager::SetBuildList({"Menu", "Level"});
  ASSERT_TRUE(SceneManager::LoadSceneNow("Level"));
  // A Ref turns false once its object is destroyed. This tells the old enemy from the rebuilt one,
  // which has the same name.
  Ref<GameObject> first = GameObject::Find("enemy");
  Probe* keep = Make("keep");
  DontDestroyOnLoad(&keep->gameObject());
  Frame();
  events.clear();
  SceneManager::ReloadScene();
  Frame();
  EXPECT_FALSE(first);
  ASSERT_NE(GameObject::Find("enemy"), nullptr);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Level");
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
  EXPECT_THAT(EventsOf({"Awake", "OnDestroy"}), ElementsAre("enemy.OnDestroy", "enemy.Awake"));
  EXPECT_EQ(Count("keep.Update"), 1);
}

TEST_F(Scenes, DontDestroyOnLoadOfAChildKeepsItsWholeRoot) {
  scenes["Next"] = [](Scene&) {};
  Probe* root = Make("root");
  Probe* child = Make("child", &root->transform());
  Probe* grandchild = Make("grandchild", &child->transform());
  DontDestroyOnLoad(&grandchild->gameObject());
  // "Next" builds nothing, so whatever is found afterwards came through the load.
  ASSERT_TRUE(SceneManager::LoadSceneNow("Next"));
  ASSERT_EQ(GameObject::Find("root/child/grandchild"), &grandchild->gameObject());
  EXPECT_EQ(root->gameObject().scene(), child->gameObject().scene());
  EXPECT_NE(root->gameObject().scene(), &SceneManager::GetActiveScene());
  EXPECT_TRUE(events.empty());
}

TEST_F(Scenes, ObjectsMadeWhileALoadWakesBelongToTheNewScene) {
  scenes["Next"] = [](Scene& s) {
    // Awake runs when the new scene is already the active one, so a plain Create puts the object
    // there.
    Stage(s, "spawner")->When(Hook::Awake, [](Probe&) {
      GameObject::Create("spawned")->AddComponent<Probe>()->label = "spawned";
    });
  };
  ASSERT_TRUE(SceneManager::LoadSceneNow("Next"));
  GameObject* spawned = GameObject::Find("spawned");
  ASSERT_NE(spawned, nullptr);
  EXPECT_EQ(spawned->scene(), &SceneManager::GetActiveScene());
  Frame();
  EXPECT_EQ(Count("spawned.Update"), 1);
  SceneManager::LoadSceneNow("Next");
  // The second load destroys the first "spawned" and its spawner makes another, which is still
  // alive; hence one OnDestroy, not two.
  EXPECT_EQ(Count("spawned.OnDestroy"), 1);
}

TEST_F(Scenes, ObjectActivatedInsideAnAwakeOfTheLoadWakesInThatCall) {
  scenes["Level"] = [](Scene& s) {
    Probe* controller = Stage(s, "controller");
    Probe* hidden = Stage(s, "hidden", nullptr, false);
    controller->other = &hidden->gameObject();
    controller->When(Hook::Awake, [](Probe& self) {
      // Hidden wakes inside this call, so its events come before "activated". It is not woken
      // again when the load gets to its own place in the staging order.
      self.other->SetActive(true);
      events.push_back("activated");
    });
    Stage(s, "canvas");
  };
  ASSERT_TRUE(SceneManager::LoadSceneNow("Level"));
  EXPECT_THAT(events, ElementsAre("controller.Awake", "hidden.Awake", "hidden.OnEnable", "activated",
                                  "controller.OnEnable", "canvas.Awake", "canvas.OnEnable"));
}

TEST_F(Scenes, RootsMovedWhileALoadWakesStillWake) {
  scenes["Level"] = [](Scene& s) {
    Probe* first = Stage(s, "first");
    Probe* kept = Stage(s, "kept");
    Probe* adopted = Stage(s, "adopted");
    // Both roots are staged after "first", so this Awake takes them out of the scene's roots
    // before their turn: one moves to the persistent set, the other becomes a child. Counts of
    // exactly one catch both a skipped wake and a double one.
    first->When(Hook::Awake, [kept = Ref<Probe>(kept), adopted = Ref<Probe>(adopted)](Probe& self) {
      DontDestroyOnLoad(&kept->gameObject());
      adopted->transform().SetParent(&self.transform());
    });
  };
  ASSERT_TRUE(SceneManager::LoadSceneNow("Level"));
  EXPECT_EQ(Count("kept.Awake"), 1);
  EXPECT_EQ(Count("kept.OnEnable"), 1);
  EXPECT_EQ(Count("adopted.Awake"), 1);
  Frame();
  EXPECT_EQ(Count("kept.Update"), 1);
  EXPECT_EQ(Count("adopted.Update"), 1);
}

// The usual keeper of a persistent object: a copy found at a later load destroys itself in Awake.
// It is gone before the new scene's first frame, so nothing starts it or finds it.
TEST_F(Scenes, CopyDestroyedInAwakeOfTheLoadIsGoneBeforeTheFirstFrame) {
  static Ref<Probe> instance;
  // The static outlives the test body, so it is cleared in case the test runs again in the same
  // process.
  instance = nullptr;
  scenes["Menu"] = [](Scene& s) {
    Stage(s, "music")->When(Hook::Awake, [](Probe& self) {
      if (instance) {
        // Destroy does not cut the wake short: the copy still gets OnEnable, then OnDisable and
        // OnDestroy, all before LoadSceneNow returns.
        Destroy(&self.gameObject());
        return;
      }
      instance = &self;
      DontDestroyOnLoad(&self.gameObject());
    });
  };
  ASSERT_TRUE(SceneManager::LoadSceneNow("Menu"));
  Frame();
  events.clear();
  ASSERT_TRUE(SceneManager::LoadSceneNow("Menu"));
  EXPECT_EQ(FindObjectsOfType<Probe>().size(), 1u);
  Frame();
  // The first four events belong to the copy, the last three to the survivor. The survivor has no
  // Start here because it had one in the earlier frame.
  EXPECT_THAT(events, ElementsAre("music.Awake", "music.OnEnable", "music.OnDisable", "music.OnDestroy",
                                  "music.FixedUpdate", "music.Update", "music.LateUpdate"));
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Untagged").size(), 1u);
}

TEST_F(Scenes, WhatAnUnloadingSceneMakesGoesWithIt) {
  scenes["A"] = [](Scene& s) {
    Stage(s, "a")->When(Hook::OnDestroy,
                        [](Probe&) { GameObject::Create("debris")->AddComponent<Probe>()->label = "debris"; });
  };
  scenes["B"] = [](Scene&) {};
  ASSERT_TRUE(SceneManager::LoadSceneNow("A"));
  ASSERT_TRUE(SceneManager::LoadSceneNow("B"));
  EXPECT_EQ(SceneManager::GetActiveScene().objectCount(), 0u);
  // Gives any leftover debris the chance to start and update, which would add entries to the exact
  // list below.
  Frames(2);
  EXPECT_EQ(EventsOf({"Awake", "OnEnable", "Start", "Update", "OnDisable", "OnDestroy"}),
            (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(Scenes, BrokenBuildLeavesEverythingAsItWas) {
  scenes["Menu"] = [](Scene& s) { Stage(s, "menu"); };
  SceneManager::SetBuildList({"Menu", "Broken"});
  ASSERT_TRUE(SceneManager::LoadSceneNow("Menu"));
  Probe* keep = Make("keep");
  DontDestroyOnLoad(&keep->gameObject());
  Ref<GameObject> menu = GameObject::Find("menu");
  // Fails after building part of itself.
  scenes.erase("Broken");
  // Replaces the fixture's builder. It stages an object before failing, and the hook turns any
  // wake of that object into a test failure.
  SceneManager::SetSceneBuilder([this](const std::string& name, Scene& s) {
    built.push_back(name);
    Stage(s, "half built")->When(Hook::Awake, [](Probe&) { ADD_FAILURE() << "a staged object woke"; });
    return false;
  });
  events.clear();
  SetLogEcho(false);
  SceneManager::LoadScene(1);
  Frame();
  SetLogEcho(true);
  EXPECT_THAT(built, ElementsAre("Menu", "Broken"));
  EXPECT_TRUE(LogContains("\"Broken\" was not loaded; \"Menu\" stays"));
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Menu");
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 0);
  EXPECT_TRUE(menu);
  EXPECT_EQ(GameObject::Find("half built"), nullptr);
  // One object in the active scene is "menu", and one in the persistent scene is "keep", so the
  // half-built object was left in neither.
  EXPECT_EQ(SceneManager::GetActiveScene().objectCount(), 1u);
  EXPECT_EQ(keep->gameObject().scene()->objectCount(), 1u);
  // A failed request is dropped, not kept for another try on the next frame.
  EXPECT_FALSE(SceneManager::HasPendingLoad());
  EXPECT_THAT(EventsOf({"Awake", "OnEnable", "OnDisable", "OnDestroy"}), ElementsAre());
  EXPECT_EQ(Count("menu.Update"), 1);
}

}  // namespace
