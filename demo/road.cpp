// The script of one demo level: every step is a button the player would press, found by what it
// is wired to, with waits on the scene changes the menus make.
#include "demo/road.h"

namespace demo {
namespace {

// From the main menu (loaded or on its way) to the level strip.
std::string MenuToStrip(const Road& road) {
  std::string s;
  if (road.start == Start::Opening) s += "until scene MainMenu timeout 30\n";
  if (road.start == Start::MainMenu) s += "load MainMenu\nframes 2\n";
  if (road.privacyShown) s += "press MainMenuScript.AcceptPrivacy\n";
  s += "press MainMenuScript.PlayClicked\n";
  s += "until scene LevelSelection timeout 10\n";
  return s;
}

}  // namespace

std::string RoadScript(const Road& road) {
  const std::string button = "LevelSelectionScript1.LevelObject[" + std::to_string(road.level - 1) + "]";
  std::string s;
  s += "# Level " + std::to_string(road.level) + ", written by the autopilot.\n";
  if (road.start != Start::Strip) s += MenuToStrip(road);
  s += "frames 2\n";
  s += "click " + button + "\n";
  s += "press LevelSelectionScript1.LevelModeClicked\n";
  s += "press LevelSelectionScript1.NextClicked\n";
  s += "frames 2\n";
  s += "press VehicleSelectionScript.SelectButtonClicked\n";
  s += "until scene GamePlay timeout 30\n";
  s += "frames 2\n";
  s += "press ObjectiveScript.OKClicked\n";
  s += "include " + road.plan + "\n";
  s += "until active GamePlayScript.CompleteDialog true timeout 10\n";
  s += "press GamePlayScript.NextClicked\n";
  s += "until scene LevelSelection timeout 10\n";
  return s;
}

}  // namespace demo
