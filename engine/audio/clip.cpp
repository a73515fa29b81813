// AudioClip: samples from WAV files (SDL converts them to 16 bits), synthesised sounds and the
// silent fallback; clips are shared by asset path within an app run (songs: the latest one).
#include <SDL.h>

#include <cassert>
#include <cstring>
#include <unordered_map>

#include "engine/audio/audio_internal.h"
#include "engine/audio/sound_set.h"

namespace gw {
namespace {

std::unordered_map<std::string, std::shared_ptr<AudioClip>>& Clips() {
  static std::unordered_map<std::string, std::shared_ptr<AudioClip>> cache;
  return cache;
}

// Keyed by the full path, so a new content root never serves files of the old one.
std::string CacheKey(const std::string& path) { return (ContentRoot() / path).generic_string(); }

// The built-in synth names and their default lengths in seconds.
struct SynthName {
  const char* name;
  Synth kind;
  float seconds;
};
constexpr SynthName kSynths[] = {
    {"beep", Synth::Beep, 0.2f},     {"click", Synth::Click, 0.04f},  {"coin", Synth::Coin, 0.3f},
    {"jingle", Synth::Jingle, 0.9f}, {"engine", Synth::Engine, 1.0f}, {"horn", Synth::Horn, 0.6f},
    {"noise", Synth::Noise, 0.5f},
};

std::shared_ptr<AudioClip> LoadSynth(const std::string& path, std::string_view name) {
  if (auto clip = synth::RenderSound(name)) return clip;
  for (const SynthName& s : kSynths)
    if (name == s.name) return AudioClip::Synthesize(s.name, s.kind, s.seconds);
  LogError("sound '" + path + "': no such synthesised sound");
  return AudioClip::Silent(std::string(name));
}

std::shared_ptr<AudioClip> LoadWavAsset(const std::string& path) {
  std::string error;
  if (auto clip = AudioClip::FromWav(ContentRoot() / path, error)) return clip;
  LogError(error);
  return AudioClip::Silent(std::filesystem::path(path).stem().string());
}

// A scene plays one song, so the cache keeps only the latest asked for: another lets the last
// scene's go (megabytes) once nothing plays it, and going back renders it anew. Every song is
// also known weakly, so one still playing or rendering is handed out again, never rendered twice.
std::string cachedSong;
std::unordered_map<std::string, std::weak_ptr<AudioClip>> songs;

std::shared_ptr<AudioClip> LoadSong(const std::string& key, const std::string& path, std::string_view name) {
  if (!cachedSong.empty() && cachedSong != key) Clips().erase(cachedSong);
  cachedSong = key;
  std::weak_ptr<AudioClip>& known = songs[key];
  std::shared_ptr<AudioClip> song = known.lock();
  if (!song) known = song = LoadSynth(path, name);
  return song;
}

}  // namespace

AudioClip::AudioClip(std::string name, int frequency, int channels, std::vector<int16_t> samples)
    : name_(std::move(name)),
      frequency_(frequency),
      channels_(channels),
      frames_(channels > 0 ? samples.size() / size_t(channels) : 0),
      samples_(std::move(samples)),
      state_(State::Ready) {
  assert(frequency > 0 && (channels == 1 || channels == 2) && samples_.size() % size_t(channels) == 0 &&
         "AudioClip: a positive rate, 1 or 2 channels, whole frames");
}

AudioClip::AudioClip(std::string name, int frequency, int channels, size_t frames)
    : name_(std::move(name)), frequency_(frequency), channels_(channels), frames_(frames), state_(State::Rendering) {
  assert(frequency > 0 && (channels == 1 || channels == 2) && "AudioClip: a positive rate, 1 or 2 channels");
}

// The acquire pairs with the delivery's release: samples_ is complete once the state moved on.
const std::vector<int16_t>& AudioClip::samples() const {
  if (state_.load(std::memory_order_acquire) == State::Rendering) audio_detail::StartBackgroundRenders();
  state_.wait(State::Rendering, std::memory_order_acquire);
  return samples_;
}

bool AudioClip::ready() const { return state_.load(std::memory_order_acquire) != State::Rendering; }

void audio_detail::ClipDelivery::Deliver(AudioClip& clip, std::vector<int16_t> samples) {
  assert(clip.state_.load(std::memory_order_relaxed) == AudioClip::State::Rendering &&
         samples.size() == clip.frames_ * size_t(clip.channels_) && "Deliver: the promised samples, once");
  clip.samples_ = std::move(samples);
  clip.state_.store(AudioClip::State::Ready, std::memory_order_release);
  clip.state_.notify_all();
}

void audio_detail::ClipDelivery::Cancel(AudioClip& clip) {
  assert(clip.state_.load(std::memory_order_relaxed) == AudioClip::State::Rendering && "Cancel: a pending clip, once");
  clip.state_.store(AudioClip::State::Cancelled, std::memory_order_release);
  clip.state_.notify_all();
}

std::shared_ptr<AudioClip> AudioClip::Silent(std::string name) {
  return std::make_shared<AudioClip>(std::move(name), 22050, 1, std::vector<int16_t>{});
}

std::shared_ptr<AudioClip> AudioClip::FromWav(const std::filesystem::path& file, std::string& error) {
  SDL_AudioSpec format;
  Uint8* data = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(file.c_str(), &format, &data, &length)) {
    error = file.string() + ": cannot load the sound (" + SDL_GetError() + ")";
    return nullptr;
  }
  // Keep the rate and up to two channels; make the samples 16-bit.
  const int channels = format.channels >= 2 ? 2 : 1;
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, format.format, format.channels, format.freq, AUDIO_S16SYS, Uint8(channels), format.freq) <
      0) {
    error = file.string() + ": cannot convert the sound (" + SDL_GetError() + ")";
    SDL_FreeWAV(data);
    return nullptr;
  }
  std::vector<uint8_t> bytes(size_t(length) * size_t(std::max(cvt.len_mult, 1)));
  std::memcpy(bytes.data(), data, length);
  SDL_FreeWAV(data);
  size_t converted = length;
  if (cvt.needed) {
    cvt.buf = bytes.data();
    cvt.len = int(length);
    if (SDL_ConvertAudio(&cvt) != 0) {
      error = file.string() + ": cannot convert the sound (" + SDL_GetError() + ")";
      return nullptr;
    }
    converted = size_t(cvt.len_cvt);
  }
  const size_t frameBytes = sizeof(int16_t) * size_t(channels);
  std::vector<int16_t> samples(converted / frameBytes * size_t(channels));
  std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(int16_t));
  return std::make_shared<AudioClip>(file.stem().string(), format.freq, channels, std::move(samples));
}

std::shared_ptr<AudioClip> AudioClip::LoadAsset(const std::string& path) {
  const std::string key = CacheKey(path);
  std::shared_ptr<AudioClip>& cached = Clips()[key];
  if (cached) return cached;
  constexpr std::string_view kSynth = "synth/";
  if (!path.starts_with(kSynth)) return cached = LoadWavAsset(path);
  const std::string_view name = std::string_view(path).substr(kSynth.size());
  // Erasing another entry leaves `cached` valid.
  return cached = synth::IsMusic(name) ? LoadSong(key, path, name) : LoadSynth(path, name);
}

void audio_detail::ResetClips() {
  CancelBackgroundRenders();
  Clips().clear();
  cachedSong.clear();
  songs.clear();
}

}  // namespace gw
