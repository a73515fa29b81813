// The shell's screens as a player sees them on 16:9 screens: every control of the panel on top
// is wired, lies on the screen, takes its own presses and overlaps no other; texts fit their boxes.
#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "engine/prefs/prefs.h"
#include "tests/shell/shell_scene_util.h"

namespace shell_test {
namespace {

struct ScreenState {
  const char* name;
  const char* scene;
  std::vector<std::pair<const char*, int>> prefs;  // int preferences stored before the load
  std::vector<const char*> clicks;                 // buttons clicked after the load, by path
  const char* top;                                 // the panel the player works with
};

const std::vector<ScreenState> kStates = {
    {"opening", "Opening", {}, {}, "Canvas"},
    {"privacy notice", "MainMenu", {}, {}, "Canvas/Privacy"},
    {"main menu", "MainMenu", {{"AcceptPrivacy", 1}}, {}, "Canvas"},
    {"settings", "MainMenu", {{"AcceptPrivacy", 1}}, {"Canvas/SettingsButton"}, "Canvas/Settings"},
    {"exit dialog", "MainMenu", {{"AcceptPrivacy", 1}}, {"Canvas/ExitButton"}, "Canvas/Exit"},
    {"level strip", "LevelSelection", {{"T_Levels", 20}}, {}, "Canvas/LevelPanel"},
    {"free-roam garage", "LevelSelection", {}, {"Canvas/LevelPanel/FreeRoam"}, "Canvas/Garage"},
};

const std::vector<gw::Vec2> kScreens = {{1920, 1080}, {1280, 720}};

bool IsUnder(const gw::GameObject& go, const std::string& path) {
  const std::string p = go.Path();
  return p == path || p.rfind(path + "/", 0) == 0;
}

// The visible rect of the scrolling strip that holds `go`, if one does.
std::optional<gw::UiRect> StripView(const gw::GameObject& go) {
  for (const gw::Transform* t = go.transform().parent(); t; t = t->parent())
    if (const auto* strip = t->gameObject().GetComponent<gw::ScrollStrip>()) return strip->screenRect();
  return std::nullopt;
}

bool Within(const gw::UiRect& inner, const gw::UiRect& outer) {
  return outer.Contains(inner.min) && outer.Contains(inner.max);
}

bool Overlap(const gw::UiRect& a, const gw::UiRect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// Lines no wider than the box and all of them inside its height.
void ExpectFits(const gw::Text& text) {
  const gw::UiRect box = text.screenRect();
  const gw::TextLayout& layout = text.layout();
  constexpr float kSlack = 0.5f;
  for (const gw::TextLine& line : layout.lines)
    EXPECT_LE(line.width, box.size().x + kSlack) << text.gameObject().Path() << ": \"" << line.text << "\"";
  EXPECT_LE(float(layout.lines.size()) * layout.lineHeight, box.size().y + kSlack)
      << text.gameObject().Path() << ": " << layout.lines.size() << " lines of \"" << text.text << "\"";
}

using ShellLayoutTest = SceneTest;

TEST_F(ShellLayoutTest, ControlsOfThePanelOnTopAreOnScreenFreeAndTextsFit) {
  for (const gw::Vec2 screen : kScreens) {
    for (const ScreenState& s : kStates) {
      SCOPED_TRACE(std::string(s.name) + " at " + std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)));
      gw::App::Reset();
      gw::PlayerPrefs::DeleteAll();
      gw::Screen::SetSize(int(screen.x), int(screen.y));
      for (const auto& [key, value] : s.prefs) gw::PlayerPrefs::SetInt(key, value);
      Load(s.scene);
      for (const char* path : s.clicks) ASSERT_TRUE(ClickAt(path)) << path;
      Frames(1);
      ASSERT_TRUE(Shown(s.top));

      const gw::UiRect onScreen{{0, 0}, screen};
      std::vector<const gw::Button*> controls;
      for (const gw::Button* b : gw::FindObjectsOfType<gw::Button>()) {
        if (!IsUnder(b->gameObject(), s.top) || !b->IsInteractable()) continue;
        const gw::UiRect r = b->screenRect();
        // Level buttons scrolled (even partly) out of the strip's view wait for a scroll.
        const auto view = StripView(b->gameObject());
        if (view && !Within(r, *view)) continue;
        const std::string path = b->gameObject().Path();
        // Level buttons get their listener from the level strip at scene start.
        EXPECT_TRUE(view || !b->onClick.empty()) << path << " is wired to nothing";
        EXPECT_TRUE(Within(r, onScreen)) << path << " leaves the screen";
        const gw::GameObject* hit = gw::Ui::ElementAt(r.center());
        EXPECT_TRUE(hit && (hit == &b->gameObject() || hit->transform().IsChildOf(b->transform())))
            << path << " is covered by " << (hit ? hit->Path() : std::string("nothing"));
        for (const gw::Button* other : controls)
          EXPECT_FALSE(Overlap(r, other->screenRect())) << path << " overlaps " << other->gameObject().Path();
        controls.push_back(b);
      }
      EXPECT_FALSE(controls.empty() && std::string(s.scene) != "Opening") << "no control to press";
      for (const gw::Text* t : gw::FindObjectsOfType<gw::Text>()) ExpectFits(*t);
    }
  }
}

TEST_F(ShellLayoutTest, EveryJobDescriptionFitsTheDescriptionBox) {
  Load("LevelSelection");
  LevelSelectionScript1* levels = LevelSelectionScript1::instance.get();
  ASSERT_NE(levels, nullptr);
  for (int n = 1; n <= 20; ++n) {
    SCOPED_TRACE(n);
    levels->DescriptionBoxFun(n);
    ExpectFits(*levels->D_Text);
    ExpectFits(*levels->D_levelNo);
  }
}

}  // namespace
}  // namespace shell_test
