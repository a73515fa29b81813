// Finding objects by name, path and tag; components by type; persistent objects and statics.
#include <gtest/gtest.h>

#include "engine/core/core.h"

using namespace gw;

namespace {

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
    RegisterStaticsReset([] {
      Keeper::instance = nullptr;
      Keeper::count = 0;
    });
    App::Reset();
    SceneManager::SetSceneBuilder([](const std::string& name, Scene& s) {
      GameObject* root = SceneManager::CreateStaged(s, "Canvas", nullptr);
      GameObject* play = SceneManager::CreateStaged(s, "Play", &root->transform());
      play->tag = "coin";
      GameObject* hidden = SceneManager::CreateStaged(s, "Hidden", &root->transform());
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
  EXPECT_EQ(GameObject::Find("/Play"), nullptr);
  EXPECT_EQ(GameObject::Find("Hidden"), nullptr);
  EXPECT_EQ(GameObject::Find("play"), nullptr);  // names are case-sensitive
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("coin").size(), 1u);
  EXPECT_EQ(GameObject::FindWithTag("Coin"), nullptr);
}

TEST_F(Lookup, ComponentsInChildrenAndOfType) {
  GameObject* hidden = &GameObject::Find("Canvas")->transform().Find("Hidden")->gameObject();
  hidden->AddComponent<Keeper>();
  GameObject* canvas = GameObject::Find("Canvas");
  EXPECT_EQ(canvas->GetComponentInChildren<Keeper>(), nullptr);
  EXPECT_NE(canvas->GetComponentInChildren<Keeper>(true), nullptr);
  EXPECT_EQ(FindObjectOfType<Keeper>(), nullptr);
  EXPECT_NE(FindObjectOfType<Keeper>(true), nullptr);
  EXPECT_EQ(Keeper::instance, nullptr);  // never active, never awoken
  hidden->SetActive(true);
  EXPECT_EQ(Keeper::instance, hidden->GetComponent<Keeper>());
}

TEST_F(Lookup, PersistentObjectSurvivesLoadAndItsStaticStillRefersToIt) {
  GameObject* music = GameObject::Create("Music");
  music->AddComponent<Keeper>();
  DontDestroyOnLoad(music);
  ASSERT_TRUE(SceneManager::LoadSceneNow("Menu"));
  ASSERT_NE(Keeper::instance, nullptr);
  EXPECT_EQ(&Keeper::instance->gameObject(), GameObject::Find("Music"));
  EXPECT_EQ(GameObject::Find("Canvas")->scene(), &SceneManager::GetActiveScene());
}

TEST_F(Lookup, BrokenSceneKeepsTheCurrentOne) {
  SetLogEcho(false);
  EXPECT_FALSE(SceneManager::LoadSceneNow("Broken"));
  SetLogEcho(true);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Menu");
  EXPECT_NE(GameObject::Find("Canvas/Play"), nullptr);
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
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Menu");
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
}

}  // namespace
