// The hazard watcher on the player's vehicle (finish volumes, obstacles, the pending failure
// screen, its reset at each mission), the pedestrians and the collision relay.
#include "tests/site/loads/loads_test_util.h"

namespace loads_test {
namespace {

// The watcher's callbacks are called directly with made-up contacts. Its `over` flag is static, so
// it outlives a scene, and several tests turn on who sets it and who clears it.
class HazardsTest : public LoadsTest {
 protected:
  // The mission with the three named sound objects (unless `withSounds` is false) and the
  // player's vehicle carrying the watcher.
  pointScript& LoadWatcher(bool withSounds = true) {
    // Captured by value because LoadSite stores this function for the scene builder; a reference
    // to the parameter could outlive the call.
    LoadSite([withSounds](gw::Scene& scene) {
      if (withSounds)
        for (const char* name : {"checkPointSoundEffect", "winerSoundEffect", "LoseAudioEffect"}) {
          auto* source = mission_test::AddStaged<gw::AudioSource>(scene, name);
          source->playOnAwake = false;
          // The clip carries its object's name, so WasPlayed can tell which of the three sources
          // sounded.
          source->clip.Set(gw::AudioClip::Synthesize(name, gw::Synth::Jingle, 0.3f), name);
        }
      gw::GameObject* player = gw::SceneManager::CreateStaged(scene, "Player", nullptr);
      player->tag = "Player";
      // The watcher is given no sounds here: it finds them itself by object name, which is why
      // those names must stay as they are.
      player->AddComponent<pointScript>();
    });
    return *gw::GameObject::Find("Player")->GetComponent<pointScript>();
  }
  static void Obstacle(pointScript& watcher) {
    gw::Collision hit = Hit(Tagged("hurdle"));
    watcher.OnCollisionEnter(hit);
  }
};

TEST_F(HazardsTest, FinishVolumeFailsTheRunOnce) {
  pointScript& watcher = LoadWatcher();
  gw::ClearLog();
  gw::BoxCollider& finish = Tagged("Finish", nullptr, true);
  watcher.OnTriggerEnter(finish);
  EXPECT_TRUE(pointScript::over);
  EXPECT_TRUE(Ended());
  // Ended() is already true, so a second attempt to end the run could only be seen in the log.
  watcher.OnTriggerEnter(finish);
  EXPECT_FALSE(gw::LogContains("ShowGameOver ignored")) << "the watcher's own flag blocks the second end";
  Seconds(4);
  EXPECT_TRUE(Shown("FailDialog"));
}

TEST_F(HazardsTest, ObstacleStopsTheCountdownWithItsSoundAndNoResultScreen) {
  pointScript& watcher = LoadWatcher();
  ASSERT_TRUE(watcher.ad1 && watcher.ad2 && watcher.ad3);
  EXPECT_EQ(watcher.ad3->gameObject().name, "LoseAudioEffect");
  Seconds(1);
  // Forgets whatever played in the first second, so the checks below concern the obstacle alone.
  gw::Audio::ClearPlayed();
  Obstacle(watcher);
  EXPECT_TRUE(pointScript::over);
  EXPECT_TRUE(GamePlayScript::GameComplete);
  EXPECT_TRUE(gw::Audio::WasPlayed("LoseAudioEffect"));
  EXPECT_FALSE(gw::Audio::WasPlayed("checkPointSoundEffect") || gw::Audio::WasPlayed("winerSoundEffect"));

  const float left = GamePlayScript::currentTime;
  // Five seconds is longer than the four after which other tests expect the fail dialog, so its
  // absence here is not mere lateness.
  Seconds(5);
  EXPECT_EQ(GamePlayScript::currentTime, left);
  EXPECT_FALSE(Ended());
  EXPECT_FALSE(Shown("FailDialog") || Shown("CompleteDialog") || Shown("failedImg"));
  EXPECT_TRUE(Shown("Controls"));

  // A later finish volume does nothing while the end is pending.
  watcher.OnTriggerEnter(Tagged("Finish", nullptr, true));
  EXPECT_FALSE(Ended());
}

TEST_F(HazardsTest, ObstacleWithoutSoundObjectsStillStopsTheRun) {
  pointScript& watcher = LoadWatcher(false);
  EXPECT_FALSE(watcher.ad3);
  Obstacle(watcher);
  EXPECT_TRUE(GamePlayScript::GameComplete);
}

TEST_F(HazardsTest, OtherTagsAreNoHazard) {
  pointScript& watcher = LoadWatcher();
  // "finish" and "Hurdle" differ from the real tags only in case. Each object is tried both as a
  // trigger and as a collision, so both callbacks must turn it away.
  for (const char* tag : {"finish", "Hurdle", "park", "Untagged"}) {
    gw::BoxCollider& thing = Tagged(tag, nullptr, true);
    watcher.OnTriggerEnter(thing);
    gw::Collision hit = Hit(thing);
    watcher.OnCollisionEnter(hit);
  }
  EXPECT_FALSE(pointScript::over);
  EXPECT_FALSE(GamePlayScript::GameComplete);
}

TEST_F(HazardsTest, GameOverCallShowsThePendingFailureAndRearms) {
  pointScript& watcher = LoadWatcher();
  // Without a pending end the call must do nothing; otherwise the later check that it ends the run
  // would prove little.
  watcher.GameOverCall();
  EXPECT_FALSE(Ended()) << "nothing pending";

  Obstacle(watcher);
  watcher.GameOverCall();
  EXPECT_TRUE(Ended());
  // Showing the failure also clears the flag, so the watcher can react again.
  EXPECT_FALSE(pointScript::over);
  Seconds(4);
  EXPECT_TRUE(Shown("FailDialog"));
  // Nothing is pending by now, so only the lookup by name is tested; scene wiring depends on that
  // name.
  EXPECT_TRUE(watcher.CallMethod("GameOverCall")) << "callable from scene wiring";
}

TEST_F(HazardsTest, OkClickEndsTheWatchersRun) {
  pointScript& watcher = LoadWatcher();
  EXPECT_TRUE(controller().CallMethod("OK_Click"));
  EXPECT_TRUE(pointScript::over);
  watcher.OnTriggerEnter(Tagged("Finish", nullptr, true));
  EXPECT_FALSE(Ended());
}

TEST_F(HazardsTest, NextMissionStartsWithTheFinishVolumesArmed) {
  // The first watcher is not kept, since the second load replaces its scene.
  Obstacle(LoadWatcher());
  ASSERT_TRUE(pointScript::over);
  // Restart: a new gameplay scene in the same app run.
  pointScript& watcher = LoadWatcher();
  // A static flag does not reset with the scene. If the new mission left it set, its finish
  // volumes would be dead from the start.
  EXPECT_FALSE(pointScript::over);
  watcher.OnTriggerEnter(Tagged("Finish", nullptr, true));
  EXPECT_TRUE(Ended());
}

// --- pedestrians and the relay -----------------------------------------------------------------

TEST_F(HazardsTest, PedestrianFreezesOnlyWhenThePlayerHitsIt) {
  LoadSite();
  struct Case {
    const char* tag;
    bool freezes;
  };
  for (const Case& c : {Case{"Player", true}, Case{"car1", false}, Case{"player", false}}) {
    SCOPED_TRACE(c.tag);
    // The collider and animator are added while the walker is still inactive, so both are there
    // when it wakes.
    auto& walker = Add<CharacterScript>("Walker", [](CharacterScript& w) {
      w.gameObject().AddComponent<gw::BoxCollider>();
      w.gameObject().AddComponent<gw::Animator>();
    });
    gw::Collision hit = Hit(Tagged(c.tag));
    walker.OnCollisionEnter(hit);
    EXPECT_EQ(walker.GetComponent<gw::BoxCollider>()->enabled(), !c.freezes);
    EXPECT_EQ(walker.GetComponent<gw::Animator>()->enabled(), !c.freezes);
  }
}

TEST_F(HazardsTest, ChildPartTellsItsOwner) {
  LoadSite();
  auto& owner = Add<ParentScript>("Owner");
  auto& part = Add<ChildScript>("Part", [&](ChildScript& p) { p.parentScript = &owner; });
  gw::ClearLog();
  gw::Collision hit = Hit(Tagged("Untagged"));
  part.OnCollisionEnter(hit);
  EXPECT_EQ(LogCount("child collided"), 1);

  gw::ClearLog();
  auto& orphan = Add<ChildScript>("Orphan");
  // The count of 1 below is taken after this hit, so the collision must neither add a second
  // report nor reach an owner.
  orphan.OnCollisionEnter(hit);
  EXPECT_EQ(LogCount("Orphan (ChildScript)"), 1) << "reported once, when it woke";
  EXPECT_EQ(LogCount("child collided"), 0);
}

}  // namespace
}  // namespace loads_test
