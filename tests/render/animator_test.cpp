// Animators: posing a clip at a normalised time, advancing on scaled time with speed, looping,
// layers, the enabled switch, and content errors in clips.
#include <gtest/gtest.h>

#include "tests/render/render_test_util.h"

using namespace gw;

namespace {

// Checks how an Animator turns clip time into poses on a small crane hierarchy. SetUp registers
// two clips: Open, which stops at its end, and Spin, which loops. The tests pick a clip with Play,
// step time with Frames, then read normalizedTime and the local transforms. Object names must
// match the track paths, which start from the animator's own object.
class Animators : public test::RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    root = GameObject::Create("crane");
    door = GameObject::Create("Door", &GameObject::Create("Cab", &root->transform())->transform());
    animator = root->AddComponent<Animator>();
    // No length is given, so the latest key sets it: the position track ends at 2 s, which makes
    // Open 2 s long though the door stops turning at 1 s.
    AnimationClip open{.name = "Open"};
    open.tracks.push_back({.path = "Cab/Door",
                           .property = AnimatedProperty::Rotation,
                           .times = {0, 1},
                           .values = {{0, 0, 0}, {0, 90, 0}}});
    open.tracks.push_back(
        {.path = "", .property = AnimatedProperty::Position, .times = {0, 2}, .values = {{0, 0, 0}, {4, 0, 0}}});
    animator->AddClip(open);
    AnimationClip spin{.name = "Spin", .length = 2, .loop = true};
    spin.tracks.push_back(
        {.path = "Cab", .property = AnimatedProperty::Scale, .times = {0, 2}, .values = {{1, 1, 1}, {3, 3, 3}}});
    animator->AddClip(spin);
  }
  GameObject* root = nullptr;
  GameObject* door = nullptr;
  Animator* animator = nullptr;
};

TEST_F(Animators, PosesAtANormalisedTimeByLinearKeys) {
  animator->Play("Open", 0, 0.25f);  // 0.5 s into a 2 s clip
  EXPECT_NEAR(door->transform().localEulerAngles().y, 45, 1e-3);
  EXPECT_NEAR(root->transform().localPosition().x, 1, 1e-5);
  animator->Play("Open", 0, 0.5f);
  EXPECT_NEAR(door->transform().localEulerAngles().y, 90, 1e-3);  // past its last key it holds
  EXPECT_NEAR(root->transform().localPosition().x, 2, 1e-5);
  EXPECT_EQ(animator->GetCurrentClipName(), "Open");
  EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.5f);
}

TEST_F(Animators, AdvancesWithSpeedAndHoldsAtTheEnd) {
  animator->speed = 2;
  animator->Play("Open");
  Frames(15);  // 0.25 s at double speed
  EXPECT_NEAR(animator->normalizedTime(), 0.25f, 1e-4);
  EXPECT_NEAR(root->transform().localPosition().x, 1, 1e-3);
  // 60 frames at speed 2 add 2 s, which would take the clip to 2.5 s; Open does not loop, so it is
  // held at 2 s, where x is 4.
  Frames(60);
  EXPECT_FLOAT_EQ(animator->normalizedTime(), 1.0f);
  EXPECT_FLOAT_EQ(root->transform().localPosition().x, 4);
}

TEST_F(Animators, LoopsWrapAndLayersPoseTogether) {
  animator->Play("Open");
  animator->Play("Spin", 1, 0);
  Frames(150);  // 2.5 s
  // 2.5 s into a 2 s loop is 0.5 s into the second pass, so 0.25; the scale there is 1 + 2 * 0.25
  // = 1.5.
  EXPECT_NEAR(animator->normalizedTime(1), 0.25f, 1e-3);
  EXPECT_NEAR(root->transform().Find("Cab")->localScale().x, 1.5f, 1e-2);
  EXPECT_EQ(animator->GetCurrentClipName(0), "Open");
  EXPECT_EQ(animator->GetCurrentClipName(1), "Spin");
  EXPECT_EQ(animator->GetCurrentClipName(2), "");
}

TEST_F(Animators, DisabledAnimatorStandsStill) {
  animator->Play("Open");
  Frames(30);
  animator->SetEnabled(false);
  const float t = animator->normalizedTime();
  Frames(30);
  EXPECT_FLOAT_EQ(animator->normalizedTime(), t);
  animator->SetEnabled(true);
  // Restarting from zero would only reach about 0.25 again, the value of t, so the check needs the
  // clip to resume where it stopped.
  Frames(30);
  EXPECT_GT(animator->normalizedTime(), t);
}

TEST_F(Animators, ContentErrorsAreReportedAndChangeNothing) {
  animator->Play("Open", 0, 0.5f);
  animator->Play("Close");
  EXPECT_TRUE(LogContains("error: Animator on 'crane': no clip 'Close'"));
  EXPECT_EQ(animator->GetCurrentClipName(), "Open");

  AnimationClip broken{.name = "Broken"};
  broken.tracks.push_back({.path = "Cab", .times = {0, 1}, .values = {{0, 0, 0}}});
  broken.tracks.push_back({.path = "Cab", .times = {1, 0}, .values = {{0, 0, 0}, {1, 1, 1}}});
  broken.tracks.push_back({.path = "Nowhere", .times = {0}, .values = {{1, 1, 1}}});
  animator->AddClip(broken);
  // Track numbers are positions in the clip as passed in: the second bad track is still 1 after
  // track 0 is dropped.
  EXPECT_TRUE(LogContains("clip 'Broken' track 0 ('Cab'): 2 times but 1 values; dropped"));
  EXPECT_TRUE(LogContains("clip 'Broken' track 1 ('Cab'): times are not ascending; dropped"));
  ASSERT_EQ(animator->clips.back().tracks.size(), 1u);
  animator->Play("Broken");
  EXPECT_TRUE(LogContains("clip 'Broken' animates 'Nowhere', which does not exist"));
}

TEST_F(Animators, DefaultClipPlaysWhenEnabled) {
  auto* go = GameObject::Create("gate");
  // Inactive first, so the clip and defaultClip are in place before the animator is enabled;
  // SetActive(true) then starts Swing without a Play call or a frame.
  go->SetActive(false);
  auto* a = go->AddComponent<Animator>();
  a->clips.push_back({.name = "Swing", .tracks = {{.times = {0, 1}, .values = {{0, 0, 0}, {1, 0, 0}}}}});
  a->defaultClip = "Swing";
  go->SetActive(true);
  EXPECT_EQ(a->GetCurrentClipName(), "Swing");
}

}  // namespace
