// Mixing: group volumes under the listener's, the music ducked under the stings, sources placed
// from the listener (level and pan), and the stream mixer easing a stop to silence.
#include <gtest/gtest.h>

#include "engine/audio/audio_internal.h"

using namespace gw;

namespace {

class Mixing : public ::testing::Test {
 protected:
  void SetUp() override {
    App::Reset();
    RegisterAudioComponents(Types());
    Audio::Install();
  }
  static void Seconds(float s) {
    for (int i = 0, n = int(std::lround(s * 60)); i < n; ++i) App::Frame(1.0f / 60);
  }
  static AudioSource* Playing(const std::string& name, const char* clip, SoundGroup group, bool loop) {
    auto* go = GameObject::Create(name);
    go->SetActive(false);
    auto* s = go->AddComponent<AudioSource>();
    s->clip.path = clip;
    (void)s->clip->samples();  // a song renders in the background: the device starts it once there
    s->group = group;
    s->loop = loop;
    go->SetActive(true);
    return s;
  }
  static const VoiceInfo* Voice(const std::string& source) {
    static std::vector<VoiceInfo> voices;
    voices = Audio::Voices();
    for (const VoiceInfo& v : voices)
      if (v.source == source && !v.oneShot) return &v;
    return nullptr;
  }
};

TEST_F(Mixing, EachGroupHasItsOwnVolumeUnderTheListeners) {
  Playing("Music", "synth/music_menu", SoundGroup::Music, true)->volume = 0.8f;
  Playing("Engine", "synth/engine_truck", SoundGroup::Effects, true);
  Playing("Birds", "synth/ambience_site", SoundGroup::Ambience, true)->volume = 0.5f;
  Audio::SetGroupVolume(SoundGroup::Music, 0.5f);
  Audio::SetGroupVolume(SoundGroup::Ambience, 0.2f);
  AudioListener::volume = 0.5f;
  Seconds(0.1f);
  EXPECT_NEAR(Voice("Music")->volume, 0.8f * 0.5f * 0.5f, 1e-5f);
  EXPECT_NEAR(Voice("Engine")->volume, 0.5f, 1e-5f);
  EXPECT_NEAR(Voice("Birds")->volume, 0.5f * 0.2f * 0.5f, 1e-5f);
  EXPECT_EQ(Voice("Music")->mixerVolume, 26);  // what the device was handed
  App::Reset();
  EXPECT_EQ(Audio::GroupVolume(SoundGroup::Music), 1.0f);
}

TEST_F(Mixing, TheStingsDuckTheMusicAndItComesBack) {
  AudioSource* music = Playing("Music", "synth/music_driving", SoundGroup::Music, true);
  AudioSource* sfx = Playing("Sounds", "synth/button_click", SoundGroup::Effects, false);
  sfx->Stop();
  Seconds(0.1f);
  sfx->PlayOneShot(AudioClip::LoadAsset("synth/button_click").get());  // an ordinary sound: no duck
  Seconds(0.2f);
  EXPECT_EQ(Audio::MusicDuck(), 1.0f);
  const auto sting = AudioClip::LoadAsset("synth/win_jingle");
  sfx->PlayOneShot(sting.get());
  Seconds(0.2f);
  EXPECT_NEAR(Audio::MusicDuck(), kMusicDuck, 1e-4f);
  EXPECT_NEAR(Voice("Music")->volume, kMusicDuck * music->volume, 1e-4f);
  Seconds(sting->length());
  EXPECT_GT(Audio::MusicDuck(), kMusicDuck);  // rising again once the sting ended
  Seconds(0.6f);
  EXPECT_EQ(Audio::MusicDuck(), 1.0f);
  EXPECT_NEAR(Voice("Music")->volume, music->volume, 1e-5f);
}

// The listener at the origin facing +Z: its right is -X.
TEST_F(Mixing, PlacedSourcesFallWithDistanceAndPanToTheirSide) {
  GameObject::Create("Camera")->AddComponent<AudioListener>();
  struct Case {
    Vec3 at;
    float blend, level, pan;
  } cases[] = {
      {{0, 0, 2}, 1, 1, 0},        // within minDistance, ahead
      {{-8, 0, 0}, 1, 0.5f, 1},    // twice minDistance, on the right
      {{16, 0, 0}, 1, 0.25f, -1},  // four times, on the left
      {{0, 0, 200}, 1, 0, 0},      // beyond maxDistance
      {{-8, 0, 0}, 0, 1, 0},       // not placed: heard the same everywhere
      {{-8, 0, 0}, 0.5f, 0.75f, 0.5f},
  };
  for (const Case& c : cases) {
    AudioSource* s = Playing("Machine", "synth/engine_digger", SoundGroup::Effects, true);
    s->spatialBlend = c.blend;
    s->transform().SetPosition(c.at);
    Seconds(1.0f / 60);
    const VoiceInfo* v = Voice("Machine");
    ASSERT_NE(v, nullptr);
    EXPECT_NEAR(v->volume, c.level, 1e-4f) << c.at.x << "," << c.at.z << " blend " << c.blend;
    EXPECT_NEAR(v->pan, c.pan, 1e-4f) << c.at.x << "," << c.at.z << " blend " << c.blend;
    Destroy(&s->gameObject());
    Seconds(1.0f / 60);
  }
}

// A steady full-level clip, stopped: the block eases down to silence with no jump, then the
// stream reports it may be freed.
TEST_F(Mixing, AStopFadesOverOneBlockWithoutAStep) {
  audio_detail::DeviceStream s;
  s.clip = std::make_shared<AudioClip>("level", 44100, 1, std::vector<int16_t>(4096, 16000));
  s.loop = true;
  s.targetLeft = s.targetRight = 1;
  std::vector<int16_t> block(512 * 2);
  audio_detail::MixStream(s, block.data(), 512, 2, 44100);  // eases in
  EXPECT_LT(std::abs(block[0]), 100);
  audio_detail::MixStream(s, block.data(), 512, 2, 44100);  // steady
  EXPECT_EQ(block[0], 16000);
  s.stopping = true;
  audio_detail::MixStream(s, block.data(), 512, 2, 44100);
  int largestStep = 0;
  for (size_t i = 2; i < block.size(); i += 2) largestStep = std::max(largestStep, std::abs(block[i] - block[i - 2]));
  EXPECT_GT(block[0], 15000);
  EXPECT_LT(std::abs(block[block.size() - 2]), 100);
  EXPECT_LT(largestStep, 100);
  EXPECT_FALSE(s.faded);
  audio_detail::MixStream(s, block.data(), 512, 2, 44100);
  EXPECT_TRUE(s.faded);
  EXPECT_TRUE(std::all_of(block.begin(), block.end(), [](int16_t x) { return x == 0; }));
}

}  // namespace
