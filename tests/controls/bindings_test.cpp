// Bindings: rebound inputs work their axis or slider and the old ones no longer do; conflicts,
// swaps, restarts, defaults, damaged stored values and the device last used.
#include <gtest/gtest.h>

#include <optional>

#include "engine/controls/controls.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/ui.h"
#include "tests/support/temp_store.h"

namespace gw::testing {
namespace {

// An unknown name fails the test but still returns 0 instead of dereferencing null, so the
// remaining checks can run and report too.
int CodeOf(std::string_view name) {
  const BindableInput* in = Controls::FindInputNamed(name);
  EXPECT_NE(in, nullptr) << name;
  return in ? in->code : 0;
}

// An empty slot gives an empty name, which lets callers compare the result without a null check.
std::string_view BoundName(std::string_view action, Slot slot) {
  const BindableInput* in = Controls::Bound(action, slot);
  return in ? in->name : "";
}

// Each test gets a fresh app run and its own temporary store. The store sits in an optional so
// that SetUp can create it after the reset and TearDown can end it at a chosen point, after the
// second reset.
class Bindings : public ::testing::Test {
 public:
  void SetUp() override {
    App::Reset();
    Input::Install();
    store_.emplace("gw-controls");
    SetLogEcho(false);
    // Cleared last, so lines logged by the setup itself do not count in tests that inspect the
    // log.
    ClearLog();
  }
  void TearDown() override {
    App::Reset();
    store_.reset();
    SetLogEcho(true);
  }
  static void Frame() { App::Frame(1.0f / 60); }
  // The axis while `key` is held for a few frames.
  static float WhileHeld(std::string_view key, std::string_view axis) {
    // The axis is read after a frame with the key down and before it is released. The second frame
    // lets the release take effect, so the next call does not start with this key still working
    // the axis.
    Input::SetKey(key, true);
    Frame();
    const float value = Input::GetAxisRaw(axis);
    Input::SetKey(key, false);
    Frame();
    return value;
  }

 private:
  std::optional<test::TempStore> store_;
};

TEST_F(Bindings, ReboundInputWorksItsAxisAndTheOldOneNoLonger) {
  struct Case {
    std::string_view action;
    Slot slot;
    std::string_view now, before, axis;
    float sign;
  };
  // For the first row, "right" reads 1 on Horizontal; once SteerRight's key is "l", "l" reads 1
  // and "right" reads 0. Rows are not undone between iterations, so each one has to use an action
  // and an input that the earlier rows left alone.
  const Case cases[] = {
      {"SteerRight", Slot::Key, "l", "right", "Horizontal", 1},
      {"Reverse", Slot::AltKey, "x", "s", "Vertical", -1},
      {"Handbrake", Slot::Pad, "pad back", "pad south", "Jump", 1},
      {"ArmDown", Slot::Key, "k", "g", "Arm", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.action));
    EXPECT_EQ(WhileHeld(c.before, c.axis), c.sign);
    // An empty optional means that nothing else held the input and the binding was taken.
    EXPECT_EQ(Controls::Rebind(c.action, c.slot, CodeOf(c.now)), std::nullopt);
    EXPECT_EQ(WhileHeld(c.now, c.axis), c.sign);
    EXPECT_EQ(WhileHeld(c.before, c.axis), 0);
  }
  // The other slots of a rebound action keep working: "d" still steers right.
  EXPECT_EQ(WhileHeld("d", "Horizontal"), 1);
}

TEST_F(Bindings, ASliderTiedToAJointFollowsItsReboundKeys) {
  GameObject* go = GameObject::Create("Boom");
  auto* slider = go->AddComponent<Slider>();
  slider->minValue = -1;
  slider->maxValue = 1;
  slider->increaseKeys = {"r"};  // its own list gives way to the joint's bindings
  Controls::BindSlider(*slider, "Boom");
  ASSERT_EQ(Controls::SliderAxis(*slider), "Boom");
  ASSERT_EQ(Controls::Rebind("BoomUp", Slot::Key, CodeOf("p")), std::nullopt);
  Frame();

  // The old key is held for 20 frames, a third of a second, and the value must stay exactly 0, so
  // even a slight movement from "r" would show.
  Input::SetKey("r", true);
  for (int i = 0; i < 20; ++i) Frame();
  Input::SetKey("r", false);
  EXPECT_EQ(slider->value(), 0) << "the old key no longer moves it";
  Input::SetKey("p", true);
  for (int i = 0; i < 20; ++i) Frame();
  // Only a lower bound is checked, which leaves the exact speed of the slider free.
  EXPECT_GT(slider->value(), 0.3f);
  Input::SetKey("p", false);
  // The joint's pad stick drives it too, with its deflection.
  Input::SetGamepadAxis(GamepadAxis::RightX, -1);
  // The slider starts above 0 after the "p" press. One second at full left deflection must carry
  // it through zero and stop it at minValue, -1.
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_EQ(slider->value(), -1);
}

TEST_F(Bindings, ConflictsAreRefusedOrSwappedWithinWhatIsLiveTogether) {
  struct Case {
    std::string_view action;
    Slot slot;
    std::string_view input;
    std::optional<BindingRef> conflict;
  };
  // The last column is the binding already holding the input, or nothing when the rebind should
  // succeed. Two actions conflict only if they can be live together, which is why "t" is refused
  // for BoomUp but accepted for ForksUp.
  const Case cases[] = {
      {"BoomUp", Slot::Key, "t", BindingRef{"ArmUp", Slot::Key}},        // the same machine
      {"BoomUp", Slot::Key, "w", BindingRef{"Throttle", Slot::AltKey}},  // driving is live on every machine
      {"SteerLeft", Slot::AltKey, "r", BindingRef{"BedUp", Slot::Key}},  // and so meets every machine's
      {"BoomUp", Slot::AltKey, "r", BindingRef{"BoomUp", Slot::Key}},    // its own other slot
      {"ForksUp", Slot::Key, "t", std::nullopt},                         // another machine's "t"
      {"HandUp", Slot::Pad, "right stick up", BindingRef{"ArmUp", Slot::Pad}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.action) + " <- " + std::string(c.input));
    const std::string_view before = BoundName(c.action, c.slot);
    EXPECT_EQ(Controls::Rebind(c.action, c.slot, CodeOf(c.input)), c.conflict);
    // With a conflict the slot must keep the name read before the call; without one it must show
    // the new input.
    EXPECT_EQ(BoundName(c.action, c.slot), c.conflict ? before : c.input) << "a refused rebind changes nothing";
    // Without this an accepted row, such as ForksUp taking "t", would still be in force when the
    // next row looks for conflicts.
    Controls::RestoreDefaults();
  }

