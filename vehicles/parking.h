// What the mission machines share around parking: the parking bar that rises while the machine
// stands in a "park" marker and drains otherwise, taking over the controls, and the snap.
#pragma once

#include "engine/core/core.h"
#include "engine/physics/physics.h"
#include "engine/ui/ui.h"
#include "mission/game_play_script.h"

// The base of the mission machines' controllers; it is no component of its own.
class ParkingController : public gw::Component {
 public:
  gw::Ref<gw::Image> filler;  // the parking bar
  bool ispark = false;        // true while the machine stays in a park marker

  static constexpr float kBarRate = 0.1f;  // per second: an empty bar fills in 10 s
  static constexpr const char* kMarkerTag = "park";

  // Leaving a park marker clears `ispark`.
  void OnTriggerExit(gw::Collider& other) override;

 protected:
  // First run of a mission machine: hides every control panel of the mission controller,
  // shows its own `panel` and takes the controller's parking bar.
  void TakeControls(gw::Ref<gw::GameObject> GamePlayScript::*panel);
  // Frame tick of the bar: up by 0.1 x frame time while parked, else down by as much.
  void TickBar();
  // The bar stands at exactly 1 (it clamps there on its way up).
  bool BarFull() const;
  // After the parking sequence: this controller stops (no more frame ticks or contacts) and the
  // bar goes back to 0.
  void Retire();
  static bool IsMarker(const gw::Collider& other) { return other.gameObject().CompareTag(kMarkerTag); }
  // The machine takes the marker's world pose.
  void MoveOnto(const gw::GameObject& marker);
  // The machine's rigid body turns kinematic (physics no longer moves it); the marker goes.
  void Freeze(gw::GameObject& marker);
  // The driving kit's controller on the machine stops answering the controls.
  void StopDriving();
  // Ends the mission as won; an error line when the scene has no mission controller.
  void ReportWin();
};

// The mission controller of the scene; an error line naming `who` when there is none.
GamePlayScript* MissionController(const gw::Component& who);
