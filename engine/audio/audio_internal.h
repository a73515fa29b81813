// Internals of the audio module: the voices that sources play, the clip cache, the statics
// reset, the stream mixer and the device behind SDL2_mixer (only audio_device.cpp includes SDL).
#pragma once

#include <atomic>
#include <functional>
#include <stop_token>

#include "engine/audio/audio.h"

namespace gw::audio_detail {

// Completes a clip made without its samples: hands them over, or marks its render cancelled.
// Called once per such clip, from any thread; readers of samples() wake up then.
class ClipDelivery {
 public:
  static void Deliver(AudioClip& clip, std::vector<int16_t> samples);
  static void Cancel(AudioClip& clip);
};

// The audio worker: one thread that runs background renders one at a time, in the order asked.
// A job checks `stop` between steps and returns early once it is requested. Jobs wait for
// StartBackgroundRenders(): each frame's audio update, or a reader waiting for a clip's samples.
void RenderInBackground(std::function<void(std::stop_token stop)> job);
void StartBackgroundRenders();
// Requests the stop of the render in flight and of those queued (each still runs, stopped, so
// it can mark its clip) and returns once the worker is idle. The process's end does the same.
void CancelBackgroundRenders();

// Voices: what each source plays now.
void StartVoice(AudioSource& source, std::shared_ptr<AudioClip> clip, bool oneShot, float volumeScale);
void StopVoices(const AudioSource& source, bool oneShotsToo);
void PauseVoices(const AudioSource& source, bool paused);
bool IsPlaying(const AudioSource& source);
// Advances every voice by unscaled seconds, ends the finished ones and applies volumes.
void UpdateVoices(double seconds);
void StopAllVoices();
// Group volumes back to 1, no duck, no listener.
void ResetMixing();
// Cuts every voice loose from the device before it closes.
void DetachVoices();

// Where the listener is: the most recently enabled AudioListener still enabled, or none (every
// sound heard as if beside it).
void AddListener(AudioListener* listener);
void RemoveListener(const AudioListener* listener);
AudioListener* Listener();

void EnsureStaticsReset();
void ResetClips();

// The heard level of a voice, split over the two speakers.
struct Gains {
  float left = 0, right = 0;
};

// One clip playing on one mixer channel. The game thread sets the targets; the mixer thread
// resamples the clip (pitch) and eases its gains towards them over each block, so volume
// changes, pauses and stops never step.
struct DeviceStream {
  std::shared_ptr<const AudioClip> clip;
  bool loop = false;
  int channel = -1;
  std::atomic<double> step{1.0};  // clip frames per device frame
  std::atomic<float> targetLeft{0}, targetRight{0};
  std::atomic<bool> paused{false};
  std::atomic<bool> stopping{false};  // fades out, then waits to be halted
  std::atomic<bool> faded{false};     // stopping and silent now
  // The mixer thread's own once playing.
  double position = 0;  // in clip frames
  float left = 0, right = 0;
  // The game thread's own.
  bool halted = false;
  int volume = 0;  // the louder target as 0..128, what diagnostics show
};

// Writes one block of `stream` into `out` (interleaved, `outChannels` wide), replacing what is
// there: the mixer channel's effect.
void MixStream(DeviceStream& stream, int16_t* out, int frames, int outChannels, int outFrequency);

bool DeviceOpen(bool headless);
void DeviceClose();
bool DeviceIsOpen();
// nullptr without a device or when no channel can be had.
std::shared_ptr<DeviceStream> DevicePlay(std::shared_ptr<const AudioClip> clip, bool loop, float pitch);
void DeviceSet(DeviceStream& stream, Gains gains, float pitch, bool paused);
// Fades the stream out; the channel is freed once it is silent (DeviceUpdate).
void DeviceHalt(const std::shared_ptr<DeviceStream>& stream);
// Frees the channels of streams that have faded out; once per frame.
void DeviceUpdate();
int DeviceVolume(const DeviceStream& stream);

}  // namespace gw::audio_detail