  // BoomUp starts on "r" and ArmUp on "t". The swap gives each the other's key and stores both
  // codes under "Bind.<action>.<slot>", so both entries are checked along with both axes.
  Controls::RebindSwapping("BoomUp", Slot::Key, CodeOf("t"));
  EXPECT_EQ(BoundName("BoomUp", Slot::Key), "t");
  EXPECT_EQ(BoundName("ArmUp", Slot::Key), "r");
  EXPECT_EQ(PlayerPrefs::GetInt("Bind.BoomUp.key"), CodeOf("t"));
  EXPECT_EQ(PlayerPrefs::GetInt("Bind.ArmUp.key"), CodeOf("r"));
  EXPECT_EQ(WhileHeld("r", "Arm"), 1);
  EXPECT_EQ(WhileHeld("t", "Boom"), 1);
}

TEST_F(Bindings, BindingsSurviveARestartAndDefaultsComeBack) {
  // Both changes go to the store held by the fixture. App::Reset leaves that store in place, so
  // the names read afterwards have to come from the saved values.
  Controls::RebindSwapping("Throttle", Slot::Key, CodeOf("i"));
  Controls::RebindSwapping("HandUp", Slot::Pad, CodeOf("pad west"));
  App::Reset();  // a new app run reads the store again
  Input::Install();
  EXPECT_EQ(BoundName("Throttle", Slot::Key), "i");
  EXPECT_EQ(BoundName("HandUp", Slot::Pad), "pad west");
  EXPECT_EQ(WhileHeld("i", "Vertical"), 1);

  // Only growth is required, so restoring may raise the revision by more than one step.
  const uint64_t revision = Controls::revision();
  Controls::RestoreDefaults();
  EXPECT_GT(Controls::revision(), revision) << "hints redraw";
  // Restoring removes the stored entries instead of saving the default codes, so no "Bind." key
  // may remain.
  for (const PlayerPrefs::Entry& e : PlayerPrefs::All()) EXPECT_FALSE(e.key.starts_with("Bind.")) << e.key;
  App::Reset();
  Input::Install();
  for (const ActionDef& a : Controls::Actions())
    for (int s = 0; s < kSlotCount; ++s) {
      // An unbound slot counts as code 0, the same value the defaults table must hold for it.
      const BindableInput* in = Controls::Bound(a.id, Slot(s));
      EXPECT_EQ(in ? in->code : 0, a.defaults[size_t(s)]) << a.id << "." << SlotName(Slot(s));
    }
  EXPECT_EQ(WhileHeld("up", "Vertical"), 1);
}

