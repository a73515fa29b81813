// Level set-up of the gameplay scene: the levels handler that activates the chosen level's
// content, the level content that brings in the chosen vehicle, and decorations hidden in some levels.
#pragma once

#include <vector>

#include "engine/core/core.h"

// On the object whose children are the level contents (child i holds level i + 1).
class LevelsHandlerScript : public gw::Component {
  GW_COMPONENT(LevelsHandlerScript)
 public:
  int currentLevel = 0;  // the level number read at wake

  void Describe(gw::Fields& f) override { f("currentLevel", currentLevel); }
  static void Methods(gw::MethodTable<LevelsHandlerScript>& m);

  // Activates the child of the chosen level; the others keep their scene state.
  void Awake() override;
  void InitializeLevels();
  // Makes every child inactive, in child order.
  void DeactiveAllLevels();
};

// On a level's content: the free and pro versions of its vehicles, [0] the first vehicle of
// the mission and [1] (optional) the one that takes over.
class LevelScript : public gw::Component {
  GW_COMPONENT(LevelScript)
 public:
  std::vector<gw::Ref<gw::GameObject>> FreeVehicles;
  std::vector<gw::Ref<gw::GameObject>> ProVehicles;

  static inline gw::Ref<LevelScript> instance;  // the last level content that woke

  void Describe(gw::Fields& f) override;
  static void Methods(gw::MethodTable<LevelScript>& m);

  // Activates vehicle [0] of the chosen version ("FreeVehicle" first, then "PremiumVehicle").
  void Awake() override;
  // Hand the mission over from vehicle [0] to vehicle [1] and show the radar panel.
  void ActiveFreeVehicle();
  void ActiveProVehicle();

 private:
  void HandOver(const std::vector<gw::Ref<gw::GameObject>>& vehicles, const char* field);
};

// On decorations that must not appear in levels 3 to 6: they hide themselves at scene start.
class OffInLevels : public gw::Component {
  GW_COMPONENT(OffInLevels)
 public:
  void Start() override;
};
