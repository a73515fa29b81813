// The delivery counters of the gameplay scene: CrateManager counts crates put in drop zones,
// VehicleManagerScript vehicles parked in bays; both open the next parking position and show
// a notice, and they complete the mission at the second delivery.
#pragma once

#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/ui/ui.h"

// What both counters hold and do alike: the fields, the count, the notice routine.
class DeliveryCounter : public gw::Component {
 public:
  std::vector<gw::Ref<gw::GameObject>> ParkingPositions;  // only [0] is used
  gw::Ref<gw::Text> objText;                              // where the notice shows
  int materialCount = 0;                                  // reports so far

  void Describe(gw::Fields& f) override;
  // Reports the references the scene left unset.
  void Awake() override;

  static constexpr float kNoticeSeconds = 2;
  static constexpr int kDeliveriesToWin = 2;

 protected:
  // Counts one report and opens ParkingPositions[0] on the first; returns the new count.
  int CountDelivery();
  // Starts the notice routine with `s` (cleared 2 s later, whatever the label shows then).
  void ShowNotice(std::string s);
  // Logs "Completed..." and ends the mission as won.
  static void CompleteMission();

 private:
  gw::Routine ShowTextRoutine(std::string s);
};

class CrateManager : public DeliveryCounter {
  GW_COMPONENT(CrateManager)
 public:
  static inline gw::Ref<CrateManager> instance;

  static void Methods(gw::MethodTable<CrateManager>& m) { m("ShowText", &CrateManager::ShowText); }
  void Start() override { instance = this; }
  // One crate delivered: a notice after the first, completion from the second on.
  void ShowText();
};

class VehicleManagerScript : public DeliveryCounter {
  GW_COMPONENT(VehicleManagerScript)
 public:
  static inline gw::Ref<VehicleManagerScript> instance;

  static void Methods(gw::MethodTable<VehicleManagerScript>& m) { m("ShowText", &VehicleManagerScript::ShowText); }
  void Start() override { instance = this; }
  // One vehicle parked: completion at exactly the second, a notice at every other.
  void ShowText();
};
