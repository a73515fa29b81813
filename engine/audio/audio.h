// The audio module: clips (WAV files or synthesised), sources in mixing groups, the listener
// (master volume, position), the sound device (SDL2_mixer; a silent dummy device when headless)
// and the record of what played.
// This header is the module's manual; read it top to bottom.
#pragma once

#include <atomic>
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
// Clips: 16-bit samples, mono or stereo, at the clip's own rate. A clip never changes once its
// samples are there, so the mixer thread may read it while the game runs. Clips live in
// std::shared_ptr (every factory below makes them so); a playing sound keeps its clip alive.
//
// The long loops (the music, the site's ambience) are rendered on the audio worker instead: the
// clip is handed out at once with its name, rate, channels and length, and its samples follow
// (ready()). A source playing it counts its time as any other, so the game and its records never
// depend on when the render ends; the sound device starts the loop from its beginning once it is
// there. App::Reset() cancels a render in flight, and so does the end of the process; such a
// clip stays silent (no samples). Only the latest song asked for stays cached: a scene left
// behind frees its song once nothing plays it, and coming back renders it anew.

// Sounds made at start instead of read from files. Each has a default length (seconds) used by
// "synth/NAME": beep 0.2, click 0.04, coin 0.3, jingle 0.9, engine 1 (loops seamlessly),
// horn 0.6, noise 0.5.
enum class Synth { Beep, Click, Coin, Jingle, Engine, Horn, Noise };

namespace audio_detail {
class ClipDelivery;
}

class AudioClip : public std::enable_shared_from_this<AudioClip> {
 public:
  static constexpr const char* kAssetKind = "AudioClip";

  AudioClip(std::string name, int frequency, int channels, std::vector<int16_t> samples);
  // A clip whose `frames` of samples are still to come (see audio_detail::ClipDelivery).
  AudioClip(std::string name, int frequency, int channels, size_t frames);

  // The file name without folder and extension, or the synth name: what PlayRecord::clip holds.
  const std::string& name() const { return name_; }
  int frequency() const { return frequency_; }
  int channels() const { return channels_; }  // 1 or 2
  // Interleaved. Waits for a render still running; empty when that render was cancelled.
  const std::vector<int16_t>& samples() const;
  // False only while the clip's samples are being rendered.
  bool ready() const;
  size_t frames() const { return frames_; }
  float length() const { return float(frames()) / float(frequency_); }  // seconds

  // "sounds/NAME.wav" (any .wav under the asset root) or "synth/NAME": one of the game's sound
  // set (SoundSetNames), rendered on first use, or a plain synth (beep, click, coin, jingle,
  // engine, horn, noise). A file that cannot be read logs an error naming it and the reason and
  // gives a silent clip of length 0; nothing crashes. The long loops come back before their samples.
  static std::shared_ptr<AudioClip> LoadAsset(const std::string& path);
  // The sound set, by the NAME of "synth/NAME": machines ("engine_truck", "engine_crane",
  // "engine_digger", "engine_forklift", "engine_roller", "engine_start", "hydraulic",
  // "hydraulic_clunk", "reverse_beep", "air_brake", "tyre_gravel"), loads ("gravel_pour",
  // "bucket_scrape", "stones_knock", "crate_set_down", "sand_thrown", "concrete_pour",
  // "snow_push", "roller_rumble"), interface ("button_click", "strip_tick", "coin_chime",
  // "cash_counter", "time_up", "win_jingle", "fail_sting", "popup_privacy", "popup_dialog",
  // "pause"), the site's "ambience_site" and the music "music_menu" and "music_driving".
  // Engines, hydraulics, the beeper, tyres, the loops among the loads, ambience and music loop
  // seamlessly; all peak at about -3 dBFS.
  static std::vector<std::string> SoundSetNames();
  // nullptr with `error` = "FILE: reason" when the file is not a WAV SDL can read.
  static std::shared_ptr<AudioClip> FromWav(const std::filesystem::path& file, std::string& error);
  static std::shared_ptr<AudioClip> Synthesize(std::string name, Synth kind, float seconds);
  // A mono clip from a wave function of time in seconds, clamped to [-1, 1].
  static std::shared_ptr<AudioClip> Synthesize(std::string name, const std::function<float(double)>& wave,
                                               float seconds);
  static std::shared_ptr<AudioClip> Silent(std::string name);

  // A clip that ducks the music while it plays (the win and fail stings). Set it before the
  // clip is shared.
  bool ducksMusic() const { return ducksMusic_; }
  void SetDucksMusic(bool ducks) { ducksMusic_ = ducks; }

 private:
  friend class audio_detail::ClipDelivery;
  enum class State : uint8_t { Ready, Rendering, Cancelled };

