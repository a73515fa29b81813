// The fixture of the placement tests: the game's types, a scene built from real templates with a
// main camera, frames stepped at 60 per second, and kinematic tagged probes that stand in for
// the machines' parts.
#pragma once

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/content/content.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/platform/platform.h"
#include "engine/render/render.h"
#include "tests/support/game_scenes.h"

namespace placed_content {

class PlacedContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game_test::UseGameScenes();
    FreshRun(true);
  }
  void TearDown() override { FreshRun(false); }
  // A new app run; a quiet one keeps its log lines for the checks instead of printing them.
  static void FreshRun(bool quiet) {
    gw::App::Reset();
    gw::SetLogEcho(!quiet);
    if (quiet) gw::ClearLog();
  }

  // Loads a scene of the named templates, each placed at its own root pose, and a main camera
  // at the origin looking along +Z; every content error fails the test.
  static void LoadTemplates(std::vector<std::string> templates) {
    gw::SceneManager::SetSceneBuilder([templates](const std::string&, gw::Scene& scene) {
      std::vector<gw::ContentError> errors;
      bool built = true;
      for (const std::string& name : templates) built = gw::BuildTemplate(name, scene, errors) && built;
      for (const gw::ContentError& e : errors) ADD_FAILURE() << e.ToString();
      gw::GameObject* camera = gw::SceneManager::CreateStaged(scene, "Camera", nullptr);
      camera->tag = "MainCamera";
      camera->AddComponent<gw::Camera>();
      return built;
    });
    ASSERT_TRUE(gw::SceneManager::LoadSceneNow("Placed"));
    Frames(1);
  }

  static void Frames(int n) {
    for (int i = 0; i < n; ++i) gw::App::Frame(1.0f / 60);
  }
  static void Seconds(double s) { Frames(int(s * 60 + 0.5)); }

  static gw::GameObject& At(const std::string& path) {
    gw::GameObject* go = gw::FindObjectAtPath(gw::SceneManager::GetActiveScene(), path);
    if (!go) throw std::runtime_error("no object at " + path);
    return *go;
  }
  static gw::Vec3 Where(const std::string& path) { return At(path).transform().position(); }

  // A kinematic box tagged `tag`, as a machine part that touches the site: move it with Put.
  static gw::GameObject& Probe(const std::string& tag, gw::Vec3 size = gw::Vec3(1)) {
    gw::GameObject* go = gw::GameObject::Create(tag + "Probe");
    go->tag = tag;
    go->transform().SetPosition(gw::Vec3(0, -50, 0));
    go->AddComponent<gw::Rigidbody>()->isKinematic = true;
    go->AddComponent<gw::BoxCollider>()->size = size;
    return *go;
  }
  static void Put(gw::GameObject& probe, gw::Vec3 at) {
    probe.transform().SetPosition(at);
    Frames(3);
  }

  static bool Logged(const std::string& text) {
    for (const std::string& line : gw::LogHistory())
      if (line.find(text) != std::string::npos) return true;
    return false;
  }
};

}  // namespace placed_content
