// PanelSwitch: shows or hides the screen object a button names, for the menu buttons that
// only open or close a panel (settings, the exit dialog's "no").
#pragma once

#include "engine/core/core.h"

class PanelSwitch : public gw::Component {
  GW_COMPONENT(PanelSwitch)
 public:
  static void Methods(gw::MethodTable<PanelSwitch>& m) {
    m("Show", &PanelSwitch::Show);
    m("Hide", &PanelSwitch::Hide);
  }
  // Wired as {"call": "PanelSwitch.Show", "arg": "@Canvas/Settings"}.
  void Show(gw::GameObject* panel);
  void Hide(gw::GameObject* panel);
};
