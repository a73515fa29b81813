// The real "GamePlay" scene: it builds cleanly, every control is wired to an operation, its
// screens fit 16:9 screens without pieces on top of each other, the sun lights it, and a
// briefing plays through the pointer routing as a player would.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

#include "engine/content/content.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/render/render.h"
#include "mission_test_util.h"
#include "tests/support/game_scenes.h"

namespace mission_test {
namespace {

// Collects the wired calls of a component's description.
class WiringCollector final : public gw::SkipFields {
 public:
  std::vector<gw::WiredCall> calls;

  void operator()(std::string_view, std::vector<gw::WiredCall>& list) override {
    calls.insert(calls.end(), list.begin(), list.end());
  }
};

void Walk(gw::GameObject& go, const std::function<void(gw::GameObject&)>& visit) {
  visit(go);
  for (gw::Transform* child : go.transform().children()) Walk(child->gameObject(), visit);
}

class MissionScene : public MissionTest {
 protected:
  void SetUp() override {
    MissionTest::SetUp();
    game_test::UseGameScenes();
  }
  void LoadGamePlay() {
    ASSERT_TRUE(gw::SceneManager::LoadSceneNow("GamePlay"));
    Frames(1);
  }
  static gw::GameObject* At(const std::string& path) {
    gw::GameObject* go = gw::FindObjectAtPath(gw::SceneManager::GetActiveScene(), path);
    EXPECT_NE(go, nullptr) << "no object at " << path;
    return go;
  }
  static bool Press(const std::string& call) {
    gw::Button* b = gw::Ui::FindButtonWiredTo(call);
    if (!b) {
      ADD_FAILURE() << "no active button wired to " << call;
      return false;
    }
    return gw::Ui::Click(*b);
  }
  static void ForEachObject(const std::function<void(gw::GameObject&)>& visit) {
    for (gw::GameObject* root : gw::SceneManager::GetActiveScene().roots()) Walk(*root, visit);
  }
};

TEST_F(MissionScene, SceneAndTemplatesBuildWithoutErrors) {
  gw::Scene scene;
  std::vector<gw::ContentError> errors;
  EXPECT_TRUE(gw::BuildScene("GamePlay", scene, errors));
  for (const auto& e : errors) ADD_FAILURE() << e.ToString();
  for (const char* name : {"mission/button", "mission/fill_bar", "mission/hydraulic_slider", "mission/drive_button"}) {
    SCOPED_TRACE(name);
    gw::Scene t;
    std::vector<gw::ContentError> terrors;
    EXPECT_TRUE(gw::BuildTemplate(name, t, terrors));
    for (const auto& e : terrors) ADD_FAILURE() << e.ToString();
  }
}

TEST_F(MissionScene, EveryWiredCallReachesAnOperationAndNoReferenceIsUnset) {
  LoadGamePlay();
  int wired = 0;
  ForEachObject([&](gw::GameObject& go) {
    for (const auto& c : go.components()) {
      WiringCollector collector;
      c->Describe(collector);
      for (const gw::WiredCall& call : collector.calls) {
        ++wired;
        SCOPED_TRACE(go.Path() + ": " + call.call);
        ASSERT_TRUE(call.target) << "no target";
        const std::string type = call.call.substr(0, call.call.find('.'));
        const gw::TypeInfo* info = gw::Types().Find(type);
        ASSERT_NE(info, nullptr);
        EXPECT_NE(call.target->GetComponent(*info), nullptr) << "the target has no " << type;
        EXPECT_NE(info->FindMethod(call.call.substr(type.size() + 1)), nullptr);
      }
    }
  });
  EXPECT_GT(wired, 40);
  // Every control calls something.
  ForEachObject([&](gw::GameObject& go) {
    if (auto* b = go.GetComponent<gw::Button>()) {
      EXPECT_FALSE(b->onClick.empty()) << go.Path();
    }
    if (auto* h = go.GetComponent<gw::HoldButton>()) {
      EXPECT_FALSE(h->onDown.empty() || h->onUp.empty()) << go.Path();
    }
    if (auto* sl = go.GetComponent<gw::Slider>()) {
      EXPECT_FALSE(sl->onValueChanged.empty()) << go.Path();
    }
  });
  for (const auto& line : gw::LogHistory()) EXPECT_EQ(line.find("is not set"), std::string::npos) << line;
}

TEST_F(MissionScene, TwentyLevelChildrenAndTheChosenOneActive) {
  gw::PlayerPrefs::SetInt("C_Level", 7);
  LoadGamePlay();
  gw::GameObject* levels = At("Levels");
  ASSERT_EQ(levels->transform().childCount(), 20u);
  for (size_t i = 0; i < 20; ++i) {
    gw::GameObject& level = levels->transform().GetChild(i)->gameObject();
    EXPECT_EQ(level.name, "Level" + std::to_string(i + 1));
    EXPECT_EQ(level.activeSelf(), i == 6);
  }
}

TEST_F(MissionScene, BriefingThenOkStartsTheCountdown) {
  gw::PlayerPrefs::SetInt("C_Level", 7);
  gw::PlayerPrefs::SetInt("Cash", 900);
  LoadGamePlay();
  GamePlayScript& c = *GamePlayScript::instance;
  EXPECT_EQ(c.levelText->text, "Level7");
  EXPECT_EQ(c.TotalCashText->text, "900");
  EXPECT_EQ(At("Dialogs/ObjectiveDialog/Panel/Objective")->GetComponent<gw::Text>()->text,
            "Load the vehicles with lifter on truck");
  EXPECT_EQ(At("HUD/Help")->GetComponent<gw::Text>()->text, "Load the vehicles with lifter on truck");
  EXPECT_FLOAT_EQ(GamePlayScript::currentTime, c.LevelTime[6]);
  EXPECT_EQ(gw::Time::timeScale, 0);
  EXPECT_FALSE(c.Controls->activeInHierarchy());
  // The control canvas gave the controller its bars when the scene woke.
  EXPECT_EQ(c.filler.get(), At("ControlCanvas/Controls/ParkingBar/Fill")->GetComponent<gw::Image>());
  EXPECT_EQ(c.Stonefiller.get(), At("ControlCanvas/Controls/JobBar/Fill")->GetComponent<gw::Image>());

  ASSERT_TRUE(Press("ObjectiveScript.OKClicked"));
  EXPECT_TRUE(GamePlayScript::GameStart);
  EXPECT_EQ(gw::Time::timeScale, 1);
  EXPECT_TRUE(c.Controls->activeInHierarchy());
  EXPECT_FALSE(At("Dialogs/ObjectiveDialog")->activeSelf());
  Frames(60);
  EXPECT_NEAR(GamePlayScript::currentTime, c.LevelTime[6] - 1, 1e-3);

  ASSERT_TRUE(Press("GamePlayScript.pausebuttonclicked"));
  EXPECT_TRUE(At("Dialogs/PauseDialog")->activeSelf());
  EXPECT_EQ(gw::Time::timeScale, 0);
  ASSERT_TRUE(Press("PauseScript.SelectSteering"));
  EXPECT_TRUE(At("Dialogs/PauseDialog/Panel/SteeringMode/Tick")->activeSelf());
  EXPECT_TRUE(At("ControlCanvas/Controls/SteeringWheel")->activeSelf());
  EXPECT_FALSE(At("ControlCanvas/Controls/SteerButtons")->activeSelf());
  ASSERT_TRUE(Press("GamePlayScript.ResumeGame"));
  EXPECT_FALSE(At("Dialogs/PauseDialog")->activeSelf());
  EXPECT_EQ(gw::Time::timeScale, 1);
}

// The three control modes: which driving set shows from the first frame of a mission, and
// which input steers. The shown set steers as a player uses it; tilt steers only in tilt mode.
TEST_F(MissionScene, ControlModesShowTheirSetAndSteerByIt) {
  struct Case {
    int mode;
    bool buttons, wheel;  // SteerButtons, SteeringWheel shown
    float tiltSteer;      // steer with the device tilted right to full lock
  };
  const Case cases[] = {{1, true, false, 0}, {2, false, true, 0}, {3, false, false, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    NewRun();
    gw::Input::Install();
    gw::Ui::Install();
    gw::PlayerPrefs::SetInt("Controls", c.mode);
    LoadGamePlay();
    ASSERT_TRUE(Press("ObjectiveScript.OKClicked"));
    Frames(1);
    EXPECT_TRUE(At("ControlCanvas/Controls/Pedals")->activeInHierarchy());
    gw::GameObject* buttons = At("ControlCanvas/Controls/SteerButtons");
    gw::GameObject* wheel = At("ControlCanvas/Controls/SteeringWheel");
    EXPECT_EQ(buttons->activeInHierarchy(), c.buttons);
    EXPECT_EQ(wheel->activeInHierarchy(), c.wheel);
    if (c.buttons) {  // hold the right steer button with a finger
      const gw::UiRect r =
          At("ControlCanvas/Controls/SteerButtons/Right")->GetComponent<gw::RectTransform>()->screenRect();
      gw::Ui::PointerDown(1, (r.min + r.max) * 0.5f);
      Frames(60);
      EXPECT_NEAR(gw::Input::Drive().steer, 1, 1e-3);
      gw::Ui::PointerUp(1, (r.min + r.max) * 0.5f);
    }
    if (c.wheel) {
      ASSERT_TRUE(gw::Ui::SetSliderValue(*wheel->GetComponent<gw::Slider>(), 1));
      Frames(1);
      EXPECT_NEAR(gw::Input::Drive().steer, 1, 1e-3);
      ASSERT_TRUE(gw::Ui::ReleaseSlider(*wheel->GetComponent<gw::Slider>()));
    }
    Frames(60);
    gw::Input::SetAcceleration(gw::Vec3(0.5f, 0, -1));
    Frames(1);
    EXPECT_NEAR(gw::Input::Drive().steer, c.tiltSteer, 1e-3);
    gw::Input::SetAcceleration(gw::Vec3(0, 0, -1));
  }
}

TEST_F(MissionScene, SlidersAndPedalsDriveTheirValues) {
  LoadGamePlay();
  ASSERT_TRUE(Press("ObjectiveScript.OKClicked"));
  GamePlayScript::instance->HideAllControls();
  GamePlayScript::instance->CraneControls->SetActive(true);
  SliderHandler& handler = *gw::FindObjectOfType<SliderHandler>();
  ASSERT_TRUE(gw::Ui::SetSliderValue(*handler.slider4, 0.7f));
  EXPECT_FLOAT_EQ(SliderHandler::Slider4Val, 0.7f);
  ASSERT_TRUE(gw::Ui::ReleaseSlider(*handler.slider4));  // springs back to rest and reports it
  EXPECT_FLOAT_EQ(SliderHandler::Slider4Val, 0);
}

// What the player sees of one object: the rect of a control or of a bar's fill, or the ink of
// a text's lines; empty for everything else (backdrops and panels may lie under anything).
std::optional<gw::UiRect> PieceOf(gw::GameObject& go) {
  if (go.GetComponent<gw::Button>() || go.GetComponent<gw::Slider>() || go.GetComponent<gw::HoldButton>())
    return go.GetComponent<gw::RectTransform>()->screenRect();
  if (auto* image = go.GetComponent<gw::Image>(); image && image->imageType == gw::Image::ImageType::Filled)
    return go.GetComponent<gw::RectTransform>()->screenRect();
  auto* text = go.GetComponent<gw::Text>();
  if (!text || text->text.empty()) return std::nullopt;
  const gw::TextLayout& layout = text->layout();
  std::optional<gw::UiRect> ink;
  for (const gw::TextLine& line : layout.lines) {
    const gw::UiRect r{{line.baseline.x, line.baseline.y - (layout.lineHeight - layout.ascent)},
                       {line.baseline.x + line.width, line.baseline.y + layout.ascent}};
    ink = ink ? gw::UiRect{glm::min(ink->min, r.min), glm::max(ink->max, r.max)} : r;
  }
  return ink;
}

// Shows the mission's screens as the game would, on 16:9 screens of several sizes, and checks
// that every control and every line of text lies on the screen and that no two of them (other
// than a control and its own label) cover each other. The running screen carries the radar, a
// notice, the longest objective and a large balance.
TEST_F(MissionScene, ScreensFitSixteenByNineWithoutOverlaps) {
  for (const gw::Vec2 size : {gw::Vec2(1920, 1080), gw::Vec2(1280, 720), gw::Vec2(2560, 1440)}) {
    SCOPED_TRACE(std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)));
    NewRun();
    gw::Screen::SetSize(int(size.x), int(size.y));
    gw::PlayerPrefs::SetInt("C_Level", 2);  // "Drive crane to the position and dump the truck with stones"
    gw::PlayerPrefs::SetInt("Cash", 9999999);
    LoadGamePlay();
    ASSERT_TRUE(Press("ObjectiveScript.OKClicked"));
    GamePlayScript& c = *GamePlayScript::instance;
    c.RadarObj->SetActive(true);
    c.ShowText("Load another Vehicle");
    const gw::UiRect screen{{0, 0}, size};
    auto check = [&](const std::string& what, std::vector<gw::GameObject*> roots) {
      SCOPED_TRACE(what);
      Frames(1);
      std::vector<std::pair<gw::GameObject*, gw::UiRect>> shown;
      for (gw::GameObject* root : roots)
        Walk(*root, [&](gw::GameObject& go) {
          if (!go.activeInHierarchy()) return;
          const std::optional<gw::UiRect> r = PieceOf(go);
          if (!r) return;
          EXPECT_TRUE(screen.Contains(r->min) && screen.Contains(r->max)) << go.Path();
          for (const auto& [other, o] : shown) {
            if (go.transform().IsChildOf(other->transform())) continue;  // a label on its control
            const bool apart = r->max.x <= o.min.x || o.max.x <= r->min.x || r->max.y <= o.min.y || o.max.y <= r->min.y;
            EXPECT_TRUE(apart) << go.Path() << " overlaps " << other->Path();
          }
          shown.emplace_back(&go, *r);
        });
      EXPECT_FALSE(shown.empty());
    };
    gw::GameObject* hud = At("HUD");
    gw::GameObject* pause = At("PauseCanvas");  // its button shows over the running screens
    check("controls", {hud, c.Controls.get(), pause});
    for (auto* panel : {&c.TruckControls, &c.CraneControls, &c.LifterControls, &c.DiggerControls}) {
      c.HideAllControls();
      (*panel)->SetActive(true);
      check((*panel)->name, {hud, c.Controls.get(), pause});
    }
    for (gw::GameObject* dialog : {c.TimeUpDialouge.get(), c.completeImg.get(), c.failedImg.get()}) {
      dialog->SetActive(true);
      check(dialog->name, {dialog, pause});
      dialog->SetActive(false);
    }
    for (gw::GameObject* dialog :
         {c.PauseDialouge.get(), c.CompleteDialog.get(), c.FailDialog.get(), c.RateDialouge.get(), c.Loading.get()}) {
      dialog->SetActive(true);
      check(dialog->name, {dialog});
      dialog->SetActive(false);
    }
    // The transient notices inside their dialogs: on top of the dialog, clear of its buttons.
    c.promoOnComplet->SetActive(true);
    c.CompleteDialog->SetActive(true);
    check("promotion", {c.CompleteDialog.get()});
    c.TimeUpDialouge->SetActive(true);
    c.NoCashimage->SetActive(true);
    Frames(1);
    const gw::UiRect notice = c.NoCashimage->GetComponent<gw::RectTransform>()->screenRect();
    Walk(*c.TimeUpDialouge, [&](gw::GameObject& go) {
      if (!go.activeInHierarchy() || !go.GetComponent<gw::Button>()) return;
      const gw::UiRect b = go.GetComponent<gw::RectTransform>()->screenRect();
      EXPECT_TRUE(b.max.y <= notice.min.y || notice.max.y <= b.min.y) << "the low-cash notice covers " << go.Path();
    });
  }
}

// The site is lit by one sun that casts shadows and shines down onto it.
TEST_F(MissionScene, OneDirectionalSunWithShadows) {
  LoadGamePlay();
  std::vector<gw::Light*> suns;
  for (gw::Light* light : gw::Render::Lights())
    if (light->type == gw::LightType::Directional) suns.push_back(light);
  ASSERT_EQ(suns.size(), 1u);
  EXPECT_TRUE(suns[0]->shadows);
  EXPECT_GT(suns[0]->intensity, 0);
  EXPECT_LT(suns[0]->transform().forward().y, -0.5f);
}

}  // namespace
}  // namespace mission_test
