// Canvas units: pointer positions as a replay file keeps them, scaled by the reference canvas
// on the screen they were fed on, so a replay on another screen size hits the same places.
#include <cmath>

#include "engine/replay/replay.h"
#include "engine/ui/ui.h"

namespace gw {

double CanvasScale(Vec2 screen) { return std::sqrt(double(screen.x) * double(screen.y) / (1920.0 * 1080.0)); }

Vec2 ToCanvasUnits(Vec2 screen, double scale) { return {float(screen.x / scale), float(screen.y / scale)}; }

Vec2 ToScreenPixels(Vec2 canvas, double scale) { return {float(canvas.x * scale), float(canvas.y * scale)}; }

bool HasPointer(const FedInput& input) {
  return input.kind != FedInput::Kind::Key && input.kind != FedInput::Kind::LetGo;
}

void RoundAsRecorded(FedInput& input) {
  if (!HasPointer(input)) return;
  const double scale = CanvasScale(Screen::Size());
  input.position = ToScreenPixels(ToCanvasUnits(input.position, scale), scale);
}

}  // namespace gw
