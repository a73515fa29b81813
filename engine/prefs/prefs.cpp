// The preference store on SQLite: opening with a health check, moving damaged files aside,
// cached statements for reads and writes, and the in-memory fallback.
#include "engine/prefs/prefs.h"

#include <fcntl.h>
#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <limits>
#include <mutex>
#include <system_error>

#include "engine/core/core.h"
#include "engine/prefs/checkpointer.h"

namespace gw {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFileName = "prefs.sqlite3";
// Marks the file as ours ("GWPF"), so another program's database is told apart from a store.
constexpr int kApplicationId = 0x47575046;
constexpr int kSchemaVersion = 1;
// Compared verbatim with the schema stored in the file: SQLite keeps the text as written.
constexpr const char* kCreateTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, "
    "type TEXT NOT NULL CHECK(type IN ('int', 'float')), value) WITHOUT ROWID";
// Long enough to wait out another instance's write, short enough not to freeze a frame badly.
constexpr int kBusyTimeoutMs = 1000;

// kReadOnly: the file is healthy, or can't be checked, but can't be written (file or folder).
enum class Health { kOk, kDamaged, kReadOnly, kFailed };

struct Statements {
  sqlite3_stmt* get = nullptr;
  sqlite3_stmt* set = nullptr;
  sqlite3_stmt* remove = nullptr;
  sqlite3_stmt* removeAll = nullptr;
  sqlite3_stmt* all = nullptr;
};

struct Store {
  std::mutex mutex;
  sqlite3* db = nullptr;
  Statements st;
  bool opened = false;                     // between Open() and Close()
  bool inMemory = false;                   // db is ":memory:"
  fs::path file;                           // of the last Open()
  prefs_detail::Checkpointer checkpoints;  // for a store on a file

  // Only closes: the log may already be gone when this runs at exit.
  ~Store() { Disconnect(); }

  void Disconnect() {
    checkpoints.Stop();
    for (sqlite3_stmt* s : {st.get, st.set, st.remove, st.removeAll, st.all}) sqlite3_finalize(s);
    st = {};
    sqlite3_close_v2(db);
    db = nullptr;
  }

