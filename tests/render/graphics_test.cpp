// One-frame mesh draws (seen by the backend's render step of that frame only) and quality
// levels with their clamp and what they switch on.
#include <gtest/gtest.h>

#include "tests/render/render_test_util.h"

using namespace gw;

namespace {

// Draws once, in its first Update.
class OneDraw : public Component {
  GW_COMPONENT(OneDraw)
 public:
  void Update() override {
    if (done) return;
    done = true;
    Graphics::DrawMesh(Mesh::LoadAsset("builtin/sphere"), Mat4(1), std::make_shared<Material>(),
                       LayerFromName("Radar"));
  }
  bool done = false;
};

// What the backend would see in its render step, frame by frame.
class DrawWatcher : public System {
 public:
  void Render() override { seen.push_back(Graphics::FrameDraws().size()); }
  std::vector<size_t> seen;
};

class Drawing : public test::RenderTest {};

TEST_F(Drawing, DrawMeshLastsOneFrame) {
  DrawWatcher watcher;
  App::AddSystem(&watcher);
  GameObject::Create("drawer")->AddComponent<OneDraw>();
  Frames(3);
  App::RemoveSystem(&watcher);
  EXPECT_EQ(watcher.seen, (std::vector<size_t>{1, 0, 0}));
  EXPECT_TRUE(Graphics::FrameDraws().empty());
}

TEST_F(Drawing, QualityLevelsClampAndDriveShadowsAndMsaa) {
  EXPECT_EQ(QualitySettings::GetQualityLevel(), QualitySettings::kDefaultLevel);
  EXPECT_EQ(QualitySettings::names().size(), 6u);
  EXPECT_EQ(QualitySettings::names().front(), "Very Low");
  EXPECT_EQ(QualitySettings::names().back(), "Ultra");
  struct Case {
    int asked, level;
    bool shadows;
    int msaa;
    bool error;
  };
  const Case cases[] = {{0, 0, false, 0, false}, {1, 1, false, 0, false}, {2, 2, true, 0, false},
                        {4, 4, true, 4, false},  {5, 5, true, 4, false},  {9, 5, true, 4, true},
                        {-3, 0, false, 0, true}};
  for (const Case& c : cases) {
    ClearLog();
    QualitySettings::SetQualityLevel(c.asked);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), c.level) << c.asked;
    EXPECT_EQ(QualitySettings::shadows(), c.shadows) << c.asked;
    EXPECT_EQ(QualitySettings::antiAliasing(), c.msaa) << c.asked;
    EXPECT_EQ(LogContains("error: quality level " + std::to_string(c.asked) + " is outside 0..5"), c.error);
  }
  App::Reset();
  EXPECT_EQ(QualitySettings::GetQualityLevel(), QualitySettings::kDefaultLevel);
}

}  // namespace
