// Tests of damaged store files: each kind is moved aside under a dated name with its -wal and
// -shm, named in one error line, and the game starts from defaults on a fresh, working file.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <ctime>
#include <functional>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "tests/prefs/prefs_test_util.h"

namespace gw::test {
namespace {

// Puts broken or foreign files where the preference store expects its own, opens the store on them
// and compares what is left on disk and in the log. Each DamageCase carries a `make` step built
// from the small helpers for random bytes, raw SQL and cutting a file; the parameterized test runs
// it, takes a copy of the bytes, and only then opens the store. PlayerPrefs is shared by the whole
// process, so it has to be closed while a file is being prepared, which the fixture and RealStore
// both see to. Two further tests on the same fixture cover a name clash and a harmless empty file.
std::string Garbage(size_t size, unsigned seed) {
  // The generator's sequence is fixed by the C++ standard, so the same size and seed give the same
  // bytes again. The name-clash test relies on this and calls Garbage(4096, 6) a second time
  // instead of keeping a copy.
  std::mt19937 rng(seed);
  std::string bytes(size, '\0');
  for (char& b : bytes) b = char(rng());
  return bytes;
}

// Runs SQL on the file directly, past PlayerPrefs. sqlite3_open creates a missing file, so a case
// can build a whole database from nothing.
void Sql(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  char* error = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) ADD_FAILURE() << sql << ": " << error;
  sqlite3_free(error);
  sqlite3_close(db);
}

// A real store of several pages holding score = 7, closed (so fully checkpointed).
void RealStore(const fs::path& file) {
  // The store takes a directory and picks the file name itself, so `file` must be the fixture's
  // File() for the size check below to look at the right one.
  PlayerPrefs::Open(file.parent_path());
  PlayerPrefs::SetInt("score", 7);
  for (int n = 0; n < 400; ++n)
    PlayerPrefs::SetFloat("filler.key.long.enough.to.spread.over.pages." + std::to_string(n), float(n));
  PlayerPrefs::Close();
  // More than 32768 bytes, so the cases that cut at 13288 or overwrite bytes 8192 to 12287 land
  // well inside the file.
  ASSERT_GT(fs::file_size(file), 8 * 4096u);
}

void Truncate(const fs::path& file, uintmax_t size) { fs::resize_file(file, size); }

struct DamageCase {
  // Becomes part of the test's name, so it must be unique and made of letters, digits and
  // underscores.
  const char* name;
  std::function<void(const fs::path& file)> make;
  std::vector<std::string> companions;  // files beside it that must move along
};

// Starts each test with the store closed and an empty data directory.
class PrefsDamagedFile : public PrefsTest {
 protected:
  void SetUp() override {
    PrefsTest::SetUp();
    // Close before deleting: an open connection would go on working with the removed files.
    PlayerPrefs::Close();
    fs::remove_all(DataDir());
    fs::create_directories(DataDir());
  }
  // Every file in the data dir named like a moved-aside store (not its companions).
  std::vector<fs::path> Asides() const {
    // regex_match needs the whole name to fit. After the date and time only "-" and digits may
    // follow, so "-2" is accepted while "-wal" and "-shm" are not.
    static const std::regex name(R"(prefs\.sqlite3\.corrupt-\d{8}-\d{6}(-\d+)?)");
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(DataDir()))
      if (std::regex_match(e.path().filename().string(), name)) found.push_back(e.path());
    return found;
  }
};

// GoogleTest finds this through the argument's namespace and prints the case's name; otherwise it
// would dump the struct's raw bytes.
void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }

// Adds the parameter in a class of its own, so the plain TEST_F tests below can use the same
// set-up without one.
class PrefsDamaged : public PrefsDamagedFile, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(PrefsDamaged, IsMovedAsideAndTheGameStartsFromDefaults) {
  const DamageCase& c = GetParam();
  c.make(File());
  // The copies must be taken before Open(), which moves the files. companionBytes runs parallel to
  // c.companions, entry n belonging to suffix n.
  std::string original = ReadBytes(File());
  std::vector<std::string> companionBytes;
  for (const std::string& suffix : c.companions) companionBytes.push_back(ReadBytes(File().string() + suffix));
  ClearLog();

  PlayerPrefs::Open(DataDir());

  EXPECT_TRUE(PlayerPrefs::IsOpen());
  EXPECT_FALSE(PlayerPrefs::IsInMemory());
  // The real stores and the wrong-columns table hold score = 7, so a -1 here shows that nothing
  // was carried over from them.
  EXPECT_EQ(PlayerPrefs::GetInt("score", -1), -1);
  EXPECT_TRUE(PlayerPrefs::All().empty());

