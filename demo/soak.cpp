// The soak's run: visits of the scenes in turn with random levels, vehicles and ad settings, the
// random player before every frame and the checks after it, then the figures.
#include "demo/soak.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <random>
#include <sstream>

#include "demo/random_player.h"
#include "demo/soak_watch.h"
#include "engine/ads/ads.h"
#include "engine/core/core.h"
#include "engine/prefs/prefs.h"
#include "shell/shell.h"

namespace demo {
namespace {

// Plays the game unattended for a set amount of game time and judges the run. Soak settles the
// store and the recording, then gives RunApp a driver that builds a Soaker. Its Drive loads scenes
// in turn and, for each frame, lets the random player act, steps the app and has the watch check
// the result; Finish turns the watch's verdict into the exit code. One seeded generator feeds
// visits, settings and player, so the order of draws is part of the run. A recording carries the
// driver text and seed, from which SoakOfReplay sets up the same soak.
constexpr int kFramesPerSecond = 60;
constexpr int kLevels = 20;
constexpr int kVehicles = 10;
constexpr int kShortestVisit = 20 * kFramesPerSecond;
constexpr int kLongestVisit = 40 * kFramesPerSecond;

class Soaker {
 public:
  Soaker(const SoakOptions& soak, std::vector<std::string> scenes)
      : soak_(soak), scenes_(std::move(scenes)), random_(soak.seed), player_(random_), watch_(soak.seed) {}

  // Makes visits until the frames are used up; a total of 0 goes straight to Finish. Otherwise
  // scenes_ must hold at least one name, as the index is taken modulo its size.
  int Drive(const gw::FrameStepper& step) {
    const int64_t total = std::llround(soak_.seconds * kFramesPerSecond);
    for (size_t visit = 0; frame_ < total; ++visit) {
      const std::string& scene = scenes_[visit % scenes_.size()];
      Prepare(scene);
      if (!gw::SceneManager::LoadSceneNow(scene)) {
        std::printf("soak: scene %s cannot be built\n", scene.c_str());
        return gw::kExitFailed;
      }
      ++tally_.visits;
      // The last visit is cut to the total: at frame 3,000 of 3,600 a draw of 1,800 still ends at
      // 3,600.
      const int64_t end =
          std::min(total, frame_ + std::uniform_int_distribution<int64_t>(kShortestVisit, kLongestVisit)(random_));
      while (frame_ < end) {
        player_.BeforeFrame();
        // The answer is kept until the frame has been counted and checked, so the frame on which
        // the app stops is in the figures too.
        const bool goesOn = step();
        ++frame_;
        const std::string& now = gw::SceneManager::GetActiveScene().name;
        // lastScene_ starts empty, so the first scene counts as a change, and so does a visit's
        // own load when the name differs.
        if (now != lastScene_) ++tally_.sceneChanges;
        lastScene_ = now;
        if (gw::ads::VideoPlaying() && !videoShown_) ++tally_.videos;
        videoShown_ = gw::ads::VideoPlaying();
        watch_.AfterFrame(frame_, now);
        if (!goesOn) return Stopped(now);
      }
      player_.LetGo();
    }
    return Finish();
  }

 private:
  // Sets the store and the ad networks for a visit of `scene` and says what it will be.
  void Prepare(const std::string& scene) {
    std::string what;
    if (scene == "GamePlay" || scene == "FreeMode") {
      const bool pro = Chance(0.5);
      gw::PlayerPrefs::SetInt(pref_keys::kFreeVehicle, pro ? 0 : 1);
      gw::PlayerPrefs::SetInt(pref_keys::kPremiumVehicle, pro ? 1 : 0);
      // Vehicles count from 0, levels from 1. The same index goes under both vehicle keys,
      // whichever kind was drawn.
      const int vehicle = Whole(0, kVehicles - 1);
      gw::PlayerPrefs::SetInt(pref_keys::kSelectedVehicle, vehicle);
      gw::PlayerPrefs::SetInt(pref_keys::kProVehicle, vehicle);
      if (scene == "GamePlay") {
        const int level = Whole(1, kLevels);
        gw::PlayerPrefs::SetInt(pref_keys::kCurrentLevel, level);
        what = "level " + std::to_string(level);
      } else {
        what = "vehicle " + std::to_string(vehicle);
      }
      what += pro ? " pro, " : " free, ";
    }
    gw::ads::Settings ads = gw::ads::CurrentSettings();
    ads.primaryFills = Chance(0.6);
    ads.fallbackReady = Chance(0.6);
    constexpr gw::ads::Viewer kViewers[] = {gw::ads::Viewer::Finish, gw::ads::Viewer::Skip, gw::ads::Viewer::Fail};
    ads.viewer = kViewers[Whole(0, 2)];
    ads.loadDelay = Whole(0, 20) / 10.0;
    ads.videoLength = Whole(1, 6);
    gw::ads::Configure(ads);
    constexpr const char* kViewerNames[] = {"finish", "skip", "fail"};
    std::printf("soak: frame %lld: %s (%sads fill=%d fallback=%d watch=%s)\n", static_cast<long long>(frame_),
                scene.c_str(), what.c_str(), ads.primaryFills, ads.fallbackReady, kViewerNames[int(ads.viewer)]);
    std::fflush(stdout);
  }

  int Stopped(const std::string& scene) {
    std::printf("soak: the run stopped at frame %lld in scene %s (the game quit, or a signal)\n",
                static_cast<long long>(frame_), scene.c_str());
    // Called for its figures; its verdict is dropped, since a stopped run fails even when the
    // checks held.
    Finish();
    return gw::kExitFailed;
  }

