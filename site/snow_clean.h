// Snow clearing: the job bar that grows while the vehicle moves inside the snow area, and the
// snow cover of that area, which thins as the bar fills.
#pragma once

#include "engine/core/core.h"
#include "engine/physics/physics.h"
#include "engine/ui/ui.h"

// On the clearing vehicle: inside the area tagged "Respawn" and faster than 1 unit per second,
// the job bar grows by `val` per second; the first contact with a full bar wins the mission.
class SnowCleanScript final : public gw::Component {
  GW_COMPONENT(SnowCleanScript)
 public:
  bool ispark = false;        // inside the snow area
  bool isComplete = false;    // completion was reported
  gw::Ref<gw::Image> filler;  // the job bar, taken from the mission controller at first run
  float val = 0;              // progress per second of driving
  gw::Ref<gw::Rigidbody> rb;  // the body whose speed counts

  static constexpr const char* kSnowTag = "Respawn";
  static constexpr float kMinSpeed = 1.0f;

  void Describe(gw::Fields& f) override;
  void Start() override;
  void Update() override;
  void OnTriggerStay(gw::Collider& other) override;
  void OnTriggerExit(gw::Collider& other) override;
};

// On the snow area: the snow object's height (its local Y scale) follows 1 - the job bar, so the
// area visibly clears as the work goes on; `bare` is the height left when the bar is full.
class SnowCover final : public gw::Component {
  GW_COMPONENT(SnowCover)
 public:
  gw::Ref<gw::GameObject> snow;  // the snow layer
  float bare = 0.05f;

  void Describe(gw::Fields& f) override;
  void Awake() override;
  void Start() override;
  void LateUpdate() override;

 private:
  gw::Ref<gw::Image> bar_;
  float fullHeight_ = 1;
};
