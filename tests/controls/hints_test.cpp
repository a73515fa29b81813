// The real gameplay scene: the crane's sliders follow rebound keys, the hints show the device
// last used, and the first-drive overlay shows once, fades, and comes back from the pause.
#include <gtest/gtest.h>

#include <optional>

#include "engine/controls/controls.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/ui.h"
#include "mission/control_hints.h"
#include "mission/controls_overlay.h"
#include "mission/slider_handler.h"
#include "tests/support/game_scenes.h"
#include "tests/support/temp_store.h"

namespace {

// The preferences choose the level and the vehicle, so they are written before Drive loads the
// scene, and after the temporary store exists, so that they land in it.
class CraneMission : public ::testing::Test {
 public:
  void SetUp() override {
    game_test::UseGameScenes();
    gw::App::Reset();
    gw::SetLogEcho(false);
    store_.emplace("gw-hints");
    gw::PlayerPrefs::SetInt("C_Level", 2);  // the crane at the stone dock
    gw::PlayerPrefs::SetInt("T_Levels", 2);
    gw::PlayerPrefs::SetInt("FreeVehicle", 1);  // the free model chosen in the garage
  }
  void TearDown() override {
    gw::App::Reset();
    store_.reset();
    gw::SetLogEcho(true);
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) gw::App::Frame(1.0f / 60);
  }
  // Adding a half before the cut to int rounds to the nearest frame: 0.15 s gives 9 frames even if
  // the product comes out just under 9.
  static void Seconds(double s) { Frames(int(s * 60 + 0.5)); }
  // The button is found by the operation it calls, not by its place in the scene, so moving it in
  // the layout does not break the tests.
  static void Press(const std::string& call) {
    gw::Button* button = gw::Ui::FindButtonWiredTo(call);
    ASSERT_NE(button, nullptr) << call;
    ASSERT_TRUE(gw::Ui::Click(*button)) << call;
  }
  // The mission loaded and its briefing confirmed: the crane runs and shows its panel.
  static void Drive() {
    // If this or a later assertion fails, only Drive returns. The calling test goes on, and
    // helpers that need the loaded scene may then find no canvas.
    ASSERT_TRUE(gw::SceneManager::LoadSceneNow("GamePlay"));
    Frames(2);
    Press("ObjectiveScript.OKClicked");
    Frames(10);
  }
  // The result of Find is dereferenced unchecked, so this is usable only while the gameplay scene
  // is loaded.
  static gw::GameObject& Canvas() { return *gw::GameObject::Find("/ControlCanvas"); }
  static ControlsOverlay& Overlay() { return *Canvas().GetComponent<ControlsOverlay>(); }
  // The glyph of the hint of `action` on the object named `holder`.
  static gw::GameObject* HintGlyph(std::string_view holder, std::string_view action) {
    // The first hint matching both names wins, and null means there is none. A holder can be an
    // empty reference, hence the test before its name is read.
    for (const ControlHints::Hint& h : Canvas().GetComponent<ControlHints>()->hints())
      if (h.holder && h.holder->name == holder && h.action == action) return h.glyph.get();
    return nullptr;
  }

 private:
  std::optional<gw::test::TempStore> store_;
};

TEST_F(CraneMission, AReboundKeyWorksTheBoomAndTheOldOneNoLonger) {
  // Marks the crane as already introduced, which keeps the first-drive overlay out of this test.
  gw::PlayerPrefs::SetInt("Hints.CraneControls", 1);
  Drive();
  // The value is taken while the key is still down. The 30 frames after the release bring the
  // slider back to rest; without them the check that the old key gives exactly 0 would see what
  // was left of the previous hold.
  const auto hold = [](std::string_view key) {
    gw::Input::SetKey(key, true);
    Frames(20);
    const float value = SliderHandler::Slider3Val;
    gw::Input::SetKey(key, false);
    Frames(30);  // springs back to rest
    return value;
  };
  EXPECT_GT(hold("r"), 0.2f);
  gw::Controls::RebindSwapping("BoomUp", gw::Slot::Key, gw::Controls::FindInputNamed("o")->code);
  EXPECT_EQ(hold("r"), 0);
  EXPECT_GT(hold("o"), 0.2f);
}

