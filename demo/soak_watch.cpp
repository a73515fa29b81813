// What the soak checks while it runs: error lines printed with scene, seed and frame as they
// come, and the resident memory sampled each second against the warm-up's end.
#include "demo/soak_watch.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string_view>

#include "engine/core/core.h"

namespace demo {
namespace {

constexpr double kMegabyte = 1024.0 * 1024;
constexpr int64_t kSampleFrames = 60;
// Error lines that report the outside world, not a fault of the game: free roam's drive video
// logs this one when the ad network fails to play (as the soak's "fail" setting makes it).
constexpr std::string_view kOutsideErrors[] = {"error: The ad failed to be shown."};

bool OutsideError(std::string_view line) {
  for (std::string_view known : kOutsideErrors)
    if (line == known) return true;
  return false;
}

}  // namespace

double SoakWatch::ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  double pages = 0;
  double resident = 0;
  if (!(statm >> pages >> resident)) return 0;
  return resident * double(sysconf(_SC_PAGESIZE));
}

void SoakWatch::AfterFrame(int64_t frame, const std::string& scene) {
  for (const std::string& line : gw::LogHistory()) {
    if (!line.starts_with("error: ") || OutsideError(line)) continue;
    if (++errors_ <= kErrorsShown) {
      std::fflush(stdout);
      std::fprintf(stderr, "soak: seed %u, frame %lld, scene %s: %s\n", seed_, static_cast<long long>(frame),
                   scene.c_str(), line.c_str());
    }
  }
  gw::ClearLog();
  if (scenesSeen_.insert(scene).second) baselineDue_ = std::max(baselineDue_, frame + kSettleFrames);
  if (frame < kWarmUpFrames || frame % kSampleFrames != 0) return;
  const double resident = ResidentBytes();
  if (baselineDue_ >= 0 && frame >= baselineDue_) {
    baseline_ = peak_ = resident;
    baselineFrame_ = peakFrame_ = frame;
    baselineDue_ = -1;
  }
  if (baselineDue_ < 0 && resident > peak_) {
    peak_ = resident;
    peakFrame_ = frame;
  }
}

bool SoakWatch::Report() const {
  bool held = errors_ == 0;
  std::printf("soak: %zu error lines\n", errors_);
  if (baseline_ > 0) {
    const double limit = baseline_ + std::max(baseline_ * kGrowthFraction, kGrowthBytes);
    std::printf(
        "soak: resident memory %.1f MB at frame %lld (after the first minute and every scene's first "
        "seconds), at most %.1f MB afterwards (frame %lld, %+.1f %%); limit %.1f MB\n",
        baseline_ / kMegabyte, static_cast<long long>(baselineFrame_), peak_ / kMegabyte,
        static_cast<long long>(peakFrame_), (peak_ / baseline_ - 1) * 100, limit / kMegabyte);
    if (peak_ > limit) {
      std::printf("soak: memory grew beyond the limit\n");
      held = false;
    }
  } else {
    std::printf("soak: no memory check: the run ended within its first minute or a new scene's first seconds\n");
  }
  std::fflush(stdout);
  return held;
}

}  // namespace demo
