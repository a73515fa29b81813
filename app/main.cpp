// The `groundworks` executable: reads the command line, registers the game's component types
// and hands the run to the platform layer's app loop.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>

#include "app/game_types.h"
#include "demo/demo.h"
#include "demo/soak.h"
#include "engine/core/core.h"
#include "engine/platform/platform.h"
#include "engine/platform/window/window_internal.h"
#include "shell/external_links.h"
#include "shell/pause_script.h"

namespace {

// The number flags as given on the command line; empty when absent.
struct NumberFlags {
  std::string frames;
  std::string seconds;
  std::string at;
  std::string size;
  std::string until;
};

// "WxH" with each side from 64 to 8192 pixels.
bool ReadSize(const std::string& text, gw::RunOptions& options) {
  int width = 0, height = 0;
  char x = 0, rest = 0;
  if (std::sscanf(text.c_str(), "%d%c%d%c", &width, &x, &height, &rest) != 3 || (x != 'x' && x != 'X') || width < 64 ||
      height < 64 || width > 8192 || height > 8192) {
    gw::LogError("--size: \"" + text.substr(0, 40) +
                 "\" is not WIDTHxHEIGHT with sides from 64 to 8192 (run with --help for the options)");
    return false;
  }
  options.screenWidth = width;
  options.screenHeight = height;
  return true;
}

// Checks the number flags into `options`; false after one error line for a bad one.
bool ReadNumbers(const NumberFlags& numbers, gw::RunOptions& options) {
  std::string error;
  const auto fail = [&](const char* flag) {
    gw::LogError(std::string(flag) + ": " + error + " (run with --help for the options)");
    return false;
  };
  if (!numbers.frames.empty()) {
    const auto n = gw::ParseFrameCount(numbers.frames, error);
    if (!n) return fail("--frames");
    options.frames = *n;
  }
  if (!numbers.seconds.empty()) {
    const auto s = gw::ParseSeconds(numbers.seconds, error);
    if (!s) return fail("--seconds");
    options.seconds = *s;
  }
  if (!numbers.at.empty()) {
    const auto s = gw::ParseSeconds(numbers.at, error);
    if (!s) return fail("--at");
    options.at = *s;
  }
  if (!numbers.until.empty()) {
    const auto n = gw::ParseFrameCount(numbers.until, error);
    if (!n) return fail("--until");
    options.until = *n;
  }
  return numbers.size.empty() || ReadSize(numbers.size, options);
}

// A replay of a soak plays the soak again on its recorded seed; nullopt for other replays and
// for files that cannot be read (the run then reports those).
std::optional<demo::SoakOptions> ReplayedSoak(gw::RunOptions& options) {
  std::string error;
  const std::optional<gw::Replay> replay = gw::ReadReplay(options.replay, error);
  if (!replay) return std::nullopt;
  return demo::SoakOfReplay(replay->header, options);
}

}  // namespace

