// The soak's random player: taps on buttons and on the screen, slider drags, keys, driving axes
// and lost focus, each drawn from the seeded generator and let go of a little later.
#include "demo/random_player.h"

#include <array>
#include <string_view>
#include <vector>

#include "engine/input/input.h"
#include "shell/pause_script.h"

namespace demo {
namespace {

// The two wired calls that end the app: a soak taps everything else.
constexpr std::array<std::string_view, 2> kQuitCalls = {"MainMenuScript.ConfirmExit", "MainMenuScript.DeclinePrivacy"};
// The keys a player uses: driving, handbrake, the sliders' keys, pause.
constexpr std::array<const char*, 14> kKeys = {"up", "down", "left", "right", "w", "s", "space",
                                               "r",  "f",    "t",    "g",     "y", "u", "escape"};
// HoldAxis draws from this list and LetGo zeroes the whole of it, so an axis added here is
// released too.
constexpr std::array<const char*, 5> kAxes = {"Horizontal", "Vertical", "Throttle", "Brake", "Jump"};

bool Quits(const gw::Button& button) {
  for (const gw::WiredCall& call : button.onClick)
    for (std::string_view quit : kQuitCalls)
      if (call.call == quit) return true;
  return false;
}

// Whether the control under a point sits in a button that quits.
bool QuitsAt(gw::Vec2 point) {
  // The point may hit a label or image inside the button, so the search goes up through the
  // parents. With no element there, the point counts as not quitting.
  const gw::GameObject* element = gw::Ui::ElementAt(point);
  const gw::Button* button = element ? element->GetComponentInParent<gw::Button>() : nullptr;
  return button && Quits(*button);
}

template <typename T>
T* Pick(std::mt19937& random, const std::vector<T*>& from) {
  // Without this, size() - 1 would wrap round to a huge index. An empty list draws no number from
  // the generator.
  if (from.empty()) return nullptr;
  return from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(random)];
}

}  // namespace

int RandomPlayer::Frames(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

// The release comes first, so an action in the same frame starts from free controls. A wait of 4
// drawn now acts again on the fourth call from here, and the starting 0 makes the very first call
// act.
void RandomPlayer::BeforeFrame() {
  if (untilRelease_ > 0 && --untilRelease_ == 0) LetGo();
  if (--untilAction_ > 0) return;
  untilAction_ = Frames(4, 30);
  Act();
}

void RandomPlayer::Act() {
  // One draw from 0 to 99 sets the odds: 40 in 100 for a button, 12 for a tap on the screen, 15
  // for a slider, 13 for a key, 18 for an axis and 2 for a lost focus.
  const int roll = Frames(0, 99);
  if (roll < 40) return TapButton();
  if (roll < 52) return TapWorld();
  if (roll < 67) return MoveSlider();
  if (roll < 80) return PressKey();
  if (roll < 98) return HoldAxis();
  ++counts_.focusLosses;
  PauseScript::PauseIfPlaying();
}

void RandomPlayer::TapButton() {
  std::vector<gw::Button*> buttons;
  for (gw::Button* button : gw::FindObjectsOfType<gw::Button>())
    if (button->interactable && !Quits(*button)) buttons.push_back(button);
  if (gw::Button* button = Pick(random_, buttons); button && gw::Ui::Click(*button)) ++counts_.taps;
}

void RandomPlayer::TapWorld() {
  const gw::Vec2 screen = gw::Screen::Size();
  const gw::Vec2 point{std::uniform_real_distribution<float>(0, screen.x)(random_),
                       std::uniform_real_distribution<float>(0, screen.y)(random_)};
  // A point over a quitting button uses up the action: nothing is tapped or counted until the next
  // one falls due.
  if (QuitsAt(point)) return;
  gw::Input::Tap(point);
  ++counts_.worldTaps;
}

void RandomPlayer::MoveSlider() {
  std::vector<gw::Slider*> sliders;
  for (gw::Slider* slider : gw::FindObjectsOfType<gw::Slider>())
    if (slider->interactable) sliders.push_back(slider);
  gw::Slider* slider = Pick(random_, sliders);
  if (!slider) return;
  if (slider_ && slider_.get() != slider) gw::Ui::ReleaseSlider(*slider_);
  const float value = std::uniform_real_distribution<float>(slider->minValue, slider->maxValue)(random_);
  if (!gw::Ui::SetSliderValue(*slider, value)) return;
  slider_ = slider;
  ++counts_.sliderMoves;
  untilRelease_ = Frames(10, 120);
}

void RandomPlayer::PressKey() {
  if (!key_.empty()) gw::Input::SetKey(key_, false);
  key_ = kKeys[std::uniform_int_distribution<size_t>(0, kKeys.size() - 1)(random_)];
  gw::Input::SetKey(key_, true);
  ++counts_.keys;
  untilRelease_ = Frames(2, 90);
}

void RandomPlayer::HoldAxis() {
  const char* axis = kAxes[std::uniform_int_distribution<size_t>(0, kAxes.size() - 1)(random_)];
  gw::Input::HoldAxis(axis, std::uniform_real_distribution<float>(-1, 1)(random_));
  axisHeld_ = true;
  ++counts_.axes;
  // All holds share this countdown, so the latest one sets the release for the rest: a key due in
  // 5 frames stays down for 200 if an axis draws 200 now and no later action changes it.
  untilRelease_ = Frames(30, 300);
}

void RandomPlayer::LetGo() {
  if (!key_.empty()) gw::Input::SetKey(key_, false);
  key_.clear();
  if (slider_) gw::Ui::ReleaseSlider(*slider_);
  slider_ = nullptr;
  // The flag does not say which axis is held, and several may be at once, so all five go back to
  // 0.
  if (axisHeld_)
    for (const char* axis : kAxes) gw::Input::HoldAxis(axis, 0);
  axisHeld_ = false;
  untilRelease_ = 0;
}

}  // namespace demo
