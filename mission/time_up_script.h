// TimeUpScript: on the time-up dialog, offers the cash extension when the player can pay for
// it and the video extension otherwise, each time the dialog opens.
#pragma once

#include "engine/core/core.h"

class TimeUpScript : public gw::Component {
  GW_COMPONENT(TimeUpScript)
 public:
  gw::Ref<gw::GameObject> CashBtn;   // ten minutes for 500 cash
  gw::Ref<gw::GameObject> VideoBtn;  // ten minutes for a rewarded video

  void Describe(gw::Fields& f) override;
  void Awake() override;
  // Each time the dialog opens: the cash button when "Cash" >= 500, else the video button.
  void OnEnable() override;
};