  std::string Where() const { return inMemory ? std::string("the in-memory store") : file.string(); }
};

Store& TheStore() {
  static Store store;
  return store;
}

// SQLite's way of saying the bytes themselves are bad, as opposed to "can't get at them now".
bool IsDamageCode(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// SQLite's reason, with the system's when there is one ("unable to open database file" alone
// doesn't say that the folder is read-only).
std::string Reason(sqlite3* db, int rc) {
  std::string reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  if (int os = db ? sqlite3_system_errno(db) : 0; os != 0) reason += std::string(" (") + std::strerror(os) + ")";
  return reason;
}

// Every log line is one line: quick_check's findings come as several lines, and bytes read
// from a damaged file may hold anything.
std::string OneLine(std::string_view text) {
  constexpr size_t kMaxLength = 200;
  std::string line;
  for (char c : text) {
    if (line.size() >= kMaxLength) {
      line += "...";
      break;
    }
    const bool blank = std::iscntrl(static_cast<unsigned char>(c)) || c == ' ';
    if (!blank)
      line += c;
    else if (!line.empty() && line.back() != ' ')
      line += ' ';
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

// Codes that say the file or its folder can't be written (or created) now, not that the
// bytes are bad or that another instance holds a lock.
bool IsNoWriteCode(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN || primary == SQLITE_PERM;
}

// Runs a statement without parameters and collects the first column of each row as text.
int Query(sqlite3* db, const char* sql, std::vector<std::string>* rows) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(stmt, 0);
    if (rows) rows->emplace_back(text ? reinterpret_cast<const char*>(text) : "");
  }
  sqlite3_finalize(stmt);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

Health Fail(sqlite3* db, int rc, std::string* reason) {
  *reason = Reason(db, rc);
  if (IsDamageCode(rc)) return Health::kDamaged;
  return IsNoWriteCode(rc) ? Health::kReadOnly : Health::kFailed;
}

// Checks the bytes and the schema. An empty database is healthy and reported as fresh.
Health CheckHealth(sqlite3* db, bool* fresh, std::string* reason) {
  std::vector<std::string> rows;
  if (int rc = Query(db, "PRAGMA quick_check", &rows); rc != SQLITE_OK) return Fail(db, rc, reason);
  if (rows.size() != 1 || rows[0] != "ok") {
    *reason = "quick_check: " + (rows.empty() ? std::string("no result") : OneLine(rows[0]));
    return Health::kDamaged;
  }
  rows.clear();
  if (int rc = Query(db, "SELECT sql FROM sqlite_master", &rows); rc != SQLITE_OK) return Fail(db, rc, reason);
  *fresh = rows.empty();
  if (*fresh) return Health::kOk;
  if (rows.size() != 1 || rows[0] != kCreateTable) {
    *reason = "not the preference schema";
    return Health::kDamaged;
  }
  std::vector<std::string> appId, version;
  if (int rc = Query(db, "PRAGMA application_id", &appId); rc != SQLITE_OK) return Fail(db, rc, reason);
  if (int rc = Query(db, "PRAGMA user_version", &version); rc != SQLITE_OK) return Fail(db, rc, reason);
  if (appId.size() != 1 || appId[0] != std::to_string(kApplicationId)) {
    *reason = "another program's database";
    return Health::kDamaged;
  }
  if (version.size() != 1 || version[0] != std::to_string(kSchemaVersion)) {
    *reason = "unknown schema version " + (version.empty() ? std::string("?") : version[0]);
    return Health::kDamaged;
  }
  return Health::kOk;
}

int Prepare(sqlite3* db, const char* sql, sqlite3_stmt** out) {
  return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr);
}

// Opens `name` (a path or ":memory:") into the store: health check, WAL, schema, statements.
Health Connect(Store& s, const std::string& name, std::string* reason) {
  sqlite3* db = nullptr;
  int rc =
      sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  auto give_up = [&](Health h) {
    sqlite3_close_v2(db);
    return h;
  };
  if (rc != SQLITE_OK) {
    Health h = Fail(db, rc, reason);
    return give_up(h);
  }
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  // Closing would checkpoint and delete the -wal; a damaged file's -wal must move aside intact.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  bool fresh = false;
  if (Health h = CheckHealth(db, &fresh, reason); h != Health::kOk) return give_up(h);
  // SQLite falls back to reading a file it may not write; every write would then fail.
  if (sqlite3_db_readonly(db, "main") == 1) {
    *reason = "SQLite opened it read-only";
    return give_up(Health::kReadOnly);
  }
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

  std::vector<std::string> mode;
  rc = Query(db, "PRAGMA journal_mode=WAL", &mode);
  if (rc != SQLITE_OK) return give_up(Fail(db, rc, reason));
  bool memory = name == ":memory:";
  if (!memory && (mode.empty() || mode[0] != "wal"))
    LogError("prefs: " + name + " could not switch to WAL, running in journal mode " +
             (mode.empty() ? std::string("?") : mode[0]));
  if (rc = Query(db, "PRAGMA synchronous=NORMAL", nullptr); rc != SQLITE_OK) return give_up(Fail(db, rc, reason));

  if (fresh) {
    std::string create = std::string("BEGIN IMMEDIATE; ") + kCreateTable +
                         "; PRAGMA application_id=" + std::to_string(kApplicationId) +
                         "; PRAGMA user_version=" + std::to_string(kSchemaVersion) + "; COMMIT";
    rc = sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
      Health h = Fail(db, rc, reason);
      sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
      return give_up(h);
    }
  }

  Statements st;
  const std::pair<const char*, sqlite3_stmt**> sqls[] = {
      {"SELECT type = 'float', value FROM prefs WHERE key = ?1", &st.get},
      {"INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)", &st.set},
      {"DELETE FROM prefs WHERE key = ?1", &st.remove},
      {"DELETE FROM prefs", &st.removeAll},
      {"SELECT key, type = 'float', value FROM prefs ORDER BY key", &st.all},
  };
  for (const auto& [sql, out] : sqls) {
    if (rc = Prepare(db, sql, out); rc != SQLITE_OK) {
      Health h = Fail(db, rc, reason);
      for (const auto& [unused, made] : sqls) sqlite3_finalize(*made);
      return give_up(h);
    }
  }
  s.db = db;
  s.st = st;
  s.inMemory = memory;
  if (!memory) s.checkpoints.Start(db, name);
  return Health::kOk;
}

void ConnectMemory(Store& s) {
  std::string reason;
  if (Connect(s, ":memory:", &reason) != Health::kOk)
    LogError("prefs: could not even open an in-memory store: " + reason);
}

// Which of the file and its folder can't be written, and the system's reason; empty when
// neither says so (then SQLite's reason is all there is).
std::string WhyNotWritable(const fs::path& file) {
  std::error_code ec;
  if (fs::is_regular_file(file, ec)) {
    if (int fd = ::open(file.c_str(), O_RDWR | O_CLOEXEC); fd >= 0)
      ::close(fd);
    else
      return std::string("the file is read-only: ") + std::strerror(errno);
  }
  // WAL needs the -wal and -shm beside the file, so a folder that takes no new file is as bad.
  const fs::path dir = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  if (::faccessat(AT_FDCWD, dir.c_str(), W_OK, AT_EACCESS) != 0)
    return "its folder " + dir.string() + " is read-only: " + std::strerror(errno);
  return {};
}

// A path as a file: URI, for opening with URI parameters.
std::string FileUri(const fs::path& file) {
  static const char* kHex = "0123456789ABCDEF";
  std::string uri = "file:";
  for (unsigned char c : file.string()) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      uri += char(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    }
  }
  return uri;
}

