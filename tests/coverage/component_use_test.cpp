// Every component type the game adds to the engine's is placed by some scene or template of the
// real content, so no behaviour is built that no player can reach. A type that no content may
// place must be listed below with the reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "app/game_types.h"
#include "engine/content/content.h"
#include "engine/core/core.h"
#include "engine/platform/platform.h"

namespace {

// Types no content places, and why.
const std::map<std::string, std::string> kPlacedByCode = {
    {"WaterFiller", "no caller among the components: it would end a mission of its own"},
    {"CanvasCameraHandling", "its DeActivePannel switches the camera off, and no screen has a second camera to show"},
    {"musicScript", "it would carry the first screen's music into every later one, over the mission's own track"},
};

// Collects every "type" of every component in a content file.
void CollectTypes(const nlohmann::json& node, std::set<std::string>& types) {
  if (node.is_object()) {
    if (auto components = node.find("components"); components != node.end() && components->is_array())
      for (const auto& c : *components)
        if (c.is_object() && c.contains("type") && c["type"].is_string()) types.insert(c["type"].get<std::string>());
    for (const auto& [key, value] : node.items()) CollectTypes(value, types);
  } else if (node.is_array()) {
    for (const auto& value : node) CollectTypes(value, types);
  }
}

std::set<std::string> TypesInContent(std::map<std::string, std::string>& unreadable) {
  std::set<std::string> types;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(gw::ContentRoot())) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    const auto json = nlohmann::json::parse(text.str(), nullptr, false);
    if (json.is_discarded())
      unreadable[entry.path().string()] = "not JSON";
    else
      CollectTypes(json, types);
  }
  return types;
}

TEST(ComponentUse, EveryRegisteredTypeIsPlacedByContent) {
  gw::InstallEngine();
  std::set<std::string> engineTypes;
  for (const gw::TypeInfo* type : gw::Types().All()) engineTypes.insert(type->name);
  RegisterGameTypes();
  std::map<std::string, std::string> unreadable;
  const std::set<std::string> placed = TypesInContent(unreadable);
  EXPECT_TRUE(unreadable.empty()) << unreadable.begin()->first;
  for (const gw::TypeInfo* type : gw::Types().All()) {
    const std::string& name = type->name;
    if (engineTypes.count(name)) continue;
    if (kPlacedByCode.count(name)) {
      EXPECT_FALSE(placed.count(name)) << name << " is placed by content now: take it off the list";
      continue;
    }
    EXPECT_TRUE(placed.count(name)) << name << " is registered but no scene or template places it";
  }
}

}  // namespace
