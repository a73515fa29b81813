// The controls page: tabs per action group, one row per action with its four slots drawn as
// glyphs, listening for the new input, the conflict's swap question and restoring defaults.
#include "shell/controls_page.h"

#include "engine/input/input.h"
#include "shell/control_glyphs.h"
#include "shell/ui_parts.h"

namespace {

using gw::Vec2;
using ui_parts::Rgba;
using ui_parts::Spot;

// Runs rebinding as a small state machine: listening_ holds the slot that waits for input, while
// conflict_ and chosen_ hold a clash that waits for an answer. A click on a slot calls Listen,
// Update looks for a press and passes it to Choose, and Choose either binds and goes idle through
// Cancel or keeps the clash for Swap or Cancel. State changes end in Refresh, which redraws tabs,
// prompt and rows from those members. BuildFrame has to run first, since it creates what Refresh
// fills.
constexpr Vec2 kPanel{1500, 1000};
constexpr float kRowsTop = 262;
// Eight rows fit: 262 + 8 * 66 = 790, just above the swap buttons at 800 and the prompt at 806. A
// ninth would run into them.
constexpr float kRowHeight = 66;
constexpr float kSlotWidth = 220;
// Slot centres, measured from the panel's middle. Steps of 240 leave gaps of 20 between cells 220
// wide; the first cell begins at -210, right after the label column, which ends at -700 + 480 =
// -220.
constexpr float kSlotX[gw::kSlotCount] = {-100, 140, 380, 620};
constexpr float kLabelX = -700;
constexpr float kGlyph = 46;
constexpr float kStickThreshold = 0.6f;  // a stick this far picks its direction

const gw::Color kInk = Rgba(0x1f2a36ff);
const gw::Color kSlate = Rgba(0x3a4a5cff);
const gw::Color kYellow = Rgba(0xf2b705ff);

struct Tab {
  gw::ActionGroup group;
  const char* title;
};
constexpr Tab kTabs[] = {{gw::ActionGroup::Driving, "DRIVING"},
                         {gw::ActionGroup::Truck, "TRUCK"},
                         {gw::ActionGroup::Crane, "CRANE"},
                         {gw::ActionGroup::Lifter, "FORKLIFT"},
                         {gw::ActionGroup::Digger, "DIGGER"}};
constexpr const char* kSlotTitles[gw::kSlotCount] = {"KEY", "2ND KEY", "PAD", "2ND PAD"};

// How an input is named in a sentence: its key label, or the stick direction in words.
std::string Spoken(const gw::BindableInput& in) {
  return in.glyph == gw::GlyphKind::Stick ? std::string(in.name) : std::string(in.label);
}

// An id without a definition is shown as it is.
std::string LabelOf(std::string_view action) {
  const gw::ActionDef* a = gw::Controls::FindAction(action);
  return a ? std::string(a->label) : std::string(action);
}

// Places an element by its top centre. `top` counts downwards from the panel's upper edge while
// the UI's y axis points up, hence the minus sign.
gw::GameObject& PanelElement(gw::Transform& panel, const std::string& name, float top, float x, Vec2 size,
                             Vec2 anchor = Vec2(0.5f, 1)) {
  return ui_parts::Element(name, panel, {anchor, Vec2(0.5f, 1), Vec2(x, -top), size});
}

}  // namespace

// The page is built whole and then hidden, so it stays out of sight until Open. Its object belongs
// to the tree under `parent`; the returned reference does not keep it alive.
ControlsPage& ControlsPage::Build(gw::Transform& parent) {
  gw::GameObject& root = ui_parts::Filling("ControlsPage", parent);
  auto* page = root.AddComponent<ControlsPage>();
  page->BuildFrame();
  root.SetActive(false);
  return *page;
}

