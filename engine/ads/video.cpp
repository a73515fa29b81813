// The video that plays while an ad shows: its length and viewer from the settings, its end by the
// viewer, the close button or its length, on the networks' (unscaled) clock.
#include <algorithm>
#include <utility>

#include "engine/ads/ads_internal.h"
#include "engine/input/input.h"

namespace gw::ads {
namespace {

// Frame times sum with rounding; a video ends on the frame where its length is reached.
constexpr double kEpsilon = 1e-6;
// A skipping viewer closes the video at this fraction of its length.
constexpr double kSkipAt = 1.0 / 3.0;

struct Playing {
  bool on = false;
  double start = 0;
  double length = 0;
  Viewer viewer = Viewer::Finish;
  std::function<void(detail::VideoEnd)> onEnd;
};

Playing video;
bool playerPresent = false;

void End(detail::VideoEnd how) {
  if (!video.on) return;
  video.on = false;
  Input::SetHeldBack(false);
  detail::HideOverlay();
  std::exchange(video.onEnd, nullptr)(how);
}

}  // namespace

void SetPlayerPresent(bool present) { playerPresent = present; }

bool VideoPlaying() { return video.on; }

double VideoSecondsLeft() {
  if (!video.on) return 0;
  return std::max(0.0, video.length - (detail::Now() - video.start));
}

void CloseVideo() {
  if (video.on) End(VideoSecondsLeft() <= kEpsilon ? detail::VideoEnd::Finished : detail::VideoEnd::Skipped);
}

namespace detail {

bool PlayVideo(std::function<void(VideoEnd)> onEnd) {
  const Settings& s = CurrentSettings();
  const Viewer viewer = s.viewer == Viewer::Player && !playerPresent ? Viewer::Finish : s.viewer;
  if (video.on || viewer == Viewer::Fail) return false;
  video = Playing{true, Now(), s.videoLength, viewer, std::move(onEnd)};
  Input::SetHeldBack(true);
  ShowOverlay(CloseVideo);
  UpdateOverlay(0, video.length);
  return true;
}

void VideoFrame() {
  if (!video.on) return;
  const double elapsed = Now() - video.start;
  if (video.viewer == Viewer::Skip && elapsed + kEpsilon >= video.length * kSkipAt)
    End(VideoEnd::Skipped);
  else if (elapsed + kEpsilon >= video.length)
    End(VideoEnd::Finished);
  else
    UpdateOverlay(elapsed, video.length);
}

void ForgetVideo() {
  video = Playing{};
  Input::SetHeldBack(false);
}

}  // namespace detail
}  // namespace gw::ads
