// Inside the ads module: the networks' clock and SDK threads, the video on screen and its
// overlay, and the networks' forgetting on App::Reset.
#pragma once

#include <functional>

#include "engine/ads/ads.h"

namespace gw::ads::detail {

// ---------------------------------------------------------------------------------------------
// Clock and SDK threads. The clock counts unscaled seconds of this app run; the ads system
// advances it at the end of every frame and then releases the jobs that fell due, waiting until
// the threads have run them. Jobs queued meanwhile wait for the next frame.

enum class Network { Primary, Fallback };

double Now();
// Runs `job` on the network's SDK thread once `delay` seconds have passed on the clock.
void RunLater(Network network, double delay, std::function<void()> job);
// The ads system's step: clock forward, the video's frame, then the due jobs.
void AdvanceClock(double seconds);
// Drops every queued job (waiting for one that runs) and sets the clock back to 0.
void CancelAll();

// ---------------------------------------------------------------------------------------------
// The video on screen (main thread only).

enum class VideoEnd { Finished, Skipped };

// Plays a video of the settings' length for the settings' viewer; `onEnd` runs on the main
// thread when it ends. False, with `onEnd` dropped, when it cannot play: the viewer fails or a
// video already plays.
bool PlayVideo(std::function<void(VideoEnd)> onEnd);
// Ends the video when its viewer or its length says so; moves the overlay.
void VideoFrame();
// Forgets the video without ending it (App::Reset).
void ForgetVideo();

// The overlay: shown with a video, updated each frame, hidden at its end. `onClose` is the
// close button's action.
void ShowOverlay(std::function<void()> onClose);
void UpdateOverlay(double elapsed, double length);
void HideOverlay();

// The networks forget their state (App::Reset).
void ForgetPrimary();
void ForgetFallback();

}  // namespace gw::ads::detail