  std::vector<fs::path> asides = Asides();
  ASSERT_EQ(asides.size(), 1u);
  const fs::path& aside = asides[0];
  // Compared inside EXPECT_TRUE so that a mismatch prints the short message rather than thousands
  // of random bytes.
  EXPECT_TRUE(ReadBytes(aside) == original) << "the moved file's bytes changed";
  for (size_t n = 0; n < c.companions.size(); ++n)
    EXPECT_TRUE(ReadBytes(aside.string() + c.companions[n]) == companionBytes[n])
        << c.companions[n] << " was not moved along unchanged";
  // Suffixes the case did not list must be absent: for TruncatedWithAWal, "-wal" was compared
  // above, and "-shm" and "-journal" may not exist beside the moved file.
  for (const char* suffix : {"-wal", "-shm", "-journal"})
    if (std::find(c.companions.begin(), c.companions.end(), suffix) == c.companions.end()) {
      EXPECT_FALSE(fs::exists(aside.string() + suffix)) << "a stray " << suffix << " beside the moved file";
    }

  // Counts error lines that name both paths. The moved file's path begins with the store's own
  // path, so the space after File() is what proves that the original was named too.
  int namingBoth = 0;
  for (const std::string& line : LogHistory())
    if (line.rfind("error: ", 0) == 0 && line.find(File().string() + " ") != std::string::npos &&
        line.find(aside.string()) != std::string::npos)
      ++namingBoth;
  EXPECT_EQ(namingBoth, 1) << (LogHistory().empty() ? "nothing logged" : LogHistory()[0]);
  for (const std::string& line : LogHistory())
    EXPECT_EQ(line.find('\n'), std::string::npos) << "not one line: " << line;

