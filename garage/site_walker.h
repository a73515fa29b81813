// SiteWalker: the on-foot site worker of the free-roam scene, walked with the driving input
// (throttle walks along the heading, steer turns), on a rigid body so walls stop it.
#pragma once

#include "engine/core/core.h"

class SiteWalker : public gw::Component {
  GW_COMPONENT(SiteWalker)
 public:
  float walkSpeed = 3.0f;   // metres per second at full throttle (half of it backwards)
  float turnSpeed = 120.f;  // degrees per second at full steer
  // The on-foot control panel: the worker walks only while it is shown (unset: always), so the
  // driving input moves the vehicle, not the worker, once a vehicle is driven.
  gw::Ref<gw::GameObject> controls;
  // Limbs swung while walking (each may be unset); their pivots are at hip and shoulder.
  gw::Ref<gw::Transform> leftLeg, rightLeg, leftArm, rightArm;
  float swingDegrees = 35;  // limb swing at full speed

  void Describe(gw::Fields& f) override;
  void Start() override;
  void FixedUpdate() override;
  void Update() override;

 private:
  bool CanWalk() const;
  float heading_ = 0;  // degrees about +Y
  float pace_ = 0;     // -1..1 of walkSpeed, as last walked
  float phase_ = 0;    // radians of the stride
};
