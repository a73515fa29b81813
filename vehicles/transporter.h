// The transporter's controllers: the loading gate on slider 7, the parking bar set on it in
// content and the park that wins the mission (TransporterTuckScript), and the free-roam gate.
#pragma once

#include "engine/core/core.h"
#include "vehicles/free_mode_panel.h"
#include "vehicles/joints.h"
#include "vehicles/parking.h"

// The loading gate, shared by both controllers: slider 7 past 0.4 raises its local X angle.
struct TransporterGate : GateHinge {
  static constexpr float kDeadZone = 0.4f;
  static constexpr float kRate = 50;

  void MoveLoadingGate() const;
};

// Shows no panel and takes no bar when it starts: `filler` comes from content.
class TransporterTuckScript : public ParkingController, public TransporterGate {
  GW_COMPONENT(TransporterTuckScript)
 public:
  void Describe(gw::Fields& f) override;
  void Awake() override;
  void Update() override;
  // On a park marker with a full bar, unless the mission already ended: frozen where it
  // stands, the marker gone, the mission won.
  void OnTriggerStay(gw::Collider& other) override;
};

class TransporterTuckScriptFreeMode : public gw::Component, public TransporterGate {
  GW_COMPONENT(TransporterTuckScriptFreeMode)
 public:
  void Describe(gw::Fields& f) override { DescribeGate(f); }
  void Awake() override;
  void Update() override {
    if (IsDriven(*this)) MoveLoadingGate();
  }
};
