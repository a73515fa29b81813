// The opening and main-menu scenes as content lays them out: first-run defaults, the privacy
// notice, the play button's delay, links, the exit dialog and the settings panel.
#include <gtest/gtest.h>

#include "engine/prefs/prefs.h"
#include "engine/render/render.h"
#include "tests/shell/shell_scene_util.h"

namespace shell_test {
namespace {

using gw::PlayerPrefs;

// Drives the Opening and MainMenu scenes through button clicks and reads back what those leave
// behind: visible objects, texts, stored preferences, opened links and the quit request. Load
// builds a scene and runs one frame, so its components have started before the first check;
// preferences that steer the start must therefore be stored before Load. Buttons are found either
// by the call wired to them or by their path. SettingsPanelTest adds a start with the settings
// panel already open. The link hook outlives a single test, so the fixture keeps the original and
// puts it back.
class MainMenuTest : public SceneTest {
 protected:
  void TearDown() override {
    // The capturing lambda holds this fixture's address. Left in place, it would write into a
    // destroyed object when a later test opens a link.
    external_links::OpenUrl = saved_;
    SceneTest::TearDown();
  }
  // Links opened from now on.
  std::vector<std::string>& CaptureLinks() {
    // The caller gets a reference to the live list, so links opened after this call still appear
    // in it; a copy would stay empty.
    external_links::OpenUrl = [this](std::string link) { links_.push_back(std::move(link)); };
    return links_;
  }

