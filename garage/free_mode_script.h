// FreeModeScript: the switch of the free-roam scene from walking to driving the parked vehicle
// last offered by a SelectVehicle trigger.
#pragma once

#include "engine/core/core.h"
#include "engine/ui/ui.h"

class FreeModeScript : public gw::Component {
  GW_COMPONENT(FreeModeScript)
 public:
  // --- content ---------------------------------------------------------------------------------
  gw::Ref<gw::GameObject> PlayerControls;   // the on-foot control panel
  gw::Ref<gw::GameObject> VehicleControls;  // the driving control panel
  gw::Ref<gw::GameObject> Cam1;             // the on-foot camera
  gw::Ref<gw::GameObject> Cam2;             // carries the vehicle's follow camera
  gw::Ref<gw::GameObject> Player;           // the on-foot character
  gw::Ref<gw::GameObject> Dialouge;         // the drive dialog
  gw::Ref<gw::Text> CashText;               // the heads-up cash balance, kept current

  // --- class-wide: the last offer, kept across scenes until the next one ------------------------
  static inline gw::Ref<gw::GameObject> Vehicle;
  static inline gw::Ref<gw::GameObject> V_Controls;  // the offered vehicle's own control panel
  static inline int VehiclePrice = 0;                // written, never read

  static constexpr float kReleaseDelay = 0.1f;  // seconds before the body is let go

  // --- operations ------------------------------------------------------------------------------
  // Drives the offered vehicle: its controller on, its body released 0.1 s later, the driving
  // panels and the vehicle camera shown. Takes no cash; the dialog and the character stay.
  void SelectVehicle();
  // The same after a watched video, hiding the dialog and the character first.
  void SelectVehicleOnVideo();
  // Makes the offered vehicle's rigid body non-kinematic.
  void DeactiveRigidbody();

  // --- engine hooks ----------------------------------------------------------------------------
  void Describe(gw::Fields& f) override;
  static void Methods(gw::MethodTable<FreeModeScript>& m);
  static void Statics(gw::Fields& f);
  void Awake() override;
  void Update() override;
};
