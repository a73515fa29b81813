// The level strip: which levels are open, the glow and the description of the chosen one,
// confirming a level for the garage, the mode buttons and the way back to the main menu.
#include "shell/level_selection_script1.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/prefs/prefs.h"
#include "shell/menu_music.h"
#include "shell/pref_keys.h"
#include "shell/scene_flow.h"
#include "shell/scene_refs.h"
#include "shell/stored_values.h"

using gw::PlayerPrefs;

// Start turns the LevelObject content into three parallel vectors, buttons, Levels and Locks,
// where index i stands for level i + 1, then opens the levels up to the stored progress and
// chooses the highest open one. From then on levelNo is the state the rest works on: SelectLevel
// changes it and moves the glow and the description along, and NextClicked stores it before
// handing over. PlaceGlow indexes Levels without a check, so Start has to run before a level can
// be chosen.
const std::vector<std::string>& LevelSelectionScript1::DefaultDescriptions() {
  // Trailing blanks belong to the texts.
  static const std::vector<std::string> texts = {
      "Drive truck and crane to the position",                       // 1
      "Drive crane to the position and dump the truck with stones",  // 2
      "Drive the truck with stones to the position",                 // 3
      "Clean the snow with digger from area",                        // 4
      "Remove the snow outside the house with crane",                // 5
      "Drive the truck with snow to the position",                   // 6
      "Load the vehicles with lifter on truck",                      // 7
      "Drive the truck with vehicles to the position ",              // 8
      "Drive digger to the position and dump the sand with digger",  // 9
      "Throw sand on constructed road for road construction",        // 10
      "Using Road Roller plane sand on the road",                    // 11
      "Throw Concrete on constructed road ",                         // 12
      "Using Road Roller plane sand on the road",                    // 13
      "Load heavy vehicles on truck",                                // 14
      "Drive truck with vehicles to the position",                   // 15
      "Drive Truck and crane to the position",                       // 16
      "Drive crane to the position and dump the truck with stones",  // 17
      "Drive the truck with stones to the position",                 // 18
      "Drive digger to the position and dump the sand with digger",  // 19
      "Using Road Roller plane sand on the road",                    // 20
  };
  // The table is built on the first call and lives until the program ends, so the returned
  // reference stays valid.
  return texts;
}

// Each instance gets its own copy of the texts, so changing ObjTexts leaves the shared table as it
// is.
LevelSelectionScript1::LevelSelectionScript1() : ObjTexts(DefaultDescriptions()) {}

// buttons, Levels and Locks are left out because Start rebuilds them from LevelObject.
void LevelSelectionScript1::Describe(gw::Fields& f) {
  f("mainPanel", mainPanel);
  f("LoadingOnBack", LoadingOnBack);
  f("Glow", Glow);
  f("parentTrans", parentTrans);
  f("LevelObject", LevelObject);
  f("totalLevelCount", totalLevelCount);
  f("levelNo", levelNo);
  f("D_levelNo", D_levelNo);
  f("D_Text", D_Text);
  f("ObjTexts", ObjTexts);
  f("buttonclick", buttonclick);
}

void LevelSelectionScript1::Methods(gw::MethodTable<LevelSelectionScript1>& m) {
  m("SelectLevel", &LevelSelectionScript1::SelectLevel);
  m("NextClicked", &LevelSelectionScript1::NextClicked);
  m("LevelModeClicked", &LevelSelectionScript1::LevelModeClicked);
  m("FreeModeClicked", &LevelSelectionScript1::FreeModeClicked);
  m("LoadNextScene", &LevelSelectionScript1::LoadNextScene);
  m("LoadFreeModeScene", &LevelSelectionScript1::LoadFreeModeScene);
  m("BackClicked", &LevelSelectionScript1::BackClicked);
  m("LoadPreviousScene", &LevelSelectionScript1::LoadPreviousScene);
  m("DescriptionBoxFun", &LevelSelectionScript1::DescriptionBoxFun);
}

