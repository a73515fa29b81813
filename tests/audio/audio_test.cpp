// Audio: plays recorded (one-shots overlapping), playOnAwake at scene start, master volume,
// isPlaying on unscaled time, pauses, WAV and synthesised clips, and unreadable files.
#include "engine/audio/audio.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <thread>

#include "tests/support/temp_store.h"

using namespace gw;

namespace {

// The whole binary runs on SDL's silent dummy device, so the mixer path runs under the
// sanitizers too.
class DummyDevice : public ::testing::Environment {
 public:
  // A failed ASSERT here marks the run as failed before the first test, instead of leaving each
  // test to fail for want of a device.
  void SetUp() override { ASSERT_TRUE(Audio::Open(true)); }
  void TearDown() override { Audio::Close(); }
};
// Runs during static initialisation, so the environment is registered before the tests start.
// GoogleTest takes ownership of the object and deletes it; nothing here may do so.
const auto* const kDevice = ::testing::AddGlobalTestEnvironment(new DummyDevice);

// Every test drives the clock by hand through Frames, so play positions and ends come out at known
// frames: 60 frames are 1 s. The device stays open across tests, while voices, play records and
// listener settings start afresh with each SetUp.
class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The reset comes first so that the voices, the play records and the listener volume left by
    // an earlier test are gone before the audio system is installed for this one.
    App::Reset();
    RegisterAudioComponents(Types());
    Audio::Install();
    SetLogEcho(false);
  }
  void TearDown() override { SetLogEcho(true); }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) App::Frame(1.0f / 60);
  }
  // A source on a new object, not playing on its own.
  static AudioSource* Source(const std::string& name, std::shared_ptr<AudioClip> clip = nullptr) {
    auto* go = GameObject::Create(name);
    // The object is inactive while the component is added and set up. `playOnAwake` is on by
    // default, so on an active object the source could start before the next lines switch it off
    // and give it a clip.
    go->SetActive(false);
    auto* s = go->AddComponent<AudioSource>();
    s->playOnAwake = false;
    if (clip) s->clip.Set(clip, clip->name());
    go->SetActive(true);
    return s;
  }
  static std::shared_ptr<AudioClip> Beep(float seconds) { return AudioClip::Synthesize("beep", Synth::Beep, seconds); }
};

TEST_F(AudioTest, OneShotsPlayedQuicklyAreRecordedAndOverlap) {
  AudioSource* s = Source("Coins");
  Asset<AudioClip> coin;
  // Only the path is set; the clip is loaded when `get` asks for it, and takes its name "coin"
  // from the last part of the path.
  coin.path = "synth/coin";
  s->PlayOneShot(coin.get(), 0.5f);
  Frames(1);
  // Comes 1/60 s after the first play of a 0.3 s clip, so the first voice is still sounding and
  // the second must be added beside it rather than replace it.
  s->PlayOneShot(coin.get(), 0.5f);
  ASSERT_EQ(Audio::Played().size(), 2u);
  for (const PlayRecord& r : Audio::Played()) {
    EXPECT_EQ(r.clip, "coin");
    EXPECT_EQ(r.source, "Coins");
    EXPECT_TRUE(r.oneShot);
    EXPECT_FLOAT_EQ(r.volume, 0.5f);
  }
  // The frame between the two plays is what makes their recorded times differ.
  EXPECT_LT(Audio::Played()[0].time, Audio::Played()[1].time);
  const std::vector<VoiceInfo> voices = Audio::Voices();
  ASSERT_EQ(voices.size(), 2u);
  // The mixer's volume runs from 0 to 128, so 0.5 becomes 64.
  EXPECT_EQ(voices[0].mixerVolume, 64);
  EXPECT_EQ(voices[1].mixerVolume, 64);
  EXPECT_TRUE(s->isPlaying());
  // Let the mixer thread run over both voices for a moment.
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  // Stop ends the source's one-shots as well, while the record of what was played stays and can
  // still be asked for.
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(Audio::Voices().empty());
  EXPECT_TRUE(Audio::WasPlayed("coin"));
  EXPECT_FALSE(Audio::WasPlayed("beep"));
}

