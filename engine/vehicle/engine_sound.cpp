// The engine's hum: pitch and volume of a looping source follow the vehicle's speed and the
// throttle, so the motor sounds like it works harder as the machine pulls and goes faster.
#include <algorithm>
#include <cmath>

#include "engine/vehicle/vehicle.h"

namespace gw {
namespace {

constexpr float kThrottleEase = 5;  // 1 / seconds

}  // namespace

void EngineSound::Describe(Fields& f) {
  f("family", family);
  f("idlePitch", idlePitch);
  f("fullPitch", fullPitch);
  f("idleVolume", idleVolume);
  f("fullVolume", fullVolume);
  f("throttlePitch", throttlePitch);
  f("throttleVolume", throttleVolume);
}

void EngineSound::Start() {
  vehicle_ = gameObject().GetComponentInParent<VehicleController>();
  AudioSource* source = GetComponent<AudioSource>();
  if (!source) source = gameObject().AddComponent<AudioSource>();
  if (source->clip.path.empty() && !source->clip)
    source->clip.path = family.empty() ? "synth/engine" : "synth/engine_" + family;
  source->loop = true;
  source_ = source;
  throttle_ = 0;
  driving_ = false;
  Update();
  if (!source->isPlaying()) source->Play();
}

void EngineSound::Update() {
  AudioSource* source = source_.get();
  const VehicleController* vehicle = vehicle_.get();
  if (!source || !vehicle) return;
  const float load = vehicle->topSpeed > 0 ? std::clamp(std::abs(vehicle->speed()) / vehicle->topSpeed, 0.0f, 1.0f) : 0;
  // Only the controller that drives hears the pedal; taking the wheel starts the engine.
  const bool driving = vehicle->enabled();
  if (driving && !driving_ && !family.empty())
    source->PlayOneShot(AudioClip::LoadAsset("synth/engine_start").get(), 0.9f);
  driving_ = driving;
  const float pedal = driving ? std::min(1.0f, std::abs(VehicleController::ReadInput().throttle)) : 0.0f;
  throttle_ += (pedal - throttle_) * std::min(1.0f, Time::deltaTime * kThrottleEase);
  source->pitch = idlePitch + (fullPitch - idlePitch) * load + throttlePitch * throttle_;
  source->volume = std::min(1.0f, idleVolume + (fullVolume - idleVolume) * load + throttleVolume * throttle_);
}

}  // namespace gw
