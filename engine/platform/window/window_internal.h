// The window backend for the app loop: an SDL window with a GL 3.3 (or GLES 3.0) context, devices
// fed into input and the UI, the frame drawn by the GL renderer, screenshots and opened links.
#pragma once

#include <functional>
#include <string>

#include "engine/platform/gl/gl_renderer.h"

namespace gw {

// =============================================================================================
// How the app loop uses it.
//
//   InstallEngine();                         // first: wires input to the UI, sets the asset root
//   WindowOptions w;                         // defaults: 1280x720, resizable, GL 3.3 core
//   if (!OpenWindow(w)) { ...run headless... }
//   auto last = clock::now();
//   while (PumpEvents()) {                   // input between frames; false once the user quits
//     const float dt = seconds since `last`; last = now;
//     App::Frame(dt);                        // draws and presents in step 8 (see below)
//     if (screenshot && Time::time >= at) { WriteScreenshot(file); break; }
//     if (App::QuitRequested()) break;
//   }
//   CloseWindow();
//
// OpenWindow adds a System to the frame whose Render() (step 8) calls DrawFrame(), so the
// one-frame mesh draws of the frame are still queued when the renderer reads them. Text is
// measured and drawn with the one font service (engine/text). App::Reset keeps the window open
// and drops the renderer's cached uploads.
//
// Devices feed the input module only; its pointer listener (InstallEngine wires it) hands mouse
// and touches on to the UI. Keys go to Input::SetKey by SDL's key name in lower case ("escape",
// "left shift", "a"; Android's back key as "escape"); F11 also toggles fullscreen. Mouse
// buttons go to Input::MouseButton (the left one is the primary pointer, as the first touch is
// on a phone), fingers to Input touches with small ids from 1 up. Game controllers feed the
// gamepad axes (y up) and buttons; an accelerometer feeds Input::SetAcceleration in g.
// Positions are drawable pixels from the bottom-left corner.
//
// Focus. When the window loses focus every held pointer is let go without a click (touches end
// as cancelled) and Window::onFocusChanged runs with false (the game pauses there, as it does
// for "escape"); with true when it returns.

// ---------------------------------------------------------------------------------------------
// Types

struct WindowOptions {
  std::string title = "Groundworks";
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool resizable = true;
  bool hidden = false;  // tests and benchmarks under Xvfb
  bool gles = false;    // GLES 3.0 instead of GL 3.3 core
  bool vsync = true;
  // Frames go through a framebuffer of the renderer's own so they can be read back (screenshots,
  // tests); otherwise they are drawn straight into the window, which saves a copy per frame.
  bool keepFrames = false;
};

class Window {
 public:
  // Runs when the window loses (false) or regains (true) focus. Set by the game; App::Reset
  // clears it.
  static inline std::function<void(bool focused)> onFocusChanged;
  static bool HasFocus();
  static bool IsFullscreen();
  static void SetFullscreen(bool on);
  // What the last frame sent to GL.
  static const gl::FrameStats& LastFrameStats();
};

// ---------------------------------------------------------------------------------------------
// Functions

// Opens the window and its context and readies the renderer; false, with an error line naming
// what failed, when there is no display or no GL 3.3 / GLES 3.0. The other profile is tried
// before giving up.
bool OpenWindow(const WindowOptions& options);
bool WindowIsOpen();
// Handles the pending window and device events; false once the user closed the window.
bool PumpEvents();
// Draws the frame (cameras, effects, UI) and presents it. The window's System calls it in step
// 8 of every frame; call it directly only outside App::Frame.
void DrawFrame();
// Writes the last presented frame as a PNG (rows top first); false with an error line on
// failure.
bool WriteScreenshot(const std::string& pngPath);
// The last presented frame's pixels, rows bottom to top.
gl::FramePixels ReadFramePixels();
void CloseWindow();
// Hands `url` to the platform's browser or store app; true once SDL took it. False without an
// open window (a headless run opens nothing) and, after an error line, when SDL refuses it.
// The caller decides which links may be opened.
bool OpenUrl(const std::string& url);

}  // namespace gw
