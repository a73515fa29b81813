// Terrain: block writes refused outside the grid without a change, block round trips, sampling
// on the grid's triangles, the version and callback physics follows, and the drawn mesh.
#include <gtest/gtest.h>

#include "tests/render/render_test_util.h"

using namespace gw;

namespace {

class Terrains : public test::RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    terrain = GameObject::Create("ground")->AddComponent<Terrain>();
    terrain->size = {128, 10, 128};  // 1 m cells on the default 129 x 129 grid
    terrain->transform().SetPosition({10, 2, 20});
  }
  static HeightBlock Block(int w, int h, float value) { return {w, h, std::vector<float>(size_t(w * h), value)}; }
  Terrain* terrain = nullptr;
};

TEST_F(Terrains, OutOfBoundsWritesAreRefusedAndChangeNothing) {
  ASSERT_EQ(terrain->resolution(), 129);
  const std::vector<float> before = terrain->heights();
  const uint64_t version = terrain->heightsVersion();
  int calls = 0;
  terrain->onHeightsChanged = [&](const Terrain&) { ++calls; };
  struct Case {
    int x, z;
    HeightBlock block;
  };
  const Case cases[] = {
      {-1, 0, Block(2, 2, 1)}, {120, 0, Block(10, 1, 1)}, {0, 128, Block(1, 2, 1)},
      {0, 0, {3, 3, {1, 1}}},  {0, 0, Block(0, 0, 1)},    {129, 129, Block(1, 1, 1)},
  };
  for (const Case& c : cases) {
    ClearLog();
    EXPECT_FALSE(terrain->SetHeights(c.x, c.z, c.block)) << c.x << ", " << c.z;
    EXPECT_TRUE(LogContains("nothing changed")) << c.x << ", " << c.z;
  }
  EXPECT_TRUE(LogContains("error: Terrain on 'ground': SetHeights of 1x1 at (129, 129) refused: the grid is 129x129"));
  EXPECT_EQ(terrain->heights(), before);
  EXPECT_EQ(terrain->heightsVersion(), version);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(terrain->GetHeights(128, 0, 2, 1).values.empty());
}

TEST_F(Terrains, BlocksRoundTripClampedAndReported) {
  int calls = 0;
  terrain->onHeightsChanged = [&](const Terrain& t) {
    ++calls;
    EXPECT_EQ(&t, terrain);
  };
  const float* storage = terrain->heights().data();
  const uint64_t version = terrain->heightsVersion();
  const HeightBlock block{3, 2, {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 1.5f}};
  ASSERT_TRUE(terrain->SetHeights(126, 127, block));  // touches the far corner exactly
  const HeightBlock back = terrain->GetHeights(126, 127, 3, 2);
  EXPECT_EQ(back.values, (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 1.0f}));
  EXPECT_FLOAT_EQ(terrain->heights()[size_t(128 * 129 + 127)], 0.5f);
  EXPECT_GT(terrain->heightsVersion(), version);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(terrain->heights().data(), storage);  // a heightfield may keep pointing at it
}

TEST_F(Terrains, SampleHeightInterpolatesOnTheGridTriangles) {
  HeightBlock peak = Block(1, 1, 1);
  ASSERT_TRUE(terrain->SetHeights(3, 4, peak));
  // World (13, *, 24) is grid sample (3, 4); heights are metres above the terrain's own y.
  EXPECT_FLOAT_EQ(terrain->SampleHeight({13, 99, 24}), 10);
  EXPECT_FLOAT_EQ(terrain->SampleHeight({13.5f, 0, 24}), 5);
  EXPECT_FLOAT_EQ(terrain->SampleHeight({13.25f, 0, 24.25f}), 5);  // lower triangle of cell (3, 4)
  EXPECT_FLOAT_EQ(terrain->SampleHeight({12.75f, 0, 23.75f}), 5);  // upper triangle of cell (2, 3)
  EXPECT_FLOAT_EQ(terrain->SampleHeight({-100, 0, -100}), 0);      // clamped to the edge
  EXPECT_EQ(terrain->GetInterpolatedNormal(0.5f, 0.5f), Vec3(0, 1, 0));
  const Vec3 slope = terrain->GetInterpolatedNormal(4.0f / 128, 4.0f / 128);
  EXPECT_GT(slope.x, 0);  // east of the peak the ground falls towards +X, so it faces +X
}

TEST_F(Terrains, MeshFollowsTheHeights) {
  const auto mesh = terrain->mesh();
  ASSERT_EQ(mesh->vertexCount(), 129u * 129u);
  EXPECT_EQ(mesh->triangleCount(), 128u * 128u * 2u);
  const uint64_t version = mesh->version();
  EXPECT_EQ(terrain->mesh()->version(), version);
  ASSERT_TRUE(terrain->SetHeights(1, 2, Block(1, 1, 0.5f)));
  EXPECT_NE(terrain->mesh()->version(), version);
  EXPECT_EQ(terrain->mesh()->positions()[2 * 129 + 1], Vec3(1, 5, 2));
  // Triangles face up.
  const auto& p = terrain->mesh()->positions();
  const auto& idx = terrain->mesh()->indices();
  EXPECT_GT(glm::cross(p[idx[1]] - p[idx[0]], p[idx[2]] - p[idx[0]]).y, 0);
}

TEST_F(Terrains, ResolutionOutsideTheRangeIsClamped) {
  terrain->SetResolution(1);
  EXPECT_EQ(terrain->resolution(), 2);
  EXPECT_EQ(terrain->heights().size(), 4u);
  EXPECT_TRUE(LogContains("resolution 1 is outside 2..4097; clamped"));
  terrain->SetResolution(33);
  EXPECT_EQ(terrain->heights().size(), 33u * 33u);
}

}  // namespace
