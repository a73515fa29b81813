// The `groundworks` executable: reads the command line, registers the game's component types
// and hands the run to the platform layer's app loop.
#include <CLI/CLI.hpp>
#include <cstdlib>

#include "app/game_types.h"
#include "demo/demo.h"
#include "demo/soak.h"
#include "engine/core/core.h"
#include "engine/platform/platform.h"
#include "shell/pause_script.h"

namespace {

// The number flags as given on the command line; empty when absent.
struct NumberFlags {
  std::string frames;
  std::string seconds;
  std::string at;
};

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
  return true;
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
  return gw::RunApp(options);
}