TEST_F(AudioTest, PlayOnAwakePlaysWhenTheSceneStarts) {
  // The builder only stages the objects. Their fields are set after AddComponent but before the
  // scene starts, so clip, loop and `playOnAwake` already hold these values when the sources wake.
  SceneManager::SetSceneBuilder([](const std::string&, Scene& scene) {
    auto* music = SceneManager::CreateStaged(scene, "MAINMEUSOUND", nullptr)->AddComponent<AudioSource>();
    music->clip.path = "synth/jingle";
    music->loop = true;
    auto* quiet = SceneManager::CreateStaged(scene, "Horn", nullptr)->AddComponent<AudioSource>();
    quiet->clip.path = "synth/horn";
    quiet->playOnAwake = false;
    return true;
  });
  ASSERT_TRUE(SceneManager::LoadSceneNow("MainMenu"));
  // Exactly one play: the music starts by itself through the default `playOnAwake`, and the horn,
  // which turned it off, leaves no record.
  ASSERT_EQ(Audio::Played().size(), 1u);
  EXPECT_EQ(Audio::Played()[0].clip, "jingle");
  EXPECT_EQ(Audio::Played()[0].source, "MAINMEUSOUND");
  EXPECT_FALSE(Audio::Played()[0].oneShot);
  Frames(120);  // 2 s of a 0.9 s clip: it loops
  EXPECT_TRUE(GameObject::Find("MAINMEUSOUND")->GetComponent<AudioSource>()->isPlaying());
  GameObject::Find("MAINMEUSOUND")->SetActive(false);  // disabling stops it
  EXPECT_TRUE(Audio::Voices().empty());
}

TEST_F(AudioTest, ListenerVolumeScalesEverySource) {
  AudioListener::volume = 0.5f;
  AudioSource* s = Source("Engine", AudioClip::Synthesize("engine", Synth::Engine, 1));
  s->volume = 0.8f;
  s->loop = true;
  s->Play();
  // The source's 0.8 times the listener's 0.5 gives 0.4, both in the play record and on the live
  // voice; on the mixer's scale 0.4 × 128 = 51.2 becomes 51.
  EXPECT_FLOAT_EQ(Audio::Played().back().volume, 0.4f);
  EXPECT_FLOAT_EQ(Audio::Voices()[0].volume, 0.4f);
  EXPECT_EQ(Audio::Voices()[0].mixerVolume, 51);
  // A change of the listener's volume reaches a voice that is already playing at the next frame:
  // 0.8 × 0.25 = 0.2, and 25.6 rounds to 26.
  AudioListener::volume = 0.25f;
  Frames(1);
  EXPECT_FLOAT_EQ(Audio::Voices()[0].volume, 0.2f);
  EXPECT_EQ(Audio::Voices()[0].mixerVolume, 26);
  // Muting only brings the mixer volume to 0; the voice goes on and the source still counts as
  // playing.
  s->mute = true;
  Frames(1);
  EXPECT_EQ(Audio::Voices()[0].mixerVolume, 0);
  EXPECT_TRUE(s->isPlaying());
  // The listener's volume is a static that outlives scenes and objects, so the reset has to put it
  // back to 1 or it would carry over into later tests.
  App::Reset();
  EXPECT_FLOAT_EQ(AudioListener::volume, 1.0f);
  EXPECT_TRUE(Audio::Played().empty());
  EXPECT_TRUE(Audio::Voices().empty());
}

