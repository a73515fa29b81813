// The voices sources play: started and stopped by sources, advanced on unscaled time by the
// audio system, levelled by group, duck and place, mirrored on the device, and recorded.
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
  int64_t startFrame = 0;        // a voice started in a frame begins to count in the next one
  bool awaitingSamples = false;  // its clip is still rendering: the device starts it once there
  std::shared_ptr<DeviceStream> stream;
};

std::vector<Voice> voices;
std::vector<PlayRecord> records;
float groupVolumes[3] = {1, 1, 1};
float musicDuck = 1;
std::vector<Ref<AudioListener>> listeners;  // enabled ones, the latest last

constexpr float kDuckAttack = 0.1f, kDuckRelease = 0.5f;  // seconds

// The level and pan from where the source stands relative to the listener.
struct Placed {
  float level = 1, pan = 0;
};
Placed Place(const AudioSource& s) {
  const AudioListener* ears = Listener();
  const float blend = std::clamp(s.spatialBlend, 0.0f, 1.0f);
  if (blend == 0 || !ears) return {};
  const Transform& at = ears->transform();
  const Vec3 offset = s.transform().position() - at.position();
  const float distance = glm::length(offset), near = std::max(s.minDistance, 0.01f);
  const float far = std::max(s.maxDistance, near + 0.01f);
  const float fade = std::clamp((far - distance) / (0.2f * far), 0.0f, 1.0f);
  const float level = near / std::max(distance, near) * fade;
  const float side = distance > 1e-4f ? glm::dot(offset / distance, at.right()) : 0.0f;
  return {1 + blend * (level - 1), blend * side};
}

float HeardVolume(const AudioSource& s, const Voice& v) {
  if (s.mute) return 0.0f;
  const float group = groupVolumes[int(s.group)] * (s.group == SoundGroup::Music ? musicDuck : 1.0f);
  return std::clamp(s.volume * v.volumeScale * AudioListener::volume * group * Place(s).level, 0.0f, 1.0f);
}

bool Paused(const Voice& v) { return v.paused || AudioListener::pause; }

// A balance pan: the far speaker fades as the sound moves to one side.
Gains Split(float volume, float pan) { return {volume * std::min(1.0f, 1 - pan), volume * std::min(1.0f, 1 + pan)}; }

void Apply(Voice& v, const AudioSource& s) {
  if (v.stream) DeviceSet(*v.stream, Split(HeardVolume(s, v), Place(s).pan), s.pitch, Paused(v));
}

// Eases the music's duck towards where the playing stings want it.
void UpdateDuck(double seconds) {
  const bool sting = std::any_of(voices.begin(), voices.end(), [](const Voice& v) {
    return !v.finished && v.clip->ducksMusic() && v.source.get() && !Paused(v);
  });
  const float rate = float(seconds) * (1 - kMusicDuck) / (sting ? kDuckAttack : kDuckRelease);
  musicDuck = sting ? std::max(kMusicDuck, musicDuck - rate) : std::min(1.0f, musicDuck + rate);
}

// A one-shot never loops; the source's own clip follows its loop switch.
void StartStream(Voice& v, const AudioSource& s) { v.stream = DevicePlay(v.clip, !v.oneShot && s.loop, s.pitch); }

// A clip whose render ended starts on the device from its beginning (a cancelled one stays silent).
void StartRendered(Voice& v, const AudioSource& s) {
  if (!v.awaitingSamples || !v.clip->ready()) return;
  v.awaitingSamples = false;
  if (!v.clip->samples().empty()) StartStream(v, s);
}

void End(Voice& v) {
  if (v.stream) DeviceHalt(v.stream);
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
  v.clip = std::move(clip);
  v.awaitingSamples = !v.clip->ready();
  if (!v.awaitingSamples) StartStream(v, source);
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
  StartBackgroundRenders();
  UpdateDuck(seconds);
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
    if (v.finished) continue;
    StartRendered(v, *s);
    Apply(v, *s);
  }
  RemoveFinished();
  DeviceUpdate();
}

void StopAllVoices() {
  for (Voice& v : voices) End(v);
  voices.clear();
  musicDuck = 1;
}

void ResetMixing() {
  std::fill(std::begin(groupVolumes), std::end(groupVolumes), 1.0f);
  musicDuck = 1;
  listeners.clear();
}

void AddListener(AudioListener* ears) { listeners.push_back(ears); }
void RemoveListener(const AudioListener* ears) {
  std::erase_if(listeners, [&](const Ref<AudioListener>& l) { return !l.get() || l.get() == ears; });
}
AudioListener* Listener() {
  while (!listeners.empty() && !listeners.back().get()) listeners.pop_back();
  return listeners.empty() ? nullptr : listeners.back().get();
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
                   audio_detail::HeardVolume(*s, v), audio_detail::Place(*s).pan,
                   v.stream ? audio_detail::DeviceVolume(*v.stream) : -1, v.position});
  }
  return out;
}

void Audio::SetGroupVolume(SoundGroup group, float volume) {
  audio_detail::groupVolumes[int(group)] = std::clamp(volume, 0.0f, 1.0f);
}
float Audio::GroupVolume(SoundGroup group) { return audio_detail::groupVolumes[int(group)]; }
float Audio::MusicDuck() { return audio_detail::musicDuck; }

}  // namespace gw
