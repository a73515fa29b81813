// The music rendered on the audio worker: a scene loads without waiting for it, the song plays
// once its samples are there, and a new app run or the process's end cancels a render in flight.
#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <optional>

#include "engine/audio/audio_internal.h"

using namespace gw;

namespace {

// The binary runs on the silent device (audio_test.cpp), so the device side is checked too.

// Keeps the worker busy until released (or cancelled), so what waits behind it is still pending
// whatever the machine's speed.
class HeldWorker {
 public:
  HeldWorker() {
    audio_detail::RenderInBackground([this](std::stop_token stop) {
      std::unique_lock lock(mutex_);
      open_.wait(lock, stop, [&] { return released_; });
    });
  }
  ~HeldWorker() { Release(); }
  void Release() {
    {
      const std::lock_guard lock(mutex_);
      released_ = true;
    }
    open_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable_any open_;
  bool released_ = false;
};

class BackgroundRender : public ::testing::Test {
 protected:
  void SetUp() override {
    App::Reset();
    RegisterAudioComponents(Types());
    Audio::Install();
  }
  void TearDown() override { App::Reset(); }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) App::Frame(1.0f / 60);
  }
  static std::optional<VoiceInfo> Voice(const std::string& source) {
    for (const VoiceInfo& v : Audio::Voices())
      if (v.source == source) return v;
    return std::nullopt;
  }
};

TEST_F(BackgroundRender, TheSceneLoadsAtOnceAndTheSongPlaysWhenRendered) {
  HeldWorker held;
  SceneManager::SetSceneBuilder([](const std::string&, Scene& scene) {
    auto* music = SceneManager::CreateStaged(scene, "GameMusic", nullptr)->AddComponent<AudioSource>();
    music->clip.path = "synth/music_driving";
    music->loop = true;
    music->group = SoundGroup::Music;
    return true;
  });
  ASSERT_TRUE(SceneManager::LoadSceneNow("GamePlay"));
  const auto clip = AudioClip::LoadAsset("synth/music_driving");
  ASSERT_FALSE(clip->ready()) << "the load waited for the render";
  EXPECT_EQ(AudioClip::LoadAsset("synth/music_driving"), clip) << "asked again: the same render";
  EXPECT_GE(clip->length(), 60.0f);  // known before the samples
  EXPECT_TRUE(Audio::WasPlayed("music_driving"));

  // The game counts the song's time as usual; only the device waits for the samples.
  Frames(30);
  ASSERT_TRUE(Voice("GameMusic"));
  const double position = Voice("GameMusic")->position;
  EXPECT_GT(position, 0.4);
  EXPECT_EQ(Voice("GameMusic")->mixerVolume, -1);

  held.Release();
  EXPECT_EQ(clip->samples().size(), clip->frames() * 2) << "the promised length";
  Frames(1);
  EXPECT_EQ(Voice("GameMusic")->mixerVolume, 128);
  EXPECT_NEAR(Voice("GameMusic")->position, position + 1.0 / 60, 1e-6);
}

TEST_F(BackgroundRender, ANewAppRunCancelsRendersAndTheWorkerGoesOn) {
  std::shared_ptr<AudioClip> queued;
  {
    HeldWorker held;
    queued = AudioClip::LoadAsset("synth/music_menu");
    auto* go = GameObject::Create("Music");
    go->AddComponent<AudioSource>()->clip.Set(queued, "synth/music_menu");
    Frames(2);
    App::Reset();  // returns although the worker was held: the stop reaches every job
  }
  ASSERT_TRUE(queued->ready());
  EXPECT_TRUE(queued->samples().empty()) << "a cancelled render stays silent";
  EXPECT_TRUE(Audio::Voices().empty());

  // One caught mid-render, whichever step it is at; then a fresh one renders in full.
  (void)AudioClip::LoadAsset("synth/ambience_site");
  Frames(1);
  App::Reset();
  const auto fresh = AudioClip::LoadAsset("synth/music_menu");
  EXPECT_NE(fresh, queued);
  EXPECT_EQ(fresh->samples().size(), fresh->frames() * 2);
}

TEST_F(BackgroundRender, AnotherSongLetsTheLastOneGoOnceNothingPlaysIt) {
  auto* go = GameObject::Create("Music");
  go->AddComponent<AudioSource>()->clip.path = "synth/music_menu";
  Frames(1);
  const std::weak_ptr<AudioClip> menu = AudioClip::LoadAsset("synth/music_menu");
  const auto driving = AudioClip::LoadAsset("synth/music_driving");
  ASSERT_FALSE(menu.expired()) << "still played";
  EXPECT_EQ(AudioClip::LoadAsset("synth/music_menu"), menu.lock()) << "still played: not rendered twice";
  EXPECT_EQ(AudioClip::LoadAsset("synth/music_driving"), driving);
  (void)driving->samples();
  Destroy(go);
  Frames(1);
  EXPECT_TRUE(menu.expired());
  EXPECT_EQ(AudioClip::LoadAsset("synth/ambience_site"), AudioClip::LoadAsset("synth/ambience_site"));
}

TEST_F(BackgroundRender, TheProcessEndsWithoutWaitingForARender) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        HeldWorker held;  // never released: only the stop at the end frees the worker
        (void)AudioClip::LoadAsset("synth/music_driving");
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
