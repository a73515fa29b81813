// Tweens: scale replacement and completion, overlapping value tweens ending exactly, scaled
// time and pausing, destroyed targets, cancelling, and when a tween takes its first step.
#include "engine/tween/tween.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

using namespace gw;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Runs tweens frame by frame through App::Frame and checks the values, completions and count of
// active tweens they leave behind. Receiver stores the values of each operation in its own vector,
// while completions from all receivers go into this one list, in call order. Frames are 1/60 s
// long, so a one-second tween takes 60 steps and the tests can count them exactly. The list
// outlives each test, so the fixture clears it.
std::vector<std::string> calls;

// Receives tween values and completions.
class Receiver : public Component {
  GW_COMPONENT(Receiver)
 public:
  std::vector<float> a, b;
  void ReceiveA(float v) { a.push_back(v); }
  void ReceiveB(float v) { b.push_back(v); }
  void First() { calls.push_back("First"); }
  void Second() { calls.push_back("Second"); }
  void Takes(int) { calls.push_back("Takes"); }
  // Tweens name their operations as strings, and this table ties each string to its method.
  static void Methods(MethodTable<Receiver>& m) {
    m("ReceiveA", &Receiver::ReceiveA);
    m("ReceiveB", &Receiver::ReceiveB);
    m("First", &Receiver::First);
    m("Second", &Receiver::Second);
    m("Takes", &Receiver::Takes);
  }
};

// Starts a value tween on itself in its first Update.
class Starter : public Component {
  GW_COMPONENT(Starter)
 public:
  std::vector<float> values;
  bool started = false;
  void Take(float v) { values.push_back(v); }
  void Update() override {
    // Runs from 0 to 1 in one second. Starting it inside Update puts the start in the middle of a
    // frame, which is the case the test needs.
    if (!started) Tween::Value(*this, 0, 1, 1, "Take");
    started = true;
  }
  static void Methods(MethodTable<Starter>& m) { m("Take", &Starter::Take); }
};

class Tweens : public ::testing::Test {
 public:
  GameObject* object = nullptr;
  Receiver* receiver = nullptr;
  void SetUp() override {
    App::Reset();
    Tween::Install();
    SetLogEcho(false);
    calls.clear();
    object = GameObject::Create("Bucket");
    receiver = object->AddComponent<Receiver>();
  }
  void TearDown() override {
    SetLogEcho(true);
    App::Reset();  // no objects may outlive the test: the core's slot table goes first at exit
  }
  static void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) App::Frame(1.0f / 60);
  }
  Vec3 scale() const { return object->transform().localScale(); }
};

// Equal neighbours pass in both directions, so a flat tween or one with steps lost to rounding is
// accepted. Lists of fewer than two values pass as well.
void ExpectMonotonic(const std::vector<float>& v, bool rising) {
  for (size_t i = 1; i < v.size(); ++i)
    EXPECT_TRUE(rising ? v[i - 1] <= v[i] : v[i - 1] >= v[i]) << "step " << i << ": " << v[i - 1] << " then " << v[i];
}

TEST_F(Tweens, ScaleReplacedMidwayEndsAtTheNewTargetWithOnlyTheNewCompletion) {
  // A second receiver on the same object, so that one completion is recorded twice.
  auto* second = object->AddComponent<Receiver>();
  Tween::Scale(*object, Vec3(3), 1, "First");
  Frames(30);
  // Half of the way from 1 to 3.
  EXPECT_NEAR(scale().x, 2, 1e-4);
  Tween::Scale(*object, Vec3(5, 1, 1), 1, "Second");
  EXPECT_EQ(Tween::ActiveCount(), 1u);
  Frames(30);
  // Half of the way from 2 to 5 is 3.5; y goes from 2 down to 1 and stands at 1.5.
  EXPECT_NEAR(scale().x, 3.5f, 1e-4) << "the new tween starts from where the old one stood";
  EXPECT_NEAR(scale().y, 1.5f, 1e-4);
  Frames(30);
  EXPECT_EQ(scale(), Vec3(5, 1, 1));
  EXPECT_THAT(calls, ElementsAre("Second", "Second")) << "every component that has the operation";
  EXPECT_EQ(Tween::ActiveCount(), 0u);
  // Another second of frames shows that a finished tween does not complete again.
  Frames(60);
  EXPECT_EQ(calls.size(), 2u);
  EXPECT_EQ(second->a.size(), 0u);
}

