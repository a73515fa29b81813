// The controls page through the pointer routing: a slot pressed, then a key or pad input binds
// it; a conflict asks and swaps or cancels; escape cancels; defaults come back.
#include "shell/controls_page.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/controls/controls.h"
#include "engine/input/input.h"
#include "engine/ui/ui.h"
#include "tests/support/temp_store.h"

namespace {

using gw::Slot;

// Each test starts with the page open on the crane group. The page pointer does not own its
// target: it belongs to the object tree, which App::Reset ends in TearDown, so it must not be used
// after that.
class ControlsPageTest : public ::testing::Test {
 public:
  void SetUp() override {
    gw::App::Reset();
    gw::Input::Install();
    gw::Ui::Install();
    store_.emplace("gw-controls-page");
    gw::Canvas* canvas = gw::GameObject::Create("Canvas")->AddComponent<gw::Canvas>();
    page = &ControlsPage::Build(canvas->transform());
    page->Open();
    page->ShowGroup(gw::ActionGroup::Crane);
    Frame();
  }
  void TearDown() override {
    gw::App::Reset();
    store_.reset();
  }
  static void Frame() { gw::App::Frame(1.0f / 60); }
  // A missing path is recorded as a failure and returned as null, so a caller that dereferences
  // the result has to check it first.
  gw::GameObject* At(const std::string& path) const {
    gw::Transform* t = page->transform().Find(path);
    EXPECT_NE(t, nullptr) << path;
    return t ? &t->gameObject() : nullptr;
  }
  // Presses a button of the page as a finger would.
  void Press(const std::string& path) const {
    gw::GameObject* go = At(path);
    // A fatal assertion leaves only this helper, not the test that called it; the test carries on
    // with its next line.
    ASSERT_NE(go, nullptr);
    ASSERT_TRUE(gw::Ui::Click(*go->GetComponent<gw::Button>())) << path;
    Frame();
  }
  // The key is down for one whole frame and up for another, so two taps in a row are seen as
  // separate presses.
  static void Tap(std::string_view key) {
    gw::Input::SetKey(key, true);
    Frame();
    gw::Input::SetKey(key, false);
    Frame();
  }
  static std::string_view Bound(std::string_view action, Slot slot) {
    const gw::BindableInput* in = gw::Controls::Bound(action, slot);
    return in ? in->name : "";
  }
  ControlsPage* page = nullptr;

 private:
  std::optional<gw::test::TempStore> store_;
};

TEST_F(ControlsPageTest, PressingASlotThenAKeyBindsItAndDrawsItsKeycap) {
  Press("Panel/Rows/BoomUp/key");
  EXPECT_TRUE(page->listening());
  EXPECT_EQ(page->prompt(), "Press a key for Crane boom \u25b2   (Esc cancels)");
  Tap("pad back");  // another device's input: still waiting
  EXPECT_TRUE(page->listening());
  Tap("p");
  EXPECT_FALSE(page->listening());
  EXPECT_EQ(Bound("BoomUp", Slot::Key), "p");
  EXPECT_EQ(gw::Ui::TextOf(*At("Panel/Rows/BoomUp/key")), "P");
  EXPECT_NE(At("Panel/Rows/BoomUp/key/Glyph/Face"), nullptr) << "drawn as a keycap";

  Press("Panel/Rows/BoomUp/altPad");  // nothing bound there by default
  Tap("pad south");                   // the handbrake's: refused, as a conflict
  ASSERT_TRUE(page->conflict().has_value());
  EXPECT_EQ(page->conflict()->action, "Handbrake");
  // Cancel leaves the slot unbound and ends the wait, so the slot has to be pressed again. "pad
  // back" is free, and the second attempt binds without a question.
  Press("Panel/SwapButtons/Cancel");
  Press("Panel/Rows/BoomUp/altPad");
  Tap("pad back");
  EXPECT_EQ(Bound("BoomUp", Slot::AltPad), "pad back");
}

TEST_F(ControlsPageTest, AConflictAsksThenSwapsOrCancels) {
  Press("Panel/Rows/BoomUp/key");
  Tap("t");
  ASSERT_TRUE(page->conflict().has_value());
  EXPECT_EQ(page->conflict()->action, "ArmUp");
  EXPECT_EQ(page->prompt(), "T already does Crane arm \u25b2. Swap the two?");
  EXPECT_EQ(Bound("BoomUp", Slot::Key), "r") << "nothing changes before the answer";
  EXPECT_TRUE(At("Panel/SwapButtons")->activeSelf());
  Press("Panel/SwapButtons/Swap");
  EXPECT_EQ(Bound("BoomUp", Slot::Key), "t");
  EXPECT_EQ(Bound("ArmUp", Slot::Key), "r");
  EXPECT_FALSE(At("Panel/SwapButtons")->activeSelf());

  // The swap moved "r" to ArmUp, so asking for "r" now meets a conflict in the opposite direction.
  // Cancelling must leave BoomUp on "t" and ArmUp on "r".
  Press("Panel/Rows/BoomUp/key");
  Tap("r");
  ASSERT_TRUE(page->conflict().has_value());
  Press("Panel/SwapButtons/Cancel");
  EXPECT_FALSE(page->conflict().has_value());
  EXPECT_EQ(Bound("BoomUp", Slot::Key), "t");
  EXPECT_EQ(Bound("ArmUp", Slot::Key), "r");
}

TEST_F(ControlsPageTest, EscapeCancelsAndRestoreDefaultsUndoesEverything) {
  // HandUp starts on the right shoulder and ArmDown on the stick pushed down. Swapping exchanges
  // the two, which the checks after the swap confirm from both sides.
  Press("Panel/Rows/HandUp/pad");
  gw::Input::SetGamepadAxis(gw::GamepadAxis::RightY, -0.9f);  // pushed down: taken by the arm
  Frame();
  // The stick is centred before the next frame, so it is no longer deflected while the answer
  // button is pressed.
  gw::Input::SetGamepadAxis(gw::GamepadAxis::RightY, 0);
  ASSERT_TRUE(page->conflict().has_value());
  EXPECT_EQ(page->conflict()->action, "ArmDown");
  Press("Panel/SwapButtons/Swap");
  EXPECT_EQ(Bound("HandUp", Slot::Pad), "right stick down");
  EXPECT_EQ(Bound("ArmDown", Slot::Pad), "pad right shoulder");

  // Escape must act as the cancel key here and not be bound itself: HandUp keeps "y".
  Press("Panel/Rows/HandUp/key");
  Tap("escape");
  EXPECT_FALSE(page->listening());
  EXPECT_EQ(Bound("HandUp", Slot::Key), "y");

  // The earlier swap is still in force at this point, so the restore has something to undo on both
  // actions.
  Press("Panel/Defaults");
  EXPECT_EQ(Bound("HandUp", Slot::Pad), "pad right shoulder");
  EXPECT_EQ(Bound("ArmDown", Slot::Pad), "right stick down");
  Press("Panel/Back");
  EXPECT_FALSE(page->gameObject().activeSelf());
}

}  // namespace