  int Finish() {
    player_.LetGo();
    const RandomPlayer::Counts& c = player_.counts();
    std::printf(
        "soak: %lld frames, %d visits, %d scene changes; %d buttons tapped, %d other taps, %d slider moves, "
        "%d keys, %d axis holds, %d focus losses; %d videos shown\n",
        static_cast<long long>(frame_), tally_.visits, tally_.sceneChanges, c.taps, c.worldTaps, c.sliderMoves, c.keys,
        c.axes, c.focusLosses, tally_.videos);
    // A replay of the run ends on this hash when it plays the same frames.
    std::printf("soak: world hash %s\n", gw::HashText(gw::WorldHash()).c_str());
    const bool held = watch_.Report();
    std::printf("soak: %s\n", held ? "passed" : "failed");
    std::fflush(stdout);
    return held ? gw::kExitOk : gw::kExitFailed;
  }

  int Whole(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  bool Chance(double p) { return std::bernoulli_distribution(p)(random_); }

  SoakOptions soak_;
  std::vector<std::string> scenes_;
  // player_ holds a reference to this generator, so an extra draw in either class shifts all that
  // follows for the same seed.
  std::mt19937 random_;
  RandomPlayer player_;
  SoakWatch watch_;
  int64_t frame_ = 0;
  // What the run came through: visits made, changes of the active scene, videos put on screen.
  struct {
    int visits = 0;
    int sceneChanges = 0;
    int videos = 0;
  } tally_;
  bool videoShown_ = false;
  std::string lastScene_;
};

// Stands first in the driver text and also names the seed. SoakOfReplay matches both, so a
// recording whose driver text starts with another word is not taken for a soak.
constexpr const char* kDriver = "soak";

// "soak SECONDS [SCENE]": what a replay needs besides the seed to play the same soak.
std::string DriverText(const SoakOptions& soak, const std::string& scene) {
  char seconds[32];
  // to_chars writes the shortest digits that read back as the same value, so a replay gets the
  // same frame total. It adds no terminating null, hence the end pointer.
  const auto end = std::to_chars(seconds, seconds + sizeof seconds, soak.seconds).ptr;
  return std::string(kDriver) + " " + std::string(seconds, end) + (scene.empty() ? "" : " " + scene);
}

// Keeps the recording of a failed soak beside its report.
void KeepRecording(const std::filesystem::path& recording, uint32_t seed) {
  const std::filesystem::path kept = "soak-" + std::to_string(seed) + ".gwreplay";
  std::error_code ec;
  std::filesystem::copy_file(recording, kept, std::filesystem::copy_options::overwrite_existing, ec);
  if (ec)
    std::printf("soak: the run's replay could not be kept as %s: %s\n", kept.c_str(), ec.message().c_str());
  else
    std::printf("soak: replay of this run: %s (groundworks --replay %s)\n", kept.c_str(), kept.c_str());
  std::fflush(stdout);
}

}  // namespace

std::optional<SoakOptions> SoakOfReplay(const gw::ReplayHeader& header, gw::RunOptions& options) {
  std::istringstream words(header.driver);
  std::string name, scene;
  SoakOptions soak;
  // Another driver's recording ends here with options untouched. "soak 90 GamePlay" gives 90
  // seconds of one scene; without the third word scene stays empty, which means every scene.
  if (!(words >> name >> soak.seconds) || name != kDriver) return std::nullopt;
  words >> scene;
  for (const gw::ReplaySeed& seed : header.seeds)
    if (seed.name == kDriver) soak.seed = uint32_t(seed.value);
  options.scene = scene;
  return soak;
}

int Soak(const gw::RunOptions& base, const SoakOptions& soak) {
  // Has to live until Soak returns, since it may hold both the store and the recording that
  // KeepRecording copies out.
  const gw::TempDir work("groundworks-soak");
  gw::RunOptions options = base;
  options.script.clear();
  if (options.dataDir.empty()) {
    if (work.path().empty()) {
      gw::LogError("soak: cannot make a temporary folder in " + std::filesystem::temp_directory_path().string());
      return gw::kExitFailed;
    }
    options.dataDir = (work.path() / "store").string();
  }
  std::printf("soak: seed %u, %g s of game time, %s\n", soak.seed, soak.seconds,
              base.scene.empty() ? "every scene" : ("scene " + base.scene).c_str());
  std::fflush(stdout);
  options.driver = [&](const gw::FrameStepper& step) {
    std::vector<std::string> scenes{options.scene};
    if (options.scene.empty()) scenes = gw::SceneManager::BuildList();
    return Soaker(soak, scenes).Drive(step);
  };
  // A replayed soak plays again; a new one records itself (to --record's file when given), to
  // leave the file when it fails.
  const bool record = base.replay.empty() && (!base.record.empty() || !work.path().empty());
  // With neither a --record file nor a temporary folder there is nowhere to write, and the soak
  // runs unrecorded.
  if (record) {
    if (base.record.empty()) options.record = (work.path() / "soak.gwreplay").string();
    options.recordDriver = DriverText(soak, base.scene);
    options.recordSeeds = {{kDriver, soak.seed}};
  }
  // A replay's log shows, down to its last line: the frame count and world hash.
  gw::SetLogEcho(!record);
  const int code = gw::RunApp(options);
  gw::SetLogEcho(true);
  // A file named by --record already lies where it was asked for. An exit code other than
  // kExitFailed leaves no copy.
  if (record && base.record.empty() && code == gw::kExitFailed) KeepRecording(options.record, soak.seed);
  return code;
}

}  // namespace demo
