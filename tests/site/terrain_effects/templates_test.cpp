// The group's templates as content builds them: each loads without errors and works in its
// first frames (the stamped pad raises its patch and its collider, the dust waits for a marked
// visitor, the belt scrolls, the mixer's drum turns).
#include <gtest/gtest.h>

#include <functional>

#include "engine/content/content.h"
#include "engine/platform/platform.h"
#include "tests/site/terrain_effects/terrain_effects_test_util.h"

namespace {

using gw::GameObject;

// Loads each template as the only root of a fresh scene, runs it for 60 frames and checks that its
// scripts have done their work without logging an error. SetUp registers the types before any
// scene is built, Load installs a scene builder for one template, and Part finds the objects a
// check needs. The cases share one test and one log, so the loop clears the log before each load.
class Templates : public site_test::SiteFrames {
 protected:
  void SetUp() override {
    static const bool installed = [] {
      gw::InstallEngine();
      RegisterTerrainAndEffects(gw::Types());
      return true;
    }();
    (void)installed;
    SiteFrames::SetUp();
  }
  void TearDown() override {
    SiteFrames::TearDown();
    // Cleared last, so that no later test builds its scenes with the builder Load left behind.
    gw::SceneManager::SetSceneBuilder(nullptr);
  }
  // The template as the only root of a fresh scene, or nullptr with a failure.
  static GameObject* Load(const std::string& name) {
    std::vector<gw::ContentError> errors;
    // The lambda refers to this call's locals, so it serves only the LoadSceneNow below; the next
    // Load replaces it.
    gw::SceneManager::SetSceneBuilder(
        [&](const std::string&, gw::Scene& scene) { return gw::BuildTemplate(name, scene, errors); });
    const bool loaded = gw::SceneManager::LoadSceneNow("Yard");
    for (const gw::ContentError& e : errors) ADD_FAILURE() << e.ToString();
    // The empty check must come before front(), which needs at least one root.
    if (!loaded || gw::SceneManager::GetActiveScene().roots().empty()) return nullptr;
    return gw::SceneManager::GetActiveScene().roots().front();
  }
  static GameObject* Part(GameObject* root, const char* path) {
    gw::Transform* t = root->transform().Find(path);
    return t ? &t->gameObject() : nullptr;
  }
};

TEST_F(Templates, EachBuildsAndWorksInItsFirstFrames) {
  struct Case {
    const char* name;
    std::function<void(GameObject*)> check;  // after one second of frames
  };
  const Case cases[] = {
      {"site/terrain_effects/stamped_pad",
       [](GameObject* root) {
         auto* terrain = Part(root, "Ground")->GetComponent<gw::Terrain>();
         auto* stamp = Part(root, "Compactor")->GetComponent<TerrainScript>();
         // The stamp writes val times the previous frame's length, so with equal steps of 1/60 the
         // height is the same from the second frame on.
         const float written = 1.0f / 60 * stamp->val;
         EXPECT_FLOAT_EQ(terrain->GetHeight(stamp->posXInTerrain, stamp->posYInTerrain), written);
         EXPECT_FLOAT_EQ(terrain->GetHeight(0, 0), 0);
         auto* collider = terrain->gameObject().GetComponent<gw::TerrainCollider>();
         const int n = terrain->resolution();
         ASSERT_EQ(collider->heights().size(), size_t(n * n));
         // Samples lie row by row, so column 64 of row 40 on a 129-wide grid is index 40 * 129 +
         // 64 = 5224. The terrain keeps normalised heights and the collider scaled ones, hence the
         // factor size.y.
         EXPECT_FLOAT_EQ(collider->heights()[size_t(stamp->posYInTerrain * n + stamp->posXInTerrain)],
                         written * terrain->size.y);
       }},
      {"site/terrain_effects/dust_source",
       [](GameObject* root) {
         auto* effect = root->GetComponent<EnanleDustEffect>();
         EXPECT_EQ(effect->objectEnable.get(), Part(root, "Dust"));
         EXPECT_FALSE(effect->objectEnable->activeSelf());
       }},
      {"site/terrain_effects/conveyor",
       [](GameObject* root) {
         auto* belt = Part(root, "Belt")->GetComponent<gw::MeshRenderer>();
         // Compared with the engine's clock rather than a counted second: at time 1 the offset is
         // 0.5.
         EXPECT_NEAR(belt->sharedMaterial()->GetTextureOffset("_MainTex").x, gw::Time::time * 0.5, 1e-4);
       }},
      {"site/terrain_effects/cement_mixer",
       [](GameObject* root) {
         GameObject* drum = Part(root, "Drum");
         ASSERT_NE(drum->GetComponent<RotateScript>(), nullptr);
         // The turns add up to -180 degrees, the same orientation as the 180 read back here.
         EXPECT_NEAR(drum->transform().localEulerAngles().z, 180, 0.01);  // 60 frames of -3 degrees
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared before the load, so errors logged while building count against this template and not
    // the next.
    gw::ClearLog();
    GameObject* root = Load(c.name);
    ASSERT_NE(root, nullptr);
    Frames(60);
    c.check(root);
    EXPECT_EQ(ErrorCount(), 0) << (gw::LogHistory().empty() ? "" : gw::LogHistory().front());
  }
}

}  // namespace