void LevelSelectionScript1::Awake() { ReportUnsetRefs(*this); }

void LevelSelectionScript1::Start() {
  instance = this;
  ApplyStoredVolume();
  PlayMenuMusic(*this);

  // A negative total counts as zero; cast straight to size_t it would become a huge size.
  const size_t count = size_t(std::max(totalLevelCount, 0));
  // All three vectors get the full count, and entries without a usable LevelObject stay null.
  // Later code can therefore index up to count but has to test each entry.
  buttons.assign(count, nullptr);
  Levels.assign(count, nullptr);
  Locks.assign(count, nullptr);

  // Without a stored value the progress is 1, which opens just the first level.
  const int unlocked = PlayerPrefs::GetInt(pref_keys::kTotalLevels, 1);
  gw::LogLine("Total Level : " + std::to_string(unlocked));

  if (LevelObject.size() < count)
    gw::LogError(gameObject().Path() + " (LevelSelectionScript1): " + std::to_string(LevelObject.size()) +
                 " LevelObject entries for totalLevelCount " + std::to_string(count));
  // The click listeners capture this reference and test it before calling, so a click does nothing
  // once it is empty.
  gw::Ref<LevelSelectionScript1> self = this;
  for (size_t i = 0; i < count && i < LevelObject.size(); ++i) {
    gw::GameObject* level = LevelObject[i].get();
    if (!level) continue;
    if (parentTrans) level->transform().SetParent(&parentTrans->transform(), true);
    if (gw::Button* button = level->GetComponent<gw::Button>()) {
      button->AddListener([self] {
        if (self) self->SelectLevel();
      });
      buttons[i] = button;
    }
    // The lock is child index 1, so at least two children are needed; otherwise the entry stays
    // null.
    if (level->transform().childCount() > 1) Locks[i] = &level->transform().GetChild(1)->gameObject();
    Levels[i] = level;
  }

  // With no levels the clamp below would get an upper bound under its lower one, which is
  // undefined, and Levels[levelNo - 1] would not exist.
  if (count == 0) return;
  // A stored value outside the strip (damaged save data) is read as the nearest level: level
  // 1 is always open.
  levelNo = std::clamp(unlocked, 1, int(count));
  // With 20 levels, a stored 25 becomes 20 and a stored 0 becomes 1; both are logged, and the
  // stored value itself is not rewritten.
  if (levelNo != unlocked)
    gw::LogError("LevelSelectionScript1: \"T_Levels\" = " + std::to_string(unlocked) + " is outside 1.." +
                 std::to_string(count) + "; read as " + std::to_string(levelNo));
  // First everything is locked, then the levels up to levelNo are opened. A stored 5 opens indices
  // 0 to 4 and leaves the rest locked.
  for (size_t i = 0; i < count; ++i) {
    if (buttons[i]) buttons[i]->interactable = false;
    SetShown(Locks[i], true);
  }
  for (size_t i = 0; i < size_t(levelNo); ++i) {
    if (buttons[i]) buttons[i]->interactable = true;
    SetShown(Locks[i], false);
  }

  if (gw::GameObject* level = Levels[size_t(levelNo - 1)].get(); level && parentTrans) {
    (void)parentTrans->screenRect();  // brings the strip's layout of the buttons up to date
    // A button at anchored x 1120 puts the strip at 1866.9 - (1120 - 920) = 1666.9; a button
    // further right moves the strip further left.
    if (const auto* rect = level->GetComponent<gw::RectTransform>())
      parentTrans->SetAnchoredPosition({StripPositionFor(rect->anchoredPosition().x), 0});
  }
  PlaceGlow(levelNo);
  DescriptionBoxFun(levelNo);
  // Keyboard and pad focus starts on the chosen level.
  if (gw::EventSystem* events = gw::EventSystem::current(); events && buttons[size_t(levelNo - 1)])
    events->SetSelectedGameObject(&buttons[size_t(levelNo - 1)]->gameObject());
}

