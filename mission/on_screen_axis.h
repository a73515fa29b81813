// OnScreenAxis: lets an on-screen pedal, steer button or steering wheel of the control canvas
// write one of the input module's virtual driving axes ("Throttle", "Brake", "Steer").
#pragma once

#include <string>
#include <string_view>

#include "engine/core/core.h"

class OnScreenAxis : public gw::Component {
  GW_COMPONENT(OnScreenAxis)
 public:
  std::string axis = "Throttle";  // the virtual axis written
  float pressedValue = 1;         // what Press writes (-1 for a left or reverse button)

  void Describe(gw::Fields& f) override;
  static void Methods(gw::MethodTable<OnScreenAxis>& m);

  // A hold button's onDown and onUp.
  void Press();
  void Release();
  // A steering wheel's value-changed event (-1..1).
  void SetValue(float v);
  // A control hidden while held lets go of its axis.
  void OnDisable() override;
  // The driving action a pedal or steer button stands for (its keys are shown on it): the
  // steer buttons steer left or right, gas accelerates, brake and reverse brake or reverse.
  std::string_view action() const;

 private:
  bool writing_ = false;
};
