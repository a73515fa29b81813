// Opening and closing panels from button wiring; a call without a panel is a content error.
// The panel is named by the wired call's argument.
#include "shell/panel_switch.h"

namespace {
void Switch(const gw::Component& owner, gw::GameObject* panel, bool shown, const char* op) {
  if (!panel) {
    gw::LogError(owner.gameObject().Path() + " (PanelSwitch): " + op + " needs a panel object as its argument");
    return;
  }
  panel->SetActive(shown);
}
}  // namespace

void PanelSwitch::Show(gw::GameObject* panel) { Switch(*this, panel, true, "Show"); }
void PanelSwitch::Hide(gw::GameObject* panel) { Switch(*this, panel, false, "Hide"); }