void ControlsPage::BuildFrame() {
  ui_parts::Box(gameObject(), Rgba(0x000000d9)).raycastTarget = true;  // the settings below take no presses
  gw::GameObject& panel = ui_parts::Element("Panel", transform(), {Vec2(0.5f), Vec2(0.5f), Vec2(0), kPanel});
  ui_parts::Box(panel, Rgba(0xf4f1eaff), 36).raycastTarget = true;
  gw::Transform& p = panel.transform();
  ui_parts::Caption(PanelElement(p, "Title", 24, 0, Vec2(1000, 84)), "CONTROLS", 64, kInk);

  constexpr float kTabWidth = 250, kTabStep = 270;
  for (size_t i = 0; i < std::size(kTabs); ++i) {
    const gw::ActionGroup group = kTabs[i].group;
    // Centres the tabs on the panel: for five of them i - 2 runs from -2 to 2, so x runs from -540
    // to 540.
    const float x = (float(i) - float(std::size(kTabs) - 1) / 2) * kTabStep;
    gw::Button& tab =
        ui_parts::MakeButton(kTabs[i].title, p, {Vec2(0.5f, 1), Vec2(0.5f, 1), Vec2(x, -120), Vec2(kTabWidth, 76)},
                             kTabs[i].title, kSlate, [this, group] { ShowGroup(group); });
    tabs_.emplace_back(group, tab.gameObject().GetComponent<gw::Image>());
  }
  // These elements are placed by their centre, so half the width of 480 is added to bring the
  // header's left edge to kLabelX, in line with the row labels.
  ui_parts::Caption(PanelElement(p, "ActionHeader", 214, kLabelX + 240, Vec2(480, 44)), "ACTION", 30, kSlate,
                    gw::Text::Alignment::Left);
  for (int s = 0; s < gw::kSlotCount; ++s)
    ui_parts::Caption(PanelElement(p, kSlotTitles[s], 214, kSlotX[s], Vec2(kSlotWidth, 44)), kSlotTitles[s], 30,
                      kSlate);

  prompt_ =
      &ui_parts::Caption(PanelElement(p, "Prompt", 806, -180, Vec2(1060, 60)), "", 32, kInk, gw::Text::Alignment::Left);
  // Spans 390 to 730 across, clear of the prompt, which ends at -180 + 530 = 350.
  gw::GameObject& swap = PanelElement(p, "SwapButtons", 800, 560, Vec2(340, 72));
  ui_parts::MakeButton("Swap", swap.transform(), {Vec2(0, 0.5f), Vec2(0, 0.5f), Vec2(0), Vec2(160, 72)}, "SWAP",
                       Rgba(0x2e8b57ff), [this] { Swap(); });
  ui_parts::MakeButton("Cancel", swap.transform(), {Vec2(1, 0.5f), Vec2(1, 0.5f), Vec2(0), Vec2(160, 72)}, "CANCEL",
                       kSlate, [this] { Cancel(); });
  swapButtons_ = &swap;

  ui_parts::MakeButton("Defaults", p, {Vec2(0, 0), Vec2(0, 0), Vec2(40, 30), Vec2(480, 90)}, "RESTORE DEFAULTS", kSlate,
                       [this] { RestoreDefaults(); });
  ui_parts::MakeButton("Back", p, {Vec2(1, 0), Vec2(1, 0), Vec2(-40, 30), Vec2(300, 90)}, "BACK", kInk,
                       [this] { Close(); });
  // Pivots of the two bottom buttons: their outer corners.
  p.Find("Defaults")->gameObject().GetComponent<gw::RectTransform>()->SetPivot(Vec2(0, 0));
  p.Find("Back")->gameObject().GetComponent<gw::RectTransform>()->SetPivot(Vec2(1, 0));
  // Comes last because it writes to the prompt and the swap buttons and looks up the panel made
  // above.
  Refresh();
}

void ControlsPage::Open() {
  gameObject().SetActive(true);
  // Besides clearing any earlier state, this redraws the rows, so bindings changed while the page
  // was closed show up.
  Cancel();
}

void ControlsPage::Close() {
  Cancel();
  gameObject().SetActive(false);
}

void ControlsPage::ShowGroup(gw::ActionGroup group) {
  group_ = group;
  Cancel();
}

// A click on another slot while a swap question stands drops the question and listens for the new
// slot.
void ControlsPage::Listen(std::string_view action, gw::Slot slot) {
  // The id has to be copied before Refresh: `action` views a string owned by the listener of a
  // cell that Refresh destroys.
  listening_ = Target{std::string(action), slot};
  conflict_.reset();
  chosen_.reset();
  // Update skips this frame, so the press that activated the slot is not taken as its new binding.
  listenFrame_ = gw::Time::frameCount;
  Refresh();
}

void ControlsPage::Choose(int code) {
  if (!listening_) return;
  // An empty result means the input is bound. Otherwise it names the action that already uses the
  // input, and the code is kept so that Swap can finish the request; listening_ stays set for the
  // same reason.
  conflict_ = gw::Controls::Rebind(listening_->action, listening_->slot, code);
  if (conflict_) {
    chosen_ = code;
    Refresh();
    return;
  }
  Cancel();
}

void ControlsPage::Swap() {
  if (listening_ && chosen_) gw::Controls::RebindSwapping(listening_->action, listening_->slot, *chosen_);
  // Has to follow the rebinding, as it clears the target and the code used there. With no question
  // open, this is all Swap does.
  Cancel();
}

void ControlsPage::Cancel() {
  listening_.reset();
  conflict_.reset();
  chosen_.reset();
  Refresh();
}

void ControlsPage::RestoreDefaults() {
  gw::Controls::RestoreDefaults();
  Cancel();
}

