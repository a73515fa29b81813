// AudioClip: samples from WAV files (SDL converts them to 16 bits), synthesised sounds and the
// silent fallback; clips are shared by asset path within an app run.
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

}  // namespace

AudioClip::AudioClip(std::string name, int frequency, int channels, std::vector<int16_t> samples)
    : name_(std::move(name)), frequency_(frequency), channels_(channels), samples_(std::move(samples)) {
  assert(frequency > 0 && (channels == 1 || channels == 2) && samples_.size() % size_t(channels) == 0 &&
         "AudioClip: a positive rate, 1 or 2 channels, whole frames");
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
  std::shared_ptr<AudioClip>* cached = audio_detail::CachedClip(path);
  if (*cached) return *cached;
  constexpr std::string_view kSynth = "synth/";
  if (path.starts_with(kSynth))
    *cached = LoadSynth(path, std::string_view(path).substr(kSynth.size()));
  else
    *cached = LoadWavAsset(path);
  return *cached;
}

// Keyed by the full path, so a new content root never serves files of the old one.
std::shared_ptr<AudioClip>* audio_detail::CachedClip(const std::string& path) {
  return &Clips()[(ContentRoot() / path).generic_string()];
}
void audio_detail::ResetClips() { Clips().clear(); }

}  // namespace gw
