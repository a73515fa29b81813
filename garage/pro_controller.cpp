// The missions' vehicle kinds: the level table, the companion of each first kind, and the
// persistent controller that starts a mission two seconds after the garage's choice.
#include "garage/pro_controller.h"

#include <array>

#include "shell/pref_keys.h"
#include "shell/scene_flow.h"

namespace {

using Kind = ProController::VehicleType;

// Companion of each first kind, in catalogue order.
constexpr std::array<Kind, pref_keys::kCatalogueSize> kCompanions = {
    Kind::Crane,          Kind::Crane,       Kind::DumpTruck,   Kind::Digger,          Kind::DumpTruck,
    Kind::TransPortTruck, Kind::SandThrower, Kind::SandThrower, Kind::ConcreatMachine, Kind::Crane,
};

}  // namespace

void ProController::LevelType::Describe(gw::Fields& f) {
  f("name", name);
  std::vector<int> kinds;
  for (VehicleType kind : vehicleTypes) kinds.push_back(static_cast<int>(kind));
  f("vehicleTypes", kinds);
  vehicleTypes.clear();
  for (int kind : kinds) vehicleTypes.push_back(static_cast<VehicleType>(kind));
}

void ProController::Describe(gw::Fields& f) { f("levelType", levelType); }

void ProController::Methods(gw::MethodTable<ProController>& m) {
  m("GetVehiclesNum", &ProController::GetVehiclesNum);
  m("CheckProStatus", &ProController::CheckProStatus);
  m("LoadNextScene", &ProController::LoadNextScene);
}

void ProController::Statics(gw::Fields& f) {
  f("PreviousNum", PreviousNum);
  f("nextNum", nextNum);
}

// Only the first controller of the run persists and serves; a later scene's copy goes with its
// scene instead of piling up among the persistent objects.
void ProController::Awake() {
  if (Instance) return;
  Instance = this;
  gw::DontDestroyOnLoad(&gameObject());
}

int ProController::CompanionOf(int first) { return static_cast<int>(kCompanions.at(size_t(first))); }

void ProController::GetVehiclesNum(int levelNum) {
  if (levelNum < 1 || size_t(levelNum) > levelType.size() || levelType[size_t(levelNum - 1)].vehicleTypes.empty()) {
    gw::LogError(gameObject().Path() + " (ProController): level " + std::to_string(levelNum) +
                 " has no vehicle kinds in levelType; the previous pair stays");
    return;
  }
  const int first = static_cast<int>(levelType[size_t(levelNum - 1)].vehicleTypes[0]);
  if (first < 0 || first >= pref_keys::kCatalogueSize) return;
  PreviousNum = first;
  nextNum = CompanionOf(first);
}

void ProController::CheckProStatus(int) { Invoke("LoadNextScene", kMissionDelay); }

void ProController::LoadNextScene() { gw::SceneManager::LoadScene(scene_names::kGamePlay); }
