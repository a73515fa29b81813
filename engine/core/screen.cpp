// The screen size shared by the canvases and the cameras: set by the platform, back to the
// default when a new app run starts.
#include <algorithm>

#include "engine/core/core.h"

namespace gw {
namespace {

const Vec2 kDefaultSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
Vec2 size = kDefaultSize;

}  // namespace

Vec2 Screen::Size() { return size; }

void Screen::SetSize(int width, int height) {
  static const bool registered = [] {
    RegisterStaticsReset([] { size = kDefaultSize; });
    return true;
  }();
  (void)registered;
  size = Vec2(float(std::max(width, 1)), float(std::max(height, 1)));
}

}  // namespace gw
