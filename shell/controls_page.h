// ControlsPage: the settings' page that rebinds every driving and joint action for keyboard and
// pad: press a slot, press the new input; a conflict offers a swap; defaults can be restored.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/controls/controls.h"
#include "engine/core/core.h"
#include "engine/ui/ui.h"

class ControlsPage : public gw::Component {
  GW_COMPONENT(ControlsPage)
 public:
  // Builds the page, hidden, over the whole of `parent` (the settings panel) and returns it.
  static ControlsPage& Build(gw::Transform& parent);

  void Open();
  void Close();
  // Shows the actions of one group (the tabs along the top).
  void ShowGroup(gw::ActionGroup group);
  gw::ActionGroup group() const { return group_; }

  // Waits for the next input of the slot's device for (action, slot); escape cancels.
  void Listen(std::string_view action, gw::Slot slot);
  // Binds `code` as if it had been pressed while listening; a conflict waits for Swap/Cancel.
  void Choose(int code);
  void Swap();
  void Cancel();
  void RestoreDefaults();

  bool listening() const { return listening_.has_value(); }
  // The binding that holds the chosen input, while the page asks whether to swap.
  const std::optional<gw::BindingRef>& conflict() const { return conflict_; }
  // The line under the rows: what to press, or the conflict's question.
  std::string prompt() const;

  // Listens for the input while waiting for one.
  void Update() override;

 private:
  struct Target {
    std::string action;
    gw::Slot slot;
  };
  void BuildFrame();
  void Refresh();
  std::optional<int> PressedInput() const;

  gw::ActionGroup group_ = gw::ActionGroup::Driving;
  std::optional<Target> listening_;
  std::optional<int> chosen_;
  std::optional<gw::BindingRef> conflict_;
  gw::Ref<gw::GameObject> rows_;
  gw::Ref<gw::Text> prompt_;
  gw::Ref<gw::GameObject> swapButtons_;
  std::vector<std::pair<gw::ActionGroup, gw::Ref<gw::Image>>> tabs_;
  int64_t listenFrame_ = 0;
};
