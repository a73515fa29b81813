// The level strip of "LevelSelection" as content lays it out: open and locked levels, the glow,
// the description, scrolling the chosen level into view, confirming, modes and the way back.
#include <gtest/gtest.h>

#include <limits>

#include "engine/prefs/prefs.h"
#include "tests/shell/shell_scene_util.h"

namespace shell_test {
namespace {

using gw::PlayerPrefs;

// LoadWith stores a level count, loads the scene and keeps its script; the tests then act through
// clicks, button handlers or direct calls and read the result from the scene tree, the preferences
// and the log. Level buttons are found by path, each named by its number under the strip's
// content. OpenLevels, GlowOn and InView turn the state of the scene into values that can be
// compared. The mode name and the garage hook are static and outlast a scene load, so a test that
// needs a clean start has to reset them. The two tests at the end call static functions and load
// no scene.
const std::string kStrip = "Canvas/LevelPanel/Strip";
std::string Level(int n) { return kStrip + "/Content/" + std::to_string(n); }

class LevelSelectionTest : public SceneTest {
 protected:
  void TearDown() override {
    // The hook is static, and one test sets it to a lambda that refers to its own local vector, so
    // it must not survive that test.
    LevelSelectionScript1::garageHandOver = nullptr;
    SceneTest::TearDown();
  }
  // A count of 0 or less writes nothing and leaves the preference as it is. A test that wants a
  // damaged count such as -3 therefore stores it itself and then calls LoadWith(0).
  void LoadWith(int totalLevels) {
    if (totalLevels > 0) PlayerPrefs::SetInt("T_Levels", totalLevels);
    Load("LevelSelection");
    script_ = LevelSelectionScript1::instance.get();
    ASSERT_NE(script_, nullptr);
    Frames(1);  // the strip takes its scroll position in the next layout
  }
  // Which levels take clicks, and which show their lock.
  static std::vector<int> OpenLevels() {
    std::vector<int> open;
    for (int n = 1; n <= 20; ++n) {
      const gw::GameObject* go = At(Level(n));
      const bool interactable = go && go->GetComponent<gw::Button>()->interactable;
      const bool locked = Shown(Level(n) + "/Lock");
      // Exactly one of the two must hold: an open level shows no lock, and a locked one takes no
      // click.
      EXPECT_NE(interactable, locked) << "level " << n << ": lock and button disagree";
      if (interactable) open.push_back(n);
    }
    return open;
  }
  static std::vector<int> Range(int from, int to) {
    std::vector<int> r;
    for (int n = from; n <= to; ++n) r.push_back(n);
    return r;
  }
  // The glow hangs under the button of the chosen level, so the name of its parent is the level
  // number.
  std::string GlowOn() const { return script_->Glow->transform().parent()->gameObject().name; }
  // The level's button lies wholly inside the strip's visible rect.
  static bool InView(int n) {
    const gw::UiRect strip = At(kStrip)->GetComponent<gw::RectTransform>()->screenRect();
    const gw::UiRect button = At(Level(n))->GetComponent<gw::RectTransform>()->screenRect();
    // Only the horizontal edges count, and a button flush with the strip's edge is still in view.
    return button.min.x >= strip.min.x && button.max.x <= strip.max.x;
  }
  LevelSelectionScript1* script_ = nullptr;
};

TEST_F(LevelSelectionTest, FreshInstallOpensLevelOneOnly) {
  LoadWith(0);
  EXPECT_EQ(OpenLevels(), std::vector<int>{1});
  EXPECT_EQ(script_->levelNo, 1);
  EXPECT_EQ(GlowOn(), "1");
  EXPECT_EQ(TextAt("Canvas/LevelPanel/Description/LevelNo"), "1");
  EXPECT_EQ(TextAt("Canvas/LevelPanel/Description/Job"), "Drive truck and crane to the position");
  EXPECT_TRUE(InView(1));
  EXPECT_TRUE(gw::LogContains("Total Level : 1"));
  EXPECT_TRUE(gw::Audio::WasPlayed("music_menu")) << "menu music";
  EXPECT_FALSE(gw::LogContains("error: "));
}

TEST_F(LevelSelectionTest, AllLevelsOpenWithTheGlowOnTheLast) {
  LoadWith(20);
  EXPECT_EQ(OpenLevels(), Range(1, 20));
  EXPECT_EQ(GlowOn(), "20");
  EXPECT_TRUE(InView(20));
  EXPECT_EQ(TextAt("Canvas/LevelPanel/Description/LevelNo"), "20");
  // ScrollTo counts from 0, so 7 means level 8. The strip opened with level 20 in view, so the
  // button is brought in before it is clicked.
  At(kStrip)->GetComponent<gw::ScrollStrip>()->ScrollTo(7);  // level 8 into view
  ASSERT_TRUE(ClickAt(Level(8)));
  EXPECT_EQ(TextAt("Canvas/LevelPanel/Description/Job"), "Drive the truck with vehicles to the position ");
}

// Level 10 sits mid-row, where the strip can centre it; for levels 1 and 20, at the ends, the
// other tests ask only that the button is in view.
TEST_F(LevelSelectionTest, TheChosenLevelIsScrolledToTheMiddle) {
  LoadWith(10);
  const gw::UiRect strip = At(kStrip)->GetComponent<gw::RectTransform>()->screenRect();
  const gw::UiRect button = At(Level(10))->GetComponent<gw::RectTransform>()->screenRect();
  EXPECT_NEAR(button.center().x, strip.center().x, 1.0f);
}

TEST_F(LevelSelectionTest, ChoosingAnOpenLevelMovesTheGlowAndConfirmingStoresIt) {
  LoadWith(7);
  std::vector<int> handedOver;
  // Records the level the script holds at the moment of the hand-over. The final comparison with a
  // list of one 5 also proves that the hook ran exactly once.
  LevelSelectionScript1::garageHandOver = [&](LevelSelectionScript1& s) { handedOver.push_back(s.levelNo); };
  // Forgets the sounds played while loading, so the button sound found below belongs to this
  // click.
  gw::Audio::ClearPlayed();
  ASSERT_TRUE(ClickAt(Level(5)));
  EXPECT_EQ(script_->levelNo, 5);
  EXPECT_EQ(GlowOn(), "5");
  EXPECT_EQ(TextAt("Canvas/LevelPanel/Description/Job"), "Remove the snow outside the house with crane");
  EXPECT_TRUE(gw::Audio::WasPlayed("button_click"));
  EXPECT_TRUE(gw::LogContains("String is 5"));
  ASSERT_TRUE(Press("LevelSelectionScript1.NextClicked"));
  EXPECT_EQ(PlayerPrefs::GetInt("C_Level"), 5);
  EXPECT_FALSE(Shown("Canvas/LevelPanel"));
  EXPECT_TRUE(Shown("Canvas/Garage"));
  EXPECT_EQ(handedOver, std::vector<int>{5});
}

// With 7 levels open, level 9 is locked: the click is not taken, and both the selection and the
// glow stay on 7, where loading put them.
TEST_F(LevelSelectionTest, ALockedLevelTakesNoClick) {
  LoadWith(7);
  EXPECT_FALSE(ClickAt(Level(9)));
  EXPECT_EQ(script_->levelNo, 7);
  EXPECT_EQ(GlowOn(), "7");
}

TEST_F(LevelSelectionTest, DamagedStoredLevelsReadAsTheNearestLevel) {
  struct Case {
    int stored;
    std::vector<int> open;
    const char* glow;
  };
  for (const Case& c : {Case{25, Range(1, 20), "20"}, Case{-3, {1}, "1"}}) {
    SCOPED_TRACE(c.stored);
    // Each case starts over with an empty log, so the error line found below was written by this
    // load. A stored 25 reads as 20 and opens the whole strip; a stored -3 reads as 1.
    gw::App::Reset();
    gw::ClearLog();
    PlayerPrefs::SetInt("T_Levels", c.stored);
    LoadWith(0);
    EXPECT_EQ(OpenLevels(), c.open);
    EXPECT_EQ(GlowOn(), c.glow);
    EXPECT_TRUE(gw::LogContains("error: ")) << "damaged value reported";
  }
}

TEST_F(LevelSelectionTest, SelectionThatIsNoLevelChangesNothing) {
  LoadWith(7);
  // Makes the Next button the current selection. Its name is no level number, so SelectLevel logs
  // the name and leaves level 7 chosen.
  gw::Ui::ClickDirect(*At("Canvas/LevelPanel/Next")->GetComponent<gw::Button>());
  script_->SelectLevel();
  EXPECT_EQ(script_->levelNo, 7);
  EXPECT_TRUE(gw::LogContains("String is Next"));
}

TEST_F(LevelSelectionTest, ALevelWithoutADescriptionShowsAnEmptyOne) {
  LoadWith(0);
  // Three texts describe levels 1 to 3, at indexes 0 to 2. Level 4 is the first without a text,
  // while 21 and 0 lie beyond either end of the level range; the number is still shown for all of
  // them.
  script_->ObjTexts.resize(3);
  struct Case {
    int level;
    const char* number;
    const char* job;
  };
  for (const Case& c : {Case{3, "3", "Drive the truck with stones to the position"}, Case{4, "4", ""},
                        Case{21, "21", ""}, Case{0, "0", ""}}) {
    SCOPED_TRACE(c.level);
    script_->DescriptionBoxFun(c.level);
    EXPECT_EQ(TextAt("Canvas/LevelPanel/Description/LevelNo"), c.number);
    EXPECT_EQ(TextAt("Canvas/LevelPanel/Description/Job"), c.job);
  }
}

TEST_F(LevelSelectionTest, BackShowsTheCoverAndLeavesTwoSecondsLater) {
  LoadWith(0);
  ASSERT_TRUE(Press("LevelSelectionScript1.BackClicked"));
  EXPECT_TRUE(Shown("Canvas/LoadingOnBack"));
  // The two waits add up to 2.1 seconds and bracket the delay: the scene is still there at 1.9 and
  // gone just after 2, whatever frame the change falls on.
  Seconds(1.9);
  EXPECT_EQ(SceneName(), "LevelSelection");
  Seconds(0.2);
  EXPECT_EQ(SceneName(), "MainMenu");
}

TEST_F(LevelSelectionTest, TheModeChoiceLastsForTheRun) {
  LoadWith(0);
  EXPECT_EQ(LevelSelectionScript1::currentLevelName, "");
  ASSERT_TRUE(Press("LevelSelectionScript1.FreeModeClicked"));
  EXPECT_EQ(LevelSelectionScript1::currentLevelName, "FreeMode");
  EXPECT_TRUE(Shown("Canvas/Garage"));
  Load("LevelSelection");
  EXPECT_EQ(LevelSelectionScript1::currentLevelName, "FreeMode");
  ASSERT_TRUE(Press("LevelSelectionScript1.LevelModeClicked"));
  EXPECT_EQ(LevelSelectionScript1::currentLevelName, "GamePlay");
  // Loading the scene again kept the mode; resetting the app is what clears it.
  gw::App::Reset();
  EXPECT_EQ(LevelSelectionScript1::currentLevelName, "");
}

// Free roam is sticky for the run, so confirming a level must choose the mission path again.
TEST_F(LevelSelectionTest, ConfirmingALevelAfterFreeRoamTakesTheMissionPath) {
  LoadWith(3);
  ASSERT_TRUE(Press("LevelSelectionScript1.FreeModeClicked"));
  ASSERT_TRUE(ClickAt("Canvas/Garage/Garage_UI/Back"));  // reloads the scene
  Frames(2);
  ASSERT_TRUE(Shown("Canvas/LevelPanel"));
  // The mode is still free roam here, so the GamePlay expected at the end must come from the steps
  // that follow.
  EXPECT_EQ(LevelSelectionScript1::currentLevelName, "FreeMode");
  ASSERT_TRUE(ClickAt(Level(2)));
  ASSERT_TRUE(Press("LevelSelectionScript1.NextClicked"));
  EXPECT_EQ(LevelSelectionScript1::currentLevelName, "GamePlay");
  EXPECT_EQ(PlayerPrefs::GetInt("C_Level"), 2);
}

TEST_F(LevelSelectionTest, TheStoredVolumeIsAppliedAtStart) {
  // Stored before the load, because the script applies the volume when it starts.
  PlayerPrefs::SetFloat("sound", 0.3f);
  LoadWith(0);
  EXPECT_FLOAT_EQ(gw::AudioListener::volume, 0.3f);
}

// Damaged save data can hold any float under "sound": the listener only ever gets 0..1, and a
// value that had to be changed is reported.
TEST_F(LevelSelectionTest, AStoredVolumeOutsideItsRangeIsClampedAndReported) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  struct Case {
    float stored;
    float volume;
    bool reported;
  };
  // NaN fails every ordered comparison, so a plain clamp could let it through; it must end as 0.
  // The bounds 0 and 1 are valid themselves and must not be reported.
  const Case cases[] = {
      {std::numeric_limits<float>::quiet_NaN(), 0, true},
      {kInf, 1, true},
      {-kInf, 0, true},
      {-5, 0, true},
      {1.5f, 1, true},
      {1, 1, false},
      {0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    gw::App::Reset();
    gw::ClearLog();
    // A value none of the cases expects, so a case passes only if loading really sets the volume.
    gw::AudioListener::volume = 0.5f;
    PlayerPrefs::SetFloat("sound", c.stored);
    LoadWith(0);
    EXPECT_EQ(gw::AudioListener::volume, c.volume);
    EXPECT_EQ(gw::LogContains("error: sound: \"sound\" = "), c.reported);
  }
}

// The second argument is the highest level: 20 is accepted, 21 is not. A leading zero is allowed,
// so 05 gives 5, but signs, blanks and trailing letters are refused. The eleven-digit name does
// not fit a 32-bit int and must give no level instead of a wrapped number.
TEST(LevelSelectionScript1Logic, LevelNamesAreDecimalNumbersInRange) {
  struct Case {
    const char* name;
    std::optional<int> level;
  };
  const std::vector<Case> cases = {{"1", 1},
                                   {"20", 20},
                                   {"05", 5},
                                   {"0", std::nullopt},
                                   {"21", std::nullopt},
                                   {"-3", std::nullopt},
                                   {"+3", std::nullopt},
                                   {" 5", std::nullopt},
                                   {"5a", std::nullopt},
                                   {"", std::nullopt},
                                   {"Next", std::nullopt},
                                   {"99999999999", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(LevelSelectionScript1::LevelFromName(c.name, 20), c.level) << c.name;
}

// Texts are indexed from 0, so texts[7] belongs to level 8. The blanks ending texts 7 and 11 are
// part of the data, and trimming them would fail here and in the test that clicks level 8.
TEST(LevelSelectionScript1Logic, DescriptionsKeepTheirTrailingBlanks) {
  const auto& texts = LevelSelectionScript1::DefaultDescriptions();
  ASSERT_EQ(texts.size(), 20u);
  EXPECT_EQ(texts[7], "Drive the truck with vehicles to the position ");
  EXPECT_EQ(texts[11], "Throw Concrete on constructed road ");
  EXPECT_EQ(texts[19], "Using Road Roller plane sand on the road");
}

}  // namespace
}  // namespace shell_test