std::optional<int> LevelSelectionScript1::LevelFromName(const std::string& name, int count) {
  int n = 0;
  const char* end = name.data() + name.size();
  // from_chars would accept a leading minus, so the first character must be a digit. The cast is
  // needed because isdigit is undefined for negative char values.
  if (name.empty() || !std::isdigit(static_cast<unsigned char>(name.front()))) return std::nullopt;
  const auto [ptr, ec] = std::from_chars(name.data(), end, n);
  // The whole name must be consumed and fit an int: "12" gives 12, "12a" stops before its end, and
  // a number too large for int sets ec. Leading zeros pass, so "07" gives 7.
  if (ec != std::errc() || ptr != end || n < 1 || n > count) return std::nullopt;
  return n;
}

void LevelSelectionScript1::SelectLevel() {
  gw::GameObject* selected = gw::Ui::SelectedObject();
  const std::string name = selected ? selected->name : std::string();
  gw::LogLine("String is " + name);
  // The limit also respects the size of Levels, which is empty until Start has filled it, so
  // PlaceGlow never gets an index past the end from here.
  const std::optional<int> n = LevelFromName(name, std::min(totalLevelCount, int(Levels.size())));
  if (!n) {
    gw::LogError("LevelSelectionScript1: the selected element \"" + name + "\" is not a level number in 1.." +
                 std::to_string(totalLevelCount));
    // A rejected name keeps the previous level, glow and description, and no click sound plays.
    return;
  }
  levelNo = *n;
  PlaceGlow(levelNo);
  DescriptionBoxFun(levelNo);
  if (buttonclick) buttonclick->Play();
}

void LevelSelectionScript1::PlaceGlow(int n) {
  // n must lie in 1..Levels.size(); both callers make sure of it. A null entry leaves the glow
  // where it was.
  gw::GameObject* level = Levels[size_t(n - 1)].get();
  if (!Glow || !level) return;
  Glow->transform().SetParent(&level->transform(), false);
  // The offset and scale are reset after the move so that nothing from the previous placement
  // carries over to the new button.
  if (auto* rect = Glow->GetComponent<gw::RectTransform>()) rect->SetAnchoredPosition({0, 0});
  Glow->transform().SetLocalScale(gw::Vec3(1));
}

void LevelSelectionScript1::DescriptionBoxFun(int current) {
  if (D_levelNo) D_levelNo->text = std::to_string(current);
  // This method can also be called by name with any number, so the index is checked. With 20
  // texts, 21 shows the number with an empty description.
  if (D_Text) D_Text->text = current >= 1 && size_t(current) <= ObjTexts.size() ? ObjTexts[size_t(current - 1)] : "";
}

void LevelSelectionScript1::NextClicked() {
  SetShown(mainPanel, false);
  // Stored before the hand-over, so a handler that reads the preference already finds the chosen
  // level.
  PlayerPrefs::SetInt(pref_keys::kCurrentLevel, levelNo);
  // Calling an empty std::function would throw, hence the test.
  if (garageHandOver) garageHandOver(*this);
}

// The mode buttons only record the scene name; being static, it outlives this component.
void LevelSelectionScript1::LevelModeClicked() { currentLevelName = scene_names::kGamePlay; }
void LevelSelectionScript1::FreeModeClicked() { currentLevelName = scene_names::kFreeMode; }
void LevelSelectionScript1::LoadNextScene() { gw::SceneManager::LoadScene(scene_names::kGamePlay); }
void LevelSelectionScript1::LoadFreeModeScene() { gw::SceneManager::LoadScene(scene_names::kFreeMode); }

void LevelSelectionScript1::BackClicked() {
  SetShown(LoadingOnBack, true);
  // The method is named by a string, so renaming LoadPreviousScene would not be caught here by the
  // compiler.
  Invoke("LoadPreviousScene", 2);
}

void LevelSelectionScript1::LoadPreviousScene() { gw::SceneManager::LoadScene(scene_names::kMainMenu); }
