// The dwell bar of crate drop zones and parking bays, and the delivery they share.
#include "site/park_dwell.h"

#include "shell/scene_refs.h"

void DwellZone::Awake() { ReportUnsetRefs(*this); }

bool DwellZone::Dwell(float rate) {
  gw::Image* bar = filler.get();
  if (!bar) return false;
  bar->fillAmount += rate;
  return bar->fillAmount == 1.0f;
}

void DwellZone::LoseProgress() {
  if (gw::Image* bar = filler.get()) bar->fillAmount -= kLiftOutLoss;
}

void DwellZone::ClearDelivered(gw::GameObject& obj) {
  obj.tag = "Untagged";
  if (gw::Image* bar = filler.get()) bar->fillAmount = 0;
}
