// WalkerCamera: the third-person camera of the on-foot worker — behind and above the target's
// heading, easing after it, aiming at its shoulders.
#pragma once

#include "engine/core/core.h"

class WalkerCamera : public gw::Component {
  GW_COMPONENT(WalkerCamera)
 public:
  gw::Ref<gw::Transform> target;
  float distance = 5.5f;    // metres behind the target
  float height = 2.6f;      // metres above its feet
  float lookHeight = 1.4f;  // aims this far above the target's origin
  float damping = 5;        // higher follows faster; 1 / seconds

  void Describe(gw::Fields& f) override;
  void Start() override;
  void LateUpdate() override;

 private:
  void Follow(float blend);
};