int main(int argc, char** argv) {
  gw::RunOptions options;
  CLI::App cli{"Groundworks: a construction site to drive, dig and build on.", "groundworks"};
  cli.failure_message([](const CLI::App*, const CLI::Error& e) {
    return "error: " + std::string(e.what()) + " (run with --help for the options)\n";
  });
  cli.add_flag("--headless", options.headless, "No window, silent audio, 60 frames per second of game time");
  cli.add_option("--scene", options.scene, "Start in scene NAME")->type_name("NAME");
  cli.add_option("--script", options.script, "Run an automation script; exit 0 when every expectation holds")
      ->type_name("FILE");
  cli.add_option("--data-dir", options.dataDir, "Where the save data lives")->type_name("DIR");
  // The numbers are read as words and checked with the harness's own ranges (ReadNumbers).
  NumberFlags numbers;
  const std::string maxFrames = std::to_string(gw::kMaxRunFrames);
  const std::string maxSeconds = std::to_string(int64_t(gw::kMaxRunSeconds));
  CLI::Option* frames =
      cli.add_option("--frames", numbers.frames, "Stop after N frames, N from 0 to " + maxFrames)->type_name("N");
  cli.add_option("--seconds", numbers.seconds, "Stop after S seconds of game time, S from 0 to " + maxSeconds)
      ->type_name("S")
      ->excludes(frames);
  cli.add_option("--ads", options.ads, "Ad network settings, e.g. fill=1,fallback=0,watch=finish (key=value pairs)")
      ->type_name("PAIRS");
  cli.add_flag("--validate", options.validate, "Check every content file; print every error; exit 1 if any");
  std::string demoLevels;
  cli.add_option("--demo", demoLevels,
                 "The autopilot plays mission LEVEL (1 to 20), levels A-B in one run, or all, and prints what happened")
      ->type_name("LEVEL|FIRST-LAST|all")
      ->excludes("--script");
  std::string soakSeconds;
  demo::SoakOptions soak;
  CLI::Option* soakOption = cli.add_option("--soak", soakSeconds,
                                           "Random play through every scene (or --scene's) for S seconds of game time, "
                                           "checking errors and memory")
                                ->type_name("S")
                                ->excludes("--script")
                                ->excludes("--demo");
  cli.add_option("--seed", soak.seed, "The soak's random seed")->type_name("N")->needs(soakOption);
  CLI::Option* shot =
      cli.add_option("--screenshot", options.screenshot, "Write a PNG of the window at --at seconds and exit")
          ->type_name("FILE");
  cli.add_option("--at", numbers.at, "When to take the screenshot, in seconds of run time, from 0 to " + maxSeconds)
      ->type_name("S")
      ->needs(shot);
  cli.add_option("--size", numbers.size, "Screen size in pixels, e.g. 1280x720 (the default)")->type_name("WxH");
  cli.add_option("--record", options.record, "Write a replay of the run to FILE as it goes")
      ->type_name("FILE")
      ->excludes("--demo");
  CLI::Option* replay =
      cli.add_option("--replay", options.replay,
                     "Play a replay FILE back on a temporary store; print its frame count and world hash")
          ->type_name("FILE")
          ->excludes("--script")
          ->excludes("--record")
          ->excludes("--demo")
          ->excludes(soakOption);
  cli.add_option("--until", numbers.until, "Stop the replay after FRAME frames (with --screenshot: write that frame)")
      ->type_name("FRAME")
      ->needs(replay);
  std::string commands;
  for (const std::string& name : gw::ScriptCommandNames()) commands += (commands.empty() ? "" : ", ") + name;
  cli.footer("Script commands (docs/harness.md): " + commands);
  // Hidden: tests and content work point the game at another content folder.
  cli.add_option("--content", options.contentDir, "Content root")->type_name("DIR")->group("");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return cli.exit(e) == 0 ? gw::kExitOk : gw::kExitUsage;
  }
  if (!ReadNumbers(numbers, options)) return gw::kExitUsage;
  RegisterGameTypes();
  external_links::SetPlatformOpener(gw::OpenUrl);  // opens only while a window is up
  if (!demoLevels.empty()) {
    // The autopilot plays on whether or not the window has the focus; without a display it
    // runs headless without saying so.
    std::string error;
    const auto levels = demo::ParseLevels(demoLevels, error);
    if (!levels) {
      gw::LogError(error + " (run with --help for the options)");
      return gw::kExitUsage;
    }
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) options.headless = true;
    return demo::Play(options, *levels);
  }
  if (!soakSeconds.empty()) {
    std::string error;
    const auto seconds = gw::ParseSeconds(soakSeconds, error);
    if (!seconds) {
      gw::LogError("--soak: " + error + " (run with --help for the options)");
      return gw::kExitUsage;
    }
    soak.seconds = *seconds;
    return demo::Soak(options, soak);
  }
  options.onFocusLost = PauseScript::PauseIfPlaying;
  if (!options.replay.empty())
    if (const auto replayedSoak = ReplayedSoak(options)) return demo::Soak(options, *replayedSoak);
  return gw::RunApp(options);
}
