// ControlsOverlay: a machine's first drive names each slider's joint, its keys and the driving
// keys; it fades after a few seconds or at the first input, and the pause dialog brings it back.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/core.h"
#include "engine/ui/ui.h"

class ControlsOverlay : public gw::Component {
  GW_COMPONENT(ControlsOverlay)
 public:
  static constexpr double kShowSeconds = 5;    // unscaled seconds of running game
  static constexpr double kFadeSeconds = 0.5;  // the fade that follows
  // Set to 1 once a panel's controls were introduced: "Hints.TruckControls" and so on.
  static std::string SeenKey(std::string_view panelName);

  // Shows the overlay for a panel seen for the first time, counts it down and fades it.
  void Update() override;
  // Shows the overlay again for the panel on screen (the pause dialog's SHOW CONTROLS); does
  // nothing while no panel shows.
  void ShowAgain();
  // On screen, fading included.
  bool showing() const { return bool(root_); }

 private:
  gw::GameObject* ShownPanel() const;
  void Show(gw::GameObject& panel);
  void Hide();
  // A key, pad input or press went down this frame.
  static bool AnyInput();
  gw::Ref<gw::GameObject> root_;
  std::vector<std::pair<gw::Ref<gw::Image>, float>> images_;  // with their own alpha
  std::vector<std::pair<gw::Ref<gw::Text>, float>> texts_;
  double shownFor_ = 0;
  int64_t shownFrame_ = 0;
  bool fading_ = false;
};
