// The slider handler's description, its nine report operations by name, and its class-wide
// values for the harness and the app-run reset.
#include "mission/slider_handler.h"

#include "shell/scene_refs.h"

// Ties the slider component to the engine by name: the scene's references are bound in Describe,
// and each report operation is found through Methods. An operation copies its slider's position
// into a static float, so the values belong to the class and outlive the component. A tenth slider
// would need an entry in each of the three lists and in the reset.
void SliderHandler::Describe(gw::Fields& f) {
  f("slider1", slider1);
  f("slider2", slider2);
  f("slider3", slider3);
  f("slider4", slider4);
  f("slider5", slider5);
  f("slider6", slider6);
  f("slider7", slider7);
  f("slider8", slider8);
  f("slider9", slider9);
}

void SliderHandler::Awake() { ReportUnsetRefs(*this); }

void SliderHandler::Methods(gw::MethodTable<SliderHandler>& m) {
  m("Slider1Value", &SliderHandler::Slider1Value);
  m("Slider2Value", &SliderHandler::Slider2Value);
  m("Slider3Value", &SliderHandler::Slider3Value);
  m("Slider4Value", &SliderHandler::Slider4Value);
  m("Slider5Value", &SliderHandler::Slider5Value);
  m("Slider6Value", &SliderHandler::Slider6Value);
  m("Slider7Value", &SliderHandler::Slider7Value);
  m("Slider8Value", &SliderHandler::Slider8Value);
  m("Slider9Value", &SliderHandler::Slider9Value);
}

void SliderHandler::Statics(gw::Fields& f) {
  f("Slider1Val", Slider1Val);
  f("Slider2Val", Slider2Val);
  f("Slider3Val", Slider3Val);
  f("Slider4Val", Slider4Val);
  f("Slider5Val", Slider5Val);
  f("Slider6Val", Slider6Val);
  f("Slider7Val", Slider7Val);
  f("Slider8Val", Slider8Val);
  f("Slider9Val", Slider9Val);
}

// The statics outlive every instance, so without this a new run in the same process would begin
// with the last run's positions.
void SliderHandler::ResetStatics() {
  Slider1Val = Slider2Val = Slider3Val = Slider4Val = Slider5Val = 0;
  Slider6Val = Slider7Val = Slider8Val = Slider9Val = 0;
}
