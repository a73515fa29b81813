// The settings panel: SettingScript (graphics quality buttons, the volume slider, the controls
// page) and MusicSettingsScript (the music on/off pair of buttons).
#pragma once

#include <vector>

#include "engine/core/core.h"
#include "shell/controls_page.h"

class SettingScript : public gw::Component {
  GW_COMPONENT(SettingScript)
 public:
  // One check mark per quality button, by button number 0, 1, 2.
  std::vector<gw::Ref<gw::GameObject>> CheckMarks;

  void Describe(gw::Fields& f) override { f("CheckMarks", CheckMarks); }
  static void Methods(gw::MethodTable<SettingScript>& m);

  // Also adds the CONTROLS button and its page to the panel.
  void Awake() override;
  // Marks button `no` and sets its quality level (0 -> 0, 1 -> 2, 2 -> 4); not stored.
  void SetGameQuality(int no);
  // Volume from the slider on `slider`: applied to the listener and stored under "sound".
  void SetSound(gw::GameObject* slider);

  // The CONTROLS button: shows the controls page.
  void OpenControls();

  // The quality level of button `no`, or -1 for a number without a button.
  static int QualityLevelOfButton(int no);

 private:
  gw::Ref<ControlsPage> controlsPage_;
};

class MusicSettingsScript : public gw::Component {
  GW_COMPONENT(MusicSettingsScript)
 public:
  gw::Ref<gw::GameObject> musicOn;   // switches music on; shown while it is off
  gw::Ref<gw::GameObject> musicOFF;  // switches music off; shown while it is on

  void Describe(gw::Fields& f) override;
  static void Methods(gw::MethodTable<MusicSettingsScript>& m);

  void Awake() override;
  // Swap the two buttons and store "Music" = 1 / 0.
  void MusicClicked_ON();
  void MusicClicked_OFF();
};
