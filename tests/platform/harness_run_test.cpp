// Running scripts: what each core command does, and the message and exit code of every way a
// line can fail (failed expectations, PATHs that do not resolve, missing instances, stops).
#include <gmock/gmock.h>

#include "tests/platform/harness_test_util.h"

namespace harness_test {
namespace {

using ::testing::HasSubstr;

TEST_F(HarnessTest, PrefsCommandsWriteTheStoreAndExpectationsReadIt) {
  // The last comparison passes because 0.25 lies 0.05 from 0.3, inside the tolerance of 0.06.
  const auto outcome =
      Run("prefs.int Coins 250\n"
          "prefs.float Volume 0.25\n"
          "expect.pref.int Coins 250\n"
          "expect.pref.float Volume 0.25\n"
          "expect.pref.float Volume 0.3 0.06\n"
          "print.prefs\n");
  EXPECT_EQ(outcome.exitCode, gw::kExitOk) << outcome.message;
  // Read straight from the store, so the test does not rest on the harness's own expectations
  // alone.
  EXPECT_EQ(gw::PlayerPrefs::GetInt("Coins"), 250);
  EXPECT_TRUE(gw::LogContains("prefs: 2 keys"));
  EXPECT_TRUE(gw::LogContains("\"Coins\" int 250"));
  EXPECT_TRUE(gw::LogContains("\"Volume\" float 0.25"));

  EXPECT_EQ(Run("prefs.clear\n").exitCode, gw::kExitOk);
  EXPECT_FALSE(gw::PlayerPrefs::HasKey("Coins"));
}

// The counts add up as follows: 3 frames, then 0.5 s adds 30 for 33, which is 33/60 = 0.55 s. The
// gauge reaches 40 ticks seven frames later. The repeated until passes with timeout 0 and runs no
// frame, because its condition already holds at the first check.
TEST_F(HarnessTest, FramesSecondsAndUntilAdvanceExactly) {
  // Every frame is 1/60 s; until checks before each frame, so it stops on the first that holds.
  const auto outcome =
      Run("frames 3\n"
          "expect.static Time.frameCount == 3\n"
          "seconds 0.5\n"
          "expect.static Time.frameCount == 33\n"
          "expect.static Time.time == 0.55\n"
          "until static Gauge.ticks >= 40\n"
          "expect.static Time.frameCount == 40\n"
          "until static Gauge.ticks >= 40 timeout 0\n"
          "expect.static Time.frameCount == 40\n");
  EXPECT_EQ(outcome.exitCode, gw::kExitOk) << outcome.message;
}

// The calls pass integers, a fraction, quoted text and an object path, so each needs its own
// conversion. Their effects show without a frame in between: 2 and -5 leave count at -3.
TEST_F(HarnessTest, CallRunsTheOperationOnTheScenesInstance) {
  const auto outcome =
      Run("call Gauge.Add 2\n"
          "call Gauge.Add -5\n"
          "call Gauge.SetLevel 0.75\n"
          "call Gauge.Label \"two words\"\n"
          "call Gauge.Aim @Root/Hidden\n"
          "call Gauge.Win\n"
          "expect.static Gauge.count == -3\n"
          "expect.static Gauge.level > 0.7\n"
          "expect.static Gauge.label == \"two words\"\n"
          "expect.static Gauge.wins == 1\n"
          "expect.static Gauge.target != null\n"
          "expect.static Gauge.on == false\n");
  EXPECT_EQ(outcome.exitCode, gw::kExitOk) << outcome.message;
  // The script only showed that the reference is not null; which object it names is checked here.
  EXPECT_EQ(RootGauge()->target->name, "Hidden");
}

TEST_F(HarnessTest, AnInactiveInstanceAnswersWhenThereIsNoActiveOne) {
  // The call and the expectation look the instance up separately and must settle on the same one,
  // or count would not read 4.
  const auto outcome =
      Run("load Dormant\n"
          "call Gauge.Add 4\n"
          "expect.static Gauge.count == 4\n");
  EXPECT_EQ(outcome.exitCode, gw::kExitOk) << outcome.message;
}

TEST_F(HarnessTest, LoadAndExpectScene) {
  // print fails when its path does not resolve, so the last line proves that paths are looked up
  // in the newly loaded scene.
  const auto outcome =
      Run("expect.scene Test\n"
          "load Other\n"
          "expect.scene Other\n"
          "print @Lonely\n");
  EXPECT_EQ(outcome.exitCode, gw::kExitOk) << outcome.message;
}

TEST_F(HarnessTest, PrintShowsTheObjectOrComponentAPathNames) {
  // Each print must log exactly one entry, in script order, because the checks below pick the last
  // four by position.
  const auto outcome =
      Run("print @Root/Target\n"
          "print Gauge.items[1]\n"
          "print Gauge.partner\n"
          "print.scene\n");
  ASSERT_EQ(outcome.exitCode, gw::kExitOk) << outcome.message;
  const auto& log = gw::LogHistory();
  // Guards the subtractions below: n is unsigned, so n - 4 on a shorter log would wrap round to a
  // huge index.
  ASSERT_GE(log.size(), 4u);
  const size_t n = log.size();
  EXPECT_THAT(log[n - 4], HasSubstr("@Root/Target = {"));
  EXPECT_THAT(log[n - 4], HasSubstr("\"Target\""));
  EXPECT_THAT(log[n - 3], HasSubstr("Gauge.items[1] = {"));
  EXPECT_THAT(log[n - 3], HasSubstr("\"B\""));
  // A component reference prints that component: the spare gauge, not its object.
  EXPECT_THAT(log[n - 2], HasSubstr("Gauge.partner = {"));
  EXPECT_THAT(log[n - 2], HasSubstr("\"spare\""));
  EXPECT_THAT(log[n - 2], HasSubstr("\"type\":\"Gauge\""));
  EXPECT_THAT(log[n - 1], HasSubstr("\"scene\": \"Test\""));
}

TEST_F(HarnessTest, ExpectLogFindsLinesLoggedDuringTheRun) {
  // The search is for part of a line: "crane parked" is found in "the crane parked".
  EXPECT_EQ(Run("call Gauge.Say \"the crane parked\"\nexpect.log \"crane parked\"\n").exitCode, gw::kExitOk);
}

// Each script stops on its last line with exit code 1 and exactly this message.
TEST_F(HarnessTest, FailuresNameTheLineWhatWasExpectedAndWhatCame) {
  // Both kinds exit with 1; the outcome's failedExpectation tells a comparison that came out false
  // from a line that could not be carried out.
  enum Kind { kExpectation, kError };
  struct Case {
    const char* script;
    Kind kind;
    const char* message;
  };
  // At 60 ticks a second a timeout of 0.5 s ends at 30 ticks, and an until without a timeout gives
  // up after 60 s. Pref checks compare the type too, so a float 5 does not satisfy pref.int 5, and
  // 0.5 misses 0.6 because 0.1 exceeds the tolerance of 0.05. An unset pref is reported as no
  // value rather than 0.
  const Case cases[] = {
      // failed expectations
      {"call Gauge.Add 2\nexpect.static Gauge.count == 3", kExpectation, "t.gw:2: expected Gauge.count == 3, got 2"},
      {"expect.static Gauge.count > 0", kExpectation, "t.gw:1: expected Gauge.count > 0, got 0"},
      {"expect.static Gauge.label != idle", kExpectation, "t.gw:1: expected Gauge.label != idle, got \"idle\""},
      {"expect.static Gauge.on == true", kExpectation, "t.gw:1: expected Gauge.on == true, got false"},
      {"expect.static Gauge.target == null", kExpectation, "t.gw:1: expected Gauge.target == null, got a reference"},
      {"expect.static Time.timeScale < 1", kExpectation, "t.gw:1: expected Time.timeScale < 1, got 1"},
      {"prefs.int Coins 3\nexpect.pref.int Coins 5", kExpectation,
       "t.gw:2: expected pref.int \"Coins\" == 5, got int 3"},
      {"expect.pref.int Coins 5", kExpectation, "t.gw:1: expected pref.int \"Coins\" == 5, got no value"},
      {"prefs.float Coins 5\nexpect.pref.int Coins 5", kExpectation,
       "t.gw:2: expected pref.int \"Coins\" == 5, got float 5"},
      {"prefs.float V 0.5\nexpect.pref.float V 0.6 0.05", kExpectation,
       "t.gw:2: expected pref.float \"V\" == 0.6 (within 0.05), got float 0.5"},
      {"expect.scene Other", kExpectation, "t.gw:1: expected scene \"Other\", got \"Test\""},
      {"until static Gauge.ticks >= 100 timeout 0.5", kExpectation,
       "t.gw:1: expected Gauge.ticks >= 100 within 0.5 s, got 30"},
      {"until static Gauge.count == 1", kExpectation, "t.gw:1: expected Gauge.count == 1 within 60 s, got 0"},
      {"load Other\nuntil static Gauge.count == 1 timeout 0.1", kExpectation,
       "t.gw:2: expected Gauge.count == 1 within 0.1 s, got no Gauge in scene \"Other\""},
      // errors: what a line names is not there, or cannot be compared
      {"print @Nowhere", kError, "t.gw:1: @Nowhere does not resolve: no object \"Nowhere\" in scene \"Test\""},
      {"print @Root/A/Deep", kError, "t.gw:1: @Root/A/Deep does not resolve: \"Root/A\" has no child \"Deep\""},
      {"print @Root//A", kError, "t.gw:1: @Root//A does not resolve: \"Root\" has no child \"\""},
      {"print Gauge.items[2]", kError,
       "t.gw:1: Gauge.items[2] does not resolve: Gauge.items[2]: index 2 is out of range (the list has 2 elements)"},
      {"print Gauge.items", kError,
       "t.gw:1: Gauge.items does not resolve: the field is a list; name an element with [i]"},
      {"print Gauge.count", kError, "t.gw:1: Gauge.count does not resolve: the field holds a value, not a reference"},
      {"print Gauge.nothing", kError, "t.gw:1: Gauge.nothing does not resolve: Gauge has no field \"nothing\""},
      {"load Other\nprint Gauge.target", kError, "t.gw:2: Gauge.target does not resolve: no Gauge in scene \"Other\""},
      {"load Other\ncall Gauge.Win", kError, "t.gw:2: call Gauge.Win: no Gauge in scene \"Other\""},
      {"call Gauge.Aim @Root/Nope", kError,
       "t.gw:1: call Gauge.Aim: expected an object \"@path\" in scene \"Test\", found \"@Root/Nope\""},
      {"load Nowhere", kError, "t.gw:1: scene \"Nowhere\" could not be loaded (see the errors above)"},
      {"expect.static Gauge.offset == 1", kError,
       "t.gw:1: Gauge.offset == 1: the field holds a Vec3; expect.static compares numbers, true/false, "
       "text and references"},
      {"expect.static Gauge.label < b", kError, "t.gw:1: Gauge.label < b: text compares with == or != only"},
      {"expect.static Gauge.count == many", kError, "t.gw:1: Gauge.count == many: \"many\" is not a number"},
      {"expect.static Time.nothing == 1", kError, "t.gw:1: Time has no field \"nothing\""},
      // the game quit with lines left
      {"call Gauge.Quit\nframes 5\nexpect.scene Test", kError,
       "t.gw:2: the run stopped (the game quit or the frame limit was reached) before the script ended"},
  };
  for (const Case& c : cases) {
    // The expected messages count ticks and calls from zero, and one case quits the app, so each
    // case needs a fresh run. The scene is loaded after the reset, so that the reset cannot undo
    // the load.
    gw::App::Reset();
    ASSERT_TRUE(gw::SceneManager::LoadSceneNow("Test"));
    // Saved prefs need clearing of their own: one case stores 3 under Coins, and the case after it
    // expects no value for the same key.
    gw::PlayerPrefs::DeleteAll();
    const gw::ScriptOutcome outcome = Run(c.script);
    EXPECT_EQ(outcome.exitCode, gw::kExitFailed) << c.script;
    EXPECT_EQ(outcome.message, c.message) << c.script;
    EXPECT_EQ(outcome.failedExpectation, c.kind == kExpectation) << c.script;
  }
}

TEST_F(HarnessTest, StopsAtTheFirstFailure) {
  const auto outcome = Run("call Gauge.Add 1\nexpect.static Gauge.count == 2\ncall Gauge.Add 1\n");
  EXPECT_EQ(outcome.exitCode, gw::kExitFailed);
  // A third line that still ran would have left 2 here.
  EXPECT_EQ(RootGauge()->count, 1);
}

TEST_F(HarnessTest, AQuitDuringTheLastLineEndsTheScriptAsPlanned) {
  // The quit ends the run after the first of the five frames; with no line left to execute,
  // stopping early counts as success. The same two lines followed by a third are an error in the
  // table above.
  const auto outcome = Run("call Gauge.Quit\nframes 5\n");
  EXPECT_EQ(outcome.exitCode, gw::kExitOk) << outcome.message;
  EXPECT_EQ(gw::Time::frameCount, 1);
}

}  // namespace
}  // namespace harness_test
