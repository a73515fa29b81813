// Trails: points recorded while emitting and at least minVertexDistance apart, aged out on
// scaled time, width and colour from head to tail.
#include <gtest/gtest.h>

#include "tests/render/render_test_util.h"

using namespace gw;

namespace {

class Trails : public test::RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    trail = GameObject::Create("truck")->AddComponent<TrailRenderer>();
    trail->time = 0.5f;
    trail->minVertexDistance = 0.5f;
  }
  // Moves the object by `step` metres along +Z each frame.
  void Drive(int frames, float step) {
    for (int i = 0; i < frames; ++i) {
      trail->transform().Translate({0, 0, step});
      Frames(1);
    }
  }
  TrailRenderer* trail = nullptr;
};

TEST_F(Trails, NotEmittingAddsNoPoints) {
  trail->emitting = false;
  Drive(10, 1);
  EXPECT_EQ(trail->positionCount(), 0);
}

TEST_F(Trails, RecordsPointsAtLeastMinVertexDistanceApart) {
  Drive(10, 0.2f);  // 2 m in steps of 0.2: a point every third frame
  ASSERT_EQ(trail->positionCount(), 4);
  for (size_t i = 1; i < trail->points().size(); ++i)
    EXPECT_GE(glm::distance(trail->points()[i].position, trail->points()[i - 1].position), 0.5f - 1e-5f);
  EXPECT_NEAR(trail->points().back().position.z, 2.0f, 1e-4);
}

TEST_F(Trails, PointsAgeOutOnScaledTime) {
  Drive(5, 1);
  ASSERT_EQ(trail->positionCount(), 5);
  trail->emitting = false;  // no new points while we watch the old ones go
  Time::timeScale = 0;
  Frames(60);
  EXPECT_EQ(trail->positionCount(), 5);
  Time::timeScale = 1;
  Frames(29);  // the newest is 29 frames old, the oldest 33: some went
  EXPECT_GT(trail->positionCount(), 0);
  EXPECT_LT(trail->positionCount(), 5);
  Frames(2);
  EXPECT_EQ(trail->positionCount(), 0);
}

TEST_F(Trails, WidthAndColourRunFromHeadToTail) {
  trail->startWidth = 2;
  trail->endWidth = 0;
  trail->startColor = Color(1, 0, 0, 1);
  trail->endColor = Color(0, 0, 1, 0);
  EXPECT_FLOAT_EQ(trail->WidthAt(0), 2);
  EXPECT_FLOAT_EQ(trail->WidthAt(0.25f), 1.5f);
  EXPECT_EQ(trail->ColorAt(1), Color(0, 0, 1, 0));
  Drive(1, 1);
  Frames(15);
  EXPECT_NEAR(trail->NormalizedAge(trail->points().front()), 0.5f, 1e-3);
}

}  // namespace