// Copies every row of the store file `db` into the store's (in-memory) table.
int CopyRows(Store& s, sqlite3* db) {
  sqlite3_stmt* rows = nullptr;
  int rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &rows, nullptr);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(rows)) == SQLITE_ROW) {
    for (int col = 0; col < 3; ++col) sqlite3_bind_value(s.st.set, col + 1, sqlite3_column_value(rows, col));
    sqlite3_step(s.st.set);
    sqlite3_reset(s.st.set);
    sqlite3_clear_bindings(s.st.set);
  }
  sqlite3_finalize(rows);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Reads a store file that can't be written into a fresh in-memory store, so the saved progress
// stays visible and the session's writes land on top of it. A read-only folder can't hold the
// -shm that WAL reading needs: then the file is read as it is on disk ("immutable").
bool LoadReadOnly(Store& s, std::string* reason) {
  for (const char* query : {"?mode=ro", "?immutable=1"}) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2((FileUri(s.file) + query).c_str(), &db,
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    bool fresh = false;
    if (rc == SQLITE_OK) {
      sqlite3_extended_result_codes(db, 1);
      sqlite3_busy_timeout(db, kBusyTimeoutMs);
      std::string why;
      if (CheckHealth(db, &fresh, &why) != Health::kOk) {
        *reason = why;
        rc = SQLITE_ERROR;
      }
    } else {
      *reason = Reason(db, rc);
    }
    if (rc == SQLITE_OK && Connect(s, ":memory:", reason) == Health::kOk) {
      s.inMemory = true;
      if (!fresh) rc = CopyRows(s, db);
      if (rc != SQLITE_OK) *reason = Reason(db, rc);
    }
    sqlite3_close_v2(db);
    if (rc == SQLITE_OK && s.db) return true;
    s.Disconnect();
  }
  return false;
}

std::string Timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// SQLite's companion files: a leftover -wal beside a fresh file would be replayed into it.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

bool Exists(const fs::path& p) {
  std::error_code ec;
  return fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec;
}

// Moves `file` and its companions to a dated name beside it; returns the new name of the
// file, or empty when something could not be moved (then no fresh file may be made there).
fs::path MoveAside(const fs::path& file, std::string* moved) {
  std::string base = file.string() + ".corrupt-" + Timestamp();
  std::string aside = base;
  auto taken = [](const std::string& name) {
    if (Exists(name)) return true;
    for (const char* c : kCompanions)
      if (Exists(name + c)) return true;
    return false;
  };
  for (int n = 2; taken(aside); ++n) aside = base + "-" + std::to_string(n);

  std::error_code ec;
  fs::rename(file, aside, ec);
  if (ec) {
    LogError("prefs: could not move " + file.string() + " aside to " + aside + ": " + ec.message());
    return {};
  }
  for (const char* c : kCompanions) {
    fs::path companion = file.string() + c;
    if (!Exists(companion)) continue;
    fs::rename(companion, aside + c, ec);
    if (ec) {
      LogError("prefs: could not move " + companion.string() + " aside to " + aside + c + ": " + ec.message());
      return {};
    }
    *moved += std::string(moved->empty() ? " (with its " : ", ") + c;
  }
  if (!moved->empty()) *moved += ")";
  return aside;
}

// Looks at the file before SQLite does: SQLite would rebuild or delete the -wal and -shm of a
// file that isn't a database at all. Empty means "no objection"; SQLite checks the rest.
std::string HeaderProblem(const fs::path& file) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return {};
  uintmax_t size = fs::file_size(file, ec);
  if (ec) return {};
  if (size == 0) return Exists(file.string() + "-wal") ? "empty file beside a -wal file" : std::string();
  // The smallest page is 512 bytes, and a database has at least one.
  if (size < 512) return "only " + std::to_string(size) + " bytes long";
  std::ifstream in(file, std::ios::binary);
  if (!in.is_open()) return {};  // unreadable is not damaged: SQLite will say why
  char magic[16] = {};
  if (!in.read(magic, sizeof magic) || std::memcmp(magic, "SQLite format 3", sizeof magic) != 0)
    return "not an SQLite database";
  return {};
}

