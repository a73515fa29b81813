// ControlHints: ties the control canvas's hydraulic sliders to their joints' bindings and
// shows the bound key or pad input on every slider and driving button, for the device last used.
#pragma once

#include <string>
#include <vector>

#include "engine/controls/controls.h"
#include "engine/core/core.h"
#include "shell/ui_parts.h"

class ControlHints : public gw::Component {
  GW_COMPONENT(ControlHints)
 public:
  static constexpr float kSliderGlyph = 58;  // canvas units
  static constexpr float kButtonGlyph = 56;

  // Ties SliderHandler's sliders (on this object) to their joints and places the hints: the
  // raising input above a slider, the lowering one below its plate, one on each pedal and
  // steer button under this object.
  void Start() override;
  // Redraws the hints when the device last used or a binding changed.
  void Update() override;

  // The action each hint shows and the object it sits on (tests and the overlay read them).
  struct Hint {
    gw::Ref<gw::GameObject> holder;
    std::string action;
    ui_parts::Spot spot;
    float height = 0;
    gw::Ref<gw::GameObject> glyph;
  };
  const std::vector<Hint>& hints() const { return hints_; }

 private:
  void Redraw();
  std::vector<Hint> hints_;
  gw::Device device_ = gw::Device::Keyboard;
  uint64_t revision_ = 0;
};

// Builds the glyph of what `action` has bound for `device` (a dash when nothing) under `parent`.
gw::GameObject& BuildActionGlyph(gw::Transform& parent, std::string_view action, gw::Device device, float height,
                                 const ui_parts::Spot& spot);
