// Internals of the audio module: the voices that sources play, the clip cache, the statics
// reset and the device behind SDL2_mixer (only audio_device.cpp includes SDL).
#pragma once

#include "engine/audio/audio.h"

namespace gw::audio_detail {

// Voices: what each source plays now.
void StartVoice(AudioSource& source, std::shared_ptr<AudioClip> clip, bool oneShot, float volumeScale);
void StopVoices(const AudioSource& source, bool oneShotsToo);
void PauseVoices(const AudioSource& source, bool paused);
bool IsPlaying(const AudioSource& source);
// Advances every voice by unscaled seconds, ends the finished ones and applies volumes.
void UpdateVoices(double seconds);
void StopAllVoices();
// Cuts every voice loose from the device before it closes.
void DetachVoices();

void EnsureStaticsReset();
std::shared_ptr<AudioClip>* CachedClip(const std::string& path);
void ResetClips();

// The device. A stream is one mixer channel playing one clip; it lives until halted.
struct DeviceStream;
bool DeviceOpen(bool headless);
void DeviceClose();
bool DeviceIsOpen();
// nullptr without a device or when no channel can be had.
std::shared_ptr<DeviceStream> DevicePlay(std::shared_ptr<const AudioClip> clip, bool loop, float pitch);
void DeviceSet(DeviceStream& stream, float volume, float pitch, bool paused);
void DeviceHalt(DeviceStream& stream);
int DeviceVolume(const DeviceStream& stream);

}  // namespace gw::audio_detail
