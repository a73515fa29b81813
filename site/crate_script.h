// CrateScript: a crate drop zone; a crate resting in it fills the zone's dwell bar and, once
// the bar is full, counts as delivered with the crate counter and takes the zone away.
#pragma once

#include "engine/physics/physics.h"
#include "site/park_dwell.h"

class CrateScript : public DwellZone {
  GW_COMPONENT(CrateScript)
 public:
  // filler: see DwellZone.
  bool complete1 = false;  // a "crate1" crate was delivered here
  bool complete2 = false;  // a "crate2" crate was delivered here
  bool complete3 = false;  // a "crate3" crate was delivered here

  static constexpr float kDwellRate = 0.005f;  // per physics tick while a crate rests

  // Finishes the delivery of `obj`: forks down, crate re-tagged, bar emptied, counter told,
  // zone gone at the end of the frame.
  void Fun(gw::GameObject& obj);

  void Describe(gw::Fields& f) override;
  void OnTriggerStay(gw::Collider& other) override;
  void OnTriggerExit(gw::Collider& other) override;
};
