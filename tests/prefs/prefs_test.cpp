// Tests of the preference store's values and opening: round trips, types, commits seen by other
// connections, logged write failures, read-only stores, the data directory.
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sqlite3.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "tests/prefs/prefs_test_util.h"

namespace gw::test {
namespace {

// A raw connection to the store's file, as another process would see it.
class RawDb {
 public:
  // Opens without the create flag, so a missing file is a test failure rather than a new empty
  // database. ADD_FAILURE is used because the ASSERT macros return from the function, which a
  // constructor does not allow.
  explicit RawDb(const fs::path& file) {
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
      ADD_FAILURE() << "could not open " << file << ": " << sqlite3_errmsg(db_);
  }
  // SQLite normally hands out a handle even when opening fails, so it is closed in either case;
  // closing a null one does nothing.
  ~RawDb() { sqlite3_close_v2(db_); }
  RawDb(const RawDb&) = delete;
  RawDb& operator=(const RawDb&) = delete;

  // Takes several statements separated by semicolons and stops at the first that fails.
  void Exec(const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK)
      ADD_FAILURE() << sql << ": " << (error ? error : "?");
    sqlite3_free(error);
  }
  // First column of the first row as text; nullopt when there is no row.
  std::optional<std::string> Text(const std::string& sql) {
    // Stays null when the SQL does not compile, and finalizing null does nothing. Such an error
    // also gives nullopt, so a caller that expects nullopt should know from elsewhere that its
    // query is valid.
    sqlite3_stmt* stmt = nullptr;
    std::optional<std::string> result;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
      result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    // The text belongs to the statement and was copied into `result` before this. Finalizing also
    // ends the read, so the next call sees commits made in the meantime.
    sqlite3_finalize(stmt);
    return result;
  }

