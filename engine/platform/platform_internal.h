// What the platform layer's own files share: opening and closing the devices of a run, the
// stop signals of a headless run, and the pieces of recording and replaying a run.
#pragma once

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/platform/platform.h"
#include "engine/replay/replay.h"

namespace gw {

// The sound device (SDL's silent dummy device when headless).
void OpenDevices(bool headless);
void CloseDevices();

// Why `path` is no file to read ("it does not exist", "it is a directory"), or "" for a
// regular file.
std::string FileProblem(const std::string& path);

// While one lives, SIGINT and SIGTERM no longer end the process: they are noted for the app
// loop, which stops at the next frame. The handlers in place before come back afterwards.
class StopSignals {
 public:
  StopSignals();
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // The signal that asked the run to stop, 0 while none has.
  static int Received();
  static std::string Name(int signal);  // "SIGINT", "SIGTERM"

 private:
  struct sigaction previous_[2];
};

// The recorder of a --record run, which writes the end mark however the run ends.
struct Recording {
  std::optional<ReplayRecorder> recorder;
  const int64_t& frames;
  ~Recording() {
    if (recorder) recorder->Finish(frames);
  }
};

// While one lives, fed pointer positions round as a recording rounds them.
struct RoundedFeeds {
  RoundedFeeds() { Input::SetFeedObserver(RoundAsRecorded); }
  ~RoundedFeeds() { Input::SetFeedObserver({}); }
  RoundedFeeds(const RoundedFeeds&) = delete;
  RoundedFeeds& operator=(const RoundedFeeds&) = delete;
};

// A replay feeds the recorded items in place of the devices; a replayed driver plays itself.
bool FeedsRecording(const ReplayPlayer* player, const RunOptions& options);
// A replay runs as long as its recording did; a replayed driver whose recording has no end mark
// (the run crashed) plays on until it ends of itself.
int64_t ReplayLimit(const ReplayPlayer& player, const RunOptions& options);
// The replay's feed of the items recorded before frame `frame`.
bool FeedReplay(ReplayPlayer& player, int64_t frame, const RunOptions& options, std::string& error);
// The last line of a replay that played: how far it went and the world state it ended in.
int ReportReplay(const RunOptions& options, int64_t frames, int code);

// A recording's header for a run about to load `scene`: content hash, screen, ad settings, the
// store as it is, the driver and its seeds.
ReplayHeader StartHeader(const RunOptions& options, const std::string& scene, bool windowed);
// Points a replay's run at its recorded start: the temporary store, scene, screen and ads.
void ApplyReplayStart(const ReplayHeader& header, RunOptions& options, const std::filesystem::path& store);
// Fills the open (temporary) store with the recorded start.
void SeedStore(const ReplayHeader& header);
// Runs one recorded harness line; "" or the failure message.
std::string RunRecordedLine(const std::string& line);

}  // namespace gw
