// The controls overlay of a machine's first drive: built from the panel's sliders and the
// bindings of the device last used, counted down on running time, faded, shown again on request.
#include "mission/controls_overlay.h"

#include <algorithm>

#include "engine/controls/controls.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "mission/control_hints.h"
#include "mission/control_panels.h"
#include "shell/control_glyphs.h"

namespace {

using gw::Vec2;
using ui_parts::Rgba;

constexpr float kWidth = 1000;
constexpr float kTitleHeight = 90;
constexpr float kSubtitleHeight = 48;
constexpr float kRowHeight = 74;
constexpr float kFooterHeight = 56;
constexpr float kGlyph = 50;
constexpr float kCaptionSize = 30;
constexpr float kInputThreshold = 0.5f;  // a stick this far counts as input

// An empty caption is allowed and lets two glyphs share one text, as the SteerLeft and SteerRight
// pair does with "steer".
struct Step {
  std::string_view action;
  std::string caption;
};

// One line of the overlay: a name on the left, then each action's glyph with its caption.
void Row(gw::Transform& box, float top, const std::string& name, const std::vector<Step>& steps, gw::Device device) {
  // `top` is measured downwards from the box's upper edge, hence the minus sign.
  gw::GameObject& row =
      ui_parts::Element(name, box, {Vec2(0.5f, 1), Vec2(0.5f, 1), Vec2(0, -top), Vec2(kWidth - 60, kRowHeight)});
  ui_parts::Caption(
      ui_parts::Element("Name", row.transform(), {Vec2(0, 0.5f), Vec2(0, 0.5f), Vec2(0), Vec2(250, kRowHeight)}), name,
      34, Rgba(0xf2b705ff), gw::Text::Alignment::Left);
  // The name takes the first 250 units; the glyphs begin 10 units after it.
  float x = 260;
  for (const Step& step : steps) {
    gw::GameObject& glyph = BuildActionGlyph(row.transform(), step.action, device, kGlyph,
                                             {Vec2(0, 0.5f), Vec2(0, 0.5f), Vec2(x, 0), Vec2(0)});
    // The glyph's width is read back after building, because it depends on what is bound to the
    // action on this device.
    x += glyph.GetComponent<gw::RectTransform>()->sizeDelta().x + 10;
    // An estimate from the character count, not a measured width: "down" gives 0.56 * 30 * 4 + 8 =
    // 75.2 units. It counts bytes, which suits the plain ASCII captions used here. An empty
    // caption still takes 8 units plus the gap of 22.
    const float width = 0.56f * kCaptionSize * float(step.caption.size()) + 8;
    ui_parts::Caption(ui_parts::Element("Caption", row.transform(),
                                        {Vec2(0, 0.5f), Vec2(0, 0.5f), Vec2(x, 0), Vec2(width, kRowHeight)}),
                      step.caption, kCaptionSize, Rgba(0xffffffff), gw::Text::Alignment::Left);
    x += width + 22;
  }
}

}  // namespace

// The key is built from the panel object's name, so renaming a panel in the scene makes its
// introduction appear once more.
std::string ControlsOverlay::SeenKey(std::string_view panelName) { return "Hints." + std::string(panelName); }

gw::GameObject* ControlsOverlay::ShownPanel() const {
  const auto* canvas = gameObject().GetComponent<InputControls>();
  if (!canvas) return nullptr;
  // The first active panel in this order wins if several are on. A panel whose parent is hidden
  // does not count.
  for (const auto* panel :
       {&canvas->TruckControls, &canvas->CraneControls, &canvas->LifterControls, &canvas->DiggerControls})
    if (gw::GameObject* p = panel->get(); p && p->activeInHierarchy()) return p;
  return nullptr;
}

void ControlsOverlay::Update() {
  if (!root_) {
    gw::GameObject* panel = ShownPanel();
    // GamePlayScript::Start leaves the time scale at 0 until GameStartFun, so the introduction
    // waits for the mission to run and is not used up before it.
    if (!panel || gw::Time::timeScale == 0) return;
    const std::string key = SeenKey(panel->name);
    if (gw::PlayerPrefs::GetInt(key) != 0) return;
    // Stored as soon as the overlay is shown, not when it ends, so leaving the mission halfway
    // through does not bring it back.
    gw::PlayerPrefs::SetInt(key, 1);
    Show(*panel);
    return;
  }
  if (gw::Time::timeScale == 0) return;  // paused: it waits with the game
  // Unscaled time keeps the count in real seconds at any running speed; the check above is what
  // stops it during a pause.
  shownFor_ += gw::Time::unscaledDeltaTime;
  // Input in the frame that showed the overlay is ignored, so the press that called it up cannot
  // also dismiss it. Once the fade begins, shownFor_ starts again from 0 and measures the fade
  // instead.
  if (!fading_ && (shownFor_ >= kShowSeconds || (gw::Time::frameCount > shownFrame_ && AnyInput()))) {
    fading_ = true;
    shownFor_ = 0;
  }
  if (!fading_) return;
  // Falls from 1 to 0 over kFadeSeconds: 0.25 s into the fade it is 0.5, and an image with its own
  // alpha of 0.9 is drawn at 0.45. The clamp makes a frame that overshoots land on exactly 0,
  // which the test for Hide below relies on.
  const float left = float(std::max(0.0, 1.0 - shownFor_ / kFadeSeconds));
  for (auto& [image, alpha] : images_)
    if (image) image->color.w = alpha * left;
  for (auto& [text, alpha] : texts_)
    if (text) text->color.w = alpha * left;
  if (left == 0) Hide();
}

