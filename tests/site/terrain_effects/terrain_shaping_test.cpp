// TerrainScript's one-frame-late stamp with its collider kept in step, its refusal at the grid's
// edges, and MeshMaker's copies stepped along Z, one per press and one frame each.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "tests/site/terrain_effects/terrain_effects_test_util.h"

namespace {

using gw::Vec3;

constexpr float kBase = 0.5f;  // the grid's height before any stamp

class Stamping : public site_test::SiteFrames {
 protected:
  void SetUp() override {
    SiteFrames::SetUp();
    gw::GameObject* ground = gw::GameObject::Create("Ground");
    ground->transform().SetPosition(Vec3(10, 2, 20));
    terrain = ground->AddComponent<gw::Terrain>();
    terrain->size = Vec3(128, 10, 128);  // 129 x 129 samples
    collider = ground->AddComponent<gw::TerrainCollider>();
    const int n = terrain->resolution();
    ASSERT_TRUE(terrain->SetHeights(0, 0, {n, n, std::vector<float>(size_t(n * n), kBase)}));
    stamp = gw::GameObject::Create("Stamp")->AddComponent<TerrainScript>();
    stamp->terr = terrain;
  }
  // Puts the stamp p metres from the terrain's corner.
  void PlaceAt(float px, float pz) { stamp->transform().SetPosition(Vec3(10 + px, 7, 20 + pz)); }
  float HeightAt(int column, int row) const { return terrain->GetHeight(column, row); }
  float ColliderAt(int column, int row) const {
    return collider->heights()[size_t(row * terrain->resolution() + column)];
  }