TEST_F(CraneMission, HintsShowTheBoundInputsForTheDeviceLastUsed) {
  gw::PlayerPrefs::SetInt("Hints.CraneControls", 1);
  Drive();
  gw::GameObject* boom = HintGlyph("Boom", "BoomUp");
  ASSERT_NE(boom, nullptr);
  EXPECT_EQ(gw::Ui::TextOf(*boom), "R");
  EXPECT_NE(boom->transform().Find("Face"), nullptr) << "a keycap";
  ASSERT_NE(HintGlyph("Gas", "Throttle"), nullptr);
  EXPECT_EQ(gw::Ui::TextOf(*HintGlyph("Gas", "Throttle")), "\u2191");
  EXPECT_EQ(gw::Ui::TextOf(*HintGlyph("Left", "SteerLeft")), "\u2190");

  // Any pad input should switch the hints. The glyphs are looked up again afterwards instead of
  // reusing the pointer from before the switch.
  gw::Input::SetKey("pad north", true);
  Frames(2);
  ASSERT_NE(HintGlyph("Boom", "BoomUp"), nullptr);
  EXPECT_NE(HintGlyph("Boom", "BoomUp")->transform().Find("Thumb"), nullptr) << "the right stick";
  EXPECT_EQ(gw::Ui::TextOf(*HintGlyph("Hand", "HandUp")), "RB");
  EXPECT_NE(HintGlyph("Gas", "Throttle")->transform().Find("Arm"), nullptr) << "the d-pad";

  // "pad north" is still held, so the newer key press has to win for the hints to return to the
  // keyboard. The same frames must also pick up the new binding, "O".
  gw::Input::SetKey("w", true);
  gw::Controls::RebindSwapping("BoomUp", gw::Slot::Key, gw::Controls::FindInputNamed("o")->code);
  Frames(2);
  EXPECT_EQ(gw::Ui::TextOf(*HintGlyph("Boom", "BoomUp")), "O");
}

TEST_F(CraneMission, TheOverlayShowsOncePerMachineFadesAndComesBackFromThePause) {
  Drive();
  ASSERT_TRUE(Overlay().showing());
  EXPECT_EQ(gw::PlayerPrefs::GetInt("Hints.CraneControls"), 1);
  // A bar follows every text, so a needle such as "BOOM|" matches only where a label ends.
  const auto overlayText = [] {
    std::string all;
    for (gw::Text* t : gw::GameObject::Find("/ControlCanvas/ControlsOverlay")->GetComponentsInChildren<gw::Text>())
      all += t->text + "|";
    return all;
  };
  for (const char* part : {"BOOM|", "ARM|", "HAND|", "SLEW|", "DRIVE|"})
    EXPECT_NE(overlayText().find(part), std::string::npos) << part;
  // The first wait stops half a second short of the display time. The second adds one second and
  // the fade, which ends about half a second after the fade should be over.
  Seconds(ControlsOverlay::kShowSeconds - 0.5);
  EXPECT_TRUE(Overlay().showing());
  Seconds(1 + ControlsOverlay::kFadeSeconds);
  EXPECT_FALSE(Overlay().showing());

  Drive();  // the same machine again: introduced already
  Seconds(1);
  EXPECT_FALSE(Overlay().showing());

  Press("GamePlayScript.pausebuttonclicked");
  Frames(2);
  EXPECT_EQ(gw::Time::timeScale, 0);
  // Help is opened from the pause, where time stands still, so it has to set the time scale back
  // to 1 for the overlay to run.
  Press("InputControls.ShowControlsHelp");
  Frames(2);
  EXPECT_EQ(gw::Time::timeScale, 1);
  EXPECT_TRUE(Overlay().showing());
  gw::Input::SetKey("w", true);  // the first input fades it
  // Two frames let the key press be noticed, then the fade alone must be enough to hide the
  // overlay, without waiting out its display time.
  Frames(2);
  Seconds(ControlsOverlay::kFadeSeconds);
  EXPECT_FALSE(Overlay().showing());
}

}  // namespace
