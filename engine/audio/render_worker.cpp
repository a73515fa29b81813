// The audio worker: one thread, started on the first job, that renders songs while the game goes
// on; a cancel stops the job in flight at its next step, and the process's end cancels and joins.
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#if defined(__GLIBC__)  // set by the headers above
#include <malloc.h>
#endif

#include "engine/audio/audio_internal.h"

namespace gw::audio_detail {
namespace {

using Job = std::function<void(std::stop_token)>;

// A render's voice buffers and mixing window are freed into this thread's own malloc arena, which
// glibc keeps for reuse; handing them back keeps them out of the process's resident memory.
void GiveBackFreedMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

class Worker {
 public:
  ~Worker() {
    Cancel();
    {
      const std::lock_guard lock(mutex_);
      quit_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
  }

  void Add(Job job) {
    const std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
    go_ = false;
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
  }

  // A job waits for the next frame (or a reader of its clip), so it never competes with the scene
  // load that asked for it, for cores or memory.
  void Go() {
    {
      const std::lock_guard lock(mutex_);
      if (go_ || jobs_.empty()) return;
      go_ = true;
    }
    wake_.notify_all();
  }

  // Jobs taken while the stop is requested get its token, so they all return at once.
  void Cancel() {
    std::unique_lock lock(mutex_);
    if (jobs_.empty() && !busy_) return;
    stop_.request_stop();
    go_ = true;
    wake_.notify_all();
    idle_.wait(lock, [&] { return jobs_.empty() && !busy_; });
    stop_ = std::stop_source();
  }

 private:
  void Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [&] { return quit_ || (go_ && !jobs_.empty()); });
      if (jobs_.empty()) return;
      Job job = std::move(jobs_.front());
      jobs_.pop_front();
      busy_ = true;
      const std::stop_token stop = stop_.get_token();
      lock.unlock();
      job(stop);
      job = nullptr;  // its captures (the clip) go on this thread, before the worker counts as idle
      GiveBackFreedMemory();
      lock.lock();
      busy_ = false;
      idle_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<Job> jobs_;
  std::stop_source stop_;
  bool go_ = false, busy_ = false, quit_ = false;
  std::thread thread_;
};

// A function-local static: made after the sound set it renders from, so it is joined before that goes.
Worker& TheWorker() {
  static Worker worker;
  return worker;
}

}  // namespace

void RenderInBackground(std::function<void(std::stop_token stop)> job) { TheWorker().Add(std::move(job)); }

void StartBackgroundRenders() { TheWorker().Go(); }

void CancelBackgroundRenders() { TheWorker().Cancel(); }

}  // namespace gw::audio_detail
