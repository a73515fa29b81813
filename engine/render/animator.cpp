// Animator: keyframed clips of local positions, Euler rotations and scales on child paths,
// sampled linearly and posed per layer on scaled time.
#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/render/render_internal.h"

namespace gw {
namespace {

constexpr std::array<const char*, 3> kPropertyNames = {"position", "rotation", "scale"};
// Layers passed to Play run from 0 to 7; layers_ itself grows only when Play reaches a new layer.
constexpr int kMaxLayers = 8;

// Empty when the track can be sampled, else why not.
std::string TrackProblem(const AnimationTrack& t) {
  // Sample() reads the first and last key unconditionally, which is undefined on an empty vector.
  if (t.times.empty()) return "has no keys";
  // Sample() finds an index in times and uses it in values, so the two must be equally long.
  if (t.times.size() != t.values.size())
    return std::to_string(t.times.size()) + " times but " + std::to_string(t.values.size()) + " values";
  // The binary search in Sample() needs ascending times. Equal neighbours pass, so two keys at one
  // time make a sudden step.
  if (!std::is_sorted(t.times.begin(), t.times.end())) return "times are not ascending";
  return {};
}

// Drops the tracks that cannot be sampled, each with an error line giving its place in content.
void CheckClip(AnimationClip& clip, const std::string& where) {
  std::vector<AnimationTrack> kept;
  for (size_t i = 0; i < clip.tracks.size(); ++i) {
    const std::string problem = TrackProblem(clip.tracks[i]);
    if (problem.empty())
      kept.push_back(std::move(clip.tracks[i]));
    else
      LogError(where + ": clip '" + clip.name + "' track " + std::to_string(i) + " ('" + clip.tracks[i].path +
               "'): " + problem + "; dropped");
  }
  clip.tracks = std::move(kept);
}

}  // namespace

void AnimationTrack::Describe(Fields& f) {
  f("path", path);
  f.Choice("property", property, kPropertyNames);
  f("times", times);
  f("values", values);
}

Vec3 AnimationTrack::Sample(float t) const {
  // Holding the end values also guarantees that the search below lands on an index with a key on
  // both sides.
  if (t <= times.front()) return values.front();
  if (t >= times.back()) return values.back();
  // The first key later than t. With times 0, 1, 3 and t = 1.5 this is i = 2, so the blend is (1.5
  // - 1) / 2 = 0.25 of the way from key 1 to key 2.
  const size_t i = size_t(std::upper_bound(times.begin(), times.end(), t) - times.begin());
  const float span = times[i] - times[i - 1];
  // Rotations are mixed as plain Euler numbers, not along the shortest arc: halfway between 350
  // and 10 degrees is 180, not 0.
  return glm::mix(values[i - 1], values[i], span > 0 ? (t - times[i - 1]) / span : 1.0f);
}

float AnimationClip::Duration() const {
  // A positive length overrides the keys. Otherwise the latest key counts, so tracks ending at 1
  // and 2.5 give 2.5, and a clip without keys gives 0.
  if (length > 0) return length;
  float last = 0;
  for (const AnimationTrack& t : tracks)
    if (!t.times.empty()) last = std::max(last, t.times.back());
  return last;
}

void AnimationClip::Describe(Fields& f) {
  f("name", name);
  f("length", length);
  f("loop", loop);
  f("tracks", tracks);
}

// The first of several clips with the same name wins. The pointer goes stale when `clips`
// reallocates, and index is left alone on a miss.
const AnimationClip* Animator::FindClip(std::string_view name, int* index) const {
  for (size_t i = 0; i < clips.size(); ++i)
    if (clips[i].name == name) {
      if (index) *index = int(i);
      return &clips[i];
    }
  return nullptr;
}

bool Animator::HasClip(std::string_view clip) const { return FindClip(clip) != nullptr; }

void Animator::AddClip(AnimationClip clip) {
  CheckClip(clip, render_detail::Where(*this));
  clips.push_back(std::move(clip));
}

void Animator::Play(const std::string& clip) { Play(clip, 0, 0); }

void Animator::Play(const std::string& clip, int layer, float normalizedTime) {
  assert(layer >= 0 && layer < kMaxLayers && "Animator::Play: layer 0..7");
  int index = -1;
  const AnimationClip* c = FindClip(clip, &index);
  if (!c) {
    LogError(render_detail::Where(*this) + ": no clip '" + clip + "'");
    return;
  }
  // Resizing can move the layers, so the reference is taken only afterwards.
  if (layers_.size() <= size_t(layer)) layers_.resize(size_t(layer) + 1);
  Layer& l = layers_[size_t(layer)];
  l.clip = index;
  l.time = std::clamp(normalizedTime, 0.0f, 1.0f) * c->Duration();
  l.targets.clear();
  // Paths are resolved once per Play. A missing target still gets a null entry, because Pose()
  // pairs targets[i] with tracks[i].
  for (const AnimationTrack& track : c->tracks) {
    Transform* target = track.path.empty() ? &transform() : transform().Find(track.path);
    if (!target)
      LogError(render_detail::Where(*this) + ": clip '" + clip + "' animates '" + track.path +
               "', which does not exist");
    l.targets.emplace_back(target);
  }
  Pose();
}

// The clip a layer plays; nullptr when none (or code removed it from `clips`).
const AnimationClip* Animator::ClipOf(int layer) const {
  if (layer < 0 || size_t(layer) >= layers_.size()) return nullptr;
  const int clip = layers_[size_t(layer)].clip;
  // Checked on each call because `clips` can shrink after Play. The layer remembers a position,
  // not a clip, so reordering `clips` changes what it plays.
  return clip >= 0 && size_t(clip) < clips.size() ? &clips[size_t(clip)] : nullptr;
}

std::string Animator::GetCurrentClipName(int layer) const {
  const AnimationClip* c = ClipOf(layer);
  return c ? c->name : std::string();
}

float Animator::normalizedTime(int layer) const {
  const AnimationClip* c = ClipOf(layer);
  if (!c) return 0;
  const float d = c->Duration();
  // A clip without duration counts as finished, which also avoids dividing by zero.
  return d > 0 ? layers_[size_t(layer)].time / d : 1.0f;
}

void Animator::Advance(float dt) {
  for (size_t i = 0; i < layers_.size(); ++i) {
    const AnimationClip* c = ClipOf(int(i));
    if (!c) continue;
    Layer& l = layers_[i];
    const float d = c->Duration();
    l.time += dt * speed;
    if (c->loop && d > 0) {
      // fmod keeps the sign of its first argument, so playing backwards needs the correction
      // below: with d = 2, a time of -0.2 becomes 1.8.
      l.time = std::fmod(l.time, d);
      if (l.time < 0) l.time += d;
    } else {
      l.time = std::clamp(l.time, 0.0f, d);
    }
  }
  Pose();
}

// Layers are not blended: they are applied in ascending order, so a higher layer overwrites a
// lower one that animates the same property of the same target.
void Animator::Pose() {
  for (size_t layer = 0; layer < layers_.size(); ++layer) {
    const AnimationClip* c = ClipOf(int(layer));
    if (!c) continue;
    const Layer& l = layers_[layer];
    // Bounded by both lists, since the clip's tracks may have changed since Play filled the
    // targets.
    for (size_t i = 0; i < c->tracks.size() && i < l.targets.size(); ++i) {
      Transform* target = l.targets[i].get();
      if (!target) continue;
      const Vec3 v = c->tracks[i].Sample(l.time);
      switch (c->tracks[i].property) {
        case AnimatedProperty::Position:
          target->SetLocalPosition(v);
          break;
        case AnimatedProperty::Rotation:
          target->SetLocalEulerAngles(v);
          break;
        case AnimatedProperty::Scale:
          target->SetLocalScale(v);
          break;
      }
    }
  }
}

void Animator::Describe(Fields& f) {
  f("clips", clips);
  f("speed", speed);
  f("defaultClip", defaultClip);
}

void Animator::Methods(MethodTable<Animator>& m) {
  // The cast picks the one-argument overload; the bare name would be ambiguous.
  m("Play", static_cast<void (Animator::*)(const std::string&)>(&Animator::Play));
}

void Animator::Awake() {
  // Clips filled in through Describe have not passed the check that AddClip makes.
  for (AnimationClip& c : clips) CheckClip(c, render_detail::Where(*this));
}

void Animator::OnEnable() {
  render_detail::Join(render_detail::GetLists().animators, this);
  // A current clip is kept, so enabling the component again does not restart it.
  if (!defaultClip.empty() && GetCurrentClipName().empty()) Play(defaultClip);
}

void Animator::OnDisable() { render_detail::Leave(render_detail::GetLists().animators, this); }

}  // namespace gw
