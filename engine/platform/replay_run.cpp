// What the app loop does for --record and --replay: the header of a run's start, the replay's
// temporary store seeded from its header, its frames fed and reported, and recorded lines run.
#include <charconv>

#include "engine/ads/ads.h"
#include "engine/platform/harness_internal.h"
#include "engine/platform/platform_internal.h"
#include "engine/ui/ui.h"

namespace gw {
namespace {

// Saves a run's starting state in a replay header and puts it back for a replay. StartHeader takes
// the snapshot; ApplyReplayStart writes it into the run's options and SeedStore into the open
// preference store, which must by then be the temporary one because its contents are deleted
// first. During play, FeedReplay hands the player the callbacks for recorded harness lines and
// focus losses, and ReportReplay prints the closing hash.
constexpr const char* kViewerNames[] = {"finish", "skip", "fail", "player"};

std::string Seconds(double v) {
  char text[32];
  // Without a precision, to_chars writes the shortest text that reads back as the same double, so
  // no digits of a setting are lost; it adds no terminator, hence `end`.
  const auto [end, ec] = std::to_chars(text, text + sizeof text, v);
  return ec == std::errc() ? std::string(text, end) : "0";
}

// The ad settings as --ads pairs that give exactly these settings over any others.
std::string AdsPairs(const ads::Settings& s) {
  // The value of `viewer` indexes kViewerNames, so that table must keep the enum's order.
  std::string pairs = std::string("fill=") + (s.primaryFills ? "1" : "0") +
                      ",fallback=" + (s.fallbackReady ? "1" : "0") + ",watch=" + kViewerNames[int(s.viewer)] +
                      ",delay=" + Seconds(s.loadDelay) + ",length=" + Seconds(s.videoLength);
  if (!s.testDeviceId.empty()) pairs += ",test_device=" + s.testDeviceId;
  return pairs;
}

}  // namespace

ReplayHeader StartHeader(const RunOptions& options, const std::string& scene, bool windowed) {
  ReplayHeader header;
  header.contentHash = ContentHash(ContentRoot());
  header.scene = scene;
  const Vec2 screen = Screen::Size();
  header.screenWidth = int(screen.x);
  header.screenHeight = int(screen.y);
  header.ads = AdsPairs(ads::CurrentSettings());
  header.windowed = windowed;
  header.prefs = PlayerPrefs::All();
  header.driver = options.recordDriver;
  header.seeds = options.recordSeeds;
  return header;
}

void ApplyReplayStart(const ReplayHeader& header, RunOptions& options, const std::filesystem::path& store) {
  options.dataDir = store.string();
  options.scene = header.scene;
  options.screenWidth = header.screenWidth;
  options.screenHeight = header.screenHeight;
  options.ads = header.ads;
  // Cleared so that the replayed run does not record in its turn.
  options.record.clear();
}

void SeedStore(const ReplayHeader& header) {
  PlayerPrefs::DeleteAll();
  for (const PlayerPrefs::Entry& e : header.prefs) {
    if (e.isFloat)
      PlayerPrefs::SetFloat(e.key, e.floatValue);
    else
      PlayerPrefs::SetInt(e.key, e.intValue);
  }
}

bool FeedsRecording(const ReplayPlayer* player, const RunOptions& options) { return player && !options.driver; }

int64_t ReplayLimit(const ReplayPlayer& player, const RunOptions& options) {
  // The || binds before the ?:, so -1, no limit, is left for a driver's replay whose frameCount is
  // not set.
  return player.replay().frameCount || FeedsRecording(&player, options) ? player.frameCount() : -1;
}

bool FeedReplay(ReplayPlayer& player, int64_t frame, const RunOptions& options, std::string& error) {
  const auto focusLost = [&options] {
    Ui::PointerCancel(kMousePointerId);
    if (options.onFocusLost) options.onFocusLost();
  };
  return player.Feed(frame, Screen::Size(), RunRecordedLine, focusLost, error);
}

int ReportReplay(const RunOptions& options, int64_t frames, int code) {
  LogLine("replay " + options.replay + ": " + std::to_string(frames) + " frames, world hash " + HashText(WorldHash()));
  return code;
}

std::string RunRecordedLine(const std::string& line) {
  std::vector<std::string> errors;
  const Script script = ParseScript("recorded line", line, errors);
  if (!errors.empty()) return errors.front();
  // A recorded line runs while a frame is being fed, so it cannot step frames itself: a command
  // that asks for one is told the run must stop.
  const FrameStepper noFrames = [] { return false; };
  return RunScript(script, noFrames).message;
}

}  // namespace gw
