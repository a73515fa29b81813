// The audio system in the frame, opening and closing the device, component registration and the
// module's statics reset.
#include "engine/audio/audio_internal.h"

namespace gw {
namespace {

class AudioSystem final : public System {
 public:
  // Sound runs on real time: a paused game (time scale 0) still hears its menu music end.
  void AfterScheduler(float) override { audio_detail::UpdateVoices(double(Time::unscaledDeltaTime)); }
  void Reset() override {
    audio_detail::StopAllVoices();
    Audio::ClearPlayed();
  }
};

}  // namespace

void audio_detail::EnsureStaticsReset() {
  static const bool registered = [] {
    RegisterStaticsReset([] {
      AudioListener::volume = 1;
      AudioListener::pause = false;
      audio_detail::StopAllVoices();
      audio_detail::ResetMixing();
      Audio::ClearPlayed();
      audio_detail::ResetClips();
    });
    return true;
  }();
  (void)registered;
}

void RegisterAudioComponents(Registry& registry) {
  registry.Register<AudioSource>();
  registry.Register<AudioListener>();
  registry.Register<HydraulicSound>();
  audio_detail::EnsureStaticsReset();
}

void Audio::Install() {
  static AudioSystem system;
  App::AddSystem(&system);
  audio_detail::EnsureStaticsReset();
}

bool Audio::Open(bool headless) {
  audio_detail::DetachVoices();
  return audio_detail::DeviceOpen(headless);
}

void Audio::Close() {
  audio_detail::DetachVoices();
  audio_detail::DeviceClose();
}

bool Audio::IsOpen() { return audio_detail::DeviceIsOpen(); }

}  // namespace gw
