// The pause keys: Escape and a lost focus press the pause button exactly while a pause is
// accepted, Escape on the open dialog presses its resume button, and the button shows only then.
#include "shell/pause_keys.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "tests/shell/shell_test_util.h"

namespace shell_test {
namespace {

// A play scene in small: PauseKeys on an always-active object, the pause button wired to the
// dialog's ShowPauseDialouge, the dialog (asleep) with its resume button, and one blocker.
class PauseKeysTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    gw::Input::Install();
    scenes_.fills["Play"] = [this](gw::Scene& scene) {
      auto make = [&](const char* name, gw::GameObject* parent, bool active) {
        gw::GameObject* go = gw::SceneManager::CreateStaged(scene, name, parent ? &parent->transform() : nullptr);
        go->SetActive(active);
        return go;
      };
      gw::GameObject* dialog = make("Dialog", nullptr, false);
      auto* pause = dialog->AddComponent<PauseScript>();
      pause->Pausedialouge = dialog;
      auto* resume = make("Resume", dialog, true)->AddComponent<gw::Button>();
      resume->onClick.push_back({dialog, "PauseScript.ResumeGame"});
      resume->AddListener([this] { ++resumes_; });
      keys_ = make("Keys", nullptr, true)->AddComponent<PauseKeys>();
      keys_->PauseButton = make("PauseButton", &keys_->gameObject(), false)->AddComponent<gw::Button>();
      keys_->PauseButton->onClick.push_back({dialog, "PauseScript.ShowPauseDialouge"});
      keys_->PauseButton->AddListener([this] { ++pauses_; });
      keys_->ResumeButton = resume;
      keys_->Dialog = pause;
      blocker_ = make("Blocker", nullptr, false);
      keys_->Blockers = {blocker_};
    };
    ASSERT_TRUE(gw::SceneManager::LoadSceneNow("Play"));
    Frames(1);
  }
  static void Escape() {
    gw::Input::SetKey("escape", true);
    Frames(1);
    gw::Input::SetKey("escape", false);
    Frames(1);
  }
  bool DialogShown() const { return keys_->Dialog->gameObject().activeSelf(); }
  bool ButtonShown() const { return keys_->PauseButton->gameObject().activeSelf(); }

  FakeScenes scenes_;
  PauseKeys* keys_ = nullptr;
  gw::GameObject* blocker_ = nullptr;
  int pauses_ = 0, resumes_ = 0;
};

TEST_F(PauseKeysTest, EscapePausesThroughTheButtonAndResumesThroughTheDialog) {
  EXPECT_TRUE(ButtonShown());
  Escape();
  EXPECT_EQ(pauses_, 1);
  EXPECT_TRUE(DialogShown());
  EXPECT_EQ(gw::Time::timeScale, 0);
  EXPECT_FALSE(ButtonShown());  // no second pause on top of the dialog
  Escape();
  EXPECT_EQ(resumes_, 1);
  EXPECT_FALSE(DialogShown());
  EXPECT_EQ(gw::Time::timeScale, 1);
  EXPECT_TRUE(ButtonShown());
}

// Frozen by something else (a briefing) or under a blocker, neither key nor focus pauses, the
// button hides, and the dialog never opens; a focus loss on an open dialog does not resume.
TEST_F(PauseKeysTest, NoPauseWhereNoneIsAccepted) {
  struct Case {
    const char* what;
    float timeScale;
    bool blocked;
  };
  for (const Case& c : {Case{"briefing", 0, false}, Case{"end dialog", 1, true}}) {
    SCOPED_TRACE(c.what);
    gw::Time::timeScale = c.timeScale;
    blocker_->SetActive(c.blocked);
    Escape();
    PauseScript::PauseIfPlaying();
    EXPECT_EQ(pauses_, 0);
    EXPECT_FALSE(DialogShown());
    EXPECT_FALSE(ButtonShown());
    EXPECT_EQ(gw::Time::timeScale, c.timeScale);
  }
  gw::Time::timeScale = 1;
  blocker_->SetActive(false);
  PauseScript::PauseIfPlaying();  // the same frame the blocker went: no Update in between
  EXPECT_EQ(pauses_, 1);
  PauseScript::PauseIfPlaying();
  EXPECT_EQ(pauses_, 1);
  EXPECT_EQ(resumes_, 0);
  EXPECT_TRUE(DialogShown());
}

}  // namespace
}  // namespace shell_test