std::string ControlsPage::prompt() const {
  // Tested before listening_, which is still set while the question stands.
  if (conflict_ && chosen_) {
    const gw::BindableInput* in = gw::Controls::FindInput(*chosen_);
    return (in ? Spoken(*in) : std::string("That input")) + " already does " + LabelOf(conflict_->action) +
           ". Swap the two?";
  }
  if (listening_) {
    const bool keys = gw::DeviceOf(listening_->slot) == gw::Device::Keyboard;
    return std::string(keys ? "Press a key" : "Press a pad button or push a stick") + " for " +
           LabelOf(listening_->action) + "   (Esc cancels)";
  }
  return "Click a slot, then press the new key or pad button.";
}

// Requires listening_ to be set, which Update checks before the call. When several inputs are
// pressed in one frame, the first in the order of Inputs() wins.
std::optional<int> ControlsPage::PressedInput() const {
  const gw::Device device = gw::DeviceOf(listening_->slot);
  for (const gw::BindableInput& in : gw::Controls::Inputs()) {
    if (in.device != device) continue;
    // Multiplying by the sign makes a push in the input's own direction positive: with sign -1 a
    // reading of -0.8 becomes 0.8 and passes 0.6, while 0.8 becomes -0.8 and fails. A stick counts
    // for as long as it is held, a key or button just in the frame it goes down.
    const bool pressed = in.glyph == gw::GlyphKind::Stick
                             ? gw::Input::GetGamepadAxis(gw::GamepadAxis(in.stick)) * in.sign > kStickThreshold
                             : gw::Input::GetKeyDown(in.name);
    if (pressed) return in.code;
  }
  return std::nullopt;
}

void ControlsPage::Update() {
  // While a swap question stands no input is read here; SWAP, CANCEL or a click elsewhere on the
  // page settles it.
  if (!listening_ || conflict_ || gw::Time::frameCount == listenFrame_) return;
  // Tested before the scan, so these two inputs cancel for either device and cannot be bound from
  // this page.
  if (gw::Input::GetKeyDown("escape") || gw::Input::GetKeyDown("pad east")) return Cancel();
  if (const std::optional<int> code = PressedInput()) Choose(*code);
}

void ControlsPage::Refresh() {
  for (const auto& [group, image] : tabs_) {
    if (!image) continue;
    const bool selected = group == group_;
    image->color = selected ? kYellow : kSlate;
    if (auto* caption = image->gameObject().GetComponentInChildren<gw::Text>(true))
      caption->color = selected ? kInk : Rgba(0xffffffff);
  }
  if (prompt_) prompt_->text = prompt();
  if (swapButtons_) swapButtons_->SetActive(conflict_.has_value());

  if (gw::GameObject* old = rows_.get()) {
    // Hidden before it is destroyed, so the old rows neither show nor take presses beside the new
    // ones if they last until the frame's end.
    old->SetActive(false);
    gw::Destroy(old);
  }
  gw::Transform* panel = transform().Find("Panel");
  if (!panel) return;
  gw::GameObject& rows = PanelElement(*panel, "Rows", kRowsTop, 0, Vec2(kPanel.x, 0));
  rows_ = &rows;
  // Advances for shown rows only, so actions of other groups leave no gaps; the third shown row
  // sits at 132.
  float top = 0;
  for (const gw::ActionDef& action : gw::Controls::Actions()) {
    if (action.group != group_) continue;
    gw::GameObject& row = ui_parts::Element(std::string(action.id), rows.transform(),
                                            {Vec2(0.5f, 1), Vec2(0.5f, 1), Vec2(0, -top), Vec2(kPanel.x, kRowHeight)});
    ui_parts::Caption(ui_parts::Element("Label", row.transform(),
                                        {Vec2(0.5f), Vec2(0, 0.5f), Vec2(kLabelX, 0), Vec2(480, kRowHeight)}),
                      std::string(action.label), 36, kInk, gw::Text::Alignment::Left);
    for (int s = 0; s < gw::kSlotCount; ++s) {
      const gw::Slot slot = gw::Slot(s);
      // Both the action and the slot must match, so one cell at most is highlighted.
      const bool active = listening_ && listening_->action == action.id && listening_->slot == slot;
      gw::GameObject& cell =
          ui_parts::Element(std::string(gw::SlotName(slot)), row.transform(),
                            {Vec2(0.5f), Vec2(0.5f), Vec2(kSlotX[s], 0), Vec2(kSlotWidth, kRowHeight - 8)});
      ui_parts::Box(cell, active ? kYellow : Rgba(0xdcd6c8ff), 16).raycastTarget = true;
      const std::string id(action.id);
      cell.AddComponent<gw::Button>()->AddListener([this, id, slot] { Listen(id, slot); });
      // The size stays zero because both glyph builders set it from the height.
      const Spot centre{Vec2(0.5f), Vec2(0.5f), Vec2(0), Vec2(0)};
      if (const gw::BindableInput* in = gw::Controls::Bound(action.id, slot))
        control_glyphs::Build(cell.transform(), *in, kGlyph, centre);
      else
        control_glyphs::BuildNone(cell.transform(), kGlyph, centre);
    }
    top += kRowHeight;
  }
}