TEST_F(Tweens, CompletionNobodyCanTakeIsAnErrorLine) {
  Tween::Scale(*object, Vec3(2), 0, "Takes");  // takes an argument: not a completion
  Frames();
  EXPECT_THAT(calls, IsEmpty());
  EXPECT_TRUE(LogContains("error: Tween.Scale of \"Bucket\": no component has an operation Takes()"));
}

TEST_F(Tweens, OverlappingValueTweensBothEndExactlyAtTheirEnds) {
  Tween::Value(*receiver, 0, 1, 1, "ReceiveA");
  Frames(20);
  Tween::Value(*receiver, 10, -3, 0.5f, "ReceiveB");
  // The first tween has 20 of its 60 steps behind it and takes the other 40 here. The second needs
  // 30 for its half second. Neither sends values after its end, so the counts stay exact.
  Frames(60);
  ASSERT_EQ(receiver->a.size(), 60u);
  ASSERT_EQ(receiver->b.size(), 30u);
  EXPECT_EQ(receiver->a.back(), 1.0f);
  EXPECT_EQ(receiver->b.back(), -3.0f);
  ExpectMonotonic(receiver->a, true);
  ExpectMonotonic(receiver->b, false);
  EXPECT_EQ(Tween::ActiveCount(), 0u);
}

TEST_F(Tweens, LastStepIsExactlyTheEndForAwkwardNumbers) {
  struct Case {
    float from, to, seconds;
  };
  // Near 1e6 floats lie 0.0625 apart, so the fourth case has only 8 increments for 120 steps and
  // many values repeat. It is also the longest case, and its 2 seconds fit into the 200 frames run
  // below.
  const Case cases[] = {{0.1f, 0.3f, 0.7f},     {-2.5f, 1e-3f, 1.0f / 3}, {0.7f, 0.7f, 0.5f},
                        {1e6f, 1e6f + 0.5f, 2}, {0.3f, 0.1f, 0.05f},      {0, 1, 0}};
  for (const Case& c : cases) {
    receiver->a.clear();
    Tween::Value(*receiver, c.from, c.to, c.seconds, "ReceiveA");
    Frames(200);
    ASSERT_FALSE(receiver->a.empty());
    EXPECT_EQ(receiver->a.back(), c.to) << c.from << " to " << c.to;
    ExpectMonotonic(receiver->a, c.from <= c.to);
    // No step may overshoot either end; min and max cover the falling cases too.
    for (float v : receiver->a) EXPECT_TRUE(v >= std::min(c.from, c.to) && v <= std::max(c.from, c.to)) << v;
  }
  // The vector is cleared before each case, so it now holds only the values of the last one.
  EXPECT_EQ(receiver->a.size(), 1u) << "a 0-second tween completes on its first step";
}

TEST_F(Tweens, StandsStillAtTimeScaleZeroAndWhileInactive) {
  Tween::Value(*receiver, 0, 1, 1, "ReceiveA");
  Tween::Scale(*object, Vec3(2), 1);
  Frames(30);
  Time::timeScale = 0;
  Frames(30);
  // A paused tween sends nothing at all, not its old value again.
  EXPECT_EQ(receiver->a.size(), 30u);
  EXPECT_NEAR(scale().x, 1.5f, 1e-4);
  Time::timeScale = 1;
  object->SetActive(false);
  Frames(10);
  EXPECT_EQ(receiver->a.size(), 30u);
  object->SetActive(true);
  Frames(30);
  // 30 steps before the pauses and 30 after: neither the stopped clock nor the inactive object
  // used up any of the second.
  EXPECT_EQ(receiver->a.size(), 60u);
  EXPECT_EQ(receiver->a.back(), 1.0f);
  EXPECT_EQ(scale(), Vec3(2));
}

