// The sound device behind SDL2_mixer. Every voice plays on a mixer channel of its own through a
// channel effect that resamples its clip, which gives pitch; volume and pause are the channel's.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/audio/audio_internal.h"

namespace gw::audio_detail {

struct DeviceStream {
  std::shared_ptr<const AudioClip> clip;
  bool loop = false;
  double position = 0;            // in clip frames; only the mixer thread touches it once playing
  std::atomic<double> step{1.0};  // clip frames per device frame
  int channel = -1;
  bool halted = false;
  int volume = -1;  // last values handed to the mixer
  bool paused = false;
};

namespace {

constexpr int kFrequency = 44100;
constexpr int kChunkFrames = 1024;
constexpr int kFirstChannels = 32;
constexpr int kMostChannels = 256;

struct Device {
  bool open = false;
  int frequency = kFrequency;
  int channels = 2;
  int allocated = 0;
  std::vector<uint8_t> zeros;
  Mix_Chunk* silence = nullptr;  // looped under every voice; the effect writes over it
} device;

// Destroyed before `device`: the mixer thread stops before the buffers it reads are freed.
struct CloseAtExit {
  ~CloseAtExit() { DeviceClose(); }
} closeAtExit;

void Effect(int, void* buffer, int bytes, void* udata) {
  DeviceStream& s = **static_cast<std::shared_ptr<DeviceStream>*>(udata);
  const AudioClip& clip = *s.clip;
  const int16_t* in = clip.samples().data();
  const size_t frames = clip.frames();
  const int inChannels = clip.channels(), outChannels = device.channels;
  const int count = bytes / int(sizeof(int16_t)) / outChannels;
  const double step = s.step.load(std::memory_order_relaxed);
  auto* out = static_cast<int16_t*>(buffer);
  double pos = s.position;
  for (int f = 0; f < count; ++f, out += outChannels) {
    float left = 0, right = 0;
    if (s.loop && pos >= double(frames)) pos = std::fmod(pos, double(frames));
    if (pos < double(frames)) {
      const size_t i0 = size_t(pos);
      const size_t i1 = i0 + 1 < frames ? i0 + 1 : s.loop ? 0 : i0;
      const float k = float(pos - double(i0));
      const auto at = [&](size_t frame, int c) { return float(in[frame * size_t(inChannels) + size_t(c)]); };
      left = at(i0, 0) + k * (at(i1, 0) - at(i0, 0));
      right = inChannels == 2 ? at(i0, 1) + k * (at(i1, 1) - at(i0, 1)) : left;
      pos += step;
    }
    if (outChannels == 1) {
      out[0] = int16_t((left + right) * 0.5f);
    } else {
      out[0] = int16_t(left);
      out[1] = int16_t(right);
      for (int c = 2; c < outChannels; ++c) out[c] = 0;
    }
  }
  s.position = pos;
}

void EffectDone(int, void* udata) { delete static_cast<std::shared_ptr<DeviceStream>*>(udata); }

// Opens SDL audio and the mixer on one driver (nullptr: SDL's choice); `reason` on failure.
bool TryOpen(const char* driver, std::string& reason) {
  if (driver)
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
  else
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    reason = SDL_GetError();
    return false;
  }
  if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kChunkFrames) != 0) {
    reason = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

float Step(const AudioClip& clip, float pitch) {
  return std::max(pitch, 0.0f) * float(clip.frequency()) / float(device.frequency);
}

}  // namespace

bool DeviceOpen(bool headless) {
  if (device.open) DeviceClose();
  std::string reason, dummyReason;
  bool ok = TryOpen(headless ? "dummy" : nullptr, reason);
  if (!ok && !headless) ok = TryOpen("dummy", dummyReason);
  if (!ok || !reason.empty())
    LogError("audio: cannot open a sound device (" + reason +
             (ok ? "); playing on a silent one" : "); running silent"));
  if (!ok) return false;
  Uint16 format = 0;
  Mix_QuerySpec(&device.frequency, &format, &device.channels);
  device.allocated = Mix_AllocateChannels(kFirstChannels);
  device.zeros.assign(size_t(kChunkFrames) * size_t(device.channels) * sizeof(int16_t), 0);
  device.silence = Mix_QuickLoad_RAW(device.zeros.data(), Uint32(device.zeros.size()));
  device.open = true;
  return true;
}

void DeviceClose() {
  if (!device.open) return;
  Mix_HaltChannel(-1);
  Mix_FreeChunk(device.silence);
  device.silence = nullptr;
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  device.open = false;
}

bool DeviceIsOpen() { return device.open; }

std::shared_ptr<DeviceStream> DevicePlay(std::shared_ptr<const AudioClip> clip, bool loop, float pitch) {
  if (!device.open || !clip || clip->frames() == 0) return nullptr;
  int channel = Mix_PlayChannel(-1, device.silence, -1);
  if (channel < 0 && device.allocated < kMostChannels) {
    device.allocated = Mix_AllocateChannels(std::min(device.allocated * 2, kMostChannels));
    channel = Mix_PlayChannel(-1, device.silence, -1);
  }
  if (channel < 0) return nullptr;
  Mix_Volume(channel, 0);  // silent until the caller sets the volume
  auto stream = std::make_shared<DeviceStream>();
  stream->clip = std::move(clip);
  stream->loop = loop;
  stream->step = Step(*stream->clip, pitch);
  stream->channel = channel;
  stream->volume = 0;
  auto* holder = new std::shared_ptr<DeviceStream>(stream);
  if (!Mix_RegisterEffect(channel, Effect, EffectDone, holder)) {
    delete holder;
    Mix_HaltChannel(channel);
    return nullptr;
  }
  return stream;
}

void DeviceSet(DeviceStream& s, float volume, float pitch, bool paused) {
  if (s.halted) return;
  s.step.store(Step(*s.clip, pitch), std::memory_order_relaxed);
  const int v = std::clamp(int(std::lround(volume * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME);
  if (v != s.volume) Mix_Volume(s.channel, v);
  s.volume = v;
  if (paused != s.paused) paused ? Mix_Pause(s.channel) : Mix_Resume(s.channel);
  s.paused = paused;
}

void DeviceHalt(DeviceStream& s) {
  if (s.halted) return;
  s.halted = true;
  Mix_HaltChannel(s.channel);  // removes the effect, which lets go of the stream
}

int DeviceVolume(const DeviceStream& s) { return s.halted ? -1 : Mix_Volume(s.channel, -1); }

}  // namespace gw::audio_detail
