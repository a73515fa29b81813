// The level benchmarks' mission set-up: fresh store, level and machine prefs, the real scene
// builder, the briefing's OK pressed through its wired button.
#include "bench/levels/level_run.h"

#include <vector>

#include "app/game_types.h"
#include "engine/content/content.h"
#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/ui.h"

namespace gw::bench {

// Prepares a mission in steps that lean on each other. Load writes the prefs before building the
// scene, Start looks for a button in that scene, and Drive's axes are let go in the destructor.
// Installation happens once per process, but the app reset runs on every call.
void FreshGameRun() {
  static const bool installed = [] {
    InstallEngine();
    RegisterGameTypes();
    return true;
  }();
  (void)installed;
  App::Reset();
}

LevelRun::LevelRun() { FreshGameRun(); }

// store_ is destroyed after this body, so the reset still runs with the temporary store in place.
LevelRun::~LevelRun() {
  Input::LetGo();
  App::Reset();
}

bool LevelRun::Load(int level, std::string& error) {
  PlayerPrefs::SetInt("C_Level", level);
  PlayerPrefs::SetInt("T_Levels", level);
  PlayerPrefs::SetInt("FreeVehicle", 1);
  PlayerPrefs::SetInt("PremiumVehicle", 0);
  std::vector<ContentError> errors;
  SceneManager::SetSceneBuilder([&](const std::string& name, Scene& scene) { return BuildScene(name, scene, errors); });
  const bool built = SceneManager::LoadSceneNow("GamePlay");
  for (const ContentError& e : errors) error += e.ToString() + "\n";
  if (!built && error.empty()) error = "GamePlay does not build";
  // Content errors fail the load even when the scene was built.
  return built && errors.empty();
}

bool LevelRun::Start() {
  App::Frame(1.0f / 60);
  App::Frame(1.0f / 60);
  Button* ok = Ui::FindButtonWiredTo("ObjectiveScript.OKClicked");
  // With no such button, the null check returns false before the dereference.
  return ok && Ui::Click(*ok);
}

void LevelRun::Drive() {
  Input::HoldAxis("Vertical", 0.6f);
  Input::HoldAxis("Horizontal", 0.4f);
}

}  // namespace gw::bench
