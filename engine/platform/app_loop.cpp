// The app loop of the executable: start-up (prefs, content, systems, first scene), the
// frame loop (headless at a fixed 1/60 s, or in a window), the script run, screenshots and
// content validation.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "engine/ads/ads.h"
#include "engine/content/content.h"
#include "engine/core/core.h"
#include "engine/platform/platform.h"
#include "engine/platform/platform_internal.h"
#include "engine/platform/window/window_internal.h"
#include "engine/prefs/prefs.h"
#include "engine/replay/replay.h"
#include "engine/ui/ui.h"

namespace gw {
namespace {

constexpr float kHeadlessFrameSeconds = 1.0f / 60;
// A run a signal stopped exits with this plus the signal's number, as shells report it.
constexpr int kExitSignalBase = 128;

int Validate() {
  const std::vector<ContentError> errors = ValidateAll();
  for (const auto& e : errors) LogError(e.ToString());
  if (!errors.empty()) return kExitFailed;
  LogLine("content OK");
  return kExitOk;
}

// The scene to start in (the build list, which InstallContent refuses empty, opens with it), or
// "" with the error logged when --scene names none.
std::string FirstScene(const RunOptions& options) {
  const auto& buildList = SceneManager::BuildList();
  if (options.scene.empty()) return buildList.front();
  const std::string& name = options.scene;
  if (name.find_first_of("/\\") != std::string::npos || name == "." || name == "..") {
    LogError("no scene \"" + name + "\": a scene is named by its file in " + ContentLabel("scenes/") +
             " without \".json\", not by a path");
    return "";
  }
  if (std::find(buildList.begin(), buildList.end(), name) != buildList.end()) return name;
  const std::string file = "scenes/" + name + ".json";
  const std::string why = FileProblem((ContentRoot() / file).string());
  if (why.empty()) return name;
  LogError("no scene \"" + name + "\": it is not in " + ContentLabel("build.json") + " and " + ContentLabel(file) +
           (why == "it does not exist" ? " does not exist" : " is no scene file: " + why));
  return "";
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
int RunOpen(const RunOptions& options, const std::optional<Script>& script, bool windowed, ReplayPlayer* player) {
  // Broken content (a build list that is missing, unreadable or empty) is exit 1; a --scene
  // that names nothing is a usage error.
  if (!InstallContent()) return kExitFailed;
  const std::string scene = FirstScene(options);
  if (scene.empty()) return kExitUsage;
  int64_t frames = 0;
  Recording recording{std::nullopt, frames};
  if (!options.record.empty()) {
    std::string error;
    if (!recording.recorder.emplace().Start(options.record, StartHeader(options, scene, windowed), error)) {
      recording.recorder.reset();
      LogError(error);
      return kExitFailed;
    }
  }
  // A replayed driver feeds itself; its pointer positions round as they did when it recorded.
  std::optional<RoundedFeeds> rounded;
  if (player && options.driver) rounded.emplace();
  if (!SceneManager::LoadSceneNow(scene)) return kExitFailed;

  int64_t limit = FrameLimit(options);
  if (player) limit = ReplayLimit(*player, options);
  if (player && options.until >= 0) limit = limit < 0 ? options.until : std::min(limit, options.until);
  const bool shoot = !options.screenshot.empty();
  const int64_t shotFrame = player && limit >= 0 ? limit : std::llround(options.at * 60);
  bool closed = false;
  std::string replayError;
  FrameClock clock(windowed && !script && !options.driver && !shoot && !recording.recorder && !player);
  const auto mustStop = [&] {
    return closed || StopSignals::Received() != 0 || App::QuitRequested() || (limit >= 0 && frames >= limit) ||
           (shoot && frames >= shotFrame);
  };
  const FrameStepper step = [&] {
    if (mustStop() || !replayError.empty()) return false;
    if (windowed && !PumpEvents()) {
      closed = true;
      return false;
    }
    if (FeedsRecording(player, options) && !FeedReplay(*player, frames, options, replayError)) return false;
    if (recording.recorder) recording.recorder->BeforeFrame(frames);
    App::Frame(clock.Next());
    ++frames;
    if (recording.recorder) recording.recorder->AfterFrame(frames);
    return !mustStop();
  };
  if (script) {
    const ScriptOutcome outcome = RunScript(*script, step);
    if (const int signal = StopSignals::Received()) {
      LogLine("script " + options.script + ": stopped by " + StopSignals::Name(signal) + " after " +
              std::to_string(frames) + " frames");
      return kExitSignalBase + signal;
    }
    return Report(outcome, options.script, frames);
  }
  if (options.driver) {
    const int code = options.driver(step);
    if (const int signal = StopSignals::Received()) {
      LogLine("run stopped by " + StopSignals::Name(signal) + " after " + std::to_string(frames) + " frames");
      return kExitSignalBase + signal;
    }
    return player ? ReportReplay(options, frames, code) : code;
  }
  while (step()) {
  }
  if (FeedsRecording(player, options)) {
    // Lines recorded after the last frame run too, unless --until stopped the replay earlier.
    if (replayError.empty() && frames == player->frameCount()) FeedReplay(*player, frames, options, replayError);
    if (!replayError.empty()) {
      LogError(replayError);
      return kExitFailed;
    }
    if (shoot && !WriteScreenshot(options.screenshot)) return kExitFailed;
    return ReportReplay(options, frames, StopSignals::Received() ? kExitSignalBase + StopSignals::Received() : kExitOk);
  }
  if (shoot) return WriteScreenshot(options.screenshot) ? kExitOk : kExitFailed;
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.2f", double(frames) * kHeadlessFrameSeconds);
  const int signal = StopSignals::Received();
  LogLine("ran " + std::to_string(frames) + " frames (" + seconds + " s); scene \"" +
          SceneManager::GetActiveScene().name + "\"" + (signal ? "; stopped by " + StopSignals::Name(signal) : ""));
  return signal ? kExitSignalBase + signal : kExitOk;
}

// The ad settings: the defaults, content/ads.cfg, the data directory's ads.cfg, then --ads. A
// broken file is logged and skipped; a bad --ads is refused with one line.
bool ConfigureAds(const RunOptions& options, const std::filesystem::path& dataDir) {
  ads::Settings settings;
  ads::ApplySettingsFile(ContentRoot() / "ads.cfg", settings);
  ads::ApplySettingsFile(dataDir / "ads.cfg", settings);
  std::vector<std::string> errors;
  if (!ads::ApplySettings(options.ads, "--ads", true, settings, errors)) {
    std::string line;
    for (const std::string& e : errors) line += (line.empty() ? "" : "; ") + e;
    LogError(line + " (run with --help for the options)");
    return false;
  }
  ads::Configure(settings);
  return true;
}

}  // namespace

int RunApp(const RunOptions& given) {
  App::Reset();
  if (!given.contentDir.empty()) SetContentRoot(given.contentDir);
  InstallEngine();
  if (given.validate) return Validate();
  RunOptions options = given;
  // A replay checks its file first, so a bad one stops the run before anything happens, and
  // runs on a temporary store: never on the player's.
  std::optional<ReplayPlayer> player;
  std::optional<TempDir> replayStore;
  if (!options.replay.empty()) {
    std::string error;
    if (!player.emplace().Open(options.replay, ContentHash(ContentRoot()), error)) {
      LogError(error);
      return kExitFailed;
    }
    if (replayStore.emplace("groundworks-replay").path().empty()) {
      LogError(options.replay + ": cannot make a temporary folder for the replay's store");
      return kExitFailed;
    }
    ApplyReplayStart(player->replay().header, options, replayStore->path() / "store");
  }
  std::optional<Script> script;
  if (!options.script.empty()) {
    std::vector<std::string> errors;
    script = LoadScript(options.script, errors);
    for (const auto& e : errors) LogError(e);
    if (!script) return kExitUsage;
  }
  const std::filesystem::path dataDir = PlayerPrefs::DefaultDataDir(options.dataDir);
  if (!ConfigureAds(options, dataDir)) return kExitUsage;
  // One screen size: --size headless; a window opens at it and then shares its drawable size.
  Screen::SetSize(options.screenWidth, options.screenHeight);
  WindowOptions window;
  window.width = options.screenWidth;
  window.height = options.screenHeight;
  window.keepFrames = !options.screenshot.empty() || script.has_value();  // a script may take pictures
  const bool windowed = !options.headless && OpenWindow(window);
  if (!options.headless && !windowed) {
    if (!options.screenshot.empty()) return kExitFailed;  // OpenWindow named the reason
    LogLine("no window: running headless");
  }
  if (windowed && options.onFocusLost)
    Window::onFocusChanged = [lost = options.onFocusLost](bool focused) {
      if (focused) return;
      if (ReplayRecorder* recorder = ReplayRecorder::Active()) recorder->NoteFocusLost();
      lost();
    };
  // A replay's ad viewer behaves as the recording's did: waiting for a person at a window or not.
  ads::SetPlayerPresent(player ? player->replay().header.windowed : windowed);
  PlayerPrefs::Open(dataDir);
  if (player) SeedStore(player->replay().header);
  Input::SetReplaying(FeedsRecording(player ? &*player : nullptr, options));
  OpenDevices(/*headless=*/!windowed);
  int code = kExitOk;
  {
    // Headless, a stop signal ends the run at the next frame; windowed, it stays SDL's, which
    // turns it into a closed window.
    std::optional<StopSignals> signals;
    if (!windowed) signals.emplace();
    code = RunOpen(options, script, windowed, player ? &*player : nullptr);
  }
  CloseDevices();
  PlayerPrefs::Close();
  if (windowed) CloseWindow();
  return code;
}

}  // namespace gw
