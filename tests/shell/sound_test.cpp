// The jingle player and the canvas-camera switch: Instance finds a manager that has not woken
// yet and follows scene loads, one-shots overlap; the canvas draws through its camera while
// its panel is active.
#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"
#include "tests/shell/shell_scene_util.h"

namespace shell_test {
namespace {

// Asks for the manager while it wakes, before the manager's object (later in the scene) has.
class EarlyAsker : public gw::Component {
  GW_COMPONENT(EarlyAsker)
 public:
  // Static, so a test can read the answer after the scene has loaded; SetUp clears it, or a
  // pointer from one test would reach the next.
  static inline SoundManager* seen = nullptr;
  void Awake() override { seen = SoundManager::Instance(); }
};

// Each scene the builder makes has two roots, the asker and then the sounds object. The latter's
// name ends in the scene's name, which lets a test tell whose manager it was given.
class SoundManagerTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    EarlyAsker::seen = nullptr;
    gw::SceneManager::SetSceneBuilder([](const std::string& name, gw::Scene& scene) {
      // Must be staged before the manager: with the order turned round, the manager would already
      // be awake when asked and the early search would go untested.
      gw::SceneManager::CreateStaged(scene, "Asker", nullptr)->AddComponent<EarlyAsker>();
      gw::GameObject* go = gw::SceneManager::CreateStaged(scene, "Sounds " + name, nullptr);
      go->AddComponent<gw::AudioSource>()->playOnAwake = false;
      auto* manager = go->AddComponent<SoundManager>();
      // The tests ask for these clips by the last part of the path, "beep" and "jingle".
      manager->pausedClip.path = "synth/beep";
      manager->completeClip.path = "synth/jingle";
      return true;
    });
  }
};

TEST_F(SoundManagerTest, InstanceIsFoundBeforeTheManagerWakes) {
  ASSERT_TRUE(gw::SceneManager::LoadSceneNow("A"));
  // Checked first because two null pointers would also pass the comparison with Instance below.
  ASSERT_NE(EarlyAsker::seen, nullptr);
  EXPECT_EQ(EarlyAsker::seen, gw::FindObjectOfType<SoundManager>());
  EXPECT_EQ(SoundManager::Instance(), EarlyAsker::seen);
}

TEST_F(SoundManagerTest, InstanceFollowsSceneLoads) {
  ASSERT_TRUE(gw::SceneManager::LoadSceneNow("A"));
  // LoadScene is given one frame to take effect, whereas LoadSceneNow is used without one.
  gw::SceneManager::LoadScene("B");
  Frames(1);
  ASSERT_NE(SoundManager::Instance(), nullptr);
  EXPECT_EQ(SoundManager::Instance()->gameObject().name, "Sounds B");
  // B's early asker came before B's manager woke: the search found B's, not A's gone one.
  EXPECT_EQ(EarlyAsker::seen, SoundManager::Instance());
}

TEST_F(SoundManagerTest, OneShotsOverlapAndWorkBeforeTheSceneStarts) {
  ASSERT_TRUE(gw::SceneManager::LoadSceneNow("A"));
  SoundManager* sounds = SoundManager::Instance();
  sounds->PlaySfx(sounds->completeClip);  // before the manager's Start
  Frames(1);
  sounds->PlaySfx(sounds->pausedClip);
  int oneShots = 0;
  // Adds 1 for each voice that is a one-shot and comes from this scene's sounds object. A sum of 2
  // means the beep did not cut off the jingle started a frame earlier.
  for (const gw::VoiceInfo& v : gw::Audio::Voices()) oneShots += v.oneShot && v.source == "Sounds A";
  EXPECT_EQ(oneShots, 2);
  EXPECT_TRUE(gw::Audio::WasPlayed("jingle"));
  EXPECT_TRUE(gw::Audio::WasPlayed("beep"));
}

TEST_F(SceneTest, CanvasDrawsThroughItsCameraWhileThePanelIsActive) {
  gw::SceneManager::SetSceneBuilder([](const std::string&, gw::Scene& scene) {
    gw::GameObject* cam = gw::SceneManager::CreateStaged(scene, "PanelCamera", nullptr);
    auto* camera = cam->AddComponent<gw::Camera>();
    // Off from the start, so that the enabled check in the first round can only pass if activating
    // the panel turned the camera on.
    camera->SetEnabled(false);
    auto* canvas = gw::SceneManager::CreateStaged(scene, "Canvas", nullptr)->AddComponent<gw::Canvas>();
    gw::GameObject* panel = gw::SceneManager::CreateStaged(scene, "Panel", &canvas->transform());
    panel->SetActive(false);
    auto* handling = panel->AddComponent<CanvasCameraHandling>();
    handling->camera = camera;
    handling->canvas = canvas;
    return true;
  });
  ASSERT_TRUE(gw::SceneManager::LoadSceneNow("Menu"));
  auto* canvas = gw::FindObjectOfType<gw::Canvas>();
  auto* camera = gw::FindObjectOfType<gw::Camera>(true);
  gw::GameObject* panel = gw::FindObjectAtPath(gw::SceneManager::GetActiveScene(), "Canvas/Panel");
  ASSERT_TRUE(canvas && camera && panel);
  // The second round shows that switching back leaves the camera and canvas ready to be switched
  // again.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    panel->SetActive(true);
    EXPECT_TRUE(camera->enabled());
    EXPECT_EQ(canvas->renderMode, gw::Canvas::RenderMode::Camera);
    EXPECT_TRUE(canvas->drawsThroughCamera());
    // Called while the panel is still active, so the two checks below measure this call and not
    // the deactivation that follows them.
    panel->GetComponent<CanvasCameraHandling>()->DeActivePannel();
    EXPECT_FALSE(camera->enabled());
    EXPECT_EQ(canvas->renderMode, gw::Canvas::RenderMode::Overlay);
    panel->SetActive(false);
  }
}

}  // namespace
}  // namespace shell_test
