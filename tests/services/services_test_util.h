// The services tests' fixture: a code-built scene with the services object as every scene carries
// it, the ad networks on chosen settings, and the rewards the dispatcher pays by type.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ads/ads.h"
#include "engine/core/core.h"
#include "services/services.h"
#include "tests/ads/ads_test_util.h"
#include "tests/support/game_test.h"

namespace services_test {

class ServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static const bool registered = [] {
      RegisterServiceComponents(gw::Types());
      gw::ads::Install();
      return true;
    }();
    (void)registered;
    gw::App::Reset();
    gw::SetLogEcho(false);
    gw::ads::Configure(settings);
    Data_Zel::payReward = [this](int type) { paid.push_back(type); };
    scenes.fills["Site"] = [](gw::Scene& scene) { AddServices(scene); };
  }
  void TearDown() override {
    gw::App::Reset();
    Data_Zel::payReward = nullptr;
    gw::ads::Configure({});
    gw::SetLogEcho(true);
  }

  // The services object as content/templates/services/ad_services.json places it.
  static void AddServices(gw::Scene& scene) {
    gw::GameObject* go = gw::SceneManager::CreateStaged(scene, "AdServices", nullptr);
    auto* ids = go->AddComponent<AdsIds_Vantor>();
    ids->adAppId = "test-app~0000000001";
    ids->adMobRewarded = "test-app/0000000002";
    ids->gameId = "0000003";
    go->AddComponent<AdMob_Zel>();
    go->AddComponent<RewardedAdsController>();
    go->AddComponent<Data_Zel>();
  }

  void Apply() { gw::ads::Configure(settings); }
  // Loads the scene and lets both networks get ready (the load delay and a frame).
  void StartServices() {
    ASSERT_TRUE(gw::SceneManager::LoadSceneNow("Site"));
    Frames(61);
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) gw::App::Frame(1.0f / 60);
  }
  // A whole video of the settings' length and the frame its report reaches the main thread.
  void WatchVideo() { Frames(int(settings.videoLength * 60) + 2); }
  static int Toasts(const std::string& text) {
    const auto& log = gw::LogHistory();
    return int(std::count(log.begin(), log.end(), "toast: " + text));
  }
  static int Logged(const std::string& part) {
    const auto& log = gw::LogHistory();
    return int(
        std::count_if(log.begin(), log.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; }));
  }

  gw::ads::Settings settings = ads_test::TestSettings();
  game_test::CodeScenes scenes;
  std::vector<int> paid;
};

}  // namespace services_test
