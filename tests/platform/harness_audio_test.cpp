// The harness's expect.played on a headless run: clips played on the silent device are
// recorded, and a missing one is reported with what did play.
#include <gmock/gmock.h>

#include "engine/audio/audio.h"
#include "tests/platform/harness_test_util.h"

namespace harness_test {
namespace {

class HarnessAudio : public HarnessTest {
 protected:
  void SetUp() override {
    HarnessTest::SetUp();
    fills_["Music"] = [](gw::Scene& s) {
      auto* source = gw::SceneManager::CreateStaged(s, "Radio", nullptr)->AddComponent<gw::AudioSource>();
      source->clip.path = "synth/jingle";
    };
  }
};

TEST_F(HarnessAudio, ExpectsClipsThatPlayed) {
  EXPECT_EQ(Run("expect.played jingle").message, "t.gw:1: expected clip \"jingle\" played, got nothing played");
  const auto outcome = Run("load Music\nframes 1\nexpect.played jingle\nuntil played jingle timeout 0\n");
  EXPECT_EQ(outcome.exitCode, gw::kExitOk) << outcome.message;
  const auto missing = Run("expect.played horn");
  EXPECT_EQ(missing.exitCode, gw::kExitFailed);
  EXPECT_TRUE(missing.failedExpectation);
  EXPECT_EQ(missing.message, "t.gw:1: expected clip \"horn\" played, got 1 plays: \"jingle\"");
}

}  // namespace
}  // namespace harness_test
