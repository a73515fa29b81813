// The window's life: SDL video and a GL 3.3 core or GLES 3.0 context (the other profile as a
// fallback), the renderer, the drawable size as core's screen size, fullscreen, and the System
// that draws every frame in step 8.
#include <epoxy/gl.h>

#include "engine/platform/window/window_state.h"

namespace gw {
namespace window_detail {

WindowState& State() {
  static WindowState state;
  return state;
}

void UpdateSize() {
  WindowState& s = State();
  SDL_GL_GetDrawableSize(s.window, &s.width, &s.height);
  SDL_GetWindowSize(s.window, &s.windowWidth, &s.windowHeight);
  s.width = std::max(s.width, 1);
  s.height = std::max(s.height, 1);
  ShareSize();
}

void ShareSize() {
  const WindowState& s = State();
  Screen::SetSize(s.width, s.height);
}

}  // namespace window_detail

namespace {

using window_detail::State;
using window_detail::WindowState;

// Draws in step 8, while the frame's one-frame draws are still queued. The screen size goes out
// again every frame: a new app run puts it back to its default.
class WindowSystem final : public System {
 public:
  void Input() override { window_detail::ShareSize(); }
  void Render() override { DrawFrame(); }
  void Reset() override { State().renderer.ForgetAssets(); }
};
WindowSystem windowSystem;

void RegisterReset() {
  static const bool registered = [] {
    RegisterStaticsReset([] { Window::onFocusChanged = nullptr; });
    return true;
  }();
  (void)registered;
}

// Creates the window and a context of one profile; false (with nothing left open) when the
// driver refuses.
bool TryContext(const WindowOptions& o, bool gles, std::string& error) {
  WindowState& s = State();
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, o.keepFrames ? 0 : 24);  // a kept frame has its own
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (o.hidden) flags |= SDL_WINDOW_HIDDEN;
  if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  s.window =
      SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
  if (!s.window) {
    error = std::string("cannot create the window: ") + SDL_GetError();
    return false;
  }
  s.context = SDL_GL_CreateContext(s.window);
  const int version = s.context ? epoxy_gl_version() : 0;
  if (s.context && version >= (gles ? 30 : 33)) return true;
  error = s.context ? "the driver gives GL " + std::to_string(version / 10) + "." + std::to_string(version % 10)
                    : std::string(SDL_GetError());
  error = std::string(gles ? "no GLES 3.0 context: " : "no GL 3.3 core context: ") + error;
  if (s.context) SDL_GL_DeleteContext(s.context);
  SDL_DestroyWindow(s.window);
  s.context = nullptr;
  s.window = nullptr;
  return false;
}

}  // namespace

bool OpenWindow(const WindowOptions& options) {
  WindowState& s = State();
  if (s.window) CloseWindow();
  RegisterReset();
  // Touches are handled as touches; the mouse becomes a touch here, not in SDL.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  // SDL video starts once and stays up until the process ends: closing the display would unload
  // the GL driver (whose one-time allocations would then read as leaks), and a window opened
  // later reuses it.
  static bool videoStarted = false;
  if (!videoStarted && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    LogError(std::string("window: cannot start SDL video: ") + SDL_GetError());
    return false;
  }
  videoStarted = true;
  std::string first, second;
  bool gles = options.gles;
  if (!TryContext(options, gles, first)) {
    gles = !gles;
    if (!TryContext(options, gles, second)) {
      LogError("window: " + first + "; " + second);
      return false;
    }
    LogLine("window: " + first + "; using " + (gles ? "GLES 3.0" : "GL 3.3 core") + " instead");
  }
  s.focused = true;
  s.fullscreen = options.fullscreen;
  SDL_GL_MakeCurrent(s.window, s.context);
  SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);

  gl::RendererDef def;
  def.dialect = gles ? gl::Dialect::Es30 : gl::Dialect::Desktop33;
  def.keepFrames = options.keepFrames;
  std::string error;
  if (!s.renderer.Init(def, error)) {
    LogError("window: renderer: " + error);
    CloseWindow();
    return false;
  }
  // Text is measured and drawn with the font service's one font; a chosen file replaces it.
  window_detail::UpdateSize();
  window_detail::OpenDevices();
  App::AddSystem(&windowSystem);
  LogLine(std::string("window: ") + std::to_string(s.width) + "x" + std::to_string(s.height) + ", " +
          reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
          reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  return true;
}

bool WindowIsOpen() { return State().window != nullptr; }

bool PumpEvents() {
  if (!State().window) return false;
  bool running = true;
  SDL_Event e;
  while (SDL_PollEvent(&e))
    if (!window_detail::HandleEvent(e)) running = false;
  return running;
}

void DrawFrame() {
  WindowState& s = State();
  if (!s.window) return;
  s.renderer.Draw(s.width, s.height);
  SDL_GL_SwapWindow(s.window);
}

gl::FramePixels ReadFramePixels() {
  WindowState& s = State();
  return s.window ? s.renderer.ReadFrame() : gl::FramePixels{};
}

void CloseWindow() {
  WindowState& s = State();
  App::RemoveSystem(&windowSystem);
  if (!s.window) return;
  window_detail::CancelPointers();
  window_detail::CloseDevices();
  if (s.context) {
    SDL_GL_MakeCurrent(s.window, s.context);
    s.renderer.Shutdown();
    SDL_GL_DeleteContext(s.context);
  }
  SDL_DestroyWindow(s.window);
  s.window = nullptr;
  s.context = nullptr;
  // Events still queued belong to the closed window (its focus loss among them): a window
  // opened later must not take them for its own.
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

bool Window::HasFocus() { return State().focused; }
bool Window::IsFullscreen() { return State().fullscreen; }
const gl::FrameStats& Window::LastFrameStats() { return State().renderer.lastFrame(); }

void Window::SetFullscreen(bool on) {
  WindowState& s = State();
  if (!s.window || on == s.fullscreen) return;
  if (SDL_SetWindowFullscreen(s.window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    LogError(std::string("window: cannot switch fullscreen: ") + SDL_GetError());
    return;
  }
  s.fullscreen = on;
  window_detail::UpdateSize();
}

}  // namespace gw
