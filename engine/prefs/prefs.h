// The preference store: small int and float values kept by key in one SQLite file per player.
// This header is the module's manual; read it top to bottom.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace gw {

// ---------------------------------------------------------------------------------------------
// PlayerPrefs: all static, one store per process.
//
// Storage. The store is <dataDir>/prefs.sqlite3: one table keyed by key with a type column
// ("int" or "float"), in WAL mode with synchronous=NORMAL. Every write is its own committed
// transaction, so it is visible to every later read and survives a crash or kill of the game
// the moment the setter returns. Keys are any byte string, including the empty one. The log
// is copied back into the file by a worker thread with its own connection once it holds about
// a thousand pages, so no write waits for that; closing the store copies the rest.
//
// Types. A key holds one type at a time. Reading a key stored with the other type gives the
// caller's default; writing a key with the other type replaces it.
//
// Before Open(). Using the store before Open() (or after Close()) runs it on a temporary
// in-memory database and logs an error once: it never touches a file nobody chose, so a
// test or a harness run can't write into the player's real saves. What was written there is
// dropped when Open() switches to the file.
//
// Damaged files. Open() checks the file (PRAGMA quick_check plus the exact schema). A file
// that is not a healthy store (garbage, truncated, another schema, another program's
// database) is moved aside as prefs.sqlite3.corrupt-YYYYMMDD-HHMMSS (with -2, -3, ... when
// that name is taken), together with its -wal/-shm files; an error line names both files and
// the game starts from defaults on a fresh file. A file that can't be opened for another
// reason (unreadable, locked by another instance) is left where it is. When no file can be
// used at all (also when the directory can't be made), the error is logged and the store runs
// in memory so the game still plays.
//
// Read-only stores. A healthy file that can't be written (the file or its folder is read-only)
// is read once into memory: its saved values stay visible, and the session's writes live in
// memory on top of them and are lost at Close(). One error line says that progress cannot be
// saved and why; the file is never changed, and no -wal or -shm is left beside it.
//
// Errors. A failed read or write is logged through gw::LogError with the key, the file and
// SQLite's reason; a failed read gives the default. Nothing is thrown. Every error is one line.
//
// Threads. Calls are serialised by an internal mutex.

class PlayerPrefs {
 public:
  // --- values ---------------------------------------------------------------------------------
  static int GetInt(std::string_view key);  // default 0
  static int GetInt(std::string_view key, int def);
  static float GetFloat(std::string_view key);  // default 0.0
  static float GetFloat(std::string_view key, float def);
  static void SetInt(std::string_view key, int value);
  // Infinities, -0.0 and denormals round-trip exactly; any NaN comes back as a quiet NaN.
  static void SetFloat(std::string_view key, float value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  // Removes every key (tests and the harness's prefs.clear).
  static void DeleteAll();

  // --- opening --------------------------------------------------------------------------------
  // Opens (or creates) <dataDir>/prefs.sqlite3, making the directory on first use; closes the
  // store that was open before, if any.
  static void Open(const std::filesystem::path& dataDir);
  static void Close();
  // True between Open() and Close(), also when the store fell back to memory.
  static bool IsOpen();
  // True when values live only in memory: before Open(), after Close(), when Open() could not
  // create a file, or when the file is read-only.
  static bool IsInMemory();
  // <dataDir>/prefs.sqlite3 of the last Open(); empty before Open() and after Close().
  static std::filesystem::path FilePath();
  // --data-dir if given, else $XDG_DATA_HOME/groundworks (when set and absolute), else
  // ~/.local/share/groundworks ($HOME, or the password entry's home when HOME is unset). The app
  // loop passes --data-dir here; no other platform folder is consulted.
  static std::filesystem::path DefaultDataDir(const std::string& overrideDir = "");

  // --- listing --------------------------------------------------------------------------------
  // One stored key: an int key has floatValue 0, a float key has intValue 0.
  struct Entry {
    std::string key;
    bool isFloat;
    int intValue;
    float floatValue;
  };
  // Every stored key with its type and value, sorted by key bytes (the harness's print.prefs).
  static std::vector<Entry> All();
};

}  // namespace gw
