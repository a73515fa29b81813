// Parts placed on the site, the machines and the services, as their templates place them: the
// fence's collision relay, the loader's snow sprays, the forklift's moving chains and the
// services' short-lived load badge.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/coverage/placed_content_test.h"

namespace placed_content {
namespace {

using PlacedParts = PlacedContentTest;

TEST_F(PlacedParts, AFenceHitByAMachineHearsItFromItsPanel) {
  LoadTemplates({"site/fence_section"});
  gw::GameObject* crate = gw::GameObject::Create("Crate");
  crate->transform().SetPosition(gw::Vec3(0, 1, -2));
  auto* body = crate->AddComponent<gw::Rigidbody>();
  body->useGravity = false;
  crate->AddComponent<gw::BoxCollider>();
  EXPECT_FALSE(Logged("child collided"));
  body->SetVelocity(gw::Vec3(0, 0, 6));
  Seconds(0.5);
  EXPECT_TRUE(Logged("child collided"));
}

// The three sprays come on when the loader enters the snow area and go off when it leaves;
// elsewhere they stay off.
TEST_F(PlacedParts, LoaderSpraysSnowOnlyInTheSnowArea) {
  LoadTemplates({"vehicles/digger_snow", "site/road_works/snow_area"});
  gw::GameObject& loader = At("Digger");
  auto* body = loader.GetComponent<gw::Rigidbody>();
  ASSERT_TRUE(body);
  body->isKinematic = true;
  const char* sprays[] = {"Digger/SnowSprays/SnowPlough", "Digger/SnowSprays/SnowSprayL",
                          "Digger/SnowSprays/SnowSprayR"};
  auto lit = [&] {
    int n = 0;
    for (const char* s : sprays) n += At(s).activeSelf();
    return n;
  };
  loader.transform().SetPosition(gw::Vec3(40, 0, 0));
  Frames(3);
  EXPECT_EQ(lit(), 0);
  loader.transform().SetPosition(gw::Vec3(0, 0, 0));
  Frames(3);
  EXPECT_EQ(lit(), 3);
  EXPECT_TRUE(At("Digger/SnowSprays/SnowPlough").GetComponent<gw::ParticleSystem>()->isPlaying());
  loader.transform().SetPosition(gw::Vec3(40, 0, 0));
  Frames(3);
  EXPECT_EQ(lit(), 0);
}

// The forklift's moving mast chains stand in for the still ones and scroll only while it moves.
TEST_F(PlacedParts, ForkliftChainsScrollWithItsSpeed) {
  LoadTemplates({"vehicles/forklift_chains"});
  EXPECT_FALSE(At("Forklift/Chains").activeSelf());
  gw::Material& links = At("Forklift/MovingChains/ChainL").GetComponent<gw::MeshRenderer>()->material();
  auto* body = At("Forklift").GetComponent<gw::Rigidbody>();
  body->useGravity = false;
  Seconds(0.5);
  EXPECT_EQ(links.GetTextureOffset("_MainTex").x, 0.0f);
  body->SetVelocity(gw::Vec3(0, 0, 4));
  Frames(5);
  EXPECT_GT(std::abs(links.GetTextureOffset("_MainTex").x), 0.01f);
}

TEST_F(PlacedParts, TheVideoLoadBadgeShowsAsTheServicesStartAndGoesSoonAfter) {
  LoadTemplates({"services/ad_services"});
  gw::Ref<gw::GameObject> badge = gw::GameObject::Find("AdsLoadPanel");
  ASSERT_TRUE(badge.get());
  EXPECT_TRUE(badge->activeInHierarchy());
  Seconds(0.2);
  EXPECT_TRUE(badge.get());
  Seconds(0.2);
  EXPECT_FALSE(badge.get());
}

}  // namespace
}  // namespace placed_content
