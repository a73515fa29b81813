// The on-foot worker on a real physics ground: the driving input walks and turns it, a wall
// stops it, it triggers volumes, and it stands still once the on-foot panel is gone.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "free_mode_test_util.h"

namespace garage_test {
namespace {

class WalkerTest : public FreeModeTest {
 protected:
  gw::GameObject* worker = nullptr;
  gw::GameObject* panel = nullptr;

  void SetUp() override {
    FreeModeTest::SetUp();
    gw::InstallEngine();  // physics, input and the driving input source
  }
  void TearDown() override {
    for (const char* axis : {"Throttle", "Steer"}) gw::Input::HoldAxis(axis, 0);
    FreeModeTest::TearDown();
  }
  // A ground, the worker at the origin facing +Z, and `extra` (walls, triggers).
  void LoadGround(const std::function<void(gw::Scene&)>& extra = {}) {
    Load("Walk", [&](gw::Scene& scene) {
      gw::GameObject* ground = gw::SceneManager::CreateStaged(scene, "Ground", nullptr);
      auto* floor = ground->AddComponent<gw::BoxCollider>();
      floor->size = {200, 1, 200};
      floor->center = {0, -0.5f, 0};

      panel = gw::SceneManager::CreateStaged(scene, "OnFoot", nullptr);
      worker = gw::SceneManager::CreateStaged(scene, "Worker", nullptr);
      worker->tag = "Player";
      auto* capsule = worker->AddComponent<gw::CapsuleCollider>();
      capsule->center = {0, 0.9f, 0};
      capsule->radius = 0.35f;
      capsule->height = 1.8f;
      auto* body = worker->AddComponent<gw::Rigidbody>();
      body->mass = 80;
      body->constraints = gw::RigidbodyConstraints::FreezeRotation;
      worker->AddComponent<SiteWalker>()->controls = panel;
      if (extra) extra(scene);
    });
  }
  gw::Vec3 At() const { return worker->transform().position(); }
};

TEST_F(WalkerTest, ThrottleWalksAlongTheHeadingAndSteerTurnsIt) {
  LoadGround();
  gw::Input::HoldAxis("Throttle", 1);
  Seconds(2);
  EXPECT_NEAR(At().z, 6, 0.6);  // 3 m/s
  EXPECT_NEAR(At().x, 0, 0.05);
  EXPECT_NEAR(At().y, 0, 0.1);  // on the ground, not sinking or flying

  // Steering right turns the heading clockwise seen from above (towards -X, the right), by
  // about a quarter at 120 degrees per second (the released steer eases out a little).
  gw::Input::HoldAxis("Throttle", 0);
  gw::Input::HoldAxis("Steer", 1);
  Seconds(0.75);
  gw::Input::HoldAxis("Steer", 0);
  Seconds(1);
  const float heading = worker->transform().eulerAngles().y;
  EXPECT_GT(heading, 240);
  EXPECT_LT(heading, 275);
  const gw::Vec3 turned = At();
  gw::Input::HoldAxis("Throttle", 1);
  Seconds(1);
  const float rad = heading * 3.14159265f / 180;
  EXPECT_NEAR(At().x - turned.x, 3 * std::sin(rad), 0.4);
  EXPECT_NEAR(At().z - turned.z, 3 * std::cos(rad), 0.4);

  // Backwards is slower.
  gw::Input::HoldAxis("Throttle", -1);
  const gw::Vec3 before = At();
  Seconds(1);
  EXPECT_NEAR(glm::length(At() - before), 1.5, 0.3);
  EXPECT_GT(At().x - before.x, 1);
}

TEST_F(WalkerTest, AWallStopsTheWalker) {
  LoadGround([](gw::Scene& scene) {
    gw::GameObject* wall = gw::SceneManager::CreateStaged(scene, "Wall", nullptr);
    wall->transform().SetLocalPosition({0, 1, 3});
    wall->AddComponent<gw::BoxCollider>()->size = {10, 2, 0.4f};
  });
  gw::Input::HoldAxis("Throttle", 1);
  Seconds(3);
  EXPECT_LT(At().z, 3 - 0.2 - 0.3);
  EXPECT_GT(At().z, 2);
  EXPECT_NEAR(worker->transform().eulerAngles().x, 0, 0.5);  // it does not tip over
}

TEST_F(WalkerTest, WalkingIntoAnOfferOpensTheDriveDialog) {
  gw::GameObject* dialog = nullptr;
  LoadGround([&](gw::Scene& scene) {
    auto* offer = AddStaged<SelectVehicle>(scene, "Offer");
    offer->transform().SetLocalPosition({0, 1, 4});
    auto* box = offer->gameObject().AddComponent<gw::BoxCollider>();
    box->isTrigger = true;
    box->size = {3, 2, 2};
    RefFiller filler(scene, nullptr);
    offer->Describe(filler);
    dialog = filler.made.at("Dialouge");
  });
  gw::Input::HoldAxis("Throttle", 1);
  Seconds(0.6);
  EXPECT_FALSE(dialog->activeSelf());
  Seconds(0.8);
  EXPECT_TRUE(dialog->activeSelf());
  Seconds(2);
  EXPECT_FALSE(dialog->activeSelf());  // walked through and out again
}

TEST_F(WalkerTest, StandsStillWhileTheOnFootPanelIsHidden) {
  LoadGround();
  panel->SetActive(false);
  gw::Input::HoldAxis("Throttle", 1);
  gw::Input::HoldAxis("Steer", 1);
  Seconds(1);
  EXPECT_NEAR(At().z, 0, 0.05);
  EXPECT_NEAR(worker->transform().eulerAngles().y, 0, 0.5);
}

}  // namespace
}  // namespace garage_test
