// VehicleCamera: follows its vehicle from behind and above, eased by a damping rate, and never
// drops below the ground under it.
#include <algorithm>
#include <cmath>

#include "engine/vehicle/vehicle.h"

namespace gw {
namespace {
constexpr float kProbeHeight = 20;  // the ground probe starts this far above camera and target
}

void VehicleCamera::Describe(Fields& f) {
  f("target", target);
  f("distance", distance);
  f("height", height);
  f("damping", damping);
  f("lookHeight", lookHeight);
  f("groundClearance", groundClearance);
}

void VehicleCamera::Start() { Follow(1); }

void VehicleCamera::LateUpdate() { Follow(1 - std::exp(-std::max(damping, 0.0f) * Time::deltaTime)); }

void VehicleCamera::Follow(float blend) {
  const VehicleController* vehicle = target.get();
  if (!vehicle) return;
  const Transform& t = vehicle->transform();
  // Behind along the vehicle's heading, level: a pitching vehicle does not swing the camera.
  Vec3 back = -t.forward();
  back.y = 0;
  back = glm::length(back) > 1e-3f ? glm::normalize(back) : Vec3(0, 0, -1);
  const Vec3 desired = t.position() + back * distance + Vec3(0, height, 0);
  Vec3 at = glm::mix(transform().position(), desired, std::clamp(blend, 0.0f, 1.0f));

  const Vec3 top(at.x, std::max(at.y, t.position().y) + kProbeHeight, at.z);
  RaycastHit ground;
  if (Physics::Raycast(top, Vec3(0, -1, 0), 2 * kProbeHeight + std::abs(top.y - at.y), ground,
                       Physics::kDefaultRaycastLayers, vehicle->GetComponent<Rigidbody>()))
    at.y = std::max(at.y, ground.point.y + groundClearance);
  transform().SetPosition(at);
  transform().LookAt(t.position() + Vec3(0, lookHeight, 0));
}

}  // namespace gw
