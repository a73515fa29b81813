// The hints of the control canvas: each slider tied to its joint's bindings, and glyphs of the
// bound inputs on sliders, pedals and steer buttons that follow the device last used.
#include "mission/control_hints.h"

#include "engine/ui/ui.h"
#include "mission/on_screen_axis.h"
#include "mission/slider_handler.h"
#include "shell/control_glyphs.h"

namespace {

using gw::Vec2;

// A slider's joint raises above its top end and lowers below its name plate.
constexpr float kGap = 8;
constexpr float kPlateDepth = 56;  // the plate reaches this far below the slider

}  // namespace

gw::GameObject& BuildActionGlyph(gw::Transform& parent, std::string_view action, gw::Device device, float height,
                                 const ui_parts::Spot& spot) {
  if (const gw::BindableInput* input = gw::Controls::Shown(action, device))
    return control_glyphs::Build(parent, *input, height, spot);
  return control_glyphs::BuildNone(parent, height, spot);
}

void ControlHints::Start() {
  const auto* handler = gameObject().GetComponent<SliderHandler>();
  if (handler) {
    const gw::Ref<gw::Slider>* sliders[] = {&handler->slider1, &handler->slider2, &handler->slider3,
                                            &handler->slider4, &handler->slider5, &handler->slider6,
                                            &handler->slider7, &handler->slider8, &handler->slider9};
    for (int k = 1; k <= 9; ++k) {
      gw::Slider* slider = sliders[k - 1]->get();
      const gw::JointDef* joint = gw::Controls::JointOfSlider(k);
      if (!slider || !joint) continue;
      gw::Controls::BindSlider(*slider, joint->axis);
      hints_.push_back({&slider->gameObject(),
                        std::string(joint->up),
                        {Vec2(0.5f, 1), Vec2(0.5f, 0), Vec2(0, kGap), Vec2(0)},
                        kSliderGlyph,
                        nullptr});
      hints_.push_back({&slider->gameObject(),
                        std::string(joint->down),
                        {Vec2(0.5f, 0), Vec2(0.5f, 1), Vec2(0, -kPlateDepth - kGap), Vec2(0)},
                        kSliderGlyph,
                        nullptr});
    }
  } else {
    gw::LogError(gameObject().Path() +
                 " (ControlHints): no SliderHandler on this object; the sliders keep their "
                 "own keys and show no hints");
  }
  for (OnScreenAxis* pedal : gameObject().GetComponentsInChildren<OnScreenAxis>(true)) {
    if (!pedal->gameObject().GetComponent<gw::HoldButton>()) continue;  // the steering wheel has no keys of its own
    hints_.push_back({&pedal->gameObject(),
                      std::string(pedal->action()),
                      {Vec2(0.5f, 1), Vec2(0.5f, 1), Vec2(0, -12), Vec2(0)},
                      kButtonGlyph,
                      nullptr});
  }
  Redraw();
}

void ControlHints::Update() {
  if (gw::Controls::lastDevice() != device_ || gw::Controls::revision() != revision_) Redraw();
}

void ControlHints::Redraw() {
  device_ = gw::Controls::lastDevice();
  revision_ = gw::Controls::revision();
  for (Hint& hint : hints_) {
    if (gw::GameObject* old = hint.glyph.get()) {
      old->SetActive(false);
      gw::Destroy(old);
    }
    gw::GameObject* holder = hint.holder.get();
    hint.glyph =
        holder ? &BuildActionGlyph(holder->transform(), hint.action, device_, hint.height, hint.spot) : nullptr;
  }
}