TEST_F(AudioTest, IsPlayingEndsAfterTheClipLengthOnUnscaledTime) {
  struct Case {
    float pitch;
    int lastPlayingFrame;  // of a 0.5 s clip at 60 frames per second
  };
  // The clip lasts 0.5 s divided by the pitch: 30 frames at pitch 1, 15 at pitch 2 and 60 at pitch
  // 0.5. Each case checks one frame before that end and one after it, and leaves out the end frame
  // itself, where rounding in the summed frame times could tip the result either way.
  for (const Case c : {Case{1, 29}, Case{2, 14}, Case{0.5f, 59}}) {
    // Called by hand so that each pitch starts with a reset app; GoogleTest calls it only once for
    // the whole test.
    SetUp();
    Time::timeScale = 0;  // sound ignores the game's pause
    AudioSource* s = Source("Beeper", Beep(0.5f));
    s->pitch = c.pitch;
    s->Play();
    Frames(c.lastPlayingFrame);
    EXPECT_TRUE(s->isPlaying()) << c.pitch;
    Frames(2);
    EXPECT_FALSE(s->isPlaying()) << c.pitch;
  }
}

TEST_F(AudioTest, PauseHoldsTheClipAndListenerPauseHoldsAll) {
  AudioSource* s = Source("Beeper", Beep(0.5f));
  s->Play();
  // 15 frames play 0.25 s, half the clip. The 60 paused frames are longer than the whole clip, so
  // the position can still be 0.25 afterwards only if the pause truly holds it.
  Frames(15);
  s->Pause();
  EXPECT_FALSE(s->isPlaying());
  Frames(60);
  s->UnPause();
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(Audio::Voices()[0].position, 0.25, 1e-3);
  // This pause covers all sources at once: the voice stays in the list, marked as paused, and the
  // source reports that it is not playing.
  AudioListener::pause = true;
  Frames(60);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(Audio::Voices()[0].paused);
  AudioListener::pause = false;
  // 0.25 s, or 15 frames, were left; the sixteenth puts the check past the end.
  Frames(16);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, PlayRestartsTheClipButLeavesOneShots) {
  AudioSource* s = Source("Horn", Beep(1));
  s->Play();
  // The clip's only owner here is a temporary that is gone after this statement, so the voice has
  // to keep the clip alive by itself.
  s->PlayOneShot(Beep(1).get());
  Frames(30);
  // Replaces the source's main voice only. The one-shot stays first in the list at 0.5 s, and the
  // restarted clip comes after it as a new voice at position 0.
  s->Play();
  const std::vector<VoiceInfo> voices = Audio::Voices();
  ASSERT_EQ(voices.size(), 2u);
  EXPECT_TRUE(voices[0].oneShot);
  EXPECT_NEAR(voices[0].position, 0.5, 1e-3);
  EXPECT_FALSE(voices[1].oneShot);
  EXPECT_EQ(voices[1].position, 0);
}

// Points the content root at a temporary directory, so that paths such as "sounds/horn.wav" lead
// to files the test writes itself.
class AudioFiles : public AudioTest {
 protected:
  void SetUp() override {
    AudioTest::SetUp();
    saved_ = ContentRoot();
    temp_.emplace("gw-audio-test");
    dir_ = temp_->path();
    std::filesystem::create_directories(dir_ / "sounds");
    SetContentRoot(dir_);
  }
  void TearDown() override {
    // The old root is restored before the directory is deleted, so the content root never names a
    // directory that is gone.
    SetContentRoot(saved_);
    temp_.reset();
    AudioTest::TearDown();
  }
  // An 8-bit stereo PCM WAV of `frames` frames at `rate`.
  void WriteWav(const std::string& name, int rate, int frames) {
    std::ofstream out(dir_ / "sounds" / name, std::ios::binary);
    // Writes the number's bytes as they lie in memory. WAV fields are little-endian, so the file
    // comes out right on little-endian machines only.
    const auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    // One byte for each of the two channels, hence 2 bytes per frame.
    const uint32_t bytes = uint32_t(frames) * 2;
    out << "RIFF";
    // The RIFF size counts everything after its own 8 bytes: 4 for "WAVE", 24 for the format chunk
    // and 8 for the data header make 36, plus the samples.
    u32(36 + bytes);
    out << "WAVEfmt ";
    // In order: chunk length 16, format 1 for PCM, 2 channels, the frame rate, bytes per second, 2
    // bytes per frame and 8 bits per sample.
    u32(16), u16(1), u16(2), u32(uint32_t(rate)), u32(uint32_t(rate) * 2), u16(2), u16(8);
    out << "data";
    u32(bytes);
    // 8-bit WAV samples are unsigned with silence at 128, so 255 is the highest value and 0 the
    // lowest. After conversion to 16 bits they must lie near the two ends of the range, which also
    // shows whether the channels were swapped.
    for (int i = 0; i < frames; ++i) out.put(char(255)).put(char(0));  // left full up, right full down
  }
  std::filesystem::path saved_, dir_;
  std::optional<gw::test::TempDir> temp_;
};