// Connects the store to `file`, moving a damaged one aside first; memory when all else fails.
void OpenFile(Store& s, const fs::path& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) {
    LogError("prefs: could not create the data directory " + dir.string() + " (" + ec.message() +
             "); keeping preferences in memory only");
    ConnectMemory(s);
    return;
  }
  bool hadCompanion[std::size(kCompanions)];
  for (size_t n = 0; n < std::size(kCompanions); ++n) hadCompanion[n] = Exists(s.file.string() + kCompanions[n]);
  // Checking or reading the file may make an empty -wal and -shm: those are not the player's.
  auto removeNewCompanions = [&] {
    for (size_t n = 0; n < std::size(kCompanions); ++n)
      if (!hadCompanion[n]) fs::remove(s.file.string() + kCompanions[n], ec);
  };
  std::string reason = HeaderProblem(s.file);
  Health h = reason.empty() ? Connect(s, s.file.string(), &reason) : Health::kDamaged;
  if (h == Health::kDamaged) {
    removeNewCompanions();
    std::string moved;
    fs::path aside = MoveAside(s.file, &moved);
    if (aside.empty()) {
      LogError("prefs: " + s.file.string() + " is damaged (" + OneLine(reason) +
               ") and could not be moved aside; keeping preferences in memory only");
      ConnectMemory(s);
      return;
    }
    LogError("prefs: " + s.file.string() + " is not a healthy preference store (" + OneLine(reason) +
             "); moved it aside to " + aside.string() + moved + " and starting from defaults");
    h = Connect(s, s.file.string(), &reason);
  }
  if (h == Health::kReadOnly && fs::is_regular_file(s.file, ec)) {
    std::string readReason;
    const bool loaded = LoadReadOnly(s, &readReason);
    removeNewCompanions();
    if (loaded) {
      std::string why = WhyNotWritable(s.file);
      LogError("prefs: progress cannot be saved: " + s.file.string() + " can't be written (" +
               (why.empty() ? OneLine(reason) : why) +
               "); playing on its saved values, this session's changes are kept in memory only");
      return;
    }
    reason += "; reading it: " + readReason;
  }
  if (h != Health::kOk) {
    if (h == Health::kReadOnly)
      if (std::string why = WhyNotWritable(s.file); !why.empty()) reason = why + "; " + reason;
    LogError("prefs: could not open " + s.file.string() + " (" + OneLine(reason) +
             "); progress cannot be saved, keeping preferences in memory only");
    ConnectMemory(s);
  }
}

// The connection to use; before Open() that is a temporary in-memory store.
Store& Ready() {
  Store& s = TheStore();
  if (!s.db) {
    LogError(std::string("prefs: used ") + (s.opened ? "after a failed open" : "before PlayerPrefs::Open()") +
             "; keeping preferences in memory only");
    ConnectMemory(s);
  }
  return s;
}

// Binds a key; an empty view may have a null data pointer, which SQLite would bind as NULL.
void BindKey(sqlite3_stmt* stmt, std::string_view key) {
  sqlite3_bind_text(stmt, 1, key.empty() ? "" : key.data(), int(key.size()), SQLITE_STATIC);
}

// Steps a statement that returns no rows; gives SQLite's reason on failure, empty on success.
std::string Run(Store& s, sqlite3_stmt* stmt) {
  int rc = sqlite3_step(stmt);
  std::string error = rc == SQLITE_DONE ? std::string() : std::string(sqlite3_errmsg(s.db));
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  return error;
}

std::string Quoted(std::string_view key) {
  std::string text;
  text.reserve(key.size() + 2);
  text.append(1, '"').append(key).append(1, '"');
  return text;
}

struct Value {
  bool found = false;
  bool isFloat = false;
  int i = 0;
  float f = 0;
};

