// The on-foot camera: placed behind the worker's heading on the first frame, then eased there
// each late tick, always looking at the worker.
#include "garage/walker_camera.h"

#include <cmath>

void WalkerCamera::Describe(gw::Fields& f) {
  f("target", target);
  f("distance", distance);
  f("height", height);
  f("lookHeight", lookHeight);
  f("damping", damping);
}

void WalkerCamera::Start() { Follow(1); }

void WalkerCamera::LateUpdate() { Follow(1 - std::exp(-damping * gw::Time::deltaTime)); }

void WalkerCamera::Follow(float blend) {
  gw::Transform* t = target.get();
  if (!t) return;
  gw::Vec3 back = t->forward();
  back.y = 0;
  const float len = std::sqrt(back.x * back.x + back.z * back.z);
  back = len > 1e-4f ? back / len : gw::Vec3{0, 0, 1};
  const gw::Vec3 wanted = t->position() - back * distance + gw::Vec3{0, height, 0};
  const gw::Vec3 at = transform().position() + (wanted - transform().position()) * blend;
  const gw::Vec3 look = t->position() + gw::Vec3{0, lookHeight, 0} - at;
  // Yaw about +Y and pitch about +X (positive looks down) from the look direction.
  const float yaw = std::atan2(look.x, look.z) * 57.2957795f;
  const float pitch = -std::atan2(look.y, std::sqrt(look.x * look.x + look.z * look.z)) * 57.2957795f;
  transform().SetPositionAndRotation(at, gw::QuatFromEuler({pitch, yaw, 0}));
}