TEST_F(Tweens, ZeroSecondTweenCompletesEvenAtTimeScaleZero) {
  // With the clock stopped no time passes, so a tween that waited for elapsed time would never
  // end; one of 0 seconds has none to wait for.
  Time::timeScale = 0;
  Tween::Scale(*object, Vec3(4), 0, "First");
  Frames();
  EXPECT_EQ(scale(), Vec3(4));
  EXPECT_THAT(calls, ElementsAre("First"));
}

TEST_F(Tweens, DestroyedTargetsEndSilently) {
  // This receiver stays when the other one is destroyed, so it alone records the completion of the
  // scale tween.
  object->AddComponent<Receiver>();
  GameObject* other = GameObject::Create("Bar");
  auto* bar = other->AddComponent<Receiver>();
  Tween::Value(*bar, 0, 1, 1, "ReceiveA");
  Tween::Scale(*other, Vec3(2), 1, "First");
  Tween::Value(*receiver, 0, 1, 1, "ReceiveA");
  Tween::Scale(*object, Vec3(2), 1, "Second");
  Frames(10);
  Destroy(other);
  Destroy(receiver);  // only the component: the object's scale tween goes on
  Frames(70);
  EXPECT_EQ(Tween::ActiveCount(), 0u);
  EXPECT_EQ(scale(), Vec3(2));
  EXPECT_THAT(calls, ElementsAre("Second")) << "the surviving component only; First's object is gone";
  EXPECT_FALSE(LogContains("error:"));
}

TEST_F(Tweens, CancelOneOrAllOfAnObject) {
  GameObject* other = GameObject::Create("Other");
  auto* otherReceiver = other->AddComponent<Receiver>();
  const TweenId a = Tween::Value(*receiver, 0, 1, 1, "ReceiveA");
  Tween::Value(*receiver, 0, 1, 1, "ReceiveB");
  Tween::Scale(*object, Vec3(2), 1, "First");
  Tween::Value(*otherReceiver, 0, 1, 1, "ReceiveA");
  Frames(10);
  Tween::Cancel(a);
  // Four were started and one is cancelled; the other value tween on the same receiver goes on.
  EXPECT_EQ(Tween::ActiveCount(), 3u);
  Frames(10);
  EXPECT_EQ(receiver->a.size(), 10u);
  Tween::CancelAll(*object);
  // Takes both the value tween on the object's component and the scale tween on the object itself;
  // the other object's tween stays.
  EXPECT_EQ(Tween::ActiveCount(), 1u);
  Frames(60);
  EXPECT_EQ(receiver->b.size(), 20u);
  // A cancelled tween does not call its completion.
  EXPECT_THAT(calls, IsEmpty());
  EXPECT_EQ(otherReceiver->a.back(), 1.0f);
}

TEST_F(Tweens, StartedDuringAFrameStepsFromTheNext) {
  auto* starter = object->AddComponent<Starter>();
  Frames();
  EXPECT_TRUE(starter->started);
  EXPECT_THAT(starter->values, IsEmpty());
  Frames(60);
  ASSERT_EQ(starter->values.size(), 60u);
  // The first value is one full step, 1/60, and not the starting 0.
  EXPECT_NEAR(starter->values.front(), 1.0f / 60, 1e-6);
}

TEST_F(Tweens, ResetEndsEveryTween) {
  Tween::Value(*receiver, 0, 1, 1, "ReceiveA");
  App::Reset();
  EXPECT_EQ(Tween::ActiveCount(), 0u);
}

}  // namespace
