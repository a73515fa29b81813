// DwellZone: what crate drop zones and parking bays share — the dwell bar that a resting load
// fills tick by tick, the loss when the load leaves, and taking one delivery.
#pragma once

#include "engine/core/core.h"
#include "engine/ui/ui.h"

// The base of CrateScript and VehiclePark; it is no component of its own.
class DwellZone : public gw::Component {
 public:
  gw::Ref<gw::Image> filler;  // the dwell bar of this zone

  static constexpr float kLiftOutLoss = 0.1f;  // taken at once when a load leaves

  // Reports the references the scene left unset.
  void Awake() override;

 protected:
  // One physics tick of a resting load: the bar rises by `rate`; true when it then stands at
  // exactly 1 (the clamp puts it there). False without a bar.
  bool Dwell(float rate);
  // A load left the zone: the bar drops by a tenth, not below 0.
  void LoseProgress();
  // What every delivery of `obj` does first: the load is re-tagged "Untagged" so that it is not
  // counted again, and the bar empties. The zone itself goes last (each takes one delivery).
  void ClearDelivered(gw::GameObject& obj);
};
