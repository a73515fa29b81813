// The platform layer: the app loop of the `groundworks` executable, the headless backend and
// the automation harness that drives a run from a script. This header is the module's manual.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/replay/replay.h"

namespace gw {

// =============================================================================================
// How a run goes.
//
// RunApp opens the preference store in the data directory, points the content module at its
// root and installs it (the scene builder and the build list of content/build.json), installs
// the engine's systems, loads the first scene (RunOptions::scene, else the first entry of the
// build list) and runs frames.
//
// Headless, every frame is exactly 1/60 s of game time (App::Frame(1.0f / 60)) and frames run
// as fast as they can, so two runs with the same inputs do the same thing. The run stops after
// `frames` frames (or `seconds` × 60, rounded), when the game calls App::Quit(), or, with a
// script or a driver (RunOptions::driver), when the script ends or the driver returns.
//
// Windowed, frames take their real time and the run ends when the window is closed. With a
// script, a driver or --screenshot the frames are fixed 1/60 s steps as headless, so pictures and
// results repeat; --screenshot FILE --at S writes the window at S seconds of run time (frames
// × 1/60 s, counted also while the game is paused) and exits. When no window can be opened
// (no display, no GL 3.3 or GLES 3) the run says so and goes on headless, or fails when a
// screenshot was asked for.
//
// Exit codes: kExitOk when the run ended normally and every expectation held; kExitFailed for a
// failed expectation, content validation errors or a runtime error; kExitUsage for a bad
// command line, a scene that does not exist, an unreadable script or a script line that
// cannot be parsed.
//
// A headless run asked to stop by SIGINT (Ctrl-C) or SIGTERM stops at the next frame, closes
// its save data and devices as after any run and exits with 128 + the signal's number (130,
// 143), as shells expect of a program a signal ended. A windowed run treats them as a closed
// window and ends as one.

// ---------------------------------------------------------------------------------------------
// Types

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

// The longest a run or a script's wait may go: 60,000,000 frames, 1,000,000 s of game time
// (about 11.5 days). Longer limits are refused, so that every run ends.
constexpr int64_t kMaxRunFrames = 60'000'000;
constexpr double kMaxRunSeconds = kMaxRunFrames / 60.0;

// Runs one frame of the app loop; false once the run must stop (the game quit, a stop signal,
// a closed window, or the frame limit was reached).
using FrameStepper = std::function<bool()>;

// What the command line asked for. Negative limits mean none.
struct RunOptions {
  bool headless = false;
  std::string scene;       // start here instead of the build list's first scene
  std::string script;      // automation script to run
  std::string dataDir;     // save data; empty: PlayerPrefs::DefaultDataDir()
  std::string contentDir;  // content root override; empty: the content module's default
  int64_t frames = -1;
  double seconds = -1;
  bool validate = false;   // check all content, print every error, run nothing
  std::string screenshot;  // windowed: write a PNG of the window at `at` seconds, then exit
  // The screen size in pixels of a headless run (--size WxH); a window opens at this size.
  int screenWidth = 1280;
  int screenHeight = 720;
  double at = 0;
  // The ad networks' settings over content/ads.cfg and the data directory's ads.cfg:
  // "key=value" pairs joined by commas (see engine/ads/ads.h). A bad one is a usage error.
  std::string ads;
  // Windowed: runs when the window loses focus (the game pauses itself there).
  std::function<void()> onFocusLost;
  // An outside driver of the run (the autopilot, the soak): called once the first scene has
  // loaded, with the frame stepper, in place of a script; it advances frames as it likes and
  // returns the run's exit code. The run ends when it returns; a stop signal that arrived
  // meanwhile still makes it 128 + the signal's number. Ignored when `script` is set.
  std::function<int(const FrameStepper&)> driver;
  // --record FILE: writes a replay of the run as it goes (engine/replay/replay.h); a windowed
  // recording steps a fixed 1/60 s a frame. A driver names itself and its seeds for the header.
  std::string record;
  std::string recordDriver;
  std::vector<ReplaySeed> recordSeeds;
  // --replay FILE: plays a recording in place of the devices on a temporary store seeded from
  // its start, then prints "replay FILE: N frames, world hash 0x…". With a driver (a replayed
  // soak) the driver plays again on its recorded seeds instead. `until` stops after that many
  // frames (negative: the whole recording); --screenshot then writes that frame.
  std::string replay;
  int64_t until = -1;
};

// One line of a script split into words: quotes removed, escapes applied.
struct ScriptWord {
  std::string text;
  bool quoted = false;
};
struct ScriptLine {
  int number = 0;                 // 1-based line in the file
  std::vector<ScriptWord> words;  // words[0] is the command
};

// A parsed automation script.
//
// Format: one command a line; words are separated by spaces or tabs; "double quotes" make one
// word of text with spaces, with \" \\ \n \t as escapes; `#` outside quotes starts a comment;
// blank lines are ignored. The commands are listed in docs/harness.md.
struct Script {
  std::string file;  // as named on the command line; failure messages start with it
  std::vector<ScriptLine> lines;
};

// How a script ended. `message` is empty when it passed; for a failed expectation it reads
// "FILE:LINE: expected …, got …"; for an error "FILE:LINE: reason" (one line per error).
struct ScriptOutcome {
  int exitCode = kExitOk;
  bool failedExpectation = false;
  std::string message;
};

// ---------------------------------------------------------------------------------------------
// Numbers of the command line and of scripts (--frames, --seconds, --at; `frames`, `seconds`,
// `until … timeout`). Each returns nullopt with a one-line reason for a word that is not such a
// number or lies outside 0..kMaxRunFrames (0..kMaxRunSeconds); a long word shows cut short.

std::optional<int64_t> ParseFrameCount(std::string_view text, std::string& error);
std::optional<double> ParseSeconds(std::string_view text, std::string& error);

// ---------------------------------------------------------------------------------------------
// The app run

// Runs the game as the executable does; returns the process exit code.
int RunApp(const RunOptions& options);

// Registers every engine component type with Types() (again is harmless), installs the
// engine's systems into the frame and points asset loading at the content root. RunApp calls
// it; tests that drive frames themselves may too. It opens no device: sound then runs on the
// same code path without one.
void InstallEngine();

// ---------------------------------------------------------------------------------------------
// The automation harness

// Splits `text` into a script and checks every line against the command table (names, number
// of words, numbers, type and operation names). Lines that cannot be parsed come back as
// errors "FILE:LINE: reason"; the script is empty then.
Script ParseScript(std::string file, std::string_view text, std::vector<std::string>& errors);
// Reads and parses a script file; nullopt with the errors appended when it cannot be read or
// parsed.
std::optional<Script> LoadScript(const std::string& path, std::vector<std::string>& errors);

// Runs a parsed script line by line; `step` advances one frame. Stops at the first failed
// expectation or error.
ScriptOutcome RunScript(const Script& script, const FrameStepper& step);

// The command names the harness knows, sorted (help text and tests).
std::vector<std::string> ScriptCommandNames();

}  // namespace gw
