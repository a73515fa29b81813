// The app loop of the executable: start-up (prefs, content, systems, first scene), the
// frame loop (headless at a fixed 1/60 s, or in a window), the script run, screenshots and
// content validation.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "engine/content/content.h"
#include "engine/core/core.h"
#include "engine/platform/platform.h"
#include "engine/platform/platform_internal.h"
#include "engine/platform/window/window_internal.h"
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

// The length of the next frame: real time in a free windowed run, else the fixed step.
class FrameClock {
 public:
  explicit FrameClock(bool realTime) : realTime_(realTime) {}
  float Next() {
    if (!realTime_) return kHeadlessFrameSeconds;
    const auto now = std::chrono::steady_clock::now();
    const float dt = std::chrono::duration<float>(now - last_).count();
    last_ = now;
    return dt;
  }

 private:
  bool realTime_;
  std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};

// Everything after the preference store is open.
int RunOpen(const RunOptions& options, const std::optional<Script>& script, bool windowed) {
  InstallContent();
  const std::string scene = FirstScene(options);
  if (scene.empty()) return kExitUsage;
  if (!SceneManager::LoadSceneNow(scene)) return kExitFailed;

  const int64_t limit = FrameLimit(options);
  const bool shoot = !options.screenshot.empty();
  const int64_t shotFrame = std::llround(options.at * 60);
  int64_t frames = 0;
  bool closed = false;
  FrameClock clock(windowed && !script && !shoot);
  const auto mustStop = [&] {
    return closed || App::QuitRequested() || (limit >= 0 && frames >= limit) || (shoot && frames >= shotFrame);
  };
  const FrameStepper step = [&] {
    if (mustStop()) return false;
    if (windowed && !PumpEvents()) {
      closed = true;
      return false;
    }
    App::Frame(clock.Next());
    ++frames;
    return !mustStop();
  };
  if (script) {
    const ScriptOutcome outcome = RunScript(*script, step);
    return Report(outcome, options.script, frames);
  }
  while (step()) {
  }
  if (shoot) return WriteScreenshot(options.screenshot) ? kExitOk : kExitFailed;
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
  const bool windowed = !options.headless && OpenWindow(WindowOptions{});
  if (!options.headless && !windowed) {
    if (!options.screenshot.empty()) return kExitFailed;  // OpenWindow named the reason
    LogLine("no window: running headless");
  }
  if (windowed && options.onFocusLost)
    Window::onFocusChanged = [lost = options.onFocusLost](bool focused) {
      if (!focused) lost();
    };
  PlayerPrefs::Open(PlayerPrefs::DefaultDataDir(options.dataDir));
  OpenDevices(/*headless=*/!windowed);
  const int code = RunOpen(options, script, windowed);
  CloseDevices();
  PlayerPrefs::Close();
  if (windowed) CloseWindow();
  return code;
}

}  // namespace gw
