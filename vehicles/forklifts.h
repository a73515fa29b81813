// The forklifts' controllers: the fork carriage raised and lowered on slider 7, the draining
// parking bar and the park snap (ForkLifter, ForkLifterPro), and the free-roam forklift.
#pragma once

#include "engine/core/core.h"
#include "vehicles/free_mode_panel.h"
#include "vehicles/parking.h"

// How a carriage slides along its local Y axis while slider 7 is pushed past 0.4.
struct CarriageTravel {
  float rate = 0;        // scene units per second
  float lo = 0, hi = 0;  // height limits
  // Each move writes local X and Z from here; unset keeps the carriage's own.
  bool pinned = false;
  float x = 0, z = 0;
};

// Slider 7 above 0.4 raises `carriage` by rate x frame time, below -0.4 lowers it, within the
// travel's limits. An unset carriage does nothing (its controller reported it).
void MoveCarriage(const gw::Ref<gw::Transform>& carriage, const CarriageTravel& travel);

// The mission forklift and its pro model. Their bar only drains: nothing of theirs sets
// `ispark`, so the snap needs another component to fill the bar.
class MissionLifter : public ParkingController {
 public:
  gw::Ref<gw::Transform> FrontLifter;  // the fork carriage

  static constexpr float kDeadZone = 0.4f;

  void Awake() override;
  void Start() override;
  void Update() override;
  // On a park marker with the bar at exactly 1: onto the marker's pose and frozen there.
  void OnTriggerStay(gw::Collider& other) override;

 protected:
  virtual CarriageTravel travel() const = 0;
};

class ForkLifter : public MissionLifter {
  GW_COMPONENT(ForkLifter)
 public:
  static constexpr CarriageTravel kTravel{0.03f, -0.1f, 0.1f, true, 0, 0.1238635f};

  void Describe(gw::Fields& f) override;

 protected:
  CarriageTravel travel() const override { return kTravel; }
};

class ForkLifterPro : public MissionLifter {
  GW_COMPONENT(ForkLifterPro)
 public:
  float smoothVal = 0;     // carriage speed, scene units per second
  float min = 0, max = 0;  // carriage height limits

  void Describe(gw::Fields& f) override;

 protected:
  CarriageTravel travel() const override { return {smoothVal, min, max, true, 0, 0}; }
};

class ForkLifterFreeMode : public gw::Component {
  GW_COMPONENT(ForkLifterFreeMode)
 public:
  gw::Ref<gw::Transform> FrontLifter;
  float smoothVal = 0;
  float min = 0, max = 0;

  void Describe(gw::Fields& f) override;
  void Awake() override;
  void Start() override;
  void Update() override {
    if (IsDriven(*this)) MoveCarriage(FrontLifter, {smoothVal, min, max});
  }
};
