// The ad break on screen: a persistent canvas of UI objects above everything with a mock video
// (a little animated game trailer), the reward countdown, a progress bar and the close button.
#include <cmath>
#include <string>

#include "engine/ads/ads_internal.h"
#include "engine/core/core.h"
#include "engine/ui/ui.h"

namespace gw::ads::detail {
namespace {

// Above every canvas the game's content sorts.
constexpr int kOverlaySortOrder = 30000;
// Counts the swinging block too: four blocks stand stacked and the fifth hangs from the hook. The
// colour list in BuildTrailer has one entry for each, so both change together.
constexpr int kTowerBlocks = 5;

// The parts that later calls change, filled in while Build runs and kept from one ad break to the
// next. A set root means the canvas exists and the other members can be used.
struct Overlay {
  Ref<GameObject> root;
  Ref<Text> countdown;
  Ref<Image> progress;
  Ref<RectTransform> swingBlock;
  Ref<GameObject> cta;
  Ref<Button> close;
};
Overlay overlay;

// Red sits in the top byte and alpha in the lowest, so 0x000000b3 is black with alpha 179 / 255,
// about 0.7.
Color Hex(uint32_t rgba) {
  return Color(float((rgba >> 24) & 255) / 255, float((rgba >> 16) & 255) / 255, float((rgba >> 8) & 255) / 255,
               float(rgba & 255) / 255);
}

// A child with a rect: anchors (min, max), the size beyond them and the offset from them.
RectTransform* Place(GameObject& go, Vec2 anchorMin, Vec2 anchorMax, Vec2 size, Vec2 offset = Vec2(0)) {
  auto* rt = go.AddComponent<RectTransform>();
  rt->SetAnchorMin(anchorMin);
  rt->SetAnchorMax(anchorMax);
  // When both anchors are the same point this is the plain size; when they span the parent it is
  // added to that span, so the progress track's (0, 14) means full width and 14 high.
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(offset);
  return rt;
}

GameObject& Panel(const char* name, Transform& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 size, Color color,
                  Vec2 offset = Vec2(0), float corner = 0) {
  GameObject& go = *GameObject::Create(name, &parent);
  Place(go, anchorMin, anchorMax, size, offset);
  auto* image = go.AddComponent<Image>();
  image->color = color;
  // Decoration lets presses through; the backdrop and the close button switch this back on for
  // themselves.
  image->raycastTarget = false;
  if (corner > 0) {
    image->style = Image::Style::Rounded;
    image->cornerRadius = corner;
  }
  return go;
}

// The text's rect fills its parent, so the parent decides where the words go. Wrapping is off, so
// lines break only at a newline in the text itself.
Text& Label(const char* name, Transform& parent, const std::string& text, float size, Color color,
            Text::Alignment align = Text::Alignment::Center) {
  GameObject& go = *GameObject::Create(name, &parent);
  Place(go, Vec2(0), Vec2(1), Vec2(0));
  auto* t = go.AddComponent<Text>();
  t->text = text;
  t->fontSize = size;
  t->color = color;
  t->alignment = align;
  t->wrap = false;
  t->raycastTarget = false;
  return *t;
}

// The trailer: a sunny site, a tower of blocks whose top block swings on a crane hook, a
// headline and a call to action.
void BuildTrailer(Transform& video) {
  Panel("Sky", video, Vec2(0, 0.28f), Vec2(1), Vec2(0), Hex(0x4aa3dfff));
  Panel("Haze", video, Vec2(0, 0.28f), Vec2(1, 0.45f), Vec2(0), Hex(0x8cc8eeff));
  Panel("Sun", video, Vec2(0.86f, 0.8f), Vec2(0.86f, 0.8f), Vec2(150), Hex(0xffd54fff), Vec2(0), 95);
  // Three buildings at 0.05, 0.14 and 0.23 of the width, 200, 290 and 200 high. Each is raised by
  // half its height, so its foot meets the ground's top edge at 0.28.
  for (int i = 0; i < 3; ++i)
    Panel("Skyline", video, Vec2(0.05f + 0.09f * float(i), 0.28f), Vec2(0.05f + 0.09f * float(i), 0.28f),
          Vec2(120, 200.0f + 90.0f * float(i % 2)), Hex(0x6fa8c9ff), Vec2(0, 100.0f + 45.0f * float(i % 2)));
  Panel("Ground", video, Vec2(0), Vec2(1, 0.28f), Vec2(0), Hex(0x7cb342ff));
  Panel("Road", video, Vec2(0, 0.04f), Vec2(1, 0.1f), Vec2(0), Hex(0x455a64ff));
  const uint32_t blockColors[kTowerBlocks] = {0xe53935ff, 0xfb8c00ff, 0xfdd835ff, 0x43a047ff, 0x1e88e5ff};
  // Widths shrink from 260 to 200 going up, and the swinging block's 180 continues the taper.
  // Centres are 96 apart for blocks 90 high, which leaves gaps of 6.
  for (int i = 0; i < kTowerBlocks - 1; ++i)
    Panel("Block", video, Vec2(0.3f, 0.28f), Vec2(0.3f, 0.28f), Vec2(260.0f - 20.0f * float(i), 90),
          Hex(blockColors[i]), Vec2(0, 45.0f + 96.0f * float(i)), 14);
  GameObject& hook = Panel("Hook", video, Vec2(0.3f, 1), Vec2(0.3f, 1), Vec2(8, 260), Hex(0x37474fff), Vec2(0, -130));
  // Hangs from the hook's lower end, with its centre half a block (45) below it. UpdateOverlay
  // rewrites this position while the video plays and repeats the -45, so the two must agree.
  GameObject& swing = Panel("SwingBlock", hook.transform(), Vec2(0.5f, 0), Vec2(0.5f, 0), Vec2(180, 90),
                            Hex(blockColors[kTowerBlocks - 1]), Vec2(0, -45), 14);
  overlay.swingBlock = swing.GetComponent<RectTransform>();

  GameObject& headline = *GameObject::Create("Headline", &video);
  Place(headline, Vec2(0.68f, 0.6f), Vec2(0.68f, 0.6f), Vec2(1000, 300));
  Text& shadow = Label("Shadow", headline.transform(), "STACK THE\nSKYLINE!", 118, Hex(0x00000066));
  // Both labels fill the same headline rect, so shifting the whole rect 6 right and 6 down is
  // enough to make a drop shadow.
  shadow.GetComponent<RectTransform>()->SetAnchoredPosition(Vec2(6, -6));
  shadow.lineSpacing = 0.9f;
  Label("Title", headline.transform(), "STACK THE\nSKYLINE!", 118, Hex(0xffffffff)).lineSpacing = 0.9f;
  GameObject& by = *GameObject::Create("Byline", &video);
  Place(by, Vec2(0.68f, 0.39f), Vec2(0.68f, 0.39f), Vec2(900, 60));
  Label("Text", by.transform(), "Tower Topper  \xc2\xb7  free puzzle game", 40, Hex(0x1a237eff));

  GameObject& cta =
      Panel("PlayFree", video, Vec2(0.68f, 0.19f), Vec2(0.68f, 0.19f), Vec2(440, 120), Hex(0x2e7d32ff), Vec2(0), 60);
  Label("Label", cta.transform(), "PLAY FREE", 60, Hex(0xffffffff));
  // The panel is kept rather than its label, because scaling it for the pulse carries the label
  // along.
  overlay.cta = &cta;
}

// The ad break's own controls over the trailer: the countdown pill, the "Ad" badge, the close
// button and the progress bar.
void BuildControls(Transform& root) {
  // Measured from the top left corner: a centre at 250 less half of 420 puts the left edge at 40.
  // The badge below gets the same edge from 300 less half of 520.
  GameObject& pill =
      Panel("Countdown", root, Vec2(0, 1), Vec2(0, 1), Vec2(420, 84), Hex(0x000000b3), Vec2(250, -72), 42);
  overlay.countdown = &Label("Text", pill.transform(), "", 44, Hex(0xffffffff));
  GameObject& badge = Panel("Badge", root, Vec2(0, 1), Vec2(0, 1), Vec2(520, 44), Hex(0x00000000), Vec2(300, -148));
  Label("Text", badge.transform(), "REWARDED VIDEO  \xc2\xb7  Ad", 30, Hex(0xffffffe6), Text::Alignment::Left);

  GameObject& close = Panel("Close", root, Vec2(1), Vec2(1), Vec2(96), Hex(0x000000b3), Vec2(-84, -72), 48);
  // Panel switched this off, and without it a press would miss the button and land on the
  // backdrop.
  close.GetComponent<Image>()->raycastTarget = true;
  Label("X", close.transform(), "X", 50, Hex(0xffffffff));
  overlay.close = close.AddComponent<Button>();
  overlay.close->back = true;  // Escape and the pad's B close the break like its button

  // The track and the bar share one rect along the bottom edge. The bar never changes size; its
  // fillAmount decides how much of it shows over the track.
  Panel("Track", root, Vec2(0), Vec2(1, 0), Vec2(0, 14), Hex(0xffffff40), Vec2(0, 7));
  GameObject& bar = Panel("Progress", root, Vec2(0), Vec2(1, 0), Vec2(0, 14), Hex(0xf2b705ff), Vec2(0, 7));
  Image* fill = bar.GetComponent<Image>();
  fill->imageType = Image::ImageType::Filled;
  fill->fillMethod = Image::FillMethod::Horizontal;
  fill->fillAmount = 0;
  overlay.progress = fill;
}

void Build() {
  GameObject& root = *GameObject::Create("AdVideoOverlay");
  // The overlay and the references to its parts have to outlive a scene change, since the canvas
  // is built once and reused.
  DontDestroyOnLoad(&root);
  root.AddComponent<Canvas>()->sortOrder = kOverlaySortOrder;
  // The backdrop takes every press: nothing under the ad gets one.
  GameObject& backdrop = Panel("Backdrop", root.transform(), Vec2(0), Vec2(1), Vec2(0), Hex(0x000000ff));
  backdrop.GetComponent<Image>()->raycastTarget = true;
  GameObject& video = *GameObject::Create("Video", &root.transform());
  Place(video, Vec2(0), Vec2(1), Vec2(0));
  BuildTrailer(video.transform());
  BuildControls(root.transform());
  // Set last, once every part is in place, because the other functions take a set root as the sign
  // that the overlay is complete.
  overlay.root = &root;
}

}  // namespace

void ShowOverlay(std::function<void()> onClose) {
  if (!overlay.root) Build();
  // The button outlives each ad break, so without this the callbacks of earlier breaks would run
  // again on the next close.
  overlay.close->RemoveAllListeners();
  overlay.close->AddListener(std::move(onClose));
  overlay.root->SetActive(true);
}

// PlayVideo calls this with 0 right after showing the overlay, which replaces the text and fill
// left from the last break; VideoFrame then calls it as the video plays. The length is a divisor,
// so it must be above zero.
void UpdateOverlay(double elapsed, double length) {
  if (!overlay.root) return;
  const double left = std::max(0.0, length - elapsed);
  // Rounds up, so 4.2 seconds left reads 5 and 0 appears only at the end. The small subtraction
  // keeps a rounding error such as 5.0000000001 from reading 6.
  overlay.countdown->text = "Reward in " + std::to_string(int(std::ceil(left - 1e-6)));
  overlay.progress->fillAmount = float(elapsed / length);
  const float t = float(elapsed);
  // Swings 70 to either side, one full swing taking about 2.9 seconds.
  overlay.swingBlock->SetAnchoredPosition(Vec2(std::sin(t * 2.2f) * 70.0f, -45));
  const float pulse = 1.0f + 0.06f * std::sin(t * 6.0f);
  overlay.cta->transform().SetLocalScale(Vec3(pulse, pulse, 1));
}

// Only deactivates the canvas, so the next ShowOverlay can reuse it; does nothing if no ad was
// ever shown.
void HideOverlay() {
  if (overlay.root) overlay.root->SetActive(false);
}

}  // namespace gw::ads::detail
