// The music keeper: the first music object of the run survives scene loads, a later scene's
// copy is gone as soon as it wakes, and a new app run starts without a kept object.
#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "tests/shell/shell_test_util.h"

namespace shell_test {
namespace {

class MusicScriptTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // Each music object plays its own clip on wake; its source wakes before the keeper.
    auto withMusic = [](const char* clip) {
      return [clip](gw::Scene& scene) {
        gw::GameObject* music = gw::SceneManager::CreateStaged(scene, "Music", nullptr);
        auto* source = music->AddComponent<gw::AudioSource>();
        source->clip.path = clip;
        source->loop = true;
        music->AddComponent<musicScript>();
      };
    };
    scenes_.fills["A"] = withMusic("synth/jingle");
    scenes_.fills["B"] = withMusic("synth/beep");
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
  // The kept music goes on without a restart and is all that sounds.
  EXPECT_TRUE(kept->GetComponent<gw::AudioSource>()->isPlaying());
  int starts = 0;
  for (const gw::PlayRecord& p : gw::Audio::Played()) starts += p.clip == "jingle";
  EXPECT_EQ(starts, 1);
  const std::vector<gw::VoiceInfo> voices = gw::Audio::Voices();
  ASSERT_EQ(voices.size(), 1u);
  EXPECT_EQ(voices[0].clip, "jingle");
}

TEST_F(MusicScriptTest, NewAppRunForgetsTheKeptObject) {
  ASSERT_TRUE(gw::SceneManager::LoadSceneNow("A"));
  gw::App::Reset();
  EXPECT_EQ(musicScript::Instance(), nullptr);
}

}  // namespace
}  // namespace shell_test
