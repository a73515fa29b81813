// SDL events into the input module (which hands pointers on to the UI): keys by lower-case name,
// mouse buttons and motion, fingers as touches; window size, fullscreen and focus.
#include <algorithm>
#include <cctype>

#include "engine/input/input.h"
#include "engine/platform/window/window_state.h"
#include "engine/ui/ui.h"

namespace gw::window_detail {
namespace {

// SDL's window coordinates (origin top-left) to drawable pixels from the bottom-left.
Vec2 FromWindow(int x, int y) {
  const WindowState& s = State();
  const float sx = float(s.width) / float(std::max(s.windowWidth, 1));
  const float sy = float(s.height) / float(std::max(s.windowHeight, 1));
  return {float(x) * sx, float(s.height) - float(y) * sy};
}

// A finger's normalised position (0..1 from the top-left) to drawable pixels.
Vec2 FromTouch(float x, float y) {
  const WindowState& s = State();
  return {x * float(s.width), (1 - y) * float(s.height)};
}

// Our finger for an SDL finger: the smallest free id from 1; nullptr for a finger that is not
// down.
Finger* FingerOf(SDL_FingerID finger, bool press) {
  WindowState& s = State();
  if (auto it = s.fingers.find(finger); it != s.fingers.end()) return &it->second;
  if (!press) return nullptr;
  int id = 1;
  while (std::any_of(s.fingers.begin(), s.fingers.end(), [&](const auto& f) { return f.second.id == id; })) ++id;
  return &(s.fingers[finger] = Finger{id, Vec2(0)});
}

std::string KeyName(SDL_Keycode key) {
  std::string name = SDL_GetKeyName(key);
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return name;
}

void Key(const SDL_KeyboardEvent& e) {
  if (e.repeat) return;
  const bool down = e.type == SDL_KEYDOWN;
  // Android's back key pauses like escape does.
  const std::string name = e.keysym.scancode == SDL_SCANCODE_AC_BACK ? "escape" : KeyName(e.keysym.sym);
  if (name.empty()) return;
  Input::SetKey(name, down);
  if (down && e.keysym.sym == SDLK_F11) Window::SetFullscreen(!Window::IsFullscreen());
}

int MouseButtonIndex(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}

void MouseButton(const SDL_MouseButtonEvent& e) {
  const int button = MouseButtonIndex(e.button);
  if (e.which == SDL_TOUCH_MOUSEID || button < 0) return;
  const bool down = e.type == SDL_MOUSEBUTTONDOWN;
  Input::MouseButton(down, FromWindow(e.x, e.y), button);
  if (button == 0) State().mouseHeld = down;
}

void MouseMotion(const SDL_MouseMotionEvent& e) {
  if (e.which != SDL_TOUCH_MOUSEID) Input::MouseMove(FromWindow(e.x, e.y));
}

void FingerEvent(const SDL_TouchFingerEvent& e) {
  const bool press = e.type == SDL_FINGERDOWN;
  Finger* finger = FingerOf(e.fingerId, press);
  if (!finger) return;
  const int id = finger->id;
  const Vec2 p = finger->position = FromTouch(e.x, e.y);
  if (press) {
    Input::TouchDown(id, p);
  } else if (e.type == SDL_FINGERMOTION) {
    Input::TouchMove(id, p);
  } else {
    Input::TouchUp(id, p);
    State().fingers.erase(e.fingerId);
  }
}

void Focus(bool focused) {
  WindowState& s = State();
  if (s.focused == focused) return;
  s.focused = focused;
  // A replay plays the focus changes of its recording, not the window's.
  if (Input::replaying()) return;
  if (!focused) CancelPointers();
  if (Window::onFocusChanged) Window::onFocusChanged(focused);
}

void WindowEvent(const SDL_WindowEvent& e) {
  switch (e.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      UpdateSize();
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      Focus(false);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      Focus(true);
      break;
    default:
      break;
  }
}

}  // namespace

// Touches end as cancelled. The mouse has no cancel in the input module: the UI drops its press
// first, so the release that follows clicks nothing.
void CancelPointers() {
  WindowState& s = State();
  if (s.mouseHeld) {
    Ui::PointerCancel(kMousePointerId);
    Input::MouseButton(false, Input::mousePosition(), 0);
    s.mouseHeld = false;
  }
  for (const auto& [sdlFinger, finger] : s.fingers) Input::TouchCancel(finger.id, finger.position);
  s.fingers.clear();
}

bool HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      return false;
    case SDL_WINDOWEVENT:
      WindowEvent(e.window);
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      Focus(false);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      Focus(true);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      Key(e.key);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      MouseButton(e.button);
      break;
    case SDL_MOUSEMOTION:
      MouseMotion(e.motion);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      FingerEvent(e.tfinger);
      break;
    default:
      HandleDeviceEvent(e);
      break;
  }
  return true;
}

}  // namespace gw::window_detail