  // The fresh file is a working store: no second move on the next open.
  PlayerPrefs::SetInt("score", 8);
  // Drops the expected error about the damage, so AnyError() below reports only on the reopening.
  ClearLog();
  Reopen();
  EXPECT_EQ(PlayerPrefs::GetInt("score", -1), 8);
  EXPECT_FALSE(AnyError()) << LogHistory()[0];
  EXPECT_EQ(Asides().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PrefsDamaged,
    ::testing::Values(DamageCase{"GarbageBytes", [](const fs::path& f) { WriteBytes(f, Garbage(10000, 1)); }, {}},
                      DamageCase{"GarbageWithWalAndShm",
                                 [](const fs::path& f) {
                                   // Different seeds and sizes for the three files, so swapping
                                   // the -wal with the -shm during the move would show up in the
                                   // comparison.
                                   WriteBytes(f, Garbage(8192, 2));
                                   WriteBytes(f.string() + "-wal", Garbage(5000, 3));
                                   WriteBytes(f.string() + "-shm", Garbage(32768, 4));
                                 },
                                 {"-wal", "-shm"}},
                      DamageCase{"EmptyFileBesideAWal",
                                 [](const fs::path& f) {
                                   // The log beside it is what makes this damage; an empty file
                                   // alone counts as a new store, as the last test shows.
                                   WriteBytes(f, "");
                                   WriteBytes(f.string() + "-wal", Garbage(5000, 7));
                                 },
                                 {"-wal"}},
                      DamageCase{"TextFile", [](const fs::path& f) { WriteBytes(f, "volume=0.5\ncoins=100\n"); }, {}},
                      DamageCase{"TruncatedToHalf",
                                 [](const fs::path& f) {
                                   RealStore(f);
                                   Truncate(f, fs::file_size(f) / 2);
                                 },
                                 {}},
                      DamageCase{"TruncatedWithAWal",
                                 [](const fs::path& f) {
                                   RealStore(f);
                                   Truncate(f, fs::file_size(f) / 2);
                                   WriteBytes(f.string() + "-wal", Garbage(5000, 8));
                                 },
                                 {"-wal"}},
                      DamageCase{"TruncatedMidPage",
                                 [](const fs::path& f) {
                                   RealStore(f);
                                   // 13288 bytes: three whole pages and 1000 bytes of the fourth.
                                   Truncate(f, 3 * 4096 + 1000);
                                 },
                                 {}},
                      DamageCase{"TruncatedInsideTheHeader",
                                 [](const fs::path& f) {
                                   RealStore(f);
                                   // Cuts inside SQLite's 100-byte file header, but past the
                                   // 16-byte signature at its start.
                                   Truncate(f, 60);
                                 },
                                 {}},
                      DamageCase{"OverwrittenPages",
                                 [](const fs::path& f) {
                                   RealStore(f);
                                   std::string bytes = ReadBytes(f);
                                   std::string junk = Garbage(4096, 5);
                                   // Replaces as many bytes as it puts in, so the file keeps its
                                   // size and the first page its header; only the third page is
                                   // junk.
                                   bytes.replace(2 * 4096, junk.size(), junk);
                                   WriteBytes(f, bytes);
                                 },
                                 {}},
                      // quick_check reports this over two lines; the error must still be one.
                      DamageCase{"BadFreeSpaceInAPageHeader",
                                 [](const fs::path& f) {
                                   RealStore(f);
                                   std::string bytes = ReadBytes(f);
                                   // Changes one byte, the sixth of the third page. XOR with a
                                   // non-zero mask cannot leave it as it was, whatever value it
                                   // had.
                                   bytes[2 * 4096 + 5] = char(bytes[2 * 4096 + 5] ^ 0x7f);
                                   WriteBytes(f, bytes);
                                 },
                                 {}},
                      DamageCase{"PrefsTableWithWrongColumns",
                                 [](const fs::path& f) {
                                   // A healthy database whose table has the right name and even a
                                   // score, so neither is enough for the file to be accepted.
                                   Sql(f,
                                       "CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER);"
                                       "INSERT INTO prefs VALUES('score', 7)");
                                 },
                                 {}},
                      DamageCase{"ForeignDatabase",
                                 [](const fs::path& f) {
                                   Sql(f,
                                       "CREATE TABLE invoices(id INTEGER PRIMARY KEY, total REAL);"
                                       "INSERT INTO invoices VALUES(1, 99.5)");
                                 },
                                 {}},
                      DamageCase{"OurTableInsideAnotherDatabase",
                                 [](const fs::path& f) {
                                   RealStore(f);
                                   // The store's own table is intact here; the extra one alone
                                   // must lead to the file being set aside.
                                   Sql(f, "CREATE TABLE invoices(id INTEGER PRIMARY KEY, total REAL)");
                                 },
                                 {}},
                      DamageCase{"OurTableMarkedByAnotherProgram",
                                 [](const fs::path& f) {
                                   RealStore(f);
                                   Sql(f, "PRAGMA application_id = 1234");
                                 },
                                 {}}),
    [](const auto& info) { return std::string(info.param.name); });

std::string Stamp(std::time_t t) {
  // Must give the same text as the store's own dated names, local time included, or the files made
  // below would not be in its way.
  std::tm local{};
  localtime_r(&t, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

TEST_F(PrefsDamagedFile, TakenDatedNameGetsASuffixAndIsLeftAlone) {
  // Occupy the dated names of the next few seconds, whichever one Open() lands on.
  std::time_t now = std::time(nullptr);
  std::vector<fs::path> taken;
  // Five names, from `now` to four seconds later, so Open() has to reach its move within that
  // time.
  for (std::time_t t = now; t < now + 5; ++t) {
    taken.push_back(File().string() + ".corrupt-" + Stamp(t));
    WriteBytes(taken.back(), "earlier damaged store");
  }
  WriteBytes(File(), Garbage(4096, 6));

  PlayerPrefs::Open(DataDir());

  for (const fs::path& p : taken) EXPECT_EQ(ReadBytes(p), "earlier damaged store") << p;
  std::vector<fs::path> asides = Asides();
  // The five files made here plus the one just moved: six.
  ASSERT_EQ(asides.size(), taken.size() + 1);
  int suffixed = 0;
  // A plain dated name ends in six digits, so an ending of "-2" can only be the added suffix.
  for (const fs::path& p : asides)
    if (p.string().size() > 2 && p.string().substr(p.string().size() - 2) == "-2") {
      ++suffixed;
      EXPECT_TRUE(ReadBytes(p) == Garbage(4096, 6)) << p;
    }
  EXPECT_EQ(suffixed, 1);
}

// Not damage: an empty file (as `touch` leaves) is simply a new store.
TEST_F(PrefsDamagedFile, EmptyFileIsANewStore) {
  WriteBytes(File(), "");
  PlayerPrefs::Open(DataDir());
  // Writing and reopening shows that the file itself became a store, not just that opening it
  // raised no error.
  PlayerPrefs::SetInt("score", 3);
  Reopen();
  EXPECT_EQ(PlayerPrefs::GetInt("score"), 3);
  EXPECT_TRUE(Asides().empty());
  EXPECT_FALSE(AnyError());
}

}  // namespace
}  // namespace gw::test
