// DrivingSounds: the reverse beeper while backing, tyres crunching with speed and the air
// brake's sigh when the machine comes to a stop.
#include <algorithm>
#include <cmath>

#include "engine/vehicle/vehicle.h"

namespace gw {
namespace {

constexpr float kBackingSpeed = 1;  // km/h backwards before the beeper sounds
constexpr float kRollingSpeed = 8;  // km/h: faster than this and a stop sighs
constexpr float kStoppedSpeed = 0.5f;

AudioSource* LoopOn(GameObject& go, const char* clip, float volume) {
  auto* source = go.AddComponent<AudioSource>();
  source->clip.path = clip;
  source->loop = true;
  source->playOnAwake = false;
  source->volume = volume;
  return source;
}

}  // namespace

void DrivingSounds::Describe(Fields& f) {
  f("beeper", beeper);
  f("tyreVolume", tyreVolume);
}

void DrivingSounds::Start() {
  vehicle_ = gameObject().GetComponentInParent<VehicleController>();
  beep_ = LoopOn(gameObject(), "synth/reverse_beep", 0.45f);
  tyres_ = LoopOn(gameObject(), "synth/tyre_gravel", 0);
  brake_ = LoopOn(gameObject(), "synth/air_brake", 0.7f);
  brake_->loop = false;
  rolling_ = false;
}

void DrivingSounds::Update() {
  const VehicleController* vehicle = vehicle_.get();
  AudioSource* beep = beep_.get();
  AudioSource* tyres = tyres_.get();
  AudioSource* brake = brake_.get();
  if (!vehicle || !beep || !tyres || !brake) return;
  const Rigidbody* body = vehicle->GetComponent<Rigidbody>();
  const float forward = body ? glm::dot(body->velocity(), vehicle->transform().forward()) * 3.6f : 0.0f;
  const float speed = vehicle->speed();
  const bool backing = beeper && forward < -kBackingSpeed;
  if (backing && !beep->isPlaying()) beep->Play();
  if (!backing && beep->isPlaying()) beep->Stop();
  const float roll = vehicle->topSpeed > 0 ? std::clamp(speed / vehicle->topSpeed, 0.0f, 1.0f) : 0.0f;
  tyres->volume = tyreVolume * std::sqrt(roll);
  tyres->pitch = 0.8f + 0.5f * roll;
  if (speed > kStoppedSpeed && !tyres->isPlaying()) tyres->Play();
  if (speed <= kStoppedSpeed && tyres->isPlaying()) tyres->Stop();
  if (speed > kRollingSpeed) rolling_ = true;
  if (rolling_ && speed < kStoppedSpeed) {
    rolling_ = false;
    brake->Play();
  }
}

}  // namespace gw
