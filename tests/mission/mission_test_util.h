// Helpers of the mission tests: a fixture with a fresh app run, the preference store on a
// temporary directory and tweens installed, and scenes built in code as a scene file would be.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/core.h"
#include "engine/prefs/prefs.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui.h"
#include "mission/mission.h"
#include "shell/external_links.h"
#include "shell/shell.h"
#include "shell/sound_manager.h"
#include "tests/support/game_test.h"
#include "tests/support/temp_store.h"

namespace mission_test {

namespace fs = std::filesystem;

// Fills every empty reference field of a component with a new staged object named after the
// field, carrying the referenced component type (Text, Image, AudioSource, Slider); plain
// object references get an inactive object, as dialogs and panels are laid out.
class RefFiller final : public gw::SkipFields {
 public:
  RefFiller(gw::Scene& scene, gw::Transform* parent) : scene_(scene), parent_(parent) {}
  std::map<std::string, gw::GameObject*> made;

  void VisitRef(std::string_view name, gw::RefBase& ref, const gw::RefTarget& target) override {
    if (ref.GetObject()) return;
    gw::GameObject* go = gw::SceneManager::CreateStaged(scene_, std::string(name), parent_);
    const std::string type = target.typeName;
    if (type == "GameObject") {
      go->SetActive(false);
    } else if (type != "Transform") {
      const gw::TypeInfo* info = gw::Types().Find(type);
      EXPECT_NE(info, nullptr) << "no registered component type " << type;
      if (info) go->AddComponent(*info);
    }
    ref.Set(target.pick(*go));
    made[std::string(name)] = go;
  }

 private:
  gw::Scene& scene_;
  gw::Transform* parent_;
};

using game_test::CodeScenes;

// A staged object with component T; `setUp` fills its fields before anything wakes.
template <class T>
T* AddStaged(gw::Scene& scene, const std::string& name, gw::Transform* parent = nullptr) {
  gw::GameObject* go = gw::SceneManager::CreateStaged(scene, name, parent);
  return go->AddComponent<T>();
}

class MissionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static const bool registered = [] {
      gw::RegisterUiComponents(gw::Types());
      gw::RegisterAudioComponents(gw::Types());
      RegisterShellComponents(gw::Types());
      RegisterMissionComponents(gw::Types());
      return true;
    }();
    (void)registered;
    gw::App::Reset();
    gw::Tween::Install();
    gw::Audio::Install();
    gw::SetLogEcho(false);
    gw::ClearLog();
    store_.emplace("gw-mission");
  }
  void TearDown() override {
    gw::App::Reset();
    store_.reset();
    gw::SetLogEcho(true);
  }

  // Starts over with a new app run and an empty store (one case of a table).
  void NewRun() {
    TearDown();
    SetUp();
  }

  // Loads a scene built by `fill` now, as the app's first scene would be (wakes it), then runs
  // one frame so that its components start.
  void Load(const std::string& name, const CodeScenes::Fill& fill) {
    scenes_.fills[name] = fill;
    ASSERT_TRUE(gw::SceneManager::LoadSceneNow(name));
    Frames(1);
  }
  CodeScenes& scenes() { return scenes_; }

  // Advances game time in frames of 1/60 s.
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) gw::App::Frame(1.0f / 60);
  }
  static void Seconds(double seconds) { Frames(int(seconds * 60 + 0.5)); }

 private:
  std::optional<gw::test::TempStore> store_;
  CodeScenes scenes_;
};

// A gameplay scene with a mission controller whose every reference is a fresh object (see
// RefFiller); `objects` finds them by field name after the load.
class ControllerTest : public MissionTest {
 protected:
  // Times for the 20 levels: 600 s each unless a test changes them before LoadMission.
  std::vector<float> levelTimes = std::vector<float>(20, 600.0f);
  std::map<std::string, gw::GameObject*> objects;
  // Extra set-up of the scene after the controller is staged.
  std::function<void(gw::Scene&)> alsoStage;

  void LoadMission() {
    Load("GamePlay", [this](gw::Scene& scene) {
      GamePlayScript* c = AddStaged<GamePlayScript>(scene, "Controller");
      c->LevelTime = levelTimes;
      RefFiller filler(scene, nullptr);
      c->Describe(filler);
      objects = filler.made;
      objects.at("Controls")->SetActive(true);
      StageSoundManager(scene);
      if (alsoStage) alsoStage(scene);
    });
  }
  // The jingle player with clips named "paused", "failed" and "complete".
  static void StageSoundManager(gw::Scene& scene) {
    gw::GameObject* go = gw::SceneManager::CreateStaged(scene, "SoundManager", nullptr);
    go->AddComponent<gw::AudioSource>()->playOnAwake = false;
    auto* manager = go->AddComponent<SoundManager>();
    for (auto [clip, name] : {std::pair{&manager->pausedClip, "paused"}, std::pair{&manager->failedClip, "failed"},
                              std::pair{&manager->completeClip, "complete"}})
      clip->Set(gw::AudioClip::Synthesize(name, gw::Synth::Jingle, 0.9f), name);
  }
  GamePlayScript& controller() { return *GamePlayScript::instance; }
  bool Shown(const std::string& field) { return objects.at(field)->activeSelf(); }
  std::string TextOf(const std::string& field) { return objects.at(field)->GetComponent<gw::Text>()->text; }
  // Starts the countdown as the objective dialog's OK does.
  void StartCountdown() { controller().GameStartFun(); }
};

}  // namespace mission_test
