// SliderHandler: the nine hydraulic sliders of the control canvas and the class-wide values
// the vehicle controllers read every frame (0 at rest, the sign gives the direction).
#pragma once

#include "engine/core/core.h"
#include "engine/ui/ui.h"

class SliderHandler : public gw::Component {
  GW_COMPONENT(SliderHandler)
 public:
  gw::Ref<gw::Slider> slider1, slider2, slider3, slider4, slider5, slider6, slider7, slider8, slider9;

  // The last reported position of each slider. They start at 0 with the app and are not reset
  // by scene loads; a slider's report (or another unit's write) is the only change.
  static inline float Slider1Val = 0, Slider2Val = 0, Slider3Val = 0, Slider4Val = 0, Slider5Val = 0, Slider6Val = 0,
                      Slider7Val = 0, Slider8Val = 0, Slider9Val = 0;

  void Describe(gw::Fields& f) override;
  static void Methods(gw::MethodTable<SliderHandler>& m);
  static void Statics(gw::Fields& f);
  static void ResetStatics();
  // Reports the sliders the scene left unset.
  void Awake() override;

  // Value-changed events of slider k: copy its present value into SliderkVal, nothing else.
  void Slider1Value() { Slider1Val = ValueOf(slider1); }
  void Slider2Value() { Slider2Val = ValueOf(slider2); }
  void Slider3Value() { Slider3Val = ValueOf(slider3); }
  void Slider4Value() { Slider4Val = ValueOf(slider4); }
  void Slider5Value() { Slider5Val = ValueOf(slider5); }
  void Slider6Value() { Slider6Val = ValueOf(slider6); }
  void Slider7Value() { Slider7Val = ValueOf(slider7); }
  void Slider8Value() { Slider8Val = ValueOf(slider8); }
  void Slider9Value() { Slider9Val = ValueOf(slider9); }

 private:
  // The slider's present value; 0 (rest) when the scene left it unset.
  static float ValueOf(const gw::Ref<gw::Slider>& slider) { return slider ? slider->value() : 0.0f; }
};
