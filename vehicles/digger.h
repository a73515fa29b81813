// The digger's controllers: DiggerScript swings the tipping part and the gate from sliders 8
// and 9, parks on a full bar and reports the goal; DiggerScriptFreeMode only swings the hinges.
#pragma once

#include "engine/core/core.h"
#include "vehicles/free_mode_panel.h"
#include "vehicles/joints.h"
#include "vehicles/parking.h"

// The digger's two hinges, shared by both controllers.
struct DiggerParts : GateHinge {
  gw::Ref<gw::Transform> truckBackSide;   // the tipping part: world X, -50..0
  gw::Ref<gw::GameObject> sandParticles;  // held for the scene; nothing here acts on it

  static constexpr joints::Hinge kTipping{joints::Axis::WorldX, 0, -50, -50, 0};
  static constexpr float kGateRate = 50;

  // "truckBackSide", "TruckGate", "min", "max", "sandParticles".
  void DescribeParts(gw::Fields& f);
  // Slider 8 tips, slider 9 swings the gate; a positive slider lowers the angle.
  void MoveParts() const;
};

class DiggerScript : public ParkingController, public DiggerParts {
  GW_COMPONENT(DiggerScript)
 public:
  bool isdiggerComplete = false;  // the goal has been reported

  static inline gw::Ref<DiggerScript> instance;  // the digger that started last
  static constexpr const char* kGoalTag = "diggerComplete";

  void Describe(gw::Fields& f) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  // The goal reports the win once; a park marker raises the bar and, once it is full, takes the
  // digger onto its pose and freezes it there.
  void OnTriggerStay(gw::Collider& other) override;
};

class DiggerScriptFreeMode : public gw::Component, public DiggerParts {
  GW_COMPONENT(DiggerScriptFreeMode)
 public:
  static inline gw::Ref<DiggerScriptFreeMode> instance;

  void Describe(gw::Fields& f) override { DescribeParts(f); }
  void Awake() override;
  void Start() override;
  void Update() override {
    if (IsDriven(*this)) MoveParts();
  }
};
