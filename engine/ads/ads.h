// Two simulated rewarded-video ad networks shaped like real mobile SDKs (a primary network with
// rewarded ad objects, a fallback network with placements), their settings and the video viewer.
// This header is the module's manual; read it top to bottom.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gw::ads {

// =============================================================================================
// Settings.
//
// How the simulated networks behave and the identifiers the game hands them. Read, in this
// order, each overriding the one before: the defaults below, content/ads.cfg (the shipped
// identifiers, clearly marked test values), ads.cfg in the data directory, then --ads PAIRS.
// A file holds one `key=value` a line (`#` starts a comment); PAIRS is the same pairs joined by
// commas ("fill=1,fallback=0,watch=finish").
//
//   fill=1|0               the primary network fills a rewarded ad request
//   fallback=1|0           the fallback network's placement is ready
//   watch=finish|skip|fail|player
//                          what the viewer does: watch to the end, close early, the video fails
//                          to play; `player` leaves it to the person at the window (headless
//                          runs treat it as finish)
//   delay=SECONDS          how long a load or a readiness check takes (0 to 60)
//   length=SECONDS         how long a video plays (1 to 120)
//   test_device=ID         the primary network's test-device id (15 digits)
//
// A malformed pair is refused with its place ("ads.cfg:3: …", "--ads: …") and changes nothing.

enum class Viewer { Finish, Skip, Fail, Player };

struct Settings {
  bool primaryFills = true;
  bool fallbackReady = true;
  Viewer viewer = Viewer::Player;
  double loadDelay = 1.0;
  double videoLength = 5.0;
  std::string testDeviceId;
};

// Applies `text` (file lines or one comma-joined list) over `settings`. `place` names the source
// in errors ("--ads", a file path). Returns false with one line per fault in `errors`; the
// settings are then unchanged.
bool ApplySettings(std::string_view text, std::string_view place, bool commaSeparated, Settings& settings,
                   std::vector<std::string>& errors);

// The settings the networks use now; Configure replaces them (tests, the app at start).
const Settings& CurrentSettings();
void Configure(const Settings& settings);

// Applies a settings file over `settings` when the file exists (a missing file is no fault). A
// file with a fault changes nothing: its errors are logged ("FILE:LINE: …") and false returned.
bool ApplySettingsFile(const std::filesystem::path& file, Settings& settings);

// =============================================================================================
// Time and threads.
//
// Like real SDKs, both networks work on threads of their own and call back on those threads,
// never on the game's main thread: whoever receives a callback must hand its work to the main
// thread (gw::MainThread::Post) before it touches scene objects or the preference store.
//
// The networks' delays (loading, readiness, the video's length) run on the game's unscaled
// time, which the ads system advances once per frame. At the end of each frame the system waits
// until the SDK threads have made every callback that fell due, so a headless run does the same
// thing every time; work posted from those callbacks runs at the start of the next frame.
//
// Install adds the ads system to the app's frame (InstallEngine calls it; again is harmless).
// App::Reset cancels everything pending and forgets both networks' state (not the settings).
void Install();
// Whether a person watches the screen (a window): only then does the Player viewer wait for
// the close button; without one it watches to the end. Off until set.
void SetPlayerPresent(bool present);

// =============================================================================================
// The primary network: initialise once, then one RewardedAd object per ad unit.

struct AdRequest {
  std::vector<std::string> testDevices;
};

class AdRequestBuilder {
 public:
  AdRequestBuilder& AddTestDevice(std::string id);
  AdRequest Build() const;

 private:
  AdRequest request_;
};

class MobileAds {
 public:
  // Pauses the app while it is in the background (honoured on iOS builds only).
  static void SetiOSAppPauseOnBackground(bool pause);
  static void Initialize(std::string appId);
  static bool initialized();
};

struct Reward {
  std::string type;
  double amount = 0;
};

// A rewarded ad for one ad unit. Events are called on an SDK thread. Destroying the object
// cancels its events: none is called once the destructor has returned.
class RewardedAd {
 public:
  explicit RewardedAd(std::string adUnitId);
  ~RewardedAd();
  RewardedAd(const RewardedAd&) = delete;
  RewardedAd& operator=(const RewardedAd&) = delete;

  std::function<void()> OnAdLoaded;
  std::function<void(std::string error)> OnAdFailedToLoad;
  std::function<void()> OnAdOpening;
  std::function<void(std::string error)> OnAdFailedToShow;
  std::function<void(Reward reward)> OnUserEarnedReward;
  std::function<void()> OnAdClosed;

  // Loads after the load delay: loaded when the network fills, else failed to load. Set the
  // event handlers before loading.
  void LoadAd(const AdRequest& request);
  bool IsLoaded() const;
  // Plays the loaded ad: opening, then (when the viewer watches to the end) user earned reward,
  // then closed. An ad plays once; showing one that is not loaded fails to show.
  void Show();

  struct State;

 private:
  std::shared_ptr<State> state_;
};

// =============================================================================================
// The fallback network: placements by name.

enum class ShowResult { Failed, Skipped, Finished };

struct ShowOptions {
  std::function<void(ShowResult result)> resultCallback;  // called on an SDK thread
};

class Advertisement {
 public:
  static void Initialize(std::string gameId, bool testMode);
  static bool initialized();
  // True once the network has initialised (after the load delay) and, by the settings, has a
  // video for the placement.
  static bool IsReady(std::string_view placementId);
  // Plays the placement's video and reports how it ended; Failed at once when it is not ready.
  static void Show(std::string_view placementId, ShowOptions options);
};

// =============================================================================================
// The video on screen.
//
// While either network plays a video, a full-screen overlay covers the game: a countdown of the
// seconds left and a close button (closing before the end skips the video). A simulated viewer
// (Settings::viewer other than Player) acts on its own on game time: Finish waits for the end,
// Skip closes at a third of the length, Fail ends the video at once as failed to play.

// The overlay is a persistent canvas of UI objects ("AdVideoOverlay", drawn above every other
// canvas) whose full-screen backdrop takes every pointer press, so the game below gets none.

// True while a video plays (input to the game is held back).
bool VideoPlaying();
// Seconds left of the video playing now; 0 when none.
double VideoSecondsLeft();
// The player's close button.
void CloseVideo();

}  // namespace gw::ads
