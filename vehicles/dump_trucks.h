// The dump trucks' controllers: the bed on slider 1 and the tailgate on slider 2, with the
// parking sequence that hands the mission over (TuckScript) or wins it (TuckScript1), and the
// free-roam truck (TuckScriptFreeMode) with the bed and tailgate only.
#pragma once

#include "engine/core/core.h"
#include "engine/physics/physics.h"
#include "vehicles/free_mode_panel.h"
#include "vehicles/joints.h"
#include "vehicles/parking.h"

// The truck's two hinges, shared by the three controllers.
struct TruckParts : GateHinge {
  gw::Ref<gw::Transform> truckBackSide;  // the bed: world X, -35..0; the tailgate is TruckGate

  static constexpr joints::Hinge kBed{joints::Axis::WorldX, 0.4f, -50, -35, 0};
  static constexpr float kDeadZone = 0.4f;
  static constexpr float kGateRate = 50;

  // "truckBackSide", "TruckGate", "min", "max".
  void DescribeParts(gw::Fields& f);
  // Slider 1 past 0.4 lowers the bed angle; slider 2 past 0.4 raises the tailgate angle.
  void MoveParts() const;
};

// The first truck of a two-vehicle mission: parking hands over to SecondObj.
class TuckScript : public ParkingController, public TruckParts {
  GW_COMPONENT(TuckScript)
 public:
  gw::Ref<gw::GameObject> SecondObj;  // the mission's second vehicle; may be empty

  static constexpr float kGateMin = -90, kGateMax = 0;  // always, whatever content says

  void Describe(gw::Fields& f) override;
  static void Methods(gw::MethodTable<TuckScript>& m);
  void Awake() override;
  void Start() override;
  void Update() override;
  // On a park marker with a full bar and a second vehicle: the parking sequence.
  void OnTriggerStay(gw::Collider& other) override;
  // Makes SecondObj active.
  void ActiveNext();
};

// A truck whose parking wins the mission; it keeps the tailgate limits of its content.
class TuckScript1 : public ParkingController, public TruckParts {
  GW_COMPONENT(TuckScript1)
 public:
  void Describe(gw::Fields& f) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  // On a park marker with a full bar: the truck freezes where it stands and wins.
  void OnTriggerStay(gw::Collider& other) override;
};

class TuckScriptFreeMode : public gw::Component, public TruckParts {
  GW_COMPONENT(TuckScriptFreeMode)
 public:
  void Describe(gw::Fields& f) override;
  void Awake() override;
  void Start() override;
  void Update() override {
    if (IsDriven(*this)) MoveParts();
  }
};
