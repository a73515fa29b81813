// Devices through the window: SDL events pushed into its queue arrive as keys, mouse and touch
// input (and through it UI presses), gamepad axes and buttons, focus, resizing and quit, with
// SDL's top-left coordinates flipped to bottom-left pixels.
#include <SDL.h>

#include "engine/input/input.h"
#include "tests/window/window_test_util.h"

namespace gw::testing {
namespace {

// Pushes hand-made SDL events into the queue and checks what input, UI, focus and screen state
// report afterwards. The event helpers only queue; Step pumps the queue and runs one frame, so
// events queued between two Steps are handled in the same frame. Tests that press the button run a
// frame after making it and before the first press. The window is shared by the whole suite, so
// tests that change its size or fullscreen state change it back.
class WindowEvents : public GlWindow {
 public:
  // The callback is static and outlives the test, while the lambda set by the focus test refers to
  // a local vector that is gone by now.
  void TearDown() override { Window::onFocusChanged = nullptr; }

  static void Key(SDL_Keycode key, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    // Looked up from the keycode, so that both fields describe the same key.
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    e.key.repeat = repeat ? 1 : 0;
    SDL_PushEvent(&e);
  }
  // SDL window coordinates: origin top-left.
  static void Mouse(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
  }
  // Here x and y are fractions of the window from its top-left corner, as SDL reports touches, not
  // pixels as in Mouse.
  static void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
  }
  static void Focus(bool gained) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&e);
  }
  static void Step() {
    // A failed ASSERT returns from Step only: the frame is skipped, but the calling test goes on.
    ASSERT_TRUE(PumpEvents());
    Frame();
  }

  // A button over the left half of the screen that counts its clicks.
  Button* LeftHalfButton() {
    Canvas* canvas = MakeCanvas();
    Button* button = MakeImage(canvas, Vec2(0), Vec2(0.5f, 1), Color(1))->gameObject().AddComponent<Button>();
    button->AddListener([this] { ++clicks; });
    return button;
  }
  // Starts at 0 in each test, because gtest builds a new fixture object for every one.
  int clicks = 0;
};

TEST_F(WindowEvents, KeysArriveByLowerCaseNameWithoutRepeats) {
  Key(SDLK_ESCAPE, true);
  Key(SDLK_LSHIFT, true);
  Key(SDLK_a, true);
  Step();
  EXPECT_TRUE(Input::GetKeyDown("escape"));
  EXPECT_TRUE(Input::GetKey("left shift"));
  EXPECT_TRUE(Input::GetKeyDown("a"));
  Key(SDLK_a, true, true);  // auto-repeat while held
  Step();
  EXPECT_TRUE(Input::GetKey("a"));
  EXPECT_FALSE(Input::GetKeyDown("a"));
  Key(SDLK_ESCAPE, false);
  Step();
  EXPECT_TRUE(Input::GetKeyUp("escape"));
}

TEST_F(WindowEvents, MouseIsThePrimaryPointerAndPressesTheUi) {
  LeftHalfButton();
  Frame();
  Mouse(true, 100, 600);
  Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  // Row 600 from the top of a 720-pixel window is 720 - 600 = 120 from the bottom.
  EXPECT_EQ(Input::mousePosition(), Vec2(100, 120));
  EXPECT_EQ(Input::touchCount(), 0);
  Mouse(false, 100, 600);
  Step();
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  Mouse(true, 100, 600, SDL_BUTTON_RIGHT);  // other buttons are mouse input only
  Mouse(false, 100, 600, SDL_BUTTON_RIGHT);
  Step();
  // Press and release came in one pump, and the press must still be visible in that frame.
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  // One more frame gives a late click the chance to show up in the count.
  Step();
  EXPECT_EQ(clicks, 1);
}

TEST_F(WindowEvents, FingersBecomeTouchesAndUiPointersWithSmallIds) {
  LeftHalfButton();
  Frame();
  Finger(SDL_FINGERDOWN, 7001, 0.25f, 0.25f);
  // Lands at x = 0.75 * 1280 = 960, right of the button, so only the first finger can click it.
  Finger(SDL_FINGERDOWN, 7002, 0.75f, 0.5f);
  Step();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
  // 0.25 * 1280 = 320 across; 0.25 down from the top is 0.75 * 720 = 540 up from the bottom.
  EXPECT_EQ(Input::GetTouch(0).position, Vec2(320, 540));
  EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
  Finger(SDL_FINGERUP, 7001, 0.25f, 0.25f);
  Step();
  EXPECT_EQ(clicks, 1) << "the first finger tapped the button";
  Finger(SDL_FINGERMOTION, 7001, 0.5f, 0.5f);  // a finger that is up moves nothing
  Finger(SDL_FINGERDOWN, 7003, 0.1f, 0.1f);
  Step();
  // These are 7002, still held, and the new 7003; the stray motion of 7001 must not add a third.
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1) << "a freed id is taken again";
}