 private:
  sqlite3* db_ = nullptr;
};

// ---------------------------------------------------------------------------------------------
// Values

struct Stored {
  std::string key;
  // Chooses which of `i` and `f` is stored. The other one must be 0, because the test expects
  // All() to report 0 for the type a key does not have.
  bool isFloat;
  int i;
  float f;
};

// Extremes of both types and keys that would break SQL built by splicing text.
const std::vector<Stored> kValues = {
    {"", false, 11, 0},
    {"coins", false, std::numeric_limits<int>::max(), 0},
    {"debt", false, std::numeric_limits<int>::min(), 0},
    {"zero", false, 0, 0},
    {"it's; DROP TABLE prefs; --", false, -1, 0},
    {"Bagger \xE2\x80\x93 Stufe 3", true, 0, 0.1f},
    {"neg.zero", true, 0, -0.0f},
    {"tiny", true, 0, std::numeric_limits<float>::denorm_min()},
    {"huge", true, 0, -std::numeric_limits<float>::max()},
    {"inf", true, 0, std::numeric_limits<float>::infinity()},
    {"nan", true, 0, std::numeric_limits<float>::quiet_NaN()},
    {std::string("nul\0byte", 8), false, 42, 0},
};

// Compares bits because == calls -0.0 and 0.0 equal, and the sign has to survive. NaN is handled
// apart: NaN never equals itself, and any NaN counts as a match for another.
bool SameFloat(float a, float b) {
  return std::isnan(a) ? std::isnan(b) : std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

TEST_F(PrefsTest, ValuesSurviveCloseAndOpenExactly) {
  for (const Stored& v : kValues) {
    // A default-made view has no data pointer at all; it must still mean the empty key.
    std::string_view key = v.key.empty() ? std::string_view() : std::string_view(v.key);
    if (v.isFloat)
      PlayerPrefs::SetFloat(key, v.f);
    else
      PlayerPrefs::SetInt(key, v.i);
  }
  // From here the values have to come from the file, not from anything the first session kept in
  // memory.
  Reopen();
  ASSERT_TRUE(fs::exists(File()));

  for (const Stored& v : kValues) {
    SCOPED_TRACE("key \"" + v.key + "\"");
    EXPECT_TRUE(PlayerPrefs::HasKey(v.key));
    // No entry holds 5, so a key that was lost or has the wrong type shows up as the default.
    if (v.isFloat)
      EXPECT_TRUE(SameFloat(PlayerPrefs::GetFloat(v.key, 5.0f), v.f)) << PlayerPrefs::GetFloat(v.key);
    else
      EXPECT_EQ(PlayerPrefs::GetInt(v.key, 5), v.i);
  }

  std::vector<Stored> sorted = kValues;
  // All() must list keys in byte order, which is how std::string compares: the empty key first,
  // then "Bagger ...", because capitals sort before the lower-case "coins".
  std::sort(sorted.begin(), sorted.end(), [](auto& a, auto& b) { return a.key < b.key; });
  std::vector<PlayerPrefs::Entry> all = PlayerPrefs::All();
  // Has to stop the test on a mismatch, since the loop below indexes both lists with the same n.
  ASSERT_EQ(all.size(), sorted.size());
  for (size_t n = 0; n < all.size(); ++n) {
    SCOPED_TRACE("entry " + std::to_string(n));
    EXPECT_EQ(all[n].key, sorted[n].key);
    EXPECT_EQ(all[n].isFloat, sorted[n].isFloat);
    EXPECT_EQ(all[n].intValue, sorted[n].i);
    EXPECT_TRUE(SameFloat(all[n].floatValue, sorted[n].f));
  }
  EXPECT_FALSE(AnyError()) << LogHistory().front();
}

// What a key reads as after a sequence of writes, in this session and after reopening.
struct TypeCase {
  const char* name;
  std::function<void()> write;
  bool has;
  // A 7 here, or a 2.5f in asFloat, means the key is not readable as that type and the default
  // came back. No case may therefore store either value.
  int asInt;      // GetInt(key, 7)
  float asFloat;  // GetFloat(key, 2.5f)
};

void PrintTo(const TypeCase& c, std::ostream* out) { *out << c.name; }

class PrefsTypes : public PrefsTest, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(PrefsTypes, AKeyReadsOnlyAsItsStoredType) {
  const TypeCase& c = GetParam();
  c.write();
  // The first pass reads in the session that wrote, then the Reopen() at the end of the body makes
  // the second read from the file.
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass == 0 ? "same session" : "after reopening");
    EXPECT_EQ(PlayerPrefs::HasKey("k"), c.has);
    EXPECT_EQ(PlayerPrefs::GetInt("k", 7), c.asInt);
    EXPECT_EQ(PlayerPrefs::GetFloat("k", 2.5f), c.asFloat);
    // Without a default the getters fall back to 0, so the expectation is derived: for the Float
    // case asInt is 7, which becomes 0, while asFloat is 1.25 and stays 1.25.
    EXPECT_EQ(PlayerPrefs::GetInt("k"), c.asInt == 7 ? 0 : c.asInt);
    EXPECT_EQ(PlayerPrefs::GetFloat("k"), c.asFloat == 2.5f ? 0.0f : c.asFloat);
    // A change of type must replace the entry. IntThenFloat still counts one, not an int and a
    // float under the same key.
    EXPECT_EQ(PlayerPrefs::All().size(), c.has ? 1u : 0u);
    Reopen();
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, PrefsTypes,
                         ::testing::Values(TypeCase{"Missing", [] {}, false, 7, 2.5f},
                                           TypeCase{"Int", [] { PlayerPrefs::SetInt("k", 5); }, true, 5, 2.5f},
                                           TypeCase{"Float", [] { PlayerPrefs::SetFloat("k", 1.25f); }, true, 7, 1.25f},
                                           TypeCase{"IntThenFloat",
                                                    [] {
                                                      PlayerPrefs::SetInt("k", 5);
                                                      PlayerPrefs::SetFloat("k", 1.25f);
                                                    },
                                                    true, 7, 1.25f},
                                           TypeCase{"FloatThenInt",
                                                    [] {
                                                      PlayerPrefs::SetFloat("k", 1.25f);
                                                      PlayerPrefs::SetInt("k", 5);
                                                    },
                                                    true, 5, 2.5f},
                                           TypeCase{"Deleted",
                                                    [] {
                                                      PlayerPrefs::SetInt("k", 5);
                                                      PlayerPrefs::DeleteKey("k");
                                                    },
                                                    false, 7, 2.5f},
                                           TypeCase{"DeletedAll",
                                                    [] {
                                                      PlayerPrefs::SetInt("k", 5);
                                                      // A second key, so that a DeleteAll() which removed
                                                      // only "k" would leave one entry and fail the size
                                                      // check.
                                                      PlayerPrefs::SetFloat("j", 1);
                                                      PlayerPrefs::DeleteAll();
                                                    },
                                                    false, 7, 2.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

// A write that sat in an open transaction would be invisible to another connection and lost
// on a crash; each one must be committed when the setter returns.
TEST_F(PrefsTest, EachWriteIsCommittedWhenTheSetterReturns) {
  RawDb other(File());
  // In WAL mode this connection can read while the store's own stays open, which the checks below
  // depend on.
  EXPECT_EQ(other.Text("PRAGMA journal_mode"), "wal");
  for (int coins : {250, 251, -3}) {
    PlayerPrefs::SetInt("coins", coins);
    // Text() gives the column as text, so -3 is compared as "-3". These reads also show that the
    // query is valid, so the nullopt after DeleteKey does mean that the row is gone.
    EXPECT_EQ(other.Text("SELECT value FROM prefs WHERE key = 'coins'"), std::to_string(coins));
  }
  PlayerPrefs::DeleteKey("coins");
  EXPECT_EQ(other.Text("SELECT value FROM prefs WHERE key = 'coins'"), std::nullopt);
}

// A trigger added by another connection makes every write fail inside SQLite.
struct FailingWrite {
  const char* name;
  std::function<void()> write;
  // What follows "could not " in the log line, up to " in " and the file's path.
  const char* logged;
};

void PrintTo(const FailingWrite& c, std::ostream* out) { *out << c.name; }

class PrefsWriteFailure : public PrefsTest, public ::testing::WithParamInterface<FailingWrite> {};

TEST_P(PrefsWriteFailure, IsLoggedAndLeavesTheOldValue) {
  // Stored before the triggers exist, as they would refuse it. The row is needed for DeleteAll
  // too: a delete trigger fires once for each row, so an empty table would give no error.
  PlayerPrefs::SetInt("coins", 1);
  {
    RawDb other(File());
    // RAISE(ABORT) undoes the statement and passes 'refused' on as SQLite's error text, which the
    // log line must end with. An insert trigger and a delete trigger between them cover the four
    // writes.
    other.Exec(
        "CREATE TRIGGER no_insert BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'refused'); END;"
        "CREATE TRIGGER no_delete BEFORE DELETE ON prefs BEGIN SELECT RAISE(ABORT, 'refused'); END");
  }
  ClearLog();
  GetParam().write();
  EXPECT_TRUE(
      LogContains(std::string("error: prefs: could not ") + GetParam().logged + " in " + File().string() + ": refused"))
      << (LogHistory().empty() ? "nothing logged" : LogHistory().back());
  // Read through the store, so neither the file nor the running session may have taken on the
  // refused value.
  EXPECT_EQ(PlayerPrefs::GetInt("coins", -1), 1);

  // The failed statement must not leave the connection stuck in a transaction.
  RawDb(File()).Exec("DROP TRIGGER no_insert; DROP TRIGGER no_delete");
  PlayerPrefs::SetInt("coins", 2);
  // Reopening shows that the 2 was committed, not merely held in a transaction that never ended.
  Reopen();
  EXPECT_EQ(PlayerPrefs::GetInt("coins", -1), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Writes, PrefsWriteFailure,
    ::testing::Values(FailingWrite{"SetInt", [] { PlayerPrefs::SetInt("coins", 9); }, "store \"coins\""},
                      FailingWrite{"SetFloat", [] { PlayerPrefs::SetFloat("coins", 9); }, "store \"coins\""},
                      FailingWrite{"DeleteKey", [] { PlayerPrefs::DeleteKey("coins"); }, "delete \"coins\""},
                      FailingWrite{"DeleteAll", [] { PlayerPrefs::DeleteAll(); }, "delete all keys"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Opening

// Sets or unsets environment variables for one test and puts the old values back.
class EnvGuard {
 public:
  // Changes the environment of the whole process. A null `value` unsets the variable.
  void Set(const char* name, const char* value) {
    // Only the first Set() of a name saves the old value; a later one would otherwise save what
    // the test itself had put there.
    if (!saved_.count(name)) {
      const char* old = std::getenv(name);
      // Copied into a string because setenv may invalidate the pointer from getenv. nullopt
      // records that the variable was unset, which is not the same as empty.
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~EnvGuard() {
    for (const auto& [name, value] : saved_) {
      if (value)
        setenv(name.c_str(), value->c_str(), 1);
      else
        unsetenv(name.c_str());
    }
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

TEST_F(PrefsTest, BeforeOpenRunsInMemoryAndTouchesNoFile) {
  PlayerPrefs::Close();
  fs::path home = temp_.path() / "home";
  fs::create_directories(home);
  EnvGuard env;
  // With both variables pointing below `home`, a store wrongly made in the default place would
  // land there, and the is_empty check would find it.
  env.Set("HOME", home.c_str());
  env.Set("XDG_DATA_HOME", (home / "xdg").c_str());
  ClearLog();

  PlayerPrefs::SetInt("early", 3);
  EXPECT_EQ(PlayerPrefs::GetInt("early"), 3);
  EXPECT_TRUE(PlayerPrefs::IsInMemory());
  EXPECT_FALSE(PlayerPrefs::IsOpen());
  EXPECT_EQ(PlayerPrefs::FilePath(), fs::path());
  // The writes and reads above all came before Open(), yet the complaint is logged once, not per
  // call.
  ASSERT_EQ(LogHistory().size(), 1u);
  EXPECT_TRUE(LogContains("error: prefs: used before PlayerPrefs::Open()"));
  EXPECT_TRUE(fs::is_empty(home));

  PlayerPrefs::Open(DataDir());
  EXPECT_FALSE(PlayerPrefs::IsInMemory());
  EXPECT_EQ(PlayerPrefs::FilePath(), File());
  // What was set before Open() is dropped, not copied into the file.
  EXPECT_FALSE(PlayerPrefs::HasKey("early"));
}

// Places where no store file can be made: the game must still play, on memory.
struct NoFileCase {
  const char* name;
  // Sets up the obstacle below the temp directory and returns the data directory to open.
  std::function<fs::path(const fs::path& temp)> dataDir;
};

void PrintTo(const NoFileCase& c, std::ostream* out) { *out << c.name; }

class PrefsNoFile : public PrefsTest, public ::testing::WithParamInterface<NoFileCase> {};

TEST_P(PrefsNoFile, RunsInMemoryWithAnError) {
  // Close first: one of the cases deletes the data directory that the fixture's store lives in.
  PlayerPrefs::Close();
  ClearLog();
  fs::path dir = GetParam().dataDir(temp_.path());
  PlayerPrefs::Open(dir);
  // Open and in memory at once: the fallback counts as an open store, unlike use before Open(),
  // where IsOpen() is false.
  EXPECT_TRUE(PlayerPrefs::IsOpen());
  EXPECT_TRUE(PlayerPrefs::IsInMemory());
  EXPECT_TRUE(LogContains("error: prefs: could not")) << (LogHistory().empty() ? "" : LogHistory()[0]);
  EXPECT_TRUE(LogContains(dir.string()));

  // The failure is reported when opening; later writes to memory must not log errors of their own.
  ClearLog();
  PlayerPrefs::SetFloat("volume", 0.5f);
  EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.5f);
  EXPECT_FALSE(AnyError());
}

INSTANTIATE_TEST_SUITE_P(Places, PrefsNoFile,
                         ::testing::Values(NoFileCase{"DirectoryUnderARegularFile",
                                                      [](const fs::path& temp) {
                                                        // A directory cannot be made below a regular file,
                                                        // whoever runs the test, so this works for root as
                                                        // well.
                                                        WriteBytes(temp / "blocker", "x");
                                                        return temp / "blocker" / "data";
                                                      }},
                                           NoFileCase{"StoreNameTakenByADirectory",
                                                      [](const fs::path& temp) {
                                                        fs::remove_all(temp / "data");
                                                        // The folder itself is fine here, but SQLite cannot
                                                        // open a directory as a database. The old folder is
                                                        // removed first so that the name is free.
                                                        fs::create_directories(temp / "data" / "prefs.sqlite3");
                                                        return temp / "data";
                                                      }}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Read-only stores
// Root ignores file modes; for the calling thread (capabilities are per thread) this drops
// that override while it lives, so a read-only mode means to the test what it means to a player.
class HonourFileModes {
 public:
  HonourFileModes() {
    header_.version = _LINUX_CAPABILITY_VERSION_3;
    // On failure active_ stays false, so the destructor leaves the capabilities alone.
    if (syscall(SYS_capget, &header_, saved_) != 0) return;
    __user_cap_data_struct dropped[2] = {saved_[0], saved_[1]};
    // The sets are arrays of 32-bit words: cap / 32 picks the word and cap % 32 the bit. Both
    // capabilities, 1 and 2, are in word 0. Only the effective set is cleared; they stay
    // permitted, which is what lets the destructor take them back.
    for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) dropped[cap / 32].effective &= ~(1u << (cap % 32));
    active_ = syscall(SYS_capset, &header_, dropped) == 0;
  }
  ~HonourFileModes() {
    if (active_) syscall(SYS_capset, &header_, saved_);
  }
  HonourFileModes(const HonourFileModes&) = delete;
  HonourFileModes& operator=(const HonourFileModes&) = delete;

 private:
  // The zeroed pid means the calling thread, so the object must be destroyed on the thread that
  // made it.
  __user_cap_header_struct header_{};
  __user_cap_data_struct saved_[2]{};
  bool active_ = false;
};

struct ReadOnlyCase {
  const char* name;
  bool file;    // the store file is read-only
  bool folder;  // its folder is read-only
};

void PrintTo(const ReadOnlyCase& c, std::ostream* out) { *out << c.name; }

class PrefsReadOnly : public PrefsTest, public ::testing::WithParamInterface<ReadOnlyCase> {
 protected:
  void TearDown() override {
    // Runs even when an ASSERT ended the test early, and comes before the base clean-up because
    // nothing can be deleted from a read-only folder.
    SetModes(false);
    PrefsTest::TearDown();
  }
  // 0555 keeps reading and searching the folder but forbids new files in it, such as SQLite's -wal
  // and -shm. The error_code overload keeps a failed change from throwing, which matters in
  // TearDown.
  void SetModes(bool readOnly) {
    std::error_code ec;
    if (GetParam().file) fs::permissions(File(), readOnly ? fs::perms(0444) : fs::perms(0644), ec);
    if (GetParam().folder) fs::permissions(DataDir(), readOnly ? fs::perms(0555) : fs::perms(0755), ec);
  }
  static std::vector<std::string> Errors() {
    std::vector<std::string> errors;
    for (const std::string& line : LogHistory())
      if (line.rfind("error: ", 0) == 0) errors.push_back(line);
    return errors;
  }
};

TEST_P(PrefsReadOnly, ShowsTheSavedValuesAndKeepsChangesInMemory) {
  PlayerPrefs::SetInt("Cash", 2500);
  PlayerPrefs::SetFloat("sound", 0.5f);
  PlayerPrefs::SetInt("T_Levels", 4);
  PlayerPrefs::Close();
  // Taken after Close(), when the log has been copied back and the file holds all three values.
  const std::string bytes = ReadBytes(File());
  SetModes(true);
  {
    // Limited to this block so that the modes bind only the read-only session; the clean-up after
    // it has the usual rights again.
    HonourFileModes modes;
    ClearLog();
    PlayerPrefs::Open(DataDir());

    EXPECT_TRUE(PlayerPrefs::IsOpen());
    EXPECT_TRUE(PlayerPrefs::IsInMemory());
    EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 2500);
    EXPECT_EQ(PlayerPrefs::GetFloat("sound"), 0.5f);
    std::vector<std::string> errors = Errors();
    // A single line must tell the whole story: that progress is not saved, and which file is
    // concerned. It is an ASSERT because errors[0] is read next.
    ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "nothing logged" : errors.back());
    EXPECT_NE(errors[0].find("progress cannot be saved"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(File().string()), std::string::npos) << errors[0];
    EXPECT_EQ(errors[0].find('\n'), std::string::npos) << errors[0];

    // The session plays on: writes and deletes hold until the store closes, silently.
    ClearLog();
    PlayerPrefs::SetInt("Cash", 5000);
    PlayerPrefs::DeleteKey("T_Levels");
    EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 5000);
    EXPECT_FALSE(PlayerPrefs::HasKey("T_Levels"));
    // Three keys were saved and one deleted, which leaves "Cash" and "sound".
    EXPECT_EQ(PlayerPrefs::All().size(), 2u);
    EXPECT_TRUE(Errors().empty()) << Errors()[0];
    // Closed while the modes still bind, so an attempt to write the changes back at this point
    // would meet them as well.
    PlayerPrefs::Close();
  }
  SetModes(false);
  EXPECT_TRUE(ReadBytes(File()) == bytes) << "the read-only file changed";
  for (const char* suffix : {"-wal", "-shm", "-journal"})
    EXPECT_FALSE(fs::exists(File().string() + suffix)) << "a stray " << suffix;

  // Writable again: the file still holds what was saved before.
  PlayerPrefs::Open(DataDir());
  EXPECT_FALSE(PlayerPrefs::IsInMemory());
  // The saved 2500, not the session's 5000; the deleted "T_Levels" is back for the same reason.
  EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 2500);
  EXPECT_EQ(PlayerPrefs::GetInt("T_Levels"), 4);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PrefsReadOnly,
                         ::testing::Values(ReadOnlyCase{"File", true, false}, ReadOnlyCase{"Folder", false, true},
                                           ReadOnlyCase{"FileAndFolder", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct DataDirCase {
  const char* name;
  // Empty means no override; otherwise it is used as it stands, without the "groundworks" folder
  // that the other two get.
  std::string overrideDir;
  const char* xdg;  // nullptr: unset
  const char* home;
  fs::path expected;
};

void PrintTo(const DataDirCase& c, std::ostream* out) { *out << c.name; }

// Not based on PrefsTest: DefaultDataDir() is only asked for a path here, so no store or temp
// directory is needed.
class PrefsDataDir : public ::testing::TestWithParam<DataDirCase> {};

TEST_P(PrefsDataDir, FollowsOverrideThenXdgThenHome) {
  const DataDirCase& c = GetParam();
  EnvGuard env;
  // A null `xdg` unsets the variable. Unset, empty and relative values must all lead to the path
  // below HOME.
  env.Set("XDG_DATA_HOME", c.xdg);
  env.Set("HOME", c.home);
  EXPECT_EQ(PlayerPrefs::DefaultDataDir(c.overrideDir), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrefsDataDir,
    ::testing::Values(DataDirCase{"OverrideWins", "/srv/run1", "/xdg", "/home/p", "/srv/run1"},
                      DataDirCase{"Xdg", "", "/xdg", "/home/p", "/xdg/groundworks"},
                      DataDirCase{"XdgUnset", "", nullptr, "/home/p", "/home/p/.local/share/groundworks"},
                      DataDirCase{"XdgEmpty", "", "", "/home/p", "/home/p/.local/share/groundworks"},
                      DataDirCase{"XdgRelativeIsIgnored", "", "rel/xdg", "/home/p",
                                  "/home/p/.local/share/groundworks"}),
    [](const auto& info) { return std::string(info.param.name); });

// Writes leave the log to a worker: once a thousand pages or so are in it, the values reach the
// file itself while the game goes on, with no call of the store's own.
TEST_F(PrefsTest, TheLogIsCopiedIntoTheFileInTheBackground) {
  const auto fileSize = [&] { return fs::file_size(File()); };
  const auto before = fileSize();
  // Each call commits on its own and adds at least one page to the log, so 3000 of them go far
  // past the thousand or so that start the copying.
  for (int n = 0; n < 3000; ++n) PlayerPrefs::SetInt("progress.level." + std::to_string(n), n);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // Writes go to the log, so the file itself grows only when the log is copied into it; 64 KiB is
  // sixteen pages of 4096 bytes. The loop asks only for the file's size and never calls the store,
  // which leaves the growth to the background. The deadline just bounds a failing run.
  while (fileSize() < before + 64 * 1024 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_GE(fileSize(), before + 64 * 1024) << "the log was never checkpointed";
  EXPECT_EQ(PlayerPrefs::GetInt("progress.level.2999"), 2999);
  Reopen();
  EXPECT_EQ(PlayerPrefs::GetInt("progress.level.1234"), 1234);
  EXPECT_FALSE(AnyError());
}

}  // namespace
}  // namespace gw::test
