// LevelSelectionScript1: the level strip of "LevelSelection" (open and locked levels, the glow,
// the description box), the hand-over to the garage, the mode choice and the back button.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/core.h"
#include "engine/ui/ui.h"

class LevelSelectionScript1 : public gw::Component {
  GW_COMPONENT(LevelSelectionScript1)
 public:
  // --- content ---------------------------------------------------------------------------------
  gw::Ref<gw::GameObject> mainPanel;       // hidden when a level is confirmed
  gw::Ref<gw::GameObject> LoadingOnBack;   // cover shown by the back button
  gw::Ref<gw::Image> Glow;                 // highlight placed on the chosen level's button
  gw::Ref<gw::RectTransform> parentTrans;  // the scrolling strip's content
  // Level buttons, entry i for level i + 1; each is named by its number and its second child
  // is its lock icon.
  std::vector<gw::Ref<gw::GameObject>> LevelObject;
  int totalLevelCount = 20;
  gw::Ref<gw::Text> D_levelNo;        // description box: level number
  gw::Ref<gw::Text> D_Text;           // description box: job description
  std::vector<std::string> ObjTexts;  // job description of level n at n - 1
  gw::Ref<gw::AudioSource> buttonclick;

  // --- built at scene start --------------------------------------------------------------------
  std::vector<gw::Ref<gw::Button>> buttons;
  std::vector<gw::Ref<gw::GameObject>> Levels;
  std::vector<gw::Ref<gw::GameObject>> Locks;
  int levelNo = 1;  // the chosen level (1-based)

  // --- class-wide ------------------------------------------------------------------------------
  static inline gw::Ref<LevelSelectionScript1> instance;
  // Scene to load after the garage: "GamePlay" or "FreeMode"; "" until a mode button is pressed
  // in this app run (the garage then takes the mission path).
  static inline std::string currentLevelName;

  // The garage's part of NextClicked, run after "C_Level" is stored. The garage module sets it
  // when it registers its components; it is configuration, so App::Reset leaves it. Empty: the
  // level panel only hides.
  static inline std::function<void(LevelSelectionScript1&)> garageHandOver;

  LevelSelectionScript1();
  void Describe(gw::Fields& f) override;
  static void Methods(gw::MethodTable<LevelSelectionScript1>& m);
  static void Statics(gw::Fields& f) { f("currentLevelName", currentLevelName); }

  void Awake() override;
  void Start() override;

  // --- operations ------------------------------------------------------------------------------
  // Chooses the level of the button the event system reports as selected.
  void SelectLevel();
  // Hides the level panel, stores "C_Level" and hands over to the garage.
  void NextClicked();
  void LevelModeClicked();   // currentLevelName = "GamePlay"
  void FreeModeClicked();    // currentLevelName = "FreeMode"
  void LoadNextScene();      // "GamePlay" now
  void LoadFreeModeScene();  // "FreeMode" now
  // Shows LoadingOnBack; LoadPreviousScene two seconds later.
  void BackClicked();
  void LoadPreviousScene();  // "MainMenu"
  // Level number and job description of level `current` in the description box.
  void DescriptionBoxFun(int current);

  // --- pure helpers ----------------------------------------------------------------------------
  // The job descriptions of levels 1..20.
  static const std::vector<std::string>& DefaultDescriptions();
  // The level number a button name stands for: decimal digits only, within 1..count.
  static std::optional<int> LevelFromName(const std::string& name, int count);
  // The strip's scroll position that brings a button at anchored x `p` into view.
  static float StripPositionFor(float p) { return 1866.9f - (p - 920.0f); }

 private:
  // Puts the glow on level n's button.
  void PlaceGlow(int n);
};
