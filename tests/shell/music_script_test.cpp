// The music keeper: the first music object of the run survives scene loads, a later scene's
// copy is gone as soon as it wakes, and a new app run starts without a kept object.
#include <gtest/gtest.h>

#include "tests/shell/shell_test_util.h"

namespace shell_test {
namespace {

class MusicScriptTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    auto withMusic = [](gw::Scene& scene) {
      gw::SceneManager::CreateStaged(scene, "Music", nullptr)->AddComponent<musicScript>();
    };
    scenes_.fills["A"] = withMusic;
    scenes_.fills["B"] = withMusic;
  }
  FakeScenes scenes_;
};

TEST_F(MusicScriptTest, FirstMusicObjectSurvivesAndLaterCopiesGo) {
  ASSERT_TRUE(gw::SceneManager::LoadSceneNow("A"));
  musicScript* first = musicScript::Instance();
  ASSERT_NE(first, nullptr);
  gw::Ref<gw::GameObject> kept = &first->gameObject();
  EXPECT_EQ(kept->scene()->name, "DontDestroyOnLoad");

  gw::SceneManager::LoadScene("B");
  Frames(1);
  // The copy of scene B is out of every lookup at once, before its destruction is flushed.
  EXPECT_EQ(gw::GameObject::Find("Music"), kept.get());
  EXPECT_EQ(musicScript::Instance(), first);
  Frames(1);
  EXPECT_EQ(gw::FindObjectsOfType<musicScript>(true).size(), 1u);
  EXPECT_TRUE(kept);
}

TEST_F(MusicScriptTest, NewAppRunForgetsTheKeptObject) {
  ASSERT_TRUE(gw::SceneManager::LoadSceneNow("A"));
  gw::App::Reset();
  EXPECT_EQ(musicScript::Instance(), nullptr);
}

}  // namespace
}  // namespace shell_test
