// Harness commands on the UI: press, click, slider and release through the pointer routing,
// and expect.text, expect.active and expect.fill, with their failure messages.
#include <gmock/gmock.h>

#include "engine/ui/ui.h"
#include "tests/platform/harness_test_util.h"

namespace harness_test {
namespace {

using gw::GameObject;
using gw::SceneManager;

// A canvas element: bottom-left anchored, 100 x 100 canvas units, centred at `centre`, with an
// Image that takes presses.
GameObject* Element(gw::Scene& s, const std::string& name, GameObject* parent, gw::Vec2 centre) {
  GameObject* go = SceneManager::CreateStaged(s, name, &parent->transform());
  auto* rect = go->AddComponent<gw::RectTransform>();
  // The anchor is the parent's bottom-left corner, so `centre` counts from there whatever the
  // parent is. Title at {50, 50} therefore lies in the middle of its 100 x 100 Banner, not near
  // the canvas corner.
  rect->SetAnchor(gw::Vec2(0));
  rect->SetAnchoredPosition(centre);
  go->AddComponent<gw::Image>();
  return go;
}

// One entry for a control's list of calls. With `arg` left out the entry holds an empty argument:
// that suits Gauge.Win, which takes none, and the slider's Gauge.SetLevel, which gets the slider's
// value instead.
gw::WiredCall Wire(GameObject* target, std::string call, decltype(gw::WiredCall::arg) arg = {}) {
  gw::WiredCall w;
  w.target = target;
  w.call = std::move(call);
  w.arg = std::move(arg);
  return w;
}

// Scene "Controls": Meter (Gauge) and Canvas with
//   Play   button: Gauge.Add 5          Hidden  button under Cover: Gauge.Win
//   Off    button, not interactable: Gauge.Label "off"
//   Level  slider 0..1 springing back to 0: Gauge.SetLevel with the value
//   Bar    image filled 0.25            Banner  with a child Title "Ready"
//   Panel  inactive
class HarnessUi : public HarnessTest {
 protected:
  void SetUp() override {
    // The base set-up has to run first: it resets the app and installs the scene builder. That
    // builder looks names up in fills_ at load time, so a scene added afterwards is still found.
    HarnessTest::SetUp();
    fills_["Controls"] = [](gw::Scene& s) {
      GameObject* meter = SceneManager::CreateStaged(s, "Meter", nullptr);
      meter->AddComponent<Gauge>();
      GameObject* canvas = SceneManager::CreateStaged(s, "Canvas", nullptr);
      canvas->AddComponent<gw::Canvas>();
      Element(s, "Play", canvas, {100, 100})->AddComponent<gw::Button>()->onClick = {Wire(meter, "Gauge.Add", 5)};
      Element(s, "Hidden", canvas, {300, 100})->AddComponent<gw::Button>()->onClick = {Wire(meter, "Gauge.Win")};
      // Same centre and size as Hidden and created after it, so its Image lies in front and takes
      // the press meant for Hidden. Swapping the two lines would leave Hidden clickable and break
      // the `press Gauge.Win` case.
      Element(s, "Cover", canvas, {300, 100});
      auto* off = Element(s, "Off", canvas, {500, 100})->AddComponent<gw::Button>();
      off->interactable = false;
      // Wired although it cannot be clicked: a click that got through would change the Meter's
      // label from "idle", which the failure test looks at.
      off->onClick = {Wire(meter, "Gauge.Label", std::string("off"))};
      GameObject* level = Element(s, "Level", canvas, {700, 100});
      level->GetComponent<gw::RectTransform>()->SetSizeDelta({400, 50});
      auto* slider = level->AddComponent<gw::Slider>();
      // On release the value goes back to 0 and the change is reported like any other, so
      // Gauge.level follows it down.
      slider->springBack = true;
      slider->onValueChanged = {Wire(meter, "Gauge.SetLevel")};
      // 0.25 has an exact binary form, so the script can ask for it within the default 0.0001. The
      // looser check also holds: 0.3 is 0.05 away, inside the 0.06 it allows.
      Element(s, "Bar", canvas, {100, 300})->GetComponent<gw::Image>()->fillAmount = 0.25f;
      GameObject* banner = Element(s, "Banner", canvas, {300, 300});
      // Banner has no Text of its own. `expect.text @Canvas/Banner` has to find this child's,
      // while `@Canvas/Banner/Title` reads it directly.
      Element(s, "Title", banner, {50, 50})->AddComponent<gw::Text>()->text = "Ready";
      Element(s, "Panel", canvas, {500, 300})->SetActive(false);
    };
    ASSERT_TRUE(SceneManager::LoadSceneNow("Controls"));
  }
};

TEST_F(HarnessUi, ControlsActThroughThePointerRouting) {
  // `press` finds Play by its wired call and `click` by its path; each adds 5, which makes the
  // count 10. The second `slider` comes without a release between, so it moves a finger that is
  // already down.
  const auto outcome =
      Run("press Gauge.Add\n"
          "click @Canvas/Play\n"
          "expect.static Gauge.count == 10\n"
          "slider @Canvas/Level 0.6\n"
          "expect.static Gauge.level == 0.6\n"
          "slider @Canvas/Level 0.8\n"
          "expect.static Gauge.level == 0.8\n"
          "release @Canvas/Level\n"
          "expect.static Gauge.level == 0\n"
          "expect.text @Canvas/Banner \"Ready\"\n"
          "expect.text @Canvas/Banner/Title Ready\n"
          "expect.active @Canvas/Panel false\n"
          "expect.active @Canvas/Play true\n"
          "expect.fill @Canvas/Bar 0.25\n"
          "expect.fill @Canvas/Bar 0.3 0.06\n"
          "until text @Canvas/Banner/Title Ready timeout 0\n");
  EXPECT_EQ(outcome.exitCode, gw::kExitOk) << outcome.message;
}

TEST_F(HarnessUi, FailuresSayWhatTheUiShowed) {
  struct Case {
    const char* script;
    // True when an expect command ran and found another value; false when the command could not be
    // carried out, as with a path that does not resolve or a Bar without a Text.
    bool expectation;
    const char* message;
  };
  // Each script is a single line, which is why the messages all begin with "t.gw:1:".
  const Case cases[] = {
      {"expect.text @Canvas/Banner \"Go\"", true, "t.gw:1: expected text of @Canvas/Banner \"Go\", got \"Ready\""},
      {"expect.active @Canvas/Panel true", true, "t.gw:1: expected @Canvas/Panel active true, got false"},
      {"expect.fill @Canvas/Bar 1", true, "t.gw:1: expected fill of @Canvas/Bar 1 (within 0.0001), got 0.25"},
      {"press Gauge.Quit", false, "t.gw:1: press: no active button is wired to Gauge.Quit"},
      {"press Gauge.Win", false,
       "t.gw:1: press: the button \"Canvas/Hidden\" wired to Gauge.Win did not click (not interactable, or covered)"},
      {"click @Canvas/Off", false, "t.gw:1: click: @Canvas/Off did not click (inactive, not interactable, or covered)"},
      {"click @Canvas/Bar", false, "t.gw:1: click: @Canvas/Bar (\"Canvas/Bar\") has no Button"},
      {"click @Canvas/Nope", false, "t.gw:1: click: @Canvas/Nope does not resolve: \"Canvas\" has no child \"Nope\""},
      {"release @Canvas/Level", false, "t.gw:1: release: no finger is on @Canvas/Level"},
      {"slider @Canvas/Play 1", false, "t.gw:1: slider: @Canvas/Play (\"Canvas/Play\") has no Slider"},
      {"expect.text @Canvas/Bar x", false, "t.gw:1: @Canvas/Bar (\"Canvas/Bar\") has no Text"},
  };
  // The cases share one loaded scene and run in order, so a case added here must leave the
  // controls as it found them.
  for (const Case& c : cases) {
    const gw::ScriptOutcome outcome = Run(c.script);
    EXPECT_EQ(outcome.exitCode, gw::kExitFailed) << c.script;
    EXPECT_EQ(outcome.message, c.message) << c.script;
    EXPECT_EQ(outcome.failedExpectation, c.expectation) << c.script;
  }
  // The refused clicks must have had no effect either: Off would have set the label and Hidden
  // would have raised the wins.
  EXPECT_EQ(gw::FindObjectOfType<Gauge>()->label, "idle");
  EXPECT_EQ(Gauge::wins, 0);
}

TEST_F(HarnessUi, ActiveLooksAtTheHierarchy) {
  // Shows that Title starts out active, so the failure below can come only from switching off its
  // parent.
  ASSERT_EQ(Run("expect.active @Canvas/Banner/Title true").exitCode, gw::kExitOk);
  GameObject::Find("/Canvas/Banner")->SetActive(false);
  const auto outcome = Run("expect.active @Canvas/Banner/Title true");
  EXPECT_EQ(outcome.message,
            "t.gw:1: expected @Canvas/Banner/Title active true, got false (active itself, under an inactive parent)");
}

}  // namespace
}  // namespace harness_test
