// The shell's scenes and templates build with the content loader without a single error, and
// unset references of a shell component are reported by field.
#include <gtest/gtest.h>

#include "engine/content/content.h"
#include "shell/scene_refs.h"
#include "tests/shell/shell_scene_util.h"

namespace shell_test {
namespace {

TEST_F(SceneTest, ShellScenesAndTemplatesBuildCleanly) {
  for (const char* name : {"Opening", "MainMenu", "LevelSelection"}) {
    SCOPED_TRACE(name);
    gw::Scene scene;
    std::vector<gw::ContentError> errors;
    EXPECT_TRUE(gw::BuildScene(name, scene, errors));
    for (const auto& e : errors) ADD_FAILURE() << e.ToString();
  }
  for (const char* name : {"shell/menu_button", "shell/level_button"}) {
    SCOPED_TRACE(name);
    gw::Scene scene;
    std::vector<gw::ContentError> errors;
    EXPECT_TRUE(gw::BuildTemplate(name, scene, errors));
    for (const auto& e : errors) ADD_FAILURE() << e.ToString();
  }
}

TEST_F(SceneTest, UnsetReferencesAreReportedByField) {
  gw::GameObject* go = gw::GameObject::Create("Pause");
  gw::ClearLog();
  auto* pause = go->AddComponent<PauseScript>();  // wakes at once, with nothing set
  EXPECT_EQ(ReportUnsetRefs(*pause), 6);
  EXPECT_TRUE(gw::LogContains("Pause (PauseScript): field \"Pausedialouge\" needs a GameObject and is not set"));
  pause->ShowPauseDialouge();  // nothing to show; time still stops
  EXPECT_EQ(gw::Time::timeScale, 0);
}

}  // namespace
}  // namespace shell_test
