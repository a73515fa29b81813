// Canvas: the root of a UI tree, its scaling from the reference resolution to core's screen
// size, and its render mode.
#include <algorithm>
#include <cmath>

#include "engine/ui/ui_internal.h"

namespace gw {

using namespace ui_detail;

namespace {
constexpr std::array<const char*, 2> kRenderModes = {"overlay", "camera"};
}

Canvas::Canvas() : cache_(std::make_unique<CanvasCache>()) {}

// A canvas freed without OnDisable (only when the process exits) leaves the list here.
Canvas::~Canvas() {
  if (UiState* s = ExistingState()) std::erase(s->canvases, this);
}

void Canvas::Describe(Fields& f) {
  f.Choice("renderMode", renderMode, kRenderModes);
  f("worldCamera", worldCamera);
  f("planeDistance", planeDistance);
  f("sortOrder", sortOrder);
  f("referenceResolution", referenceResolution);
  f("matchWidthOrHeight", matchWidthOrHeight);
}

void Canvas::OnEnable() {
  UiBehaviour::OnEnable();
  UiState& s = State();
  enableOrder_ = s.nextEnableOrder++;
  s.canvases.push_back(this);
}

void Canvas::OnDisable() {
  std::erase(State().canvases, this);
  UiBehaviour::OnDisable();
}

bool Canvas::drawsThroughCamera() const { return renderMode == RenderMode::Camera && worldCamera.get() != nullptr; }

float Canvas::scaleFactor() const {
  const Vec2 screen = Screen::Size();
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  const float logWidth = std::log2(screen.x / referenceResolution.x);
  const float logHeight = std::log2(screen.y / referenceResolution.y);
  return std::exp2(logWidth + (logHeight - logWidth) * m);
}

Vec2 Canvas::size() const { return Screen::Size() / scaleFactor(); }

}  // namespace gw
