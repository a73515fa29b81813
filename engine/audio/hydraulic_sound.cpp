// HydraulicSound: the whine and hiss of a machine's hydraulics while its joints move, read from
// the joints' own transforms frame to frame, and the clunk when a moving joint stops.
#include <glm/gtc/quaternion.hpp>

#include "engine/audio/audio_internal.h"

namespace gw {
namespace {

// Smaller changes per frame are rounding, not movement.
constexpr float kStillAngle = 1e-4f;     // radians
constexpr float kStillDistance = 1e-5f;  // metres

}  // namespace

void HydraulicSound::Describe(Fields& f) {
  f("joints", joints);
  f("clunkClip", clunkClip);
}

void HydraulicSound::Start() {
  AudioSource* source = GetComponent<AudioSource>();
  if (!source) source = gameObject().AddComponent<AudioSource>();
  if (source->clip.path.empty() && !source->clip) source->clip.path = "synth/hydraulic";
  if (clunkClip.path.empty() && !clunkClip) clunkClip.path = "synth/hydraulic_clunk";
  source->loop = true;
  source->playOnAwake = false;
  source->Stop();
  source_ = source;
  last_.clear();
  for (const Ref<Transform>& j : joints) {
    const Transform* t = j.get();
    last_.push_back(t ? Pose{t->localRotation(), t->localPosition()} : Pose{Quat(1, 0, 0, 0), Vec3(0)});
  }
}

// After the controllers moved their joints in Update.
void HydraulicSound::LateUpdate() {
  bool moved = false;
  for (size_t i = 0; i < joints.size() && i < last_.size(); ++i) {
    const Transform* t = joints[i].get();
    if (!t) continue;
    const Pose now{t->localRotation(), t->localPosition()};
    const float turn = glm::angle(glm::normalize(glm::inverse(last_[i].rotation) * now.rotation));
    moved = moved || std::abs(std::remainder(turn, 2 * glm::pi<float>())) > kStillAngle ||
            glm::length(now.position - last_[i].position) > kStillDistance;
    last_[i] = now;
  }
  AudioSource* source = source_.get();
  if (!source) return;
  // A paused game (time scale 0) moves no joint; the whine stops with it.
  if (moved && !moving_) source->Play();
  if (!moved && moving_) {
    source->Stop();
    source->PlayOneShot(clunkClip.get(), 0.8f);
  }
  moving_ = moved;
}

}  // namespace gw
