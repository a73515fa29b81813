// HydraulicRam: aims a ram's barrel at its anchor on the moving part and slides the rod out of
// it, so the ram stretches and shortens as the joint it drives turns.
#include <glm/gtc/quaternion.hpp>

#include "engine/vehicle/vehicle.h"

namespace gw {

void HydraulicRam::Describe(Fields& f) {
  f("target", target);
  f("rod", rod);
  f("rodLength", rodLength);
}

void HydraulicRam::Start() { Follow(); }
void HydraulicRam::LateUpdate() { Follow(); }

void HydraulicRam::Follow() {
  const Transform* anchor = target.get();
  if (!anchor) return;
  Transform& barrel = transform();
  const Vec3 toAnchor = anchor->position() - barrel.position();
  const float distance = glm::length(toAnchor);
  if (distance < 1e-4f) return;
  // The barrel's local +Z to the anchor, rolled so its +Y stays as close to its parent's up as
  // the aim allows: a ram swings in the plane of its joint and never twists about itself.
  const Vec3 forward = toAnchor / distance;
  const Vec3 parentUp = barrel.parent() ? barrel.parent()->up() : Vec3(0, 1, 0);
  Vec3 side = glm::cross(parentUp, forward);
  if (glm::length(side) < 1e-4f) side = barrel.parent() ? -barrel.parent()->right() : Vec3(1, 0, 0);
  side = glm::normalize(side);
  const Vec3 up = glm::cross(forward, side);
  barrel.SetRotation(glm::quat_cast(glm::mat3(side, up, forward)));
  if (Transform* r = rod.get()) r->SetLocalPosition(Vec3(0, 0, distance - rodLength));
}

}  // namespace gw