 private:
  // Initialised when the fixture is constructed, before a test body can replace the hook.
  std::function<void(std::string)> saved_ = external_links::OpenUrl;
  std::vector<std::string> links_;
};

TEST_F(MainMenuTest, OpeningSceneHandsOverToTheMainMenu) {
  Load("Opening");
  // The two waits bracket the handover: still Opening at 2.9 seconds, MainMenu by 3.1.
  Seconds(2.9);
  EXPECT_EQ(SceneName(), "Opening");
  Seconds(0.2);
  EXPECT_EQ(SceneName(), "MainMenu");
}

TEST_F(MainMenuTest, FirstStartShowsTheNoticeAndStoresTheDefaults) {
  Load("MainMenu");
  EXPECT_TRUE(Shown("Canvas/Privacy"));
  // An absent int reads 0, so the 1 must have been written by the scene's start.
  EXPECT_EQ(PlayerPrefs::GetInt("g"), 1);
  EXPECT_EQ(PlayerPrefs::GetFloat("sound"), 1.0f);
  EXPECT_EQ(TextAt("Canvas/CashPanel/Cash"), "0");
  EXPECT_TRUE(gw::Audio::WasPlayed("music_menu")) << "menu music";
  EXPECT_EQ(MainMenuScript::instance.get(), gw::FindObjectOfType<MainMenuScript>());
  EXPECT_FALSE(gw::LogContains("error: "));
}

TEST_F(MainMenuTest, LaterStartsKeepTheVolumeAndShowTheBalance) {
  // The state an earlier start leaves, but with a volume of 0.25 instead of the default 1.0, so
  // defaults applied a second time would show.
  PlayerPrefs::SetInt("g", 1);
  PlayerPrefs::SetFloat("sound", 0.25f);
  PlayerPrefs::SetInt("AcceptPrivacy", 1);
  PlayerPrefs::SetInt("Cash", 7500);
  Load("MainMenu");
  EXPECT_FALSE(Shown("Canvas/Privacy"));
  EXPECT_EQ(PlayerPrefs::GetFloat("sound"), 0.25f);
  EXPECT_EQ(TextAt("Canvas/CashPanel/Cash"), "7500");
}

TEST_F(MainMenuTest, AcceptingTheNoticeIsRemembered) {
  Load("MainMenu");
  ASSERT_TRUE(Press("MainMenuScript.AcceptPrivacy"));
  EXPECT_FALSE(Shown("Canvas/Privacy"));
  EXPECT_EQ(PlayerPrefs::GetInt("AcceptPrivacy"), 1);
  // The second load builds the scene anew, so the notice stays hidden because of the stored answer
  // and not because the old object was switched off.
  Load("MainMenu");
  EXPECT_FALSE(Shown("Canvas/Privacy"));
}

TEST_F(MainMenuTest, DecliningTheNoticeQuitsAndItReturnsNextTime) {
  Load("MainMenu");
  ASSERT_TRUE(Press("MainMenuScript.DeclinePrivacy"));
  EXPECT_TRUE(gw::App::QuitRequested());
  // Begins a new app run. Declining stored no acceptance, so the next load shows the notice again.
  gw::App::Reset();
  Load("MainMenu");
  EXPECT_TRUE(Shown("Canvas/Privacy"));
}

TEST_F(MainMenuTest, PlayChangesSceneSixSecondsLater) {
  PlayerPrefs::SetInt("AcceptPrivacy", 1);
  Load("MainMenu");
  ASSERT_TRUE(Press("MainMenuScript.PlayClicked"));
  EXPECT_TRUE(Shown("Canvas/Loading"));
  // 5.9 seconds is just short of the delay and 6.1 just past it; the loading screen covers the
  // time between.
  Seconds(5.9);
  EXPECT_EQ(SceneName(), "MainMenu");
  Seconds(0.2);
  EXPECT_EQ(SceneName(), "LevelSelection");
}

TEST_F(MainMenuTest, LinkButtonsOpenTheirPages) {
  Load("MainMenu");
  auto& links = CaptureLinks();
  ASSERT_TRUE(Press("MainMenuScript.privacyLink"));
  // Clicks go through the pointer routing, so the notice is closed before the menu's own buttons
  // are pressed. Accepting opens no link: four presses give three entries.
  ASSERT_TRUE(Press("MainMenuScript.AcceptPrivacy"));
  ASSERT_TRUE(Press("MainMenuScript.LikeClicked"));
  ASSERT_TRUE(Press("MainMenuScript.MoreAppsClicked"));
  const auto& s = external_links::Settings();
  // Compares order as well as content; the like button's link is the details prefix joined with
  // the package id.
  EXPECT_EQ(links, (std::vector<std::string>{s.privacyPolicy, s.appDetailsLink + s.packageId, s.developerPage}));
}

TEST_F(MainMenuTest, TheLinkSeamLogsByDefault) {
  // Relies on TearDown having restored the hook, whichever tests ran before.
  external_links::OpenUrl("market://details?id=x");
  EXPECT_TRUE(gw::LogContains("OpenUrl: market://details?id=x"));
}

TEST_F(MainMenuTest, ExitDialogQuitsOnYesAndClosesOnNo) {
  PlayerPrefs::SetInt("AcceptPrivacy", 1);
  Load("MainMenu");
  EXPECT_FALSE(Shown("Canvas/Exit"));
  ASSERT_TRUE(Press("MainMenuScript.ShowExitdialouge"));
  EXPECT_TRUE(Shown("Canvas/Exit"));
  ASSERT_TRUE(ClickAt("Canvas/Exit/Box/No"));
  EXPECT_FALSE(Shown("Canvas/Exit"));
  EXPECT_FALSE(gw::App::QuitRequested());
  // The dialog opens a second time after No, and only the confirmed exit requests the quit.
  ASSERT_TRUE(Press("MainMenuScript.ShowExitdialouge"));
  ASSERT_TRUE(Press("MainMenuScript.ConfirmExit"));
  EXPECT_TRUE(gw::App::QuitRequested());
}

class SettingsPanelTest : public MainMenuTest {
 protected:
  // The base set-up comes first because Load needs its scenes. The stored acceptance keeps the
  // notice off the menu. A failed assertion here makes gtest skip the test body, so tests can
  // count on an open panel.
  void SetUp() override {
    MainMenuTest::SetUp();
    PlayerPrefs::SetInt("AcceptPrivacy", 1);
    Load("MainMenu");
    ASSERT_TRUE(ClickAt("Canvas/SettingsButton"));
    ASSERT_TRUE(Shown("Canvas/Settings"));
  }
  // Visibility of the three check marks, indexed by button number: with button 1 chosen the result
  // is false, true, false. A mark counts as shown only while its parents are active, so the panel
  // must be open.
  static std::vector<bool> Marks() {
    std::vector<bool> shown;
    for (int n = 0; n < 3; ++n) shown.push_back(Shown("Canvas/Settings/Box/Quality" + std::to_string(n) + "/Check"));
    return shown;
  }
};

TEST_F(SettingsPanelTest, QualityButtonsSetLevelsZeroTwoFourAndMoveTheMark) {
  struct Case {
    int button;
    int level;
  };
  // The level is twice the button number, so button 2 gives level 4. The order 1, 0, 2 moves the
  // mark both down and up.
  for (const Case c : {Case{1, 2}, Case{0, 0}, Case{2, 4}}) {
    SCOPED_TRACE(c.button);
    ASSERT_TRUE(ClickAt("Canvas/Settings/Box/Quality" + std::to_string(c.button)));
    EXPECT_EQ(gw::QualitySettings::GetQualityLevel(), c.level);
    std::vector<bool> expected(3, false);
    expected[size_t(c.button)] = true;
    EXPECT_EQ(Marks(), expected);
  }
  EXPECT_FALSE(PlayerPrefs::HasKey("quality")) << "not stored";
}

TEST_F(SettingsPanelTest, QualityNumbersWithoutAButtonChangeOnlyTheMarks) {
  auto* settings = gw::FindObjectOfType<SettingScript>();
  ASSERT_NE(settings, nullptr);
  // Starts from button 1, which is level 2 with the middle mark on, so both the unchanged level
  // and the cleared marks can be told apart below.
  settings->SetGameQuality(1);
  for (int no : {3, -1}) {
    SCOPED_TRACE(no);
    settings->SetGameQuality(no);
    EXPECT_EQ(gw::QualitySettings::GetQualityLevel(), 2);
    EXPECT_EQ(Marks(), (std::vector<bool>{false, false, false}));
  }
  EXPECT_EQ(SettingScript::QualityLevelOfButton(-1), -1);
}

TEST_F(SettingsPanelTest, VolumeSliderSetsTheListenerAndStoresIt) {
  gw::GameObject* volume = At("Canvas/Settings/Box/Volume");
  ASSERT_NE(volume, nullptr);
  ASSERT_TRUE(gw::Ui::SetSliderValue(*volume->GetComponent<gw::Slider>(), 0.0f));
  EXPECT_EQ(gw::AudioListener::volume, 0.0f);
  EXPECT_EQ(PlayerPrefs::GetFloat("sound"), 0.0f);
  ASSERT_TRUE(gw::Ui::SetSliderValue(*volume->GetComponent<gw::Slider>(), 0.4f));
  // 0.4 has no exact binary form, hence the tolerant comparison; the zero above is exact.
  EXPECT_FLOAT_EQ(gw::AudioListener::volume, 0.4f);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("sound"), 0.4f);
  // Wired to an object without a slider: reported, nothing changes.
  gw::FindObjectOfType<SettingScript>()->SetSound(At("Canvas/Settings/Box/Title"));
  EXPECT_TRUE(gw::LogContains("SetSound needs an object with a Slider"));
  EXPECT_FLOAT_EQ(gw::AudioListener::volume, 0.4f);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("sound"), 0.4f);
}