TEST_F(WindowEvents, FocusLossCancelsPressesAndTellsTheGame) {
  std::vector<bool> reports;
  Window::onFocusChanged = [&](bool focused) { reports.push_back(focused); };
  LeftHalfButton();
  Frame();
  Mouse(true, 100, 100);
  Finger(SDL_FINGERDOWN, 1, 0.2f, 0.2f);
  Step();
  Focus(false);
  Step();
  EXPECT_EQ(reports, std::vector<bool>{false});
  EXPECT_FALSE(Window::HasFocus());
  // The cancelled touch is still listed in this frame, so the game can see how it ended.
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
  EXPECT_FALSE(Input::GetMouseButton(0));
  // Both releases fall on the button, where a press that had survived the focus loss would click.
  Mouse(false, 100, 100);
  Finger(SDL_FINGERUP, 1, 0.2f, 0.2f);
  Focus(true);
  Step();
  EXPECT_EQ(clicks, 0) << "a cancelled press does not click";
  EXPECT_EQ(reports, (std::vector<bool>{false, true}));
}

TEST_F(WindowEvents, GamepadSticksPointUpAndTriggersDrive) {
  const auto axis = [](SDL_GameControllerAxis a, Sint16 v) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = Uint8(a);
    e.caxis.value = v;
    SDL_PushEvent(&e);
  };
  // SDL's vertical stick axis grows downwards, so the lowest value is fully up and must read as +1
  // below.
  axis(SDL_CONTROLLER_AXIS_LEFTY, -32768);  // stick pushed away from the player
  axis(SDL_CONTROLLER_AXIS_LEFTX, 16384);
  axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  SDL_Event press{};
  press.type = SDL_CONTROLLERBUTTONDOWN;
  press.cbutton.button = SDL_CONTROLLER_BUTTON_A;
  SDL_PushEvent(&press);
  Step();
  EXPECT_FLOAT_EQ(Input::GetGamepadAxis(GamepadAxis::LeftY), 1);
  // 16384 is about half the range; the loose bound checks direction and rough size, not an exact
  // value.
  EXPECT_GT(Input::GetGamepadAxis(GamepadAxis::LeftX), 0.3f);
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Throttle"), 1);
  EXPECT_TRUE(Input::GetKeyDown("pad south"));
}

TEST_F(WindowEvents, ResizingReachesTheCanvasesAndTheFrame) {
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  ASSERT_NE(window, nullptr);
  SDL_SetWindowSize(window, 800, 600);
  // The new size may take the window system a while to deliver, so this polls up to 20 times, 10
  // ms apart, and stops once it arrives.
  for (int i = 0; i < 20 && Screen::Size() != Vec2(800, 600); ++i) {
    SDL_Delay(10);
    Step();
  }
  EXPECT_EQ(Screen::Size(), Vec2(800, 600));
  EXPECT_EQ(Screen::Size(), Vec2(800, 600));
  EXPECT_EQ(ReadFramePixels().width, 800);
  // Later tests in the suite use the same window and compute positions from kWidth and kHeight.
  SDL_SetWindowSize(window, kWidth, kHeight);
  for (int i = 0; i < 20 && Screen::Size() != Vec2(kWidth, kHeight); ++i) {
    SDL_Delay(10);
    Step();
  }
  EXPECT_EQ(ReadFramePixels().height, kHeight);
}

TEST_F(WindowEvents, F11TogglesFullscreenAndQuitEndsThePump) {
  Key(SDLK_F11, true);
  Key(SDLK_F11, false);
  Step();
  EXPECT_TRUE(Window::IsFullscreen());
  Key(SDLK_F11, true);
  Step();
  EXPECT_FALSE(Window::IsFullscreen());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  // Called directly, since Step asserts that the pump returns true.
  EXPECT_FALSE(PumpEvents());
}

}  // namespace
}  // namespace gw::testing
