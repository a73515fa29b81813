// MudScript and MudScriptFreeMode: a soft surface (mud or snow) through which the moving bucket
// drags a furrow and raises a spray; in a mission the work fills a bar and wins when full.
#pragma once

#include "engine/core/core.h"
#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"
#include "site/sand_refs.h"

// The furrow and the spray, shared by the mission and free-roam surfaces. Until a bucket entry
// has made a furrow (a bucket already inside when the scene started), stay and exit do nothing.
class SoftSurface : public gw::Component {
 public:
  gw::Ref<gw::TrailRenderer> trailObj;    // template of the furrow behind the bucket
  gw::Ref<gw::TrailRenderer> trail;       // the furrow being drawn: a copy of trailObj per entry
  gw::Ref<gw::Rigidbody> rb;              // the body whose speed decides whether work progresses
  gw::Ref<gw::ParticleSystem> particles;  // the spray while the bucket is in the surface

  static constexpr const char* kBucketTag = "bucket";
  static constexpr float kFurrowLift = 0.03f;  // above the surface's own height

  void OnTriggerEnter(gw::Collider& other) override;
  void OnTriggerStay(gw::Collider& other) override;
  void OnTriggerExit(gw::Collider& other) override;

 protected:
  // Each physics tick of bucket contact, after the furrow and spray steps.
  virtual void Worked() {}
  NeededRefs refs_;
};

class MudScript final : public SoftSurface {
  GW_COMPONENT(MudScript)
 public:
  gw::Ref<gw::Image> filler;  // progress of the work
  bool complete = false;      // the win was reported

  static constexpr float kMinSpeed = 1.0f;    // units per second; the speed must exceed it
  static constexpr float kPerTick = 0.0005f;  // per physics tick, not scaled by time

  void Describe(gw::Fields& f) override;

 protected:
  void Worked() override;
};

class MudScriptFreeMode final : public SoftSurface {
  GW_COMPONENT(MudScriptFreeMode)
 public:
  void Describe(gw::Fields& f) override;
};
