// The transcript of a demo level: a system that looks at the mission after every frame and
// prints what changed, one line each, and how the mission ended.
#pragma once

#include <string>

#include "engine/core/core.h"

namespace demo {

class Transcript final : public gw::System {
 public:
  enum class Result { Unfinished, Won, Failed };

  // Starts watching level `level`, played next in the same run.
  void Begin(int level);
  // Passes on the log lines not yet seen: errors to standard error; a few plain lines of the
  // game's are events. Runs after every frame and once more after the run.
  void ReadLog();
  Result result() const { return result_; }
  // The result line, e.g. "won with 1 : 05 left, 3 coins".
  std::string Summary() const;

  void EndOfFrame() override;
  void Reset() override { seenLog_ = 0; }

 private:
  // Prints an event of the level being watched.
  static void Event(const std::string& text);
  // A bar's fill; prints when it rises to half and to full.
  struct Bar {
    const char* name;
    float last = 0;
    void Watch(float fill);
  };
  void WatchMission();
  void CountCoins();
  static constexpr int kMostCoinsAtOnce = 50;

  int level_ = 0;
  Result result_ = Result::Unfinished;
  bool started_ = false;  // the mission watched has begun (its controller reset the end)
  bool over_ = false;
  std::string objective_;
  std::string notice_;
  std::string timeLeft_;
  bool handedOver_ = false;
  int crates_ = 0;
  int vehicles_ = 0;
  int coins_ = 0;
  int cash_ = -1;
  Bar parking_{"parking bar"};
  Bar job_{"job bar"};
  size_t seenLog_ = 0;
};

}  // namespace demo
