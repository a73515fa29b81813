// The app loop of the executable: start-up (prefs, content, systems, first scene), the
// headless frame loop at a fixed 1/60 s, the script run, and content validation.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "engine/content/content.h"
#include "engine/core/core.h"
#include "engine/platform/platform.h"
#include "engine/platform/platform_internal.h"
#include "engine/prefs/prefs.h"

namespace gw {
namespace {

constexpr float kHeadlessFrameSeconds = 1.0f / 60;

int Validate() {
  const std::vector<ContentError> errors = ValidateAll();
  for (const auto& e : errors) LogError(e.ToString());
  if (!errors.empty()) return kExitFailed;
  LogLine("content OK");
  return kExitOk;
}

// The scene to start in, or "" (with the error logged) when there is none.
std::string FirstScene(const RunOptions& options) {
  const auto& buildList = SceneManager::BuildList();
  if (options.scene.empty()) {
    if (buildList.empty()) LogError("no scene to start in: " + ContentLabel("build.json") + " lists none");
    return buildList.empty() ? "" : buildList.front();
  }
  const bool listed = std::find(buildList.begin(), buildList.end(), options.scene) != buildList.end();
  if (!listed && !std::filesystem::exists(ContentRoot() / "scenes" / (options.scene + ".json"))) {
    LogError("no scene \"" + options.scene + "\": it is not in " + ContentLabel("build.json") + " and " +
             ContentLabel("scenes/" + options.scene + ".json") + " does not exist");
    return "";
  }
  return options.scene;
}

int64_t FrameLimit(const RunOptions& options) {
  if (options.frames >= 0) return options.frames;
  if (options.seconds >= 0) return std::llround(options.seconds * 60);
  return -1;
}

int Report(const ScriptOutcome& outcome, const std::string& file, int64_t frames) {
  if (outcome.failedExpectation) {
    std::fflush(stdout);
    std::fprintf(stderr, "%s\n", outcome.message.c_str());
  } else if (!outcome.message.empty()) {
    LogError(outcome.message);
  } else {
    LogLine("script " + file + ": passed after " + std::to_string(frames) + " frames");
  }
  return outcome.exitCode;
}

// Everything after the preference store is open.
int RunOpen(const RunOptions& options, const std::optional<Script>& script) {
  InstallContent();
  const std::string scene = FirstScene(options);
  if (scene.empty()) return kExitUsage;
  if (!SceneManager::LoadSceneNow(scene)) return kExitFailed;

  const int64_t limit = FrameLimit(options);
  int64_t frames = 0;
  const auto mustStop = [&] { return App::QuitRequested() || (limit >= 0 && frames >= limit); };
  const FrameStepper step = [&] {
    if (mustStop()) return false;
    App::Frame(kHeadlessFrameSeconds);
    ++frames;
    return !mustStop();
  };
  if (script) {
    const ScriptOutcome outcome = RunScript(*script, step);
    return Report(outcome, options.script, frames);
  }
  while (step()) {
  }
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.2f", double(frames) * kHeadlessFrameSeconds);
  LogLine("ran " + std::to_string(frames) + " frames (" + seconds + " s); scene \"" +
          SceneManager::GetActiveScene().name + "\"");
  return kExitOk;
}

}  // namespace

int RunApp(const RunOptions& options) {
  App::Reset();
  if (!options.contentDir.empty()) SetContentRoot(options.contentDir);
  InstallEngine();
  if (options.validate) return Validate();
  std::optional<Script> script;
  if (!options.script.empty()) {
    std::vector<std::string> errors;
    script = LoadScript(options.script, errors);
    for (const auto& e : errors) LogError(e);
    if (!script) return kExitUsage;
  }
  // The window backend comes with the renderer; until then every run is headless, with silent
  // sound.
  if (!options.headless) LogLine("no window backend in this build: running headless");
  PlayerPrefs::Open(PlayerPrefs::DefaultDataDir(options.dataDir));
  OpenDevices(/*headless=*/true);
  const int code = RunOpen(options, script);
  CloseDevices();
  PlayerPrefs::Close();
  return code;
}

}  // namespace gw
