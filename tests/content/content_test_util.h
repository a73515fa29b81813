// The shared fixture of the content tests: a fresh app run, the test component types, the
// "site" fixture as content root, and helpers to build scene text and read its errors.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/content/content.h"
#include "tests/content/test_components.h"

namespace content_test {

inline std::filesystem::path FixtureRoot(const std::string& name) {
  return std::filesystem::path(GW_CONTENT_FIXTURES) / name;
}

inline std::string Joined(const std::vector<ContentError>& errors) {
  std::string out;
  for (const ContentError& e : errors) out += e.ToString() + "\n";
  return out;
}

class ContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    App::Reset();
    SetLogEcho(false);
    RegisterTestComponents();
    SetContentRoot(FixtureRoot("site"));
  }
  void TearDown() override { SetLogEcho(true); }

  // Builds `text` into the scratch scene; true when it loaded without errors.
  bool Build(std::string_view text, const std::string& label = "scenes/Case.json") {
    errors.clear();
    return BuildSceneFromJson(text, label, scene, errors);
  }
  GameObject& At(std::string_view path) {
    GameObject* go = FindObjectAtPath(scene, path);
    EXPECT_NE(go, nullptr) << "no object at " << path;
    if (!go) throw std::runtime_error("no object at " + std::string(path));
    return *go;
  }
  template <class T>
  T& Get(std::string_view path) {
    T* c = At(path).GetComponent<T>();
    if (!c) throw std::runtime_error("no " + std::string(T::kTypeName) + " at " + std::string(path));
    return *c;
  }

  Scene scene;
  std::vector<ContentError> errors;
};

}  // namespace content_test
