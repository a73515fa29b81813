// The control canvas (InputControls: its four panels, the fill bars it hands to the mission
// controller, its hints and overlay) and PausedScript, control-mode marks from the stored mode.
#pragma once

#include <vector>

#include "engine/core/core.h"
#include "engine/ui/ui.h"

class InputControls : public gw::Component {
  GW_COMPONENT(InputControls)
 public:
  gw::Ref<gw::GameObject> TruckControls, CraneControls, LifterControls, DiggerControls;
  gw::Ref<gw::Image> Stonefiller;  // job bar of the canvas
  gw::Ref<gw::Image> filler;       // parking bar of the canvas

  static inline gw::Ref<InputControls> Instance;

  void Describe(gw::Fields& f) override;
  static void Methods(gw::MethodTable<InputControls>& m);

  // Registers the canvas and gives its bars to the mission controller, which must have woken
  // before (it stands earlier in the scene) and before any vehicle first runs. Adds the
  // canvas's controls overlay (the hints are a component of the canvas in content).
  void Awake() override;
  void HideAllControls();
  // The pause dialog's SHOW CONTROLS: the overlay of the machine on screen again.
  void ShowControlsHelp();
};

class PausedScript : public gw::Component {
  GW_COMPONENT(PausedScript)
 public:
  std::vector<gw::Ref<gw::GameObject>> Ticks;

  void Describe(gw::Fields& f) override { f("Ticks", Ticks); }
  static void Methods(gw::MethodTable<PausedScript>& m);

  // Marks tick "Controls" for a stored 0, 1 or 2; leaves the ticks as laid out otherwise.
  void Start() override;
  // Hides every tick, then shows tick `no`.
  void ActiveTick(int no);
};
