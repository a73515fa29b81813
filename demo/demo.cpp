// The autopilot's run of several levels: one app run on one store, the levels' roads played one
// after another through the frame stepper with the transcript watching, and the count won.
#include "demo/demo.h"

#include <charconv>
#include <cstdio>
#include <filesystem>

#include "demo/road.h"
#include "demo/transcript.h"
#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "shell/shell.h"

namespace demo {
namespace {

constexpr int kLevels = 20;
// A run a signal stopped exits with more than this (128 + the signal's number).
constexpr int kExitSignalBase = 128;

std::filesystem::path PlanPath(int level) { return gw::ContentRoot() / PlanFile(level); }

// The levels in order, driven through one app run's frames.
class Autopilot {
 public:
  Autopilot(const std::vector<int>& levels, Transcript& transcript) : levels_(levels), transcript_(transcript) {}

  int Drive(const gw::FrameStepper& step) {
    Start start = Start::Opening;
    for (const int level : levels_) {
      if (!std::filesystem::is_regular_file(PlanPath(level))) {
        std::printf("no plan for level %d: content/%s\n", level, PlanFile(level).c_str());
        continue;
      }
      if (Unlock(level) && start == Start::Strip) start = Start::MainMenu;  // the strip shows it when built anew
      const Road road{level, start, gw::PlayerPrefs::GetInt(pref_keys::kAcceptPrivacy) != 1, PlanPath(level).string()};
      const bool won = PlayLevel(road, step);
      if (stopped_) break;
      if (won) ++won_;
      start = won ? Start::Strip : Start::MainMenu;
    }
    return won_ == int(levels_.size()) ? gw::kExitOk : gw::kExitFailed;
  }

  int won() const { return won_; }

 private:
  // Unlocks `level` on the strip when the store has not come that far; true when it did.
  static bool Unlock(int level) {
    if (gw::PlayerPrefs::GetInt(pref_keys::kTotalLevels, 1) >= level) return false;
    gw::PlayerPrefs::SetInt(pref_keys::kTotalLevels, level);
    std::printf("  (levels up to %d unlocked for the demo)\n", level);
    return true;
  }

  // Plays one road; true when the mission was won and the strip reached.
  bool PlayLevel(const Road& road, const gw::FrameStepper& step) {
    std::vector<std::string> errors;
    const gw::Script script =
        gw::ParseScript("demo road to level " + std::to_string(road.level), RoadScript(road), errors);
    for (const std::string& e : errors) gw::LogError(e);
    transcript_.Begin(road.level);
    const gw::FrameStepper watched = [&] { return step() || (stopped_ = true, false); };
    const gw::ScriptOutcome outcome =
        errors.empty() ? gw::RunScript(script, watched) : gw::ScriptOutcome{gw::kExitFailed, false, ""};
    if (outcome.failedExpectation) {
      std::fflush(stdout);
      std::fprintf(stderr, "%s\n", outcome.message.c_str());
    } else if (!outcome.message.empty()) {
      gw::LogError(outcome.message);
    }
    // The hands leave the controls: a key or axis a plan held (a brake, say) must not drive the
    // next level, also when the plan stopped half-way.
    gw::Input::LetGo();
    transcript_.ReadLog();
    std::printf("  %s\n", transcript_.Summary().c_str());
    return outcome.exitCode == gw::kExitOk && transcript_.result() == Transcript::Result::Won;
  }

  const std::vector<int>& levels_;
  Transcript& transcript_;
  int won_ = 0;
  bool stopped_ = false;
};

}  // namespace

std::optional<std::vector<int>> ParseLevels(std::string_view text, std::string& error) {
  std::vector<int> levels;
  if (text == "all") {
    for (int level = 1; level <= kLevels; ++level) levels.push_back(level);
    return levels;
  }
  // N, or a range FIRST-LAST played in one run.
  const auto number = [](std::string_view word, int& value) {
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    return ec == std::errc() && end == word.data() + word.size() && value >= 1 && value <= kLevels;
  };
  const size_t dash = text.find('-');
  int first = 0, last = 0;
  const bool ok = dash == std::string_view::npos
                      ? number(text, first) && (last = first, true)
                      : number(text.substr(0, dash), first) && number(text.substr(dash + 1), last) && first <= last;
  if (!ok) {
    error = "--demo takes a level from 1 to " + std::to_string(kLevels) + ", a range such as 3-7, or \"all\", not \"" +
            std::string(text.substr(0, 20)) + (text.size() > 20 ? "...\"" : "\"");
    return std::nullopt;
  }
  for (int level = first; level <= last; ++level) levels.push_back(level);
  return levels;
}

std::string PlanFile(int level) {
  char name[32];
  std::snprintf(name, sizeof name, "demo/level_%02d.gw", level);
  return name;
}

int Play(const gw::RunOptions& base, const std::vector<int>& levels) {
  const gw::TempDir work("groundworks-demo");
  if (work.path().empty()) {
    gw::LogError("demo: cannot make a temporary folder in " + std::filesystem::temp_directory_path().string());
    return gw::kExitFailed;
  }
  if (!base.contentDir.empty()) gw::SetContentRoot(base.contentDir);
  gw::RunOptions options = base;
  options.script.clear();
  if (options.dataDir.empty()) options.dataDir = (work.path() / "store").string();

  Transcript transcript;
  Autopilot autopilot(levels, transcript);
  options.driver = [&](const gw::FrameStepper& step) { return autopilot.Drive(step); };
  gw::App::AddSystem(&transcript);
  gw::SetLogEcho(false);
  const int code = gw::RunApp(options);
  transcript.ReadLog();
  gw::App::RemoveSystem(&transcript);
  gw::SetLogEcho(true);
  std::printf("demo: %d of %zu missions won\n", autopilot.won(), levels.size());
  std::fflush(stdout);
  if (code > kExitSignalBase) return code;
  return autopilot.won() == int(levels.size()) ? gw::kExitOk : gw::kExitFailed;
}

}  // namespace demo
