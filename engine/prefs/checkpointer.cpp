// The store's checkpoint worker: a commit hook on the main connection asks for a checkpoint,
// a thread with its own connection runs it.
#include "engine/prefs/checkpointer.h"

#include <sqlite3.h>

#include "engine/core/core.h"

namespace gw::prefs_detail {

void Checkpointer::Start(sqlite3* db, const std::string& path) {
  Stop();
  path_ = path;
  due_ = stopping_ = false;
  // Replaces the automatic checkpoint, which would run inside the committing write.
  sqlite3_wal_hook(db, &Checkpointer::OnCommit, this);
  worker_ = std::thread([this] { Run(); });
}

void Checkpointer::Stop() {
  if (!worker_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  worker_.join();
}

int Checkpointer::OnCommit(void* self, sqlite3*, const char*, int pages) {
  if (pages < kPages) return SQLITE_OK;
  auto* c = static_cast<Checkpointer*>(self);
  {
    std::lock_guard lock(c->mutex_);
    c->due_ = true;
  }
  c->wake_.notify_one();
  return SQLITE_OK;
}

void Checkpointer::Run() {
  sqlite3* db = nullptr;
  for (;;) {
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return due_ || stopping_; });
      if (stopping_) break;
      due_ = false;
    }
    // A read first: a connection that never read the file does not know it is in WAL mode.
    if (!db &&
        (sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK ||
         sqlite3_exec(db, "PRAGMA schema_version", nullptr, nullptr, nullptr) != SQLITE_OK)) {
      LogError("prefs: could not open " + path_ + " to checkpoint its log: " + sqlite3_errmsg(db) +
               "; the log grows until the store closes");
      break;
    }
    // Busy (another checkpoint, or a writer of another instance) just means: next time.
    const int rc = sqlite3_wal_checkpoint_v2(db, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (rc != SQLITE_OK && rc != SQLITE_BUSY && rc != SQLITE_LOCKED)
      LogError("prefs: checkpoint of " + path_ + " failed: " + sqlite3_errmsg(db));
  }
  sqlite3_close_v2(db);
}

}  // namespace gw::prefs_detail