  bool ducksMusic_ = false;
  std::string name_;
  int frequency_;
  int channels_;
  size_t frames_;
  std::vector<int16_t> samples_;  // written once, before state_ leaves Rendering
  std::atomic<State> state_;
};

// =============================================================================================
// Sources. Play() plays `clip` (looping when `loop`), restarting it if it plays already;
// PlayOneShot() plays another clip over it on a channel of its own, so several overlap. The
// heard volume is volume (times the one-shot's scale) times the group's volume times
// AudioListener::volume, 0 when muted; pitch speeds playback up or down.
//
// Groups: music, effects and ambience each have a volume (Audio::SetGroupVolume). While a clip
// that ducks the music plays, the music group falls to kMusicDuck within a tenth of a second and
// comes back over half a second after it ends.
//
// Placing: a source with spatialBlend 1 is heard from where it stands: at full volume within
// minDistance of the listener, falling as minDistance / distance beyond it and fading to
// silence at maxDistance; panned towards the side of the listener it is on. spatialBlend 0 (the
// default) is heard the same everywhere; values between blend the two.
//
// Every change of level (volume, pan, pause, stop, the end of a one-shot) is eased over one
// device block (about 23 ms on a sound card, 3 ms on the silent device), so nothing clicks.
//
// A clip plays for its length divided by pitch, counted on unscaled game time (sound goes on
// while the time scale is 0), with or without a device; isPlaying follows that count, so a
// headless run gives the same answers as a windowed one. Disabling the source stops it.

enum class SoundGroup { Effects, Music, Ambience };
constexpr float kMusicDuck = 0.3f;

class AudioSource : public Component {
  GW_COMPONENT(AudioSource)
 public:
  Asset<AudioClip> clip;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool playOnAwake = true;  // plays when enabled
  bool mute = false;
  SoundGroup group = SoundGroup::Effects;
  float spatialBlend = 0;  // 0 heard the same everywhere .. 1 heard from where it stands
  float minDistance = 4;   // metres
  float maxDistance = 80;

  void Play();
  // Stops the clip and every one-shot of this source.
  void Stop();
  void Pause();
  void UnPause();
  // Nothing happens for a null clip.
  void PlayOneShot(AudioClip* clip, float volumeScale = 1);
  // True while the clip or a one-shot of this source plays (not while paused).
  bool isPlaying() const;

  // Content: "clip", "volume", "pitch", "loop", "playOnAwake", "mute", "group" ("effects",
  // "music", "ambience"), "spatialBlend", "minDistance", "maxDistance".
  void Describe(Fields& f) override;
  static void Methods(MethodTable<AudioSource>& m);
  void OnEnable() override;
  void OnDisable() override;
};

// The ears of the scene. Its class-wide values apply to every source, with or without a
// listener in the scene; App::Reset() sets them back to 1 and false. Placed sources are heard
// from the most recently enabled listener (the camera's); with none they sound beside it.
class AudioListener : public Component {
  GW_COMPONENT(AudioListener)
 public:
  static inline float volume = 1;    // master volume, 0..1
  static inline bool pause = false;  // pauses every source
  static void Statics(Fields& f);
  void OnEnable() override;
  void OnDisable() override;
};

// A machine's hydraulics: plays its looping clip ("synth/hydraulic" when none is set) on the
// AudioSource of its object exactly while any of `joints` moves (its local rotation or position
// changed since the last frame), and `clunkClip` once when a joint that moved stops: a ram
// reaching its end stop or its valve closing.
class HydraulicSound final : public Component {
  GW_COMPONENT(HydraulicSound)
 public:
  std::vector<Ref<Transform>> joints;
  Asset<AudioClip> clunkClip;  // "synth/hydraulic_clunk" when none is set

  // "joints", "clunkClip".
  void Describe(Fields& f) override;
  void Start() override;
  void LateUpdate() override;
  bool moving() const { return moving_; }

 private:
  struct Pose {
    Quat rotation;
    Vec3 position;
  };
  Ref<AudioSource> source_;
  std::vector<Pose> last_;
  bool moving_ = false;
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
  float volume;     // heard volume, 0..1 (the louder speaker)
  float pan;        // -1 left .. 1 right
  int mixerVolume;  // the volume handed to the device 0..128; -1 without a device or channel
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

// The volume of a mixing group, 0..1 (1 after App::Reset()).
void SetGroupVolume(SoundGroup group, float volume);
float GroupVolume(SoundGroup group);
// The music's duck now: 1 without, down to kMusicDuck under a sting.
float MusicDuck();
}  // namespace Audio

}  // namespace gw
