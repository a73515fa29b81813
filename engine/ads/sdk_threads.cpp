// The networks' clock and their SDK threads: timed jobs that run on a thread of their own, released
// only at the end of a frame so a headless run makes the same callbacks at the same frame every time.
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/ads/ads_internal.h"

namespace gw::ads::detail {
namespace {

// Sums of frame times round: a job falls due on the frame where its time is reached.
constexpr double kEpsilon = 1e-6;

// One SDK thread with its queue of timed jobs, ordered by due time, then by arrival.
class SdkThread {
 public:
  SdkThread() : thread_([this] { Run(); }) {}
  ~SdkThread() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    work_.notify_all();
    thread_.join();
  }
  SdkThread(const SdkThread&) = delete;
  SdkThread& operator=(const SdkThread&) = delete;

  void At(double due, std::function<void()> job) {
    std::lock_guard lock(mutex_);
    jobs_.emplace(Key{due, next_++}, std::move(job));
  }

  // Lets every job queued so far that is due by `now` run, without waiting.
  void Release(double now) {
    {
      std::lock_guard lock(mutex_);
      releasedTime_ = now;
      releasedCount_ = next_;
    }
    work_.notify_all();
  }

  void WaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !busy_ && Due() == jobs_.end(); });
  }

  void Cancel() {
    std::unique_lock lock(mutex_);
    jobs_.clear();
    releasedCount_ = 0;
    idle_.wait(lock, [this] { return !busy_; });
  }

 private:
  struct Key {
    double due;
    uint64_t order;
    bool operator<(const Key& o) const { return due != o.due ? due < o.due : order < o.order; }
  };
  using Jobs = std::map<Key, std::function<void()>>;

  // The earliest released job that is due; end() when none.
  Jobs::iterator Due() {
    for (auto it = jobs_.begin(); it != jobs_.end() && it->first.due <= releasedTime_ + kEpsilon; ++it)
      if (it->first.order < releasedCount_) return it;
    return jobs_.end();
  }

  void Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
      Jobs::iterator it;
      work_.wait(lock, [&] { return stop_ || (it = Due()) != jobs_.end(); });
      if (stop_) return;
      std::function<void()> job = std::move(it->second);
      jobs_.erase(it);
      busy_ = true;
      lock.unlock();
      job();
      lock.lock();
      busy_ = false;
      idle_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable work_;
  std::condition_variable idle_;
  Jobs jobs_;
  uint64_t next_ = 0;
  double releasedTime_ = 0;
  uint64_t releasedCount_ = 0;
  bool busy_ = false;
  bool stop_ = false;
  std::thread thread_;  // last: it starts once the members above exist
};

double clock = 0;

SdkThread& ThreadOf(Network network) {
  static SdkThread primary;
  static SdkThread fallback;
  return network == Network::Primary ? primary : fallback;
}

}  // namespace

double Now() { return clock; }

void RunLater(Network network, double delay, std::function<void()> job) {
  ThreadOf(network).At(clock + delay, std::move(job));
}

void AdvanceClock(double seconds) {
  clock += seconds;
  VideoFrame();
  for (Network n : {Network::Primary, Network::Fallback}) ThreadOf(n).Release(clock);
  for (Network n : {Network::Primary, Network::Fallback}) ThreadOf(n).WaitIdle();
}

void CancelAll() {
  for (Network n : {Network::Primary, Network::Fallback}) ThreadOf(n).Cancel();
  clock = 0;
}

}  // namespace gw::ads::detail
