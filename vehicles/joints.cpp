// The joint step: folding, clamping and writing a hinged part back on its axis, the two
// slider tests that drive it, and the gates hinged on it.
#include "vehicles/joints.h"

namespace joints {

float Fold(float degrees) { return degrees > 180 ? degrees - 360 : degrees; }

float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

void Step(gw::Transform& part, Axis axis, float delta, float lo, float hi) {
  switch (axis) {
    case Axis::WorldX: {
      const gw::Vec3 e = part.eulerAngles();
      part.SetEulerAngles(gw::Vec3(Clamp(Fold(e.x) + delta, lo, hi), e.y, e.z));
      break;
    }
    case Axis::LocalX:
      part.SetLocalEulerAngles(gw::Vec3(Clamp(Fold(part.localEulerAngles().x) + delta, lo, hi), 0, 0));
      break;
    case Axis::LocalY:
      part.SetLocalEulerAngles(gw::Vec3(0, Clamp(Fold(part.localEulerAngles().y) + delta, lo, hi), 0));
      break;
  }
}

void Drive(const gw::Ref<gw::Transform>& part, const float& slider, const Hinge& hinge) {
  gw::Transform* t = part.get();
  if (!t) return;
  const float step = hinge.pushRate * gw::Time::deltaTime;
  if (slider > hinge.deadZone) Step(*t, hinge.axis, step, hinge.lo, hinge.hi);
  if (slider < -hinge.deadZone) Step(*t, hinge.axis, -step, hinge.lo, hinge.hi);
}

}  // namespace joints

void GateHinge::DescribeGate(gw::Fields& f) {
  f("TruckGate", TruckGate);
  f("min", min);
  f("max", max);
}

void GateHinge::MoveGate(const float& slider, float deadZone, float pushRate) const {
  joints::Drive(TruckGate, slider, {joints::Axis::LocalX, deadZone, pushRate, min, max});
}