TEST_F(Bindings, ADamagedStoredBindingFallsBackToItsDefaultWithOneErrorLine) {
  struct Case {
    const char* key;
    std::optional<int> asInt;
    float asFloat;
    const char* said;
  };
  // A row with a number is stored as an int, one without is stored as a float. The code of "pad
  // south" is a valid input but belongs to the wrong device for a key slot, so it has to be
  // refused just like 99999.
  const Case cases[] = {
      {"Bind.BoomUp.key", 99999, 0, "holds 99999, which is no keyboard key; the default \"r\" applies"},
      {"Bind.BoomUp.key", CodeOf("pad south"), 0, "which is no keyboard key"},
      {"Bind.BoomUp.pad", CodeOf("r"), 0, "which is no pad input; the default \"right stick right\" applies"},
      {"Bind.BoomUp.key", std::nullopt, 1.5f, "holds no whole number"},
      {"Bind.BoomUp.key", -7, 0, "holds -7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key + std::string(" ") + c.said);
    // The damaged value must be in the store before Controls is first asked for a binding in the
    // new run, because the error is expected from that first query. Clearing the log just before
    // it keeps setup lines out of the count.
    App::Reset();
    Input::Install();
    PlayerPrefs::DeleteAll();
    if (c.asInt) {
      PlayerPrefs::SetInt(c.key, *c.asInt);
    } else {
      PlayerPrefs::SetFloat(c.key, c.asFloat);
    }
    ClearLog();
    EXPECT_EQ(BoundName("BoomUp", Slot::Key), "r");
    EXPECT_EQ(BoundName("BoomUp", Slot::Pad), "right stick right");
    // Two slots have been queried by now, yet one line is expected: a damaged entry is reported
    // once. ASSERT guards the reads of element 0 below.
    ASSERT_EQ(LogHistory().size(), 1u);
    EXPECT_NE(LogHistory()[0].find("error: Controls: stored binding \"" + std::string(c.key) + "\""), std::string::npos)
        << LogHistory()[0];
    EXPECT_NE(LogHistory()[0].find(c.said), std::string::npos) << LogHistory()[0];
    EXPECT_EQ(WhileHeld("r", "Boom"), 1) << "the default works";
  }
}

TEST_F(Bindings, TheDeviceLastUsedFollowsKeysPadButtonsAndSticks) {
  EXPECT_EQ(Controls::lastDevice(), Device::Keyboard);
  struct Step {
    std::function<void()> use;
    Device then;
  };
  // The steps alternate between pad and keyboard, starting with the pad because the keyboard is
  // the initial device. Each step therefore has to cause a change and cannot pass on the result of
  // the one before.
  const Step steps[] = {
      {[] { Input::SetKey("pad south", true); }, Device::Pad},
      {[] { Input::SetKey("a", true); }, Device::Keyboard},
      {[] { Input::SetGamepadAxis(GamepadAxis::LeftY, 0.9f); }, Device::Pad},
      {[] { Input::SetKey("space", true); }, Device::Keyboard},
      {[] { Input::SetGamepadAxis(GamepadAxis::RightTrigger, 0.8f); }, Device::Pad},
  };
  for (const Step& step : steps) {
    step.use();
    Frame();
    EXPECT_EQ(Controls::lastDevice(), step.then);
    // The sticks and triggers are set back to zero explicitly as well. The frame after that shows
    // that neither a release nor a centred axis counts as use of a device.
    Input::LetGo();
    Input::SetGamepadAxis(GamepadAxis::LeftY, 0);
    Input::SetGamepadAxis(GamepadAxis::RightTrigger, 0);
    Frame();
    EXPECT_EQ(Controls::lastDevice(), step.then) << "letting go changes nothing";
  }
}

}  // namespace
}  // namespace gw::testing