TEST_F(SettingsPanelTest, MusicButtonsSwapAndStoreTheSwitch) {
  // The visible button offers the opposite of the current state: MusicOff shows while music is on,
  // and pressing it stores 0 and brings up MusicOn. Press finds active buttons only, so each press
  // also depends on the swap before it.
  EXPECT_TRUE(Shown("Canvas/Settings/Box/MusicOff"));
  EXPECT_FALSE(Shown("Canvas/Settings/Box/MusicOn"));
  ASSERT_TRUE(Press("MusicSettingsScript.MusicClicked_OFF"));
  EXPECT_EQ(PlayerPrefs::GetInt("Music"), 0);
  EXPECT_TRUE(Shown("Canvas/Settings/Box/MusicOn"));
  EXPECT_FALSE(Shown("Canvas/Settings/Box/MusicOff"));
  ASSERT_TRUE(Press("MusicSettingsScript.MusicClicked_ON"));
  EXPECT_EQ(PlayerPrefs::GetInt("Music"), 1);
  EXPECT_TRUE(Shown("Canvas/Settings/Box/MusicOff"));
  ASSERT_TRUE(Press("PanelSwitch.Hide"));
  EXPECT_FALSE(Shown("Canvas/Settings"));
}

}  // namespace
}  // namespace shell_test
