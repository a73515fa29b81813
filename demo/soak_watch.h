// What the soak checks while it runs: the log's error lines, each noted with where it came, and
// the resident memory after the warm-up against what it was when the warm-up ended.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace demo {

class SoakWatch {
 public:
  static constexpr int64_t kWarmUpFrames = 60 * 60;  // the first minute of game time
  static constexpr int64_t kSettleFrames = 10 * 60;  // a scene's first ten seconds
  static constexpr double kGrowthFraction = 0.2;     // allowed growth: the larger of these two
  static constexpr double kGrowthBytes = 30.0 * 1024 * 1024;
  static constexpr size_t kErrorsShown = 10;

  explicit SoakWatch(uint32_t seed) : seed_(seed) {}

  // After every frame: reads the log lines it has not seen (and clears them), notes each error
  // line, and samples the memory once a second of game time.
  void AfterFrame(int64_t frame, const std::string& scene);
  // Prints the memory figures and the count of error lines; true when both checks held.
  bool Report() const;

  // The resident set of this process in bytes, 0 when /proc cannot say.
  static double ResidentBytes();

 private:
  uint32_t seed_;
  size_t errors_ = 0;
  // The memory a run needs grows with every scene it reaches for the first time (its models,
  // textures, sounds). The baseline is taken after the first minute, and again once a scene
  // seen for the first time has played its first seconds; growth is measured from there.
  std::set<std::string> scenesSeen_;
  int64_t baselineDue_ = kWarmUpFrames;
  double baseline_ = 0;
  int64_t baselineFrame_ = 0;
  double peak_ = 0;  // the most since the baseline
  int64_t peakFrame_ = 0;
};

}  // namespace demo