TEST_F(AudioFiles, WavFilesLoadAs16BitKeepingRateAndChannels) {
  // 5512 frames at 11025 per second last just under 0.5 s, inside the tolerance of the length
  // check.
  WriteWav("horn.wav", 11025, 5512);
  Asset<AudioClip> clip;
  clip.path = "sounds/horn.wav";
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->name(), "horn");
  EXPECT_EQ(clip->channels(), 2);
  EXPECT_EQ(clip->frequency(), 11025);
  EXPECT_NEAR(clip->length(), 0.5f, 1e-3);
  EXPECT_GT(clip->samples()[0], 30000);
  EXPECT_LT(clip->samples()[1], -30000);
  // Loading the same path again must give the very same clip object, not a second copy of its
  // samples.
  EXPECT_EQ(AudioClip::LoadAsset("sounds/horn.wav"), clip->shared_from_this());
}

TEST_F(AudioFiles, MissingWavLogsTheFileAndGivesASilentClip) {
  AudioSource* s = Source("Music");
  s->clip.path = "sounds/menu_music.wav";
  // A missing file must not stop the caller: the error names the full path, the source gets a clip
  // of length 0, and the play is still recorded under the file's name, though nothing goes on
  // sounding.
  s->Play();
  EXPECT_TRUE(LogContains("error: " + (dir_ / "sounds/menu_music.wav").string() + ": cannot load the sound"));
  ASSERT_TRUE(s->clip);
  EXPECT_EQ(s->clip->length(), 0.0f);
  EXPECT_TRUE(Audio::WasPlayed("menu_music"));
  Frames(2);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, SynthesisedClipsByName) {
  const std::pair<const char*, float> builtins[] = {{"beep", 0.2f},   {"click", 0.04f}, {"coin", 0.3f},
                                                    {"jingle", 0.9f}, {"engine", 1.0f}, {"horn", 0.6f},
                                                    {"noise", 0.5f}};
  for (const auto& [name, seconds] : builtins) {
    const auto clip = AudioClip::LoadAsset(std::string("synth/") + name);
    EXPECT_EQ(clip->name(), name);
    EXPECT_NEAR(clip->length(), seconds, 1e-3) << name;
    // The spread between the lowest and highest sample tells a real sound from a silent clip,
    // which could have the right name and length as well.
    const auto [lo, hi] = std::minmax_element(clip->samples().begin(), clip->samples().end());
    EXPECT_GT(*hi - *lo, 8000) << name << " is audible";
  }
  // The engine hum loops without a jump: its last sample leads into its first.
  const auto& hum = AudioClip::LoadAsset("synth/engine")->samples();
  // A step of 600 is under 1 % of the 16-bit range, small enough to pass for the wave's own slope.
  EXPECT_LT(std::abs(int(hum.front()) - int(hum.back())), 600);
  // An unknown name gives an empty clip and a logged error rather than null, the same outcome as
  // for a missing file.
  const auto unknown = AudioClip::LoadAsset("synth/siren");
  EXPECT_EQ(unknown->length(), 0.0f);
  EXPECT_TRUE(LogContains("error: sound 'synth/siren': no such synthesised sound"));
}

}  // namespace
