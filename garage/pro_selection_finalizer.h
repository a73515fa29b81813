// ProSelectionFinalizer and ProSelectionFinalizer1: the gameplay scene's choice between the free
// model (child 0) and the pro model (child 1) of a mission vehicle, by ownership or pro flag.
#pragma once

#include "engine/core/core.h"

// The finalizers' own kind numbering: the catalogue's, except that the concrete machine is 7
// and the sand thrower 8. Content writes kinds as their numbers.
enum class VehicleType {
  Truck,
  Crane,
  ForkLiffter,
  Digger,
  DumpTruck,
  TransPortTruck,
  Roller,
  ConcreateMachine,
  SandThrower,
  NewTruck,
};

// ProSelectionFinalizer1's kinds: the same names and numbers.
using VehicleType1 = VehicleType;

// The catalogue index of a finalizer kind number (7 and 8 swapped); -1 outside 0..9.
int CatalogueIndexOfKind(int kind);

// Shows the pro model once the entry is owned (the truck also needs a pro choice).
class ProSelectionFinalizer : public gw::Component {
  GW_COMPONENT(ProSelectionFinalizer)
 public:
  VehicleType vehicleType = VehicleType::Truck;

  // The model the last finalizer to act made active, shared by every finalizer of the scene.
  static inline gw::Ref<gw::GameObject> Vehicle;

  // Makes the owned-or-free model active, stores it in Vehicle and shows the radar panel.
  void ActiveVehicle();
  // Swaps Vehicle for the model that ownership alone selects; the radar is left alone.
  void ActiveNextVehicle();

  void Describe(gw::Fields& f) override;
  static void Methods(gw::MethodTable<ProSelectionFinalizer>& m);
  void Start() override { ActiveVehicle(); }

 private:
  // Makes child `index` active and stores it in Vehicle.
  void Activate(size_t index);
};

// Hides the model that the entry's pro flag rejects; both models start active in content.
class ProSelectionFinalizer1 : public gw::Component {
  GW_COMPONENT(ProSelectionFinalizer1)
 public:
  VehicleType1 vehicleType = VehicleType1::Truck;
  gw::Ref<gw::GameObject> Vehicle;  // the model it hid

  // Child 0 hidden for a pro flag of exactly 1, else child 1 (child 0 for an unknown kind).
  void ActiveVehicle();

  void Describe(gw::Fields& f) override;
  static void Methods(gw::MethodTable<ProSelectionFinalizer1>& m);
  void Start() override { ActiveVehicle(); }
};
