// Links handed to the platform's browser or store app through SDL, only while the window is
// open: a headless run opens nothing.
#include <SDL.h>

#include "engine/core/core.h"
#include "engine/platform/window/window_internal.h"

namespace gw {

bool OpenUrl(const std::string& url) {
  if (!WindowIsOpen()) return false;
  if (SDL_OpenURL(url.c_str()) == 0) return true;
  LogError("cannot open \"" + url + "\": " + SDL_GetError());
  return false;
}

}  // namespace gw