void ControlsOverlay::ShowAgain() {
  // The seen key is neither read nor written here, so a request works however often the panel was
  // introduced. Asked for during a pause, the overlay stays up and starts counting when the game
  // runs again.
  if (gw::GameObject* panel = ShownPanel()) Show(*panel);
}

void ControlsOverlay::Show(gw::GameObject& panel) {
  // Removes an overlay still on screen, so that a repeated request replaces it instead of stacking
  // a second one.
  Hide();
  const gw::Device device = gw::Controls::lastDevice();
  std::vector<std::pair<std::string, const gw::JointDef*>> joints;
  // Sliders that move no known joint get no row. The row's name is the text on the slider, or the
  // joint's axis name when there is none.
  for (gw::Slider* slider : panel.GetComponentsInChildren<gw::Slider>(true))
    if (const gw::JointDef* joint = gw::Controls::FindJoint(gw::Controls::SliderAxis(*slider)))
      joints.emplace_back(gw::Ui::TextOf(slider->gameObject()).value_or(std::string(joint->axis)), joint);

  // The 2 stands for the DRIVE and STOP rows. Three sliders give 90 + 48 + 74 * 5 + 56 = 564
  // units, so a further fixed row has to be added here too.
  const float height = kTitleHeight + kSubtitleHeight + kRowHeight * float(joints.size() + 2) + kFooterHeight;
  gw::GameObject& root = ui_parts::Element("ControlsOverlay", gameObject().transform(),
                                           {Vec2(0.36f, 0.56f), Vec2(0.5f), Vec2(0), Vec2(kWidth, height)});
  ui_parts::Box(root, Rgba(0x1f2a36e6), 36);
  ui_parts::Caption(
      ui_parts::Element("Title", root.transform(), {Vec2(0.5f, 1), Vec2(0.5f, 1), Vec2(0, -14), Vec2(kWidth, 80)}),
      "MACHINE CONTROLS", 52, Rgba(0xffffffff));
  ui_parts::Caption(
      ui_parts::Element("Subtitle", root.transform(), {Vec2(0.5f, 1), Vec2(0.5f, 1), Vec2(0, -84), Vec2(kWidth, 44)}),
      "Each slider works the part named on its plate", 28, Rgba(0x8fa3b8ff));
  float top = kTitleHeight + kSubtitleHeight;
  for (const auto& [name, joint] : joints) {
    Row(root.transform(), top, name, {{joint->up, "up"}, {joint->down, "down"}}, device);
    top += kRowHeight;
  }
  Row(root.transform(), top, "DRIVE",
      {{"Throttle", "go"}, {"Reverse", "brake / back"}, {"SteerLeft", ""}, {"SteerRight", "steer"}}, device);
  top += kRowHeight;
  Row(root.transform(), top, "STOP", {{"Handbrake", "handbrake"}}, device);
  ui_parts::Caption(ui_parts::Element("Footer", root.transform(),
                                      {Vec2(0.5f, 0), Vec2(0.5f, 0), Vec2(0, 10), Vec2(kWidth, kFooterHeight)}),
                    "Change them in Settings \u203a Controls", 28, Rgba(0x8fa3b8ff));

  root_ = &root;
  // Collected after the last element is built, so the fade reaches all of them, and with their
  // starting alphas, so that each frame scales from the original value and not from the last faded
  // one.
  for (gw::Image* image : root.GetComponentsInChildren<gw::Image>(true)) images_.emplace_back(image, image->color.w);
  for (gw::Text* text : root.GetComponentsInChildren<gw::Text>(true)) texts_.emplace_back(text, text->color.w);
  shownFor_ = 0;
  shownFrame_ = gw::Time::frameCount;
  fading_ = false;
}

void ControlsOverlay::Hide() {
  if (gw::GameObject* root = root_.get()) {
    // Deactivated first, so it is off the screen whenever the destruction itself takes place.
    root->SetActive(false);
    gw::Destroy(root);
  }
  // An empty root_ is what showing() and Update go by: from here on Update looks for unseen panels
  // again.
  root_ = nullptr;
  images_.clear();
  texts_.clear();
}

bool ControlsOverlay::AnyInput() {
  if (gw::Input::GetMouseButtonDown(0)) return true;
  for (const gw::BindableInput& in : gw::Controls::Inputs()) {
    if (in.glyph == gw::GlyphKind::Stick) {
      // The sign turns the bound direction positive: an axis at -0.8 with sign -1 gives 0.8 and
      // counts. Unlike the key test, this holds in every frame the stick stays pushed.
      if (gw::Input::GetGamepadAxis(gw::GamepadAxis(in.stick)) * in.sign > kInputThreshold) return true;
    } else if (gw::Input::GetKeyDown(in.name)) {
      return true;
    }
  }
  return false;
}
