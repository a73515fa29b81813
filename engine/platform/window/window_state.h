// Shared state of the window backend's sources: the SDL window and context, the renderer, the
// drawable size and the devices held open; SDL stays inside this folder.
#pragma once

#include <SDL.h>

#include <map>

#include "engine/core/core.h"
#include "engine/platform/window/window_internal.h"

namespace gw::window_detail {

struct Finger {
  int id = 0;
  Vec2 position{0};  // last seen, drawable pixels
};

struct WindowState {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  gl::Renderer renderer;
  bool focused = true;
  bool fullscreen = false;
  int width = 0, height = 0;               // drawable pixels
  int windowWidth = 0, windowHeight = 0;   // SDL's window coordinates, which mouse events use
  bool mouseHeld = false;                  // the left button
  std::map<SDL_FingerID, Finger> fingers;  // by SDL's finger id
  std::map<SDL_JoystickID, SDL_GameController*> controllers;
  SDL_Sensor* accelerometer = nullptr;
};

WindowState& State();

// Reads the drawable size and shares it.
void UpdateSize();
// Makes the drawable size core's screen size (Screen), which canvases and cameras read.
void ShareSize();
// One event into input and the UI; false for a quit.
bool HandleEvent(const SDL_Event& e);
// Lets go of every held pointer (focus lost) without a click.
void CancelPointers();

// Game controllers and the accelerometer.
void OpenDevices();
void CloseDevices();
// True when `e` was a device event (and is handled).
bool HandleDeviceEvent(const SDL_Event& e);

}  // namespace gw::window_detail