  gw::Terrain* terrain = nullptr;
  gw::TerrainCollider* collider = nullptr;
  TerrainScript* stamp = nullptr;
};

TEST_F(Stamping, WritesThePreviousFramesHeightIntoThePatchAndTheCollider) {
  PlaceAt(64, 40);  // 64 * 129 / 128 = 64.5 -> column 64; 40.3 -> row 40
  stamp->val = 6;
  struct Step {
    float dt;
    float written;  // normalised height in the patch after the frame
    float desired;  // what the next frame will write
  };
  // The first frame writes the initial 0; a paused frame (dt 0) writes what the frame before
  // worked out and sets up 0 for the next.
  const Step steps[] = {{1.0f / 60, 0, 0.1f}, {1.0f / 30, 0.1f, 0.2f}, {0, 0.2f, 0}, {1.0f / 60, 0, 0.1f}};
  for (const Step& s : steps) {
    Frames(1, s.dt);
    SCOPED_TRACE(testing::Message() << "dt " << s.dt);
    EXPECT_EQ(stamp->hmWidth, 129);
    EXPECT_EQ(stamp->hmHeight, 129);
    EXPECT_EQ(stamp->posXInTerrain, 64);
    EXPECT_EQ(stamp->posYInTerrain, 40);
    EXPECT_FLOAT_EQ(stamp->desiredHeight, s.desired);
    // The patch is columns 39..88 and rows 15..64: the object's sample is just past the middle.
    for (int column : {39, 64, 88})
      for (int row : {15, 40, 64}) {
        EXPECT_FLOAT_EQ(HeightAt(column, row), s.written) << column << ", " << row;
        EXPECT_FLOAT_EQ(ColliderAt(column, row), s.written * 10) << column << ", " << row;
      }
    for (auto [column, row] : {std::pair{38, 40}, {89, 40}, {64, 14}, {64, 65}}) {
      EXPECT_FLOAT_EQ(HeightAt(column, row), kBase) << column << ", " << row;
      EXPECT_FLOAT_EQ(ColliderAt(column, row), kBase * 10) << column << ", " << row;
    }
  }
  EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(Stamping, FollowsTheObjectAndLeavesTheOldPatchAsItWas) {
  PlaceAt(64, 40);
  Frames(1);
  PlaceAt(100, 100);  // column 100, row 100
  Frames(1);
  EXPECT_FLOAT_EQ(HeightAt(64, 40), 0);  // the old patch stays stamped
  EXPECT_FLOAT_EQ(HeightAt(100, 100), 0);
  EXPECT_FLOAT_EQ(HeightAt(75, 75), 0);
  EXPECT_FLOAT_EQ(HeightAt(74, 100), kBase);
}

TEST_F(Stamping, RefusesABlockPastAnEdgeWithoutTouchingDesiredHeight) {
  struct Case {
    float px, pz;
    int column, row;
    bool edits;
  };
  const Case cases[] = {
      {0, 0, 0, 0, false},           // the origin corner reads from -25
      {24, 64, 24, 64, false},       // one column short of the left edge
      {25, 64, 25, 64, true},        // the block starts at column 0
      {103.5f, 64, 104, 64, true},   // the block ends on the last column
      {104.5f, 64, 105, 64, false},  // one past the right edge
      {64, 104.5f, 64, 105, false},  // one past the far edge
      {-0.9f, 64, 0, 64, false},     // outside the terrain: truncation toward zero
      {500, 64, 503, 64, false},     // far outside
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.px << ", " << c.pz);
    const int n = terrain->resolution();
    ASSERT_TRUE(terrain->SetHeights(0, 0, {n, n, std::vector<float>(size_t(n * n), kBase)}));
    const uint64_t version = terrain->heightsVersion();
    stamp->desiredHeight = 0.3f;
    stamp->val = 1;
    PlaceAt(c.px, c.pz);
    gw::ClearLog();
    Frames(1, 0.25f);
    EXPECT_EQ(stamp->posXInTerrain, c.column);
    EXPECT_EQ(stamp->posYInTerrain, c.row);
    EXPECT_EQ(ErrorCount(), 0);
    if (c.edits) {
      EXPECT_FLOAT_EQ(stamp->desiredHeight, 0.25f);
      EXPECT_FLOAT_EQ(HeightAt(c.column, c.row), 0.3f);
    } else {
      EXPECT_FLOAT_EQ(stamp->desiredHeight, 0.3f);
      EXPECT_EQ(terrain->heightsVersion(), version);
    }
  }
}

TEST_F(Stamping, AMissingTerrainIsOneErrorNamingTheObject) {
  stamp->terr = nullptr;
  PlaceAt(64, 40);
  Frames(3);
  int reports = 0;
  for (const std::string& line : gw::LogHistory()) reports += line.find("Stamp (TerrainScript)") != std::string::npos;
  EXPECT_EQ(reports, 1);
  EXPECT_FLOAT_EQ(HeightAt(64, 40), kBase);
}

// What the backend would draw in each frame's render step: every one-frame draw's matrix.
class DrawWatcher : public gw::System {
 public:
  void Render() override {
    std::vector<gw::Mat4> frame;
    for (const gw::MeshDraw& d : gw::Graphics::FrameDraws()) {
      frame.push_back(d.matrix);
      layers.push_back(d.layer);
    }
    seen.push_back(frame);
  }
  std::vector<std::vector<gw::Mat4>> seen;
  std::vector<int> layers;
};

class Shaping : public site_test::SiteFrames {
 protected:
  void SetUp() override {
    SiteFrames::SetUp();
    gw::GameObject* go = gw::GameObject::Create("Maker");
    go->transform().SetPosition(Vec3(3, 2, 5));
    go->transform().SetEulerAngles(Vec3(0, 90, 0));
    maker = go->AddComponent<MeshMaker>();
    maker->mesh.path = "builtin/box";
    maker->material = std::make_shared<gw::Material>();
    gw::App::AddSystem(&watcher);
  }
  void TearDown() override {
    gw::App::RemoveSystem(&watcher);
    SiteFrames::TearDown();
  }
  // One frame; the primary button goes down in it when `press`, and up again after.
  void Frame(bool press) {
    if (press) gw::Input::MouseButton(true, gw::Vec2(50, 50));
    Frames(1);
    if (press) gw::Input::MouseButton(false, gw::Vec2(50, 50));
  }
  MeshMaker* maker = nullptr;
  DrawWatcher watcher;
};

TEST_F(Shaping, EachPressDrawsOneCopyOneUnitFurtherForThatFrameOnly) {
  for (bool press : {true, false, false, true, false}) Frame(press);
  const gw::Mat4 at5 = glm::translate(gw::Mat4(1), Vec3(0, 0, 5));
  const gw::Mat4 at6 = glm::translate(gw::Mat4(1), Vec3(0, 0, 6));
  using Draws = std::vector<gw::Mat4>;
  EXPECT_EQ(watcher.seen, (std::vector<Draws>{{at5}, {}, {}, {at6}, {}}));
  EXPECT_EQ(maker->drawn(), 2);
  EXPECT_EQ(watcher.layers, (std::vector<int>{0, 0}));
}

TEST_F(Shaping, AMissingMaterialIsReportedAndNothingIsDrawn) {
  maker->material = nullptr;
  Frame(true);
  Frame(true);
  EXPECT_EQ(ErrorCount(), 1);
  EXPECT_TRUE(gw::LogContains("Maker (MeshMaker): \"material\""));
  EXPECT_EQ(watcher.seen, (std::vector<std::vector<gw::Mat4>>{{}, {}}));
}

}  // namespace
