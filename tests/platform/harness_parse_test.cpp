// The script format: words, quotes and comments, and the lines refused before anything runs,
// each with its file, line and reason.
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/platform/harness_test_util.h"
#include "tests/support/temp_store.h"

namespace harness_test {
namespace {

using ::testing::ElementsAre;

// The "q:" prefix keeps quoting visible in the comparisons, since the parser tells a quoted word
// from a bare one with the same text.
std::vector<std::string> Words(const gw::ScriptLine& line) {
  std::vector<std::string> out;
  for (const auto& w : line.words) out.push_back((w.quoted ? "q:" : "") + w.text);
  return out;
}

TEST_F(HarnessTest, SplitsWordsQuotesAndComments) {
  std::vector<std::string> errors;
  const gw::Script script = gw::ParseScript("t.gw",
                                            "# a comment line\n"
                                            "\n"
                                            "   \t \n"
                                            "expect.log \"say \\\"hi\\\" \\\\ # not a comment\"  # a comment\n"
                                            "prefs.int  Coins\t-5\r\n"
                                            "print \"@Root/Target\"",
                                            errors);
  ASSERT_THAT(errors, ElementsAre());
  ASSERT_EQ(script.lines.size(), 3u);
  EXPECT_EQ(script.lines[0].number, 4);
  EXPECT_THAT(Words(script.lines[0]), ElementsAre("expect.log", "q:say \"hi\" \\ # not a comment"));
  EXPECT_EQ(script.lines[1].number, 5);
  // A run of spaces or a tab separates words, and the carriage return of a CRLF ending is dropped
  // rather than joined to "-5".
  EXPECT_THAT(Words(script.lines[1]), ElementsAre("prefs.int", "Coins", "-5"));
  EXPECT_THAT(Words(script.lines[2]), ElementsAre("print", "q:@Root/Target"));
}

TEST_F(HarnessTest, RefusesLinesThatCannotBeParsed) {
  struct Case {
    const char* line;
    const char* error;  // after "t.gw:1: "
  };
  // Types, operations and call arguments are checked while parsing, so Gauge must be registered by
  // then. Expectations are reported without "expect.", because until takes the same names:
  // "expect.pref.float K 1 2 3" counts four arguments for pref.float. In "until scene timeout 3"
  // the last two words are the timeout, which leaves scene with none.
  const Case cases[] = {
      {"expect.log \"open", "the quoted string is not closed"},
      {"expect.log \"bad \\q\"", "unknown escape \\q in a quoted string"},
      {"expect.log ab\"c\"", "a quote inside a word; quote the whole word"},
      {"expect.log \"a\"b", "a closing quote must be followed by a space"},
      {"jump 3", "unknown command \"jump\""},
      {"\"frames\" 3", "unknown command \"frames\""},
      {"expect.nothing 3", "unknown command \"expect.nothing\""},
      {"frames", "frames takes 1 argument (frames N), got 0"},
      {"prefs.int Coins", "prefs.int takes 2 arguments (prefs.int KEY VALUE), got 1"},
      {"expect.pref.float K 1 2 3", "pref.float takes 2 to 3 arguments (pref.float KEY VALUE [TOLERANCE]), got 4"},
      {"frames ten", "\"ten\" is not an integer"},
      {"frames -1", "frames must be 0 or more, not -1"},
      {"seconds -0.5", "seconds must be 0 or more, not -0.5"},
      {"prefs.int Coins 1.5", "\"1.5\" is not an integer"},
      {"prefs.float Speed fast", "\"fast\" is not a number"},
      {"prefs.float Speed inf", "\"inf\" is not a finite number"},
      {"expect.pref.float Speed 1 -0.1", "the tolerance must be 0 or more, not -0.1"},
      {"call Gauge", "\"Gauge\" is not Type.Method"},
      {"call Nope.Add 1", "unknown type \"Nope\""},
      {"call Gauge.Fly", "Gauge has no operation \"Fly\""},
      {"call Gauge.Add", "Gauge.Add needs an argument: an integer"},
      {"call Gauge.Win 3", "Gauge.Win takes no argument"},
      {"call Gauge.Add many", "Gauge.Add: expected a whole number, found \"many\""},
      {"expect.static Gauge.count ~ 3", "\"~\" is not one of == != < <= > >="},
      {"expect.static Gauge 3 4", "\"Gauge\" is not Type.field"},
      {"expect.static Nope.x == 1", "unknown type \"Nope\""},
      {"expect.static Gauge.items[x] == 1",
       "\"Gauge.items[x]\": an index is written [N] with N a whole number, at the end"},
      {"print Root/Target", "\"Root/Target\" is not a PATH (@object/path or Type.field)"},
      {"print @", "\"@\" is not an object path (@Name/Child)"},
      {"until", "until needs an expectation (until EXPECTATION [timeout S])"},
      {"until nothing 1", "until: unknown expectation \"nothing\""},
      {"until scene Test timeout soon", "until timeout: \"soon\" is not a number of seconds"},
      {"until scene timeout 3", "until scene takes 1 argument (scene NAME), got 0"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> errors;
    const gw::Script script = gw::ParseScript("t.gw", c.line, errors);
    EXPECT_THAT(errors, ElementsAre(std::string("t.gw:1: ") + c.error)) << c.line;
    EXPECT_TRUE(script.lines.empty()) << c.line;
  }
}

TEST_F(HarnessTest, ReportsEveryBadLineAndKeepsNothing) {
  std::vector<std::string> errors;
  const gw::Script script = gw::ParseScript("t.gw", "frames 1\nfly\nframes 1\nframes x\n", errors);
  EXPECT_THAT(errors, ElementsAre("t.gw:2: unknown command \"fly\"", "t.gw:4: \"x\" is not an integer"));
  EXPECT_TRUE(script.lines.empty());
}

TEST_F(HarnessTest, UntilTakesTheTimeoutOnlyAsTheLastTwoWords) {
  std::vector<std::string> errors;
  // On the first line "timeout" is the text to look for, since no number follows it. On the
  // second, the last two words are the limit and the first timeout is the text.
  gw::ParseScript("t.gw", "until log \"timeout\"\nuntil log timeout timeout 2\n", errors);
  EXPECT_THAT(errors, ElementsAre());
}

TEST_F(HarnessTest, RefusesDurationsThatWouldNeverEnd) {
  struct Case {
    const char* line;
    const char* error;  // after "t.gw:1: "
  };
  // The two limits agree: 1000000 s at 60 frames a second is 60000000 frames. 1e400 is beyond a
  // double and twenty nines are beyond 64 bits, yet both get the range message rather than "not a
  // number". Long values are cut to 12 characters followed by their full length: twenty nines
  // after a minus show the minus, 11 nines and "(21 characters)".
  const Case cases[] = {
      {"seconds 1e18", "seconds must be at most 1000000, not 1e18"},
      {"seconds 1e400", "seconds must be at most 1000000, not 1e400"},
      {"seconds 1000000.1", "seconds must be at most 1000000, not 1000000.1"},
      {"seconds nan", "seconds must be a number, not nan"},
      {"seconds inf", "seconds must be at most 1000000, not inf"},
      {"until scene Other timeout 1e18", "until timeout: seconds must be at most 1000000, not 1e18"},
      {"until scene Other timeout -nan", "until timeout: seconds must be a number, not -nan"},
      {"frames 60000001", "frames must be at most 60000000, not 60000001"},
      {"frames 99999999999999999999", "frames must be at most 60000000, not 999999999999... (20 characters)"},
      {"frames -99999999999999999999", "frames must be 0 or more, not -99999999999... (21 characters)"},
      {"seconds 1234567890123456789012345x", "\"123456789012... (26 characters)\" is not a number of seconds"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> errors;
    gw::ParseScript("t.gw", c.line, errors);
    EXPECT_THAT(errors, ElementsAre(std::string("t.gw:1: ") + c.error)) << c.line;
  }
  // The limits themselves, a tiny positive time and a leading plus still read.
  std::vector<std::string> errors;
  // 1e-400 is too small for a double and rounds to zero, so the parser must not treat that
  // underflow as an error. Both upper bounds are inclusive.
  gw::ParseScript(
      "t.gw", "frames 60000000\nseconds 1000000\nseconds 1e-400\nframes +2\nuntil scene Other timeout 1e6\n", errors);
  EXPECT_THAT(errors, ElementsAre());
}

TEST_F(HarnessTest, IgnoresALeadingByteOrderMark) {
  std::vector<std::string> errors;
  // The literal is split after the mark because a hex escape takes every hex digit that follows:
  // \xBF directly before "frames" would swallow the f.
  const gw::Script script = gw::ParseScript("t.gw",
                                            "\xEF\xBB\xBF"
                                            "frames 2\nexpect.scene Test\n",
                                            errors);
  ASSERT_THAT(errors, ElementsAre());
  ASSERT_EQ(script.lines.size(), 2u);
  EXPECT_THAT(Words(script.lines[0]), ElementsAre("frames", "2"));
  EXPECT_EQ(script.lines[0].number, 1);
  // Only at the very start: elsewhere it is part of a word.
  gw::ParseScript("t.gw",
                  "frames 2\n\xEF\xBB\xBF"
                  "frames 2\n",
                  errors);
  // The list was still empty after the first parse, so this is its sole entry. The mark's bytes
  // belong to the word, which makes the command unknown, and the message repeats them.
  EXPECT_THAT(errors, ElementsAre("t.gw:2: unknown command \"\xEF\xBB\xBF"
                                  "frames\""));
}

TEST_F(HarnessTest, LoadScriptNamesWhatAnUnreadableFileIs) {
  const gw::test::TempDir temp("gw-script");
  const std::filesystem::path& dir = temp.path();
  // Opening a FIFO for reading normally blocks until a writer appears, so the loader has to look
  // at the file's type first or this test would hang.
  ASSERT_EQ(mkfifo((dir / "fifo.gw").c_str(), 0600), 0);
  std::filesystem::create_symlink(dir / "loop.gw", dir / "loop.gw");
  struct Case {
    std::string path;
    const char* reason;  // after "PATH: cannot read the script file: "
  };
  const Case cases[] = {
      {"/nonexistent/x.gw", "it does not exist"},
      {dir.string(), "it is a directory"},
      {(dir / "fifo.gw").string(), "it is a FIFO (named pipe)"},
      {(dir / "loop.gw").string(), "its symbolic links form a loop"},
      {"/dev/null", "it is a device"},
      {"/proc/self/mem", "reading it failed: Input/output error"},  // a regular file that fails to read
  };
  for (const Case& c : cases) {
    std::vector<std::string> errors;
    EXPECT_FALSE(gw::LoadScript(c.path, errors)) << c.path;
    EXPECT_THAT(errors, ElementsAre(c.path + ": cannot read the script file: " + c.reason));
  }
}

}  // namespace
}  // namespace harness_test
