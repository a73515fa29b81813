// Toasts on unscaled time, and the helpers the automation harness drives: clicks through the
// routing or directly, finding a button by its wiring, slider drags by value, texts.
#include "tests/ui/ui_test_util.h"

namespace gw::testing {
namespace {

using ::testing::ElementsAre;

using Toasts = UiTest;

// The whole test counts frames of 1/60 s, so a toast's two seconds are exactly 120 calls to Frame.
TEST_F(Toasts, ShowForTwoSecondsOneAfterAnother) {
  Time::timeScale = 0;  // paused: toasts still run
  Toast::Show("Reward hase added");
  EXPECT_EQ(Toast::Current(), "Reward hase added");
  EXPECT_TRUE(LogContains("toast: Reward hase added"));
  for (int i = 0; i < 60; ++i) Frame();
  // This request comes at frame 60 while the first toast is still up, so it must wait. 60 + 59 =
  // 119 frames leave the first showing, and the 120th swaps them.
  Toast::Show("try again to get reward");
  for (int i = 0; i < 59; ++i) Frame();
  EXPECT_EQ(Toast::Current(), "Reward hase added");
  Frame();  // 2 s
  EXPECT_EQ(Toast::Current(), "try again to get reward");
  // The waiting toast gets its own full 120 frames, counted from the swap and not from its Show a
  // second earlier.
  for (int i = 0; i < 119; ++i) Frame();
  EXPECT_EQ(Toast::Current(), "try again to get reward");
  Frame();
  EXPECT_EQ(Toast::Current(), "");
}

using Harness = UiTest;

TEST_F(Harness, FindsTheActiveButtonWiredToACall) {
  Button* hidden = MakeButton("Old", {300, 300});
  // This inactive button is wired to the same call and was made first, so a search that ignored
  // activity could return it.
  hidden->onClick = {Wire("Ping")};
  hidden->gameObject().SetActive(false);
  Button* live = MakeButton("New", {600, 300});
  // The wanted call is second in the list, so the search has to look past a button's first entry.
  live->onClick = {Wire("TakeInt", 2), Wire("Ping")};
  EXPECT_EQ(Ui::FindButtonWiredTo("CallLog.Ping"), live);
  EXPECT_EQ(Ui::FindButtonWiredTo("CallLog.Nothing"), nullptr);
}

TEST_F(Harness, ClickGoesThroughTheRoutingAndClickDirectDoesNot) {
  Button* b = MakeButton("Ok", {300, 300});
  b->onClick = {Wire("Ping")};
  EXPECT_TRUE(Ui::Click(*b));
  // Anchors from 0 to 1 with zero size stretch the dialog over the whole canvas, so its Image lies
  // over the button.
  GameObject* dialog = Element("Dialog", canvas, {Vec2(0), Vec2(1), Vec2(0.5f), Vec2(0), Vec2(0)});
  Button* cover = dialog->AddComponent<Button>();
  cover->onClick = {Wire("TakeString", std::string("cover"))};
  // Click reports false because its target got nothing, yet the press still lands on the cover,
  // whose "TakeString cover" is the second log entry.
  EXPECT_FALSE(Ui::Click(*b)) << "covered";
  EXPECT_TRUE(Ui::ClickDirect(*b));
  EXPECT_EQ(Ui::SelectedObject(), &b->gameObject());
  // ClickDirect skips what lies on top but still respects interactable, so the log gets no fourth
  // entry.
  b->interactable = false;
  EXPECT_FALSE(Ui::ClickDirect(*b));
  EXPECT_THAT(log->calls, ElementsAre("Ping", "TakeString cover", "Ping"));
}

TEST_F(Harness, SliderDragsByValueAndSpringsBackOnRelease) {
  GameObject* go = Element("Arm", canvas, {Vec2(0), Vec2(0), Vec2(0.5f), {1400, 300}, {400, 60}});
  auto* slider = go->AddComponent<Slider>();
  slider->minValue = -1;
  slider->maxValue = 1;
  slider->direction = Slider::Direction::RightToLeft;
  slider->springBack = true;
  slider->onValueChanged = {Wire("TakeFloat")};
  // With no drag under way there is nothing to release, hence false.
  EXPECT_FALSE(Ui::ReleaseSlider(*slider));
  EXPECT_TRUE(Ui::SetSliderValue(*slider, 0.3f));
  EXPECT_EQ(slider->value(), 0.3f);
  EXPECT_TRUE(Ui::SetSliderValue(*slider, -0.7f));  // the same finger moves
  EXPECT_EQ(slider->value(), -0.7f);
  EXPECT_TRUE(Ui::ReleaseSlider(*slider));
  // Springing back to 0 counts as a change too, which gives the third logged call.
  EXPECT_EQ(slider->value(), 0);
  EXPECT_THAT(log->calls, ElementsAre("TakeFloat 0.300000", "TakeFloat -0.700000", "TakeFloat 0.000000"));

  Element("Panel", canvas, {Vec2(0), Vec2(1), Vec2(0.5f), Vec2(0), Vec2(0)});
  EXPECT_FALSE(Ui::SetSliderValue(*slider, 1)) << "covered";
  EXPECT_EQ(slider->value(), 0);
}

TEST_F(Harness, TextOfAnObjectOrItsLabel) {
  Button* b = MakeButton("Play", {300, 300});
  GameObject* label = GameObject::Create("Label", &b->transform());
  label->AddComponent<Text>()->text = "PLAY";
  EXPECT_EQ(Ui::TextOf(*label), "PLAY");
  EXPECT_EQ(Ui::TextOf(b->gameObject()), "PLAY");
  // An object without any text gives nullopt, which is distinct from an empty string.
  EXPECT_EQ(Ui::TextOf(log->gameObject()), std::nullopt);
}

}  // namespace
}  // namespace gw::testing
