// The engine's hum: pitch and volume of a looping source follow the vehicle's speed, so the
// motor sounds like it works harder as the machine goes faster.
#include <algorithm>
#include <cmath>

#include "engine/vehicle/vehicle.h"

namespace gw {

void EngineSound::Describe(Fields& f) {
  f("idlePitch", idlePitch);
  f("fullPitch", fullPitch);
  f("idleVolume", idleVolume);
  f("fullVolume", fullVolume);
}

void EngineSound::Start() {
  vehicle_ = gameObject().GetComponentInParent<VehicleController>();
  AudioSource* source = GetComponent<AudioSource>();
  if (!source) source = gameObject().AddComponent<AudioSource>();
  if (source->clip.path.empty() && !source->clip) source->clip.path = "synth/engine";
  source->loop = true;
  source_ = source;
  Update();
  if (!source->isPlaying()) source->Play();
}

void EngineSound::Update() {
  AudioSource* source = source_.get();
  const VehicleController* vehicle = vehicle_.get();
  if (!source || !vehicle) return;
  const float load = vehicle->topSpeed > 0 ? std::clamp(std::abs(vehicle->speed()) / vehicle->topSpeed, 0.0f, 1.0f) : 0;
  source->pitch = idlePitch + (fullPitch - idlePitch) * load;
  source->volume = idleVolume + (fullVolume - idleVolume) * load;
}

}  // namespace gw
