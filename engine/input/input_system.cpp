// The input System: installs into the frame, latches fed input in step 1 and clears it on
// App::Reset; also the small helpers the input files share.
#include <cmath>

#include "engine/input/input_internal.h"

namespace gw {
namespace input {
namespace {

class InputSystem final : public System {
 public:
  void Input() override {
    NewFrame();
    ApplyEvents();
    SettleTouches();
    AdvanceAxes(Time::unscaledDeltaTime);
    AdvanceTilt(Time::unscaledDeltaTime);
  }
  void Reset() override { ResetState(); }
};

}  // namespace

State& Get() {
  static State state;
  return state;
}

void ResetState() { Get() = State{}; }

std::string KeyName(std::string_view name) {
  std::string out(name);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return out;
}

float Largest(std::initializer_list<float> values) {
  float best = 0;
  for (float v : values)
    if (std::fabs(v) > std::fabs(best)) best = v;
  return best;
}

float MoveToward(float value, float target, float step) {
  if (std::fabs(target - value) <= step) return target;
  return value + (target > value ? step : -step);
}

}  // namespace input

void Input::Install() {
  static input::InputSystem system;
  App::AddSystem(&system);
}

}  // namespace gw
