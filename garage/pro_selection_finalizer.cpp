// The gameplay scene's free-or-pro choice of a mission vehicle: by ownership (the truck also by
// the latest choice) or by the entry's pro flag.
#include "garage/pro_selection_finalizer.h"

#include "engine/prefs/prefs.h"
#include "mission/game_play_script.h"
#include "shell/pref_keys.h"
#include "shell/prefs_manger.h"
#include "shell/scene_refs.h"

namespace {

constexpr size_t kFreeModel = 0;
constexpr size_t kProModel = 1;

bool Owned(int catalogueIndex) {
  return catalogueIndex >= 0 && gw::PlayerPrefs::GetInt(pref_keys::VehicleStatusKey(catalogueIndex)) != 0;
}

// Child `index` of `owner`'s object; an error line when the content lacks it.
gw::GameObject* ModelChild(const gw::Component& owner, size_t index) {
  gw::Transform& t = owner.transform();
  if (index < t.childCount()) return &t.GetChild(index)->gameObject();
  gw::LogError(owner.gameObject().Path() + " (" + owner.Type().name + "): expected child " + std::to_string(index) +
               " (0 the free model, 1 the pro model); it has " + std::to_string(t.childCount()));
  return nullptr;
}

}  // namespace

int CatalogueIndexOfKind(int kind) {
  if (kind < 0 || kind >= pref_keys::kCatalogueSize) return -1;
  if (kind == static_cast<int>(VehicleType::ConcreateMachine)) return static_cast<int>(VehicleType::SandThrower);
  if (kind == static_cast<int>(VehicleType::SandThrower)) return static_cast<int>(VehicleType::ConcreateMachine);
  return kind;
}

// --- ProSelectionFinalizer -------------------------------------------------------------------

void ProSelectionFinalizer::Describe(gw::Fields& f) { f("vehicleType", vehicleType); }

void ProSelectionFinalizer::Methods(gw::MethodTable<ProSelectionFinalizer>& m) {
  m("ActiveVehicle", &ProSelectionFinalizer::ActiveVehicle);
  m("ActiveNextVehicle", &ProSelectionFinalizer::ActiveNextVehicle);
}

void ProSelectionFinalizer::Activate(size_t index) {
  gw::GameObject* model = ModelChild(*this, index);
  if (!model) return;
  model->SetActive(true);
  Vehicle = model;
}

void ProSelectionFinalizer::ActiveVehicle() {
  const int index = CatalogueIndexOfKind(static_cast<int>(vehicleType));
  bool pro = Owned(index);
  // The truck is the entry every player drives first: its pro model also needs the latest
  // choice to have been a pro one.
  if (vehicleType == VehicleType::Truck) pro = pro && gw::PlayerPrefs::GetInt(pref_keys::kFreeVehicle) != 1;
  Activate(pro ? kProModel : kFreeModel);

  if (GamePlayScript* mission = GamePlayScript::instance.get())
    SetShown(mission->RadarObj, true);
  else
    gw::LogError(gameObject().Path() + " (ProSelectionFinalizer): no GamePlayScript in the scene to show the radar");
}

void ProSelectionFinalizer::ActiveNextVehicle() {
  if (gw::GameObject* shown = Vehicle.get()) shown->SetActive(false);
  Activate(Owned(CatalogueIndexOfKind(static_cast<int>(vehicleType))) ? kProModel : kFreeModel);
}

// --- ProSelectionFinalizer1 ------------------------------------------------------------------

void ProSelectionFinalizer1::Describe(gw::Fields& f) {
  f("vehicleType", vehicleType);
  f("Vehicle", Vehicle);
}

void ProSelectionFinalizer1::Methods(gw::MethodTable<ProSelectionFinalizer1>& m) {
  m("ActiveVehicle", &ProSelectionFinalizer1::ActiveVehicle);
}

void ProSelectionFinalizer1::ActiveVehicle() {
  // Each kind reads the accessor named after it, so 7 and 8 land on the swapped keys.
  static constexpr int (*kProFlags[])() = {
      &PrefsManger::GetTruckProStatus,          &PrefsManger::GetCraneProStatus,
      &PrefsManger::GetForkLiftersProStatus,    &PrefsManger::GetDiggersProStatus,
      &PrefsManger::GetDumpTruckGandaProStatus, &PrefsManger::GetTransportProStatus,
      &PrefsManger::GetRollerProStatus,         &PrefsManger::GetConcreateMachineProStatus,
      &PrefsManger::GetSandThrowerProStatus,    &PrefsManger::GetNewTruckProStatus,
  };
  const int kind = static_cast<int>(vehicleType);
  size_t hidden = kFreeModel;
  if (kind >= 0 && kind < pref_keys::kCatalogueSize) hidden = kProFlags[kind]() == 1 ? kFreeModel : kProModel;

  gw::GameObject* model = ModelChild(*this, hidden);
  if (!model) return;
  model->SetActive(false);
  Vehicle = model;
  gw::LogLine("Vehicle Name : " + model->name);
}
