// A scene's own lighting: its fog and ambient hold while it is enabled, and the defaults come
// back when it is switched off or goes with its object.
#include "tests/render/render_test_util.h"

namespace gw::test {
namespace {

class SceneLightingTest : public RenderTest {};

TEST_F(SceneLightingTest, HoldsWhileEnabledAndGivesBackTheDefaults) {
  const RenderSettings defaults;
  GameObject* go = GameObject::Create("Sky");
  auto* lighting = go->AddComponent<SceneLighting>();
  lighting->SetEnabled(false);
  lighting->settings.fog = true;
  lighting->settings.fogEndDistance = 700;
  lighting->settings.ambientLight = Color(0.2f, 0.3f, 0.4f, 1);

  lighting->SetEnabled(true);
  EXPECT_TRUE(renderSettings.fog);
  EXPECT_EQ(renderSettings.fogEndDistance, 700);
  EXPECT_EQ(renderSettings.ambientLight, Color(0.2f, 0.3f, 0.4f, 1));

  lighting->SetEnabled(false);
  EXPECT_FALSE(renderSettings.fog);
  EXPECT_EQ(renderSettings.ambientLight, defaults.ambientLight);

  lighting->SetEnabled(true);
  Destroy(go);
  Frames(1);
  EXPECT_FALSE(renderSettings.fog);
}

}  // namespace
}  // namespace gw::test
