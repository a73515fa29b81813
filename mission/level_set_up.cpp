// The levels handler, the level content's vehicle choice and hand-over, and the decorations
// that hide themselves in levels 3 to 6.
#include "mission/level_set_up.h"

#include "engine/prefs/prefs.h"
#include "mission/game_play_script.h"
#include "mission/mission_level.h"
#include "shell/pref_keys.h"
#include "shell/scene_refs.h"

namespace {

// Element `index` of a level's vehicle list, reporting a missing one as a content error.
gw::GameObject* VehicleAt(const gw::Component& owner, const std::vector<gw::Ref<gw::GameObject>>& list,
                          const char* field, size_t index) {
  // The bounds test comes first, so a short list is never indexed. An empty reference inside the
  // list counts as missing too. Both cases log and return null, so callers have to test the result
  // before using it.
  if (index < list.size() && list[index]) return list[index].get();
  gw::LogError(owner.gameObject().Path() + " (LevelScript): field \"" + field + "\" has no vehicle [" +
               std::to_string(index) + "]");
  return nullptr;
}

}  // namespace

// --- LevelsHandlerScript ---------------------------------------------------------------------------

void LevelsHandlerScript::Methods(gw::MethodTable<LevelsHandlerScript>& m) {
  m("InitializeLevels", &LevelsHandlerScript::InitializeLevels);
  m("DeactiveAllLevels", &LevelsHandlerScript::DeactiveAllLevels);
}

void LevelsHandlerScript::Awake() {
  // MissionLevel() falls back to 1 for an absent or out-of-range stored value, so the subtraction
  // below gives 0..19 and the cast to size_t cannot wrap.
  currentLevel = mission::MissionLevel();
  gw::Transform& t = transform();
  const size_t child = size_t(currentLevel - 1);
  // The child count comes from the scene, so it is checked separately from the level range. With
  // 18 children, level 20 gives index 19, which logs the error and activates nothing.
  if (child < t.childCount()) {
    t.GetChild(child)->gameObject().SetActive(true);
  } else {
    gw::LogError(gameObject().Path() + " (LevelsHandlerScript): no content child for level " +
                 std::to_string(currentLevel) + " (" + std::to_string(t.childCount()) + " children)");
  }
}

// Leaves no level content active, including the child that Awake switched on. A caller that wants
// a level shown has to activate it afterwards.
void LevelsHandlerScript::InitializeLevels() { DeactiveAllLevels(); }

void LevelsHandlerScript::DeactiveAllLevels() {
  // A copy: deactivating a child may run hooks that change the hierarchy.
  const std::vector<gw::Transform*> children = transform().children();
  for (gw::Transform* child : children) child->gameObject().SetActive(false);
}

// --- LevelScript ---------------------------------------------------------------------------------

void LevelScript::Describe(gw::Fields& f) {
  f("FreeVehicles", FreeVehicles);
  f("ProVehicles", ProVehicles);
}

void LevelScript::Methods(gw::MethodTable<LevelScript>& m) {
  m("ActiveFreeVehicle", &LevelScript::ActiveFreeVehicle);
  m("ActiveProVehicle", &LevelScript::ActiveProVehicle);
}

void LevelScript::Awake() {
  instance = this;
  const std::vector<gw::Ref<gw::GameObject>>* chosen = nullptr;
  const char* field = "";
  // The free flag is tested first, so it wins when both flags are 1. With neither set, `chosen`
  // stays null and the method returns without logging, because no vehicle was picked.
  if (gw::PlayerPrefs::GetInt(pref_keys::kFreeVehicle) == 1) {
    chosen = &FreeVehicles;
    field = "FreeVehicles";
  } else if (gw::PlayerPrefs::GetInt(pref_keys::kPremiumVehicle) == 1) {
    chosen = &ProVehicles;
    field = "ProVehicles";
  }
  if (!chosen) return;
  if (gw::GameObject* vehicle = VehicleAt(*this, *chosen, field, 0)) vehicle->SetActive(true);
}

// Neither hand-over method reads the stored vehicle flags. The caller has to pick the one matching
// the version Awake activated, or that first vehicle stays active.
void LevelScript::ActiveFreeVehicle() { HandOver(FreeVehicles, "FreeVehicles"); }
void LevelScript::ActiveProVehicle() { HandOver(ProVehicles, "ProVehicles"); }

void LevelScript::HandOver(const std::vector<gw::Ref<gw::GameObject>>& vehicles, const char* field) {
  // A missing vehicle [0] is logged, but the remaining steps still run.
  if (gw::GameObject* first = VehicleAt(*this, vehicles, field, 0)) first->SetActive(false);
  // Tested directly instead of through VehicleAt, because entry [1] is optional and its absence
  // must not log a content error.
  if (vehicles.size() > 1 && vehicles[1]) vehicles[1]->SetActive(true);
  if (GamePlayScript* controller = GamePlayScript::instance.get()) SetShown(controller->RadarObj, true);
}

// --- OffInLevels ---------------------------------------------------------------------------------

void OffInLevels::Start() {
  const int level = mission::MissionLevel();
  // Both ends are included: levels 2 and 7 keep the decoration. An unusable stored level counts as
  // 1, so it stays visible then as well.
  if (level >= 3 && level <= 6) gameObject().SetActive(false);
}
