// The audio module: clips (WAV files or synthesised), sources, the listener's master volume, the
// sound device (SDL2_mixer; a silent dummy device when headless) and the record of what played.
// This header is the module's manual; read it top to bottom.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/core.h"

namespace gw {

// =============================================================================================
// Clips: 16-bit samples, mono or stereo, at the clip's own rate. A clip never changes once made,
// so the mixer thread may read it while the game runs. Clips live in std::shared_ptr (every
// factory below makes them so); a playing sound keeps its clip alive.

// Sounds made at start instead of read from files. Each has a default length (seconds) used by
// "synth/NAME": beep 0.2, click 0.04, coin 0.3, jingle 0.9, engine 1 (loops seamlessly),
// horn 0.6, noise 0.5.
enum class Synth { Beep, Click, Coin, Jingle, Engine, Horn, Noise };

class AudioClip : public std::enable_shared_from_this<AudioClip> {
 public:
  static constexpr const char* kAssetKind = "AudioClip";

  AudioClip(std::string name, int frequency, int channels, std::vector<int16_t> samples);

  // The file name without folder and extension, or the synth name: what PlayRecord::clip holds.
  const std::string& name() const { return name_; }
  int frequency() const { return frequency_; }
  int channels() const { return channels_; }                        // 1 or 2
  const std::vector<int16_t>& samples() const { return samples_; }  // interleaved
  size_t frames() const { return samples_.size() / size_t(channels_); }
  float length() const { return float(frames()) / float(frequency_); }  // seconds

  // "sounds/NAME.wav" (any .wav under the asset root) or "synth/NAME" (beep, click, coin,
  // jingle, engine, horn, noise). A file that cannot be read logs an error naming it and the
  // reason and gives a silent clip of length 0; nothing crashes.
  static std::shared_ptr<AudioClip> LoadAsset(const std::string& path);
  // nullptr with `error` = "FILE: reason" when the file is not a WAV SDL can read.
  static std::shared_ptr<AudioClip> FromWav(const std::filesystem::path& file, std::string& error);
  static std::shared_ptr<AudioClip> Synthesize(std::string name, Synth kind, float seconds);
  // A mono clip from a wave function of time in seconds, clamped to [-1, 1].
  static std::shared_ptr<AudioClip> Synthesize(std::string name, const std::function<float(double)>& wave,
                                               float seconds);
  static std::shared_ptr<AudioClip> Silent(std::string name);

 private:
  std::string name_;
  int frequency_;
  int channels_;
  std::vector<int16_t> samples_;
};

// =============================================================================================
// Sources. Play() plays `clip` (looping when `loop`), restarting it if it plays already;
// PlayOneShot() plays another clip over it on a channel of its own, so several overlap. The
// heard volume is volume (times the one-shot's scale) times AudioListener::volume, 0 when muted;
// pitch speeds playback up or down.
//
// A clip plays for its length divided by pitch, counted on unscaled game time (sound goes on
// while the time scale is 0), with or without a device; isPlaying follows that count, so a
// headless run gives the same answers as a windowed one. Disabling the source stops it.

class AudioSource : public Component {
  GW_COMPONENT(AudioSource)
 public:
  Asset<AudioClip> clip;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool playOnAwake = true;  // plays when enabled
  bool mute = false;

  void Play();
  // Stops the clip and every one-shot of this source.
  void Stop();
  void Pause();
  void UnPause();
  // Nothing happens for a null clip.
  void PlayOneShot(AudioClip* clip, float volumeScale = 1);
  // True while the clip or a one-shot of this source plays (not while paused).
  bool isPlaying() const;

  // Content: "clip", "volume", "pitch", "loop", "playOnAwake", "mute".
  void Describe(Fields& f) override;
  static void Methods(MethodTable<AudioSource>& m);
  void OnEnable() override;
  void OnDisable() override;
};

// The ears of the scene. Its class-wide values apply to every source, with or without a
// listener in the scene; App::Reset() sets them back to 1 and false.
class AudioListener : public Component {
  GW_COMPONENT(AudioListener)
 public:
  static inline float volume = 1;    // master volume, 0..1
  static inline bool pause = false;  // pauses every source
  static void Statics(Fields& f);
};

// One play, as the harness's expect.played and the tests read it.
struct PlayRecord {
  std::string clip;    // AudioClip::name()
  std::string source;  // the source's object name
  double time;         // Time::time when it started
  bool oneShot;
  float volume;  // heard volume when it started
};

// A sound playing now (tests and diagnostics).
struct VoiceInfo {
  std::string clip;
  std::string source;
  bool oneShot;
  bool paused;
  float volume;     // heard volume, 0..1
  int mixerVolume;  // the mixer channel's volume 0..128; -1 without a device or channel
  double position;  // seconds into the clip
};

// =============================================================================================
// The module.

void RegisterAudioComponents(Registry& registry);

namespace Audio {
// Adds the audio system to the frame (once): it advances and ends sounds, applies volumes,
// pitch and pauses, and on App::Reset() stops every sound and clears the record.
void Install();

// Opens the sound device. Headless runs use SDL's "dummy" driver, a silent device on the same
// code path. When the real device fails the dummy is tried; when no device opens at all, one
// error line is logged and everything runs silent. True when a device is open.
bool Open(bool headless);
void Close();
bool IsOpen();

// Every play since the app run started (or ClearPlayed), oldest first.
const std::vector<PlayRecord>& Played();
bool WasPlayed(std::string_view clipName);
void ClearPlayed();
std::vector<VoiceInfo> Voices();
}  // namespace Audio

}  // namespace gw
