// The autopilot's run of several levels: a temporary store and scripts, one app run per level
// with the transcript watching, and the count of missions won.
#include "demo/demo.h"

#include <stdlib.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "demo/road.h"
#include "demo/transcript.h"
#include "engine/core/core.h"
#include "engine/prefs/prefs.h"
#include "shell/shell.h"

namespace demo {
namespace {

constexpr int kLevels = 20;
// A run a signal stopped exits with more than this (128 + the signal's number).
constexpr int kExitSignalBase = 128;

// A folder of its own for the scripts (and the store, when none is given); removed at the end.
class WorkDir {
 public:
  WorkDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "groundworks-demo-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~WorkDir() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Reads the store before a level: whether the main menu will show its privacy notice; unlocks
// the level on the strip when the store has not come that far.
bool PrepareStore(const std::filesystem::path& dataDir, int level) {
  gw::PlayerPrefs::Open(dataDir);
  const bool privacyShown = gw::PlayerPrefs::GetInt(pref_keys::kAcceptPrivacy) != 1;
  if (gw::PlayerPrefs::GetInt(pref_keys::kTotalLevels, 1) < level) {
    gw::PlayerPrefs::SetInt(pref_keys::kTotalLevels, level);
    std::printf("  (levels up to %d unlocked for the demo)\n", level);
  }
  gw::PlayerPrefs::Close();
  return privacyShown;
}

bool WriteText(const std::filesystem::path& file, const std::string& text) {
  std::ofstream out(file);
  out << text;
  return bool(out.flush());
}

}  // namespace

std::optional<std::vector<int>> ParseLevels(std::string_view text, std::string& error) {
  std::vector<int> levels;
  if (text == "all") {
    for (int level = 1; level <= kLevels; ++level) levels.push_back(level);
    return levels;
  }
  int level = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), level);
  if (ec != std::errc() || end != text.data() + text.size() || level < 1 || level > kLevels) {
    error = "--demo takes a level from 1 to " + std::to_string(kLevels) + " or \"all\", not \"" +
            std::string(text.substr(0, 20)) + (text.size() > 20 ? "...\"" : "\"");
    return std::nullopt;
  }
  return std::vector<int>{level};
}

std::string PlanFile(int level) {
  char name[32];
  std::snprintf(name, sizeof name, "demo/level_%02d.gw", level);
  return name;
}

int Play(const gw::RunOptions& base, const std::vector<int>& levels) {
  const WorkDir work;
  if (work.path().empty()) {
    gw::LogError("demo: cannot make a temporary folder in " + std::filesystem::temp_directory_path().string());
    return gw::kExitFailed;
  }
  if (!base.contentDir.empty()) gw::SetContentRoot(base.contentDir);
  gw::RunOptions options = base;
  if (options.dataDir.empty()) options.dataDir = (work.path() / "store").string();
  const std::filesystem::path dataDir = gw::PlayerPrefs::DefaultDataDir(options.dataDir);

  Transcript transcript;
  gw::App::AddSystem(&transcript);
  gw::SetLogEcho(false);
  int won = 0;
  int code = gw::kExitOk;
  for (const int level : levels) {
    const std::filesystem::path plan = gw::ContentRoot() / PlanFile(level);
    if (!std::filesystem::is_regular_file(plan)) {
      std::printf("no plan for level %d: content/%s\n", level, PlanFile(level).c_str());
      continue;
    }
    const Road road{level, PrepareStore(dataDir, level), plan.string()};
    options.script = (work.path() / ("level_" + std::to_string(level) + ".gw")).string();
    if (!WriteText(options.script, RoadScript(road))) {
      gw::LogError("demo: cannot write " + options.script);
      break;
    }
    transcript.Begin(level);
    code = gw::RunApp(options);
    transcript.ReadLog();
    if (transcript.result() == Transcript::Result::Unfinished) std::printf("  %s\n", transcript.Summary().c_str());
    if (code == gw::kExitOk && transcript.result() == Transcript::Result::Won) ++won;
    if (code > kExitSignalBase) break;
  }
  gw::App::RemoveSystem(&transcript);
  gw::SetLogEcho(true);
  std::printf("demo: %d of %zu missions won\n", won, levels.size());
  std::fflush(stdout);
  if (code > kExitSignalBase) return code;
  return won == int(levels.size()) ? gw::kExitOk : gw::kExitFailed;
}

}  // namespace demo
