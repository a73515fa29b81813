// Helpers of the garage screen's tests: the free-roam fixture with a garage built in code — ten
// display models, prices and figures, every other reference a fresh object — and the missions'
// kind table.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "garage/pro_controller.h"
#include "garage/vehicle_selection_script.h"
#include "tests/garage/free_mode_test_util.h"

namespace showroom_test {

using Kind = ProController::VehicleType;

class ShowroomTest : public garage_test::FreeModeTest {
 protected:
  // Prices 2000, 4000, ... 20000; figures 10 + n on every free bar of entry n.
  std::vector<int> prices = {2000, 4000, 6000, 8000, 10000, 12000, 14000, 16000, 18000, 20000};
  // Level k + 1 uses levels[k]; the default is the missions' first three.
  std::vector<std::vector<Kind>> levels = {{Kind::Truck, Kind::Crane}, {Kind::Crane}, {Kind::DumpTruck}};
  std::map<std::string, gw::GameObject*> ui;  // the garage's references by field name
  std::vector<gw::GameObject*> models;        // the display models by catalogue index

  void LoadGarage() {
    Load("LevelSelection", [this](gw::Scene& scene) {
      auto* kinds = garage_test::AddStaged<ProController>(scene, "ProController");
      for (size_t k = 0; k < levels.size(); ++k)
        kinds->levelType.push_back({"level " + std::to_string(k + 1), levels[k]});
      auto* garage = garage_test::AddStaged<VehicleSelectionScript>(scene, "Garage");
      garage->VehiclePrices = prices;
      models.clear();
      for (int n = 0; n < 10; ++n) {
        gw::GameObject* model = gw::SceneManager::CreateStaged(scene, "Model" + std::to_string(n), nullptr);
        model->SetActive(false);
        models.push_back(model);
        garage->Vehicles.push_back(model);
        const float f = 10.0f + float(n);
        garage->VS_free.push_back({"Vehicle " + std::to_string(n), f, f, f, f});
      }
      garage_test::RefFiller filler(scene, nullptr);
      garage->Describe(filler);
      ui = filler.made;
      for (const char* shown : {"Garage_UI", "SelectionVehicles"}) ui.at(shown)->SetActive(true);
    });
    loadsBeforeGarage_ = scenes().loads.size();
  }

  VehicleSelectionScript& garage() { return *VehicleSelectionScript::instance; }
  bool Shown(const std::string& field) { return ui.at(field)->activeSelf(); }
  std::string TextOf(const std::string& field) { return ui.at(field)->GetComponent<gw::Text>()->text; }
  float FillOf(const std::string& field) { return ui.at(field)->GetComponent<gw::Image>()->fillAmount; }
  // The catalogue indices whose display model is active.
  std::vector<int> ModelsShown() const {
    std::vector<int> out;
    for (size_t n = 0; n < models.size(); ++n)
      if (models[n]->activeSelf()) out.push_back(int(n));
    return out;
  }
  // The scenes loaded since the garage.
  std::vector<std::string> LoadsAfterGarage() {
    const std::vector<std::string>& all = scenes().loads;
    return {all.begin() + std::ptrdiff_t(loadsBeforeGarage_), all.end()};
  }

 private:
  size_t loadsBeforeGarage_ = 0;
};

}  // namespace showroom_test
