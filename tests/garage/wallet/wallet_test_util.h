// Helpers of the wallet tests: the free-roam fixture with the video services registered, and
// code-built stand-ins of every screen that a reward pays into.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/content/content.h"
#include "garage/store_script.h"
#include "garage/vehicle_selection_script.h"
#include "services/services.h"
#include "tests/garage/free_mode_test_util.h"

namespace wallet_test {

using mission_test::AddStaged;
using mission_test::RefFiller;

class WalletTest : public garage_test::FreeModeTest {
 protected:
  void SetUp() override {
    static const bool registered = [] {
      RegisterServiceComponents(gw::Types());
      return true;
    }();
    (void)registered;
    FreeModeTest::SetUp();
  }

  // The screens' references by "Screen.field" once their scene is loaded.
  std::map<std::string, gw::GameObject*> screens;

  // Stages `component` with every reference a fresh object, recorded as `prefix`.field.
  template <class T>
  T* StageFilled(gw::Scene& scene, const std::string& name, const std::string& prefix) {
    T* c = AddStaged<T>(scene, name);
    RefFiller filler(scene, nullptr);
    c->Describe(filler);
    for (const auto& [field, go] : filler.made) screens[prefix + "." + field] = go;
    return c;
  }
  void StageMainMenu(gw::Scene& scene) { StageFilled<MainMenuScript>(scene, "Menu", "Menu"); }
  void StageGarage(gw::Scene& scene) {
    StageFilled<VehicleSelectionScript>(scene, "Garage", "Garage")->totalVehicles = 0;
  }
  // The drive switch of free roam with its dialog and character on show.
  void StageDriveSwitch(gw::Scene& scene) {
    StageFilled<FreeModeScript>(scene, "FreeMode", "Drive");
    screens.at("Drive.Dialouge")->SetActive(true);
    screens.at("Drive.Player")->SetActive(true);
  }
  // A store with one text per offer for its counter and its cash.
  StoreScript* StageStore(gw::Scene& scene, std::vector<int> numberOfvideo, std::vector<int> reward) {
    auto* store = AddStaged<StoreScript>(scene, "Store");
    store->numberOfvideo = std::move(numberOfvideo);
    store->reward = std::move(reward);
    for (size_t k = 0; k < store->numberOfvideo.size(); ++k) {
      store->watchvideoCount.push_back(StageText(scene, "Count" + std::to_string(k)));
      store->rewardText.push_back(StageText(scene, "Reward" + std::to_string(k)));
    }
    store->money = StageText(scene, "Money");
    store->cashtext = StageText(scene, "CashText");
    return store;
  }
  // The video services object that every scene carries, from its shipped template.
  static void StageServices(gw::Scene& scene) {
    std::vector<gw::ContentError> errors;
    EXPECT_TRUE(gw::BuildTemplate("services/ad_services", scene, errors));
    for (const gw::ContentError& e : errors) ADD_FAILURE() << e.ToString();
  }
  // The mission controller with every other screen beside it in one scene.
  void LoadEveryScreen() {
    alsoStage = [this](gw::Scene& scene) {
      StageController(scene, 0);
      StageDriveSwitch(scene);
      StageMainMenu(scene);
      StageGarage(scene);
      StageStore(scene, {3}, {2000});
    };
    LoadMission();
  }

  std::string ScreenText(const std::string& path) { return screens.at(path)->GetComponent<gw::Text>()->text; }
  bool ScreenShown(const std::string& path) { return screens.at(path)->activeSelf(); }

 private:
  gw::Text* StageText(gw::Scene& scene, const std::string& name) {
    gw::GameObject* go = gw::SceneManager::CreateStaged(scene, name, nullptr);
    screens["Store." + name] = go;
    return go->AddComponent<gw::Text>();
  }
};

}  // namespace wallet_test
