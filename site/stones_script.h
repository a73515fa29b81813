// StonesScript: the stone counter of a load space; every stone that lands in it counts and
// fills the job bar, and the twentieth completes the mission.
#pragma once

#include "engine/core/core.h"
#include "engine/physics/physics.h"
#include "engine/ui/ui.h"

class StonesScript : public gw::Component {
  GW_COMPONENT(StonesScript)
 public:
  gw::Ref<gw::Image> filler;  // the job bar

  // Shared by every load space of the scene; back to 0 whenever a counter first runs.
  static inline int stonesAmount = 0;

  static constexpr float kBarPerStone = 0.054f;
  static constexpr int kStonesToWin = 20;
  static constexpr const char* kStoneTag = "stones";

  void Describe(gw::Fields& f) override;
  static void Statics(gw::Fields& f) { f("stonesAmount", stonesAmount); }
  void Awake() override;
  void Start() override;
  void OnCollisionEnter(gw::Collision& collision) override;
};
