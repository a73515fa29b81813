// The sound device behind SDL2_mixer. Every voice plays on a mixer channel of its own through a
// channel effect (MixStream) that resamples its clip, which gives pitch, and applies its gains.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/audio/audio_internal.h"

namespace gw::audio_detail {

namespace {

constexpr int kFrequency = 44100;
constexpr int kChunkFrames = 1024;
// The silent device's thread sleeps a block between mixes and closing waits that sleep out; a
// short block keeps closing within a few milliseconds, well inside one frame.
constexpr int kDummyChunkFrames = 128;
constexpr int kFirstChannels = 32;
constexpr int kMostChannels = 256;

struct Device {
  bool open = false;
  int frequency = kFrequency;
  int channels = 2;
  int allocated = 0;
  std::vector<uint8_t> zeros;
  Mix_Chunk* silence = nullptr;                       // looped under every voice; the effect writes over it
  std::vector<std::shared_ptr<DeviceStream>> fading;  // stopped, their channels freed once silent
} device;

// Destroyed before `device`: the mixer thread stops before the buffers it reads are freed.
struct CloseAtExit {
  ~CloseAtExit() { DeviceClose(); }
} closeAtExit;

void Effect(int, void* buffer, int bytes, void* udata) {
  DeviceStream& s = **static_cast<std::shared_ptr<DeviceStream>*>(udata);
  MixStream(s, static_cast<int16_t*>(buffer), bytes / int(sizeof(int16_t)) / device.channels, device.channels,
            device.frequency);
}

void EffectDone(int, void* udata) { delete static_cast<std::shared_ptr<DeviceStream>*>(udata); }

// Opens SDL audio and the mixer on one driver (nullptr: SDL's choice); `reason` on failure.
bool TryOpen(const char* driver, std::string& reason) {
  const bool dummy = driver && std::string_view(driver) == "dummy";
  if (driver)
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
  else
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    reason = SDL_GetError();
    return false;
  }
  if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, dummy ? kDummyChunkFrames : kChunkFrames) != 0) {
    reason = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

double Step(float pitch) { return double(std::max(pitch, 0.0f)); }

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
  device.fading.clear();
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
  Mix_Volume(channel, MIX_MAX_VOLUME);  // the stream's own gains set the level; silent until set
  auto stream = std::make_shared<DeviceStream>();
  stream->clip = std::move(clip);
  stream->loop = loop;
  stream->step = Step(pitch);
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

void DeviceSet(DeviceStream& s, Gains gains, float pitch, bool paused) {
  if (s.halted) return;
  s.step.store(Step(pitch), std::memory_order_relaxed);
  s.targetLeft.store(std::clamp(gains.left, 0.0f, 1.0f), std::memory_order_relaxed);
  s.targetRight.store(std::clamp(gains.right, 0.0f, 1.0f), std::memory_order_relaxed);
  s.paused.store(paused, std::memory_order_relaxed);
  s.volume = std::clamp(int(std::lround(std::max(gains.left, gains.right) * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME);
}

void DeviceHalt(const std::shared_ptr<DeviceStream>& s) {
  if (s->halted) return;
  s->halted = true;
  s->stopping.store(true, std::memory_order_relaxed);
  device.fading.push_back(s);
}

void DeviceUpdate() {
  std::erase_if(device.fading, [](const std::shared_ptr<DeviceStream>& s) {
    if (!s->faded.load(std::memory_order_acquire)) return false;
    Mix_HaltChannel(s->channel);  // removes the effect, which lets go of the stream
    return true;
  });
}

int DeviceVolume(const DeviceStream& s) { return s.halted ? -1 : s.volume; }

}  // namespace gw::audio_detail
