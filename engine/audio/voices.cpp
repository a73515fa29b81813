// The voices sources play: started and stopped by sources, advanced on unscaled time by the
// audio system, mirrored on the device when one is open, and recorded for tests and the harness.
#include <algorithm>
#include <cmath>

#include "engine/audio/audio_internal.h"

namespace gw::audio_detail {
namespace {

struct Voice {
  Ref<AudioSource> source;
  std::shared_ptr<AudioClip> clip;
  bool oneShot = false;
  float volumeScale = 1;
  double position = 0;  // seconds into the clip
  bool paused = false;
  bool finished = false;
  int64_t startFrame = 0;  // a voice started in a frame begins to count in the next one
  std::shared_ptr<DeviceStream> stream;
};

std::vector<Voice> voices;
std::vector<PlayRecord> records;

float HeardVolume(const AudioSource& s, const Voice& v) {
  return s.mute ? 0.0f : std::clamp(s.volume * v.volumeScale * AudioListener::volume, 0.0f, 1.0f);
}

bool Paused(const Voice& v) { return v.paused || AudioListener::pause; }

void Apply(Voice& v, const AudioSource& s) {
  if (v.stream) DeviceSet(*v.stream, HeardVolume(s, v), s.pitch, Paused(v));
}

void End(Voice& v) {
  if (v.stream) DeviceHalt(*v.stream);
  v.stream.reset();
  v.finished = true;
}

void RemoveFinished() {
  std::erase_if(voices, [](const Voice& v) { return v.finished; });
}

template <class Fn>
void ForVoicesOf(const AudioSource& source, Fn fn) {
  for (Voice& v : voices)
    if (!v.finished && v.source.get() == &source) fn(v);
}

}  // namespace

void StartVoice(AudioSource& source, std::shared_ptr<AudioClip> clip, bool oneShot, float volumeScale) {
  Voice v;
  v.source = &source;
  v.oneShot = oneShot;
  v.volumeScale = volumeScale;
  v.startFrame = Time::frameCount;
  // A one-shot never loops; the source's own clip follows its loop switch.
  v.stream = DevicePlay(clip, !oneShot && source.loop, source.pitch);
  v.clip = std::move(clip);
  records.push_back({v.clip->name(), source.gameObject().name, Time::time, oneShot, HeardVolume(source, v)});
  Apply(v, source);
  voices.push_back(std::move(v));
}

void StopVoices(const AudioSource& source, bool oneShotsToo) {
  ForVoicesOf(source, [&](Voice& v) {
    if (oneShotsToo || !v.oneShot) End(v);
  });
  RemoveFinished();
}

void PauseVoices(const AudioSource& source, bool paused) {
  ForVoicesOf(source, [&](Voice& v) {
    if (v.oneShot) return;
    v.paused = paused;
    Apply(v, source);
  });
}

bool IsPlaying(const AudioSource& source) {
  bool playing = false;
  ForVoicesOf(source, [&](const Voice& v) { playing = playing || !Paused(v); });
  return playing;
}

void UpdateVoices(double seconds) {
  for (Voice& v : voices) {
    const AudioSource* s = v.source.get();
    if (!s) {
      End(v);
      continue;
    }
    if (!Paused(v) && v.startFrame != Time::frameCount) {
      v.position += seconds * double(std::max(s->pitch, 0.0f));
      const double length = double(v.clip->length());
      const bool loops = !v.oneShot && s->loop && length > 0;
      if (loops)
        v.position = std::fmod(v.position, length);
      else if (v.position >= length)
        End(v);
    }
    if (!v.finished) Apply(v, *s);
  }
  RemoveFinished();
}

void StopAllVoices() {
  for (Voice& v : voices) End(v);
  voices.clear();
}

void DetachVoices() {
  for (Voice& v : voices) v.stream.reset();
}

}  // namespace gw::audio_detail

namespace gw {

const std::vector<PlayRecord>& Audio::Played() { return audio_detail::records; }

bool Audio::WasPlayed(std::string_view clipName) {
  return std::any_of(audio_detail::records.begin(), audio_detail::records.end(),
                     [&](const PlayRecord& r) { return r.clip == clipName; });
}

void Audio::ClearPlayed() { audio_detail::records.clear(); }

std::vector<VoiceInfo> Audio::Voices() {
  std::vector<VoiceInfo> out;
  for (const audio_detail::Voice& v : audio_detail::voices) {
    const AudioSource* s = v.source.get();
    if (!s || v.finished) continue;
    out.push_back({v.clip->name(), s->gameObject().name, v.oneShot, audio_detail::Paused(v),
                   audio_detail::HeardVolume(*s, v), v.stream ? audio_detail::DeviceVolume(*v.stream) : -1,
                   v.position});
  }
  return out;
}

}  // namespace gw
