// Checkpoints of the store's write-ahead log on a worker thread with a connection of its own,
// so a write never waits while the log is copied into the file and synced.
#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

namespace gw::prefs_detail {

class Checkpointer {
 public:
  Checkpointer() = default;
  Checkpointer(const Checkpointer&) = delete;
  Checkpointer& operator=(const Checkpointer&) = delete;
  ~Checkpointer() { Stop(); }

  // Takes over checkpointing for `db`, the store's connection to the file `path`: automatic
  // checkpoints are off there, and once the log holds kPages pages the worker copies it back
  // with a passive checkpoint, which never blocks a writer. What is left when the store closes
  // goes back into the file then.
  void Start(sqlite3* db, const std::string& path);
  // Ends the worker, waiting for a checkpoint under way. Safe when not started.
  void Stop();

  // SQLite's own automatic threshold.
  static constexpr int kPages = 1000;

 private:
  static int OnCommit(void* self, sqlite3* db, const char* schema, int pages);
  void Run();

  std::thread worker_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::string path_;
  bool due_ = false;
  bool stopping_ = false;
};

}  // namespace gw::prefs_detail
