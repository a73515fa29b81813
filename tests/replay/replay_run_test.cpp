// Real runs recorded and replayed: a scripted mission replays to the hash it ended with, twice in
// one process; one input moved by a frame changes it; a refused file runs nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "app/game_types.h"
#include "engine/platform/platform.h"
#include "engine/replay/replay.h"
#include "tests/support/temp_store.h"

namespace gw {
namespace {

const std::filesystem::path kScripts = GW_REPLAY_TEST_DIR;

// The hash of the last line of the log that shows one ("world hash 0x…"), or "".
std::string LastHash() {
  static const std::regex hash("world hash (0x[0-9a-f]{16})");
  std::string found;
  std::smatch m;
  for (const std::string& line : LogHistory())
    if (std::regex_search(line, m, hash)) found = m[1];
  return found;
}

class ReplayRun : public testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterGameTypes(); }

  // Runs the mission script headless into a recording; its final hash is print.hash's.
  std::string Record(const std::filesystem::path& file) {
    RunOptions o;
    o.headless = true;
    o.dataDir = (dir_ / "player").string();
    o.script = (kScripts / "mission_run.gw").string();
    o.record = file.string();
    ClearLog();
    EXPECT_EQ(RunApp(o), kExitOk);
    return LastHash();
  }

  // Replays `file` (up to frame `until`); the hash of its last line, or "" when it was refused.
  std::string Replay(const std::filesystem::path& file, int expectedCode = kExitOk, int64_t until = -1) {
    RunOptions o;
    o.headless = true;
    o.replay = file.string();
    o.until = until;
    ClearLog();
    EXPECT_EQ(RunApp(o), expectedCode);
    return LastHash();
  }

  gw::test::TempDir temp_{"gw-replay-run"};
  const std::filesystem::path& dir_ = temp_.path();
};

// Writes a replay as the recorder would have.
void WriteReplay(const gw::Replay& replay, const std::filesystem::path& path) {
  std::string bytes = EncodeReplayHeader(replay.header);
  for (const ReplayFrame& f : replay.frames) bytes += EncodeReplayFrame(f);
  bytes += EncodeReplayEnd(*replay.frameCount);
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(ReplayRun, AScriptedMissionReplaysToTheSameHashTwiceInOneProcess) {
  const std::filesystem::path file = dir_ / "mission.gwreplay";
  const std::string recorded = Record(file);
  ASSERT_FALSE(recorded.empty());
  const auto store = dir_ / "player" / "prefs.sqlite3";
  const auto storeBefore = std::filesystem::last_write_time(store);
  EXPECT_EQ(Replay(file), recorded);
  EXPECT_TRUE(LogContains("replay " + file.string() + ": 421 frames"));
  EXPECT_EQ(Replay(file), recorded);
  // The replay ran on a store of its own: the player's was not opened for writing.
  EXPECT_EQ(std::filesystem::last_write_time(store), storeBefore);
  // A 10-minute mission fits well under 1 MB at this rate.
  EXPECT_LT(std::filesystem::file_size(file), 2000u);
}

TEST_F(ReplayRun, AStoredValueIsPartOfTheHash) {
  const std::filesystem::path file = dir_ / "mission.gwreplay";
  const std::string recorded = Record(file);
  std::string error;
  std::optional<gw::Replay> replay = ReadReplay(file, error);
  ASSERT_TRUE(replay) << error;
  replay->header.prefs.push_back({"ZZ_extra", false, 1, 0});
  WriteReplay(*replay, dir_ / "extra.gwreplay");
  EXPECT_NE(Replay(dir_ / "extra.gwreplay"), recorded);
}

TEST_F(ReplayRun, OneInputMovedByAFrameChangesTheHash) {
  const std::filesystem::path file = dir_ / "mission.gwreplay";
  Record(file);
  std::string error;
  std::optional<gw::Replay> replay = ReadReplay(file, error);
  ASSERT_TRUE(replay) << error;
  // The first hold of the throttle (the forklift starts driving) one frame later.
  std::vector<ReplayFrame>& frames = replay->frames;
  auto held = std::find_if(frames.begin(), frames.end(), [](const ReplayFrame& f) {
    return std::any_of(f.items.begin(), f.items.end(),
                       [](const ReplayItem& i) { return i.kind == ReplayItem::Kind::Hold && i.text == "Vertical"; });
  });
  ASSERT_NE(held, frames.end());
  ASSERT_TRUE(std::next(held) == frames.end() || std::next(held)->frame > held->frame + 1);
  ++held->frame;
  WriteReplay(*replay, dir_ / "moved.gwreplay");
  // Compared while the mission still runs: back in the main menu, the site is gone.
  constexpr int64_t kInMission = 300;
  const std::string original = Replay(file, kExitOk, kInMission);
  EXPECT_TRUE(LogContains(": 300 frames, world hash"));
  const std::string moved = Replay(dir_ / "moved.gwreplay", kExitOk, kInMission);
  ASSERT_FALSE(moved.empty());
  EXPECT_NE(moved, original);
  EXPECT_EQ(Replay(file, kExitOk, kInMission), original);
}

TEST_F(ReplayRun, ARefusedFileRunsNothing) {
  const std::filesystem::path file = dir_ / "mission.gwreplay";
  Record(file);
  const std::string bytes = ReadFile(file);
  std::ofstream(dir_ / "cut.gwreplay", std::ios::binary) << bytes.substr(0, bytes.size() - 3);
  EXPECT_EQ(Replay(dir_ / "cut.gwreplay", kExitFailed), "");
  EXPECT_TRUE(LogContains("error: " + (dir_ / "cut.gwreplay").string() + ": byte "));
  EXPECT_TRUE(LogContains("the file ends inside a record (truncated)"));
  EXPECT_FALSE(LogContains("ran "));
  EXPECT_EQ(LogHistory().size(), 1u);
}

}  // namespace
}  // namespace gw
