// BucketScript and BucketScriptFreeMode: loose lumps that vanish in a puff of sand when a
// bucket touches them; in a mission each lump counts towards the job.
#pragma once

#include "engine/core/core.h"
#include "engine/physics/physics.h"
#include "site/sand_refs.h"

// The puff and the lump's removal, shared by the mission and free-roam lumps.
class LooseLump : public gw::Component {
 public:
  gw::Ref<gw::GameObject> sandParticles;  // template of the puff that replaces the lump

  static constexpr const char* kBucketTag = "bucket";
  static constexpr float kPuffRise = 0.3f;

  void Describe(gw::Fields& f) override;
  void OnTriggerEnter(gw::Collider& other) override;

 protected:
  // Between the puff and the lump's removal: the mission counts the lump.
  virtual void Counted() {}
  NeededRefs refs_;
};

class BucketScript final : public LooseLump {
  GW_COMPONENT(BucketScript)
 protected:
  void Counted() override;
};

class BucketScriptFreeMode final : public LooseLump {
  GW_COMPONENT(BucketScriptFreeMode)
};