// A stored float of NULL is NaN: SQLite turns a bound NaN into NULL.
float ColumnFloat(sqlite3_stmt* stmt, int col) {
  if (sqlite3_column_type(stmt, col) == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
  return float(sqlite3_column_double(stmt, col));
}

Value Read(std::string_view key) {
  Store& s = Ready();
  Value v;
  if (!s.db) return v;
  sqlite3_stmt* stmt = s.st.get;
  BindKey(stmt, key);
  int rc = sqlite3_step(stmt);
  if (rc == SQLITE_ROW) {
    v.found = true;
    v.isFloat = sqlite3_column_int(stmt, 0) != 0;
    if (v.isFloat)
      v.f = ColumnFloat(stmt, 1);
    else
      v.i = sqlite3_column_int(stmt, 1);
  } else if (rc != SQLITE_DONE) {
    LogError("prefs: could not read " + Quoted(key) + " from " + s.Where() + ": " + sqlite3_errmsg(s.db));
  }
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  return v;
}

void Write(std::string_view key, bool isFloat, int i, float f) {
  Store& s = Ready();
  if (!s.db) return;
  sqlite3_stmt* stmt = s.st.set;
  BindKey(stmt, key);
  sqlite3_bind_text(stmt, 2, isFloat ? "float" : "int", -1, SQLITE_STATIC);
  if (isFloat)
    sqlite3_bind_double(stmt, 3, double(f));
  else
    sqlite3_bind_int(stmt, 3, i);
  if (std::string error = Run(s, stmt); !error.empty())
    LogError("prefs: could not store " + Quoted(key) + " in " + s.Where() + ": " + error);
}

}  // namespace

int PlayerPrefs::GetInt(std::string_view key) { return GetInt(key, 0); }

int PlayerPrefs::GetInt(std::string_view key, int def) {
  std::lock_guard lock(TheStore().mutex);
  Value v = Read(key);
  return v.found && !v.isFloat ? v.i : def;
}

float PlayerPrefs::GetFloat(std::string_view key) { return GetFloat(key, 0.0f); }

float PlayerPrefs::GetFloat(std::string_view key, float def) {
  std::lock_guard lock(TheStore().mutex);
  Value v = Read(key);
  return v.found && v.isFloat ? v.f : def;
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
  std::lock_guard lock(TheStore().mutex);
  Write(key, false, value, 0);
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
  std::lock_guard lock(TheStore().mutex);
  Write(key, true, 0, value);
}

bool PlayerPrefs::HasKey(std::string_view key) {
  std::lock_guard lock(TheStore().mutex);
  return Read(key).found;
}

void PlayerPrefs::DeleteKey(std::string_view key) {
  std::lock_guard lock(TheStore().mutex);
  Store& s = Ready();
  if (!s.db) return;
  BindKey(s.st.remove, key);
  if (std::string error = Run(s, s.st.remove); !error.empty())
    LogError("prefs: could not delete " + Quoted(key) + " in " + s.Where() + ": " + error);
}

void PlayerPrefs::DeleteAll() {
  std::lock_guard lock(TheStore().mutex);
  Store& s = Ready();
  if (!s.db) return;
  if (std::string error = Run(s, s.st.removeAll); !error.empty())
    LogError("prefs: could not delete all keys in " + s.Where() + ": " + error);
}

std::vector<PlayerPrefs::Entry> PlayerPrefs::All() {
  std::lock_guard lock(TheStore().mutex);
  Store& s = Ready();
  std::vector<Entry> entries;
  if (!s.db) return entries;
  sqlite3_stmt* stmt = s.st.all;
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    Entry e{};
    const char* key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    e.key.assign(key ? key : "", size_t(sqlite3_column_bytes(stmt, 0)));
    e.isFloat = sqlite3_column_int(stmt, 1) != 0;
    if (e.isFloat)
      e.floatValue = ColumnFloat(stmt, 2);
    else
      e.intValue = sqlite3_column_int(stmt, 2);
    entries.push_back(std::move(e));
  }
  if (rc != SQLITE_DONE) LogError("prefs: could not list the keys of " + s.Where() + ": " + sqlite3_errmsg(s.db));
  sqlite3_reset(stmt);
  return entries;
}

void PlayerPrefs::Open(const std::filesystem::path& dataDir) {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  s.Disconnect();
  s.opened = true;
  s.inMemory = false;
  s.file = dataDir / kFileName;
  OpenFile(s, dataDir);
}

void PlayerPrefs::Close() {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  s.Disconnect();
  s.opened = false;
  s.inMemory = false;
  s.file.clear();
}

bool PlayerPrefs::IsOpen() {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  return s.opened;
}

bool PlayerPrefs::IsInMemory() {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  return !s.db || s.inMemory;
}

std::filesystem::path PlayerPrefs::FilePath() {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  return s.file;
}

std::filesystem::path PlayerPrefs::DefaultDataDir(const std::string& overrideDir) {
  if (!overrideDir.empty()) return overrideDir;
  // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
    return fs::path(xdg) / "groundworks";
  fs::path home;
  if (const char* env = std::getenv("HOME"); env && *env) {
    home = env;
  } else {
    passwd entry{};
    passwd* found = nullptr;
    char buffer[4096];
    if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found && found->pw_dir)
      home = found->pw_dir;
    else
      home = ".";
  }
  return home / ".local" / "share" / "groundworks";
}

}  // namespace gw
