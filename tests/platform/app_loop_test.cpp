// The app loop as the executable runs it: the first scene, frame limits at 1/60 s a frame,
// scripts, content validation and the exit codes, on content and save data in temp folders.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "engine/content/content.h"
#include "engine/core/core.h"
#include "engine/platform/platform.h"
#include "engine/prefs/prefs.h"
#include "tests/support/temp_store.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Saves a pref every frame and, in its third, sends the process `signal` as a shell's kill or
// Ctrl-C would.
class Signaller : public gw::Component {
  GW_COMPONENT(Signaller)
 public:
  // Static because the scene loader creates the component, which leaves the test no instance to
  // configure; the test sets it before each run.
  static inline int signal = 0;
  int frames = 0;
  void Update() override {
    // Saving comes before the raise so that the third frame's value is already stored when the
    // stop is requested; the test reads back 3 after reopening the store.
    gw::PlayerPrefs::SetInt("Frames", ++frames);
    // raise returns only after the handler has run, in this same thread. Under the default action
    // SIGTERM or SIGINT would end the whole test process, so the run must have its handlers
    // installed by now.
    if (frames == 3) std::raise(signal);
  }
  void Describe(gw::Fields&) override {}
  static void Methods(gw::MethodTable<Signaller>&) {}
};

// Members are public because the case tables below reach them through an AppLoop&: a test body is
// a subclass of the fixture, and C++ refuses protected access through a reference to the base.
class AppLoop : public ::testing::Test {
 public:
  void SetUp() override {
    // The function-local static registers the type once per process, although SetUp runs for every
    // test; the comma expression only supplies a value to initialise it with.
    static const bool once = (gw::Types().Register<Signaller>(), true);
    (void)once;
    gw::App::Reset();
    gw::SetLogEcho(false);
    previousContent_ = gw::ContentRoot();
    Write("content/build.json", R"(["Start", "Second"])");
    Write("content/scenes/Start.json", R"({"scene": "Start", "objects": [{"name": "Ground"}]})");
    Write("content/scenes/Second.json", R"({"scene": "Second", "objects": []})");
    Write("content/scenes/Extra.json", R"({"scene": "Extra", "objects": []})");
    options_.headless = true;
    options_.contentDir = (root_ / "content").string();
    options_.dataDir = (root_ / "data").string();
  }
  void TearDown() override {
    gw::SetContentRoot(previousContent_);
    gw::App::Reset();
  }
  // The unnamed stream is destroyed at the end of its statement, which flushes and closes the file
  // before a run reads it. An existing file is truncated, so a second Write replaces the content.
  void Write(const std::string& relative, const std::string& text) {
    fs::create_directories((root_ / relative).parent_path());
    std::ofstream(root_ / relative) << text;
  }
  std::string Script(const std::string& text) {
    Write("run.gw", text);
    return (root_ / "run.gw").string();
  }

  // Must stay above root_: members are initialised in declaration order, and root_ takes its path
  // from here.
  gw::test::TempDir temp_{"gw-apploop"};
  const fs::path root_ = temp_.path();
  fs::path previousContent_;
  gw::RunOptions options_;
};

TEST_F(AppLoop, StartsInTheFirstSceneOfTheBuildListAndStopsAtTheFrameLimit) {
  options_.frames = 7;
  EXPECT_EQ(gw::RunApp(options_), gw::kExitOk);
  EXPECT_EQ(gw::SceneManager::GetActiveScene().name, "Start");
  EXPECT_EQ(gw::Time::frameCount, 7);
  // The step is a float widened to double, and float 1/60 differs from double 1/60 in about the
  // eighth digit, so comparing with 7.0 / 60 would fail.
  EXPECT_DOUBLE_EQ(gw::Time::time, 7.0 * double(1.0f / 60));
  EXPECT_FALSE(gw::PlayerPrefs::IsOpen());
  EXPECT_TRUE(fs::exists(root_ / "data" / "prefs.sqlite3"));
}

TEST_F(AppLoop, SecondsCountSixtyFramesEach) {
  options_.seconds = 0.5;
  options_.scene = "Extra";  // not in the build list, but its file exists
  EXPECT_EQ(gw::RunApp(options_), gw::kExitOk);
  EXPECT_EQ(gw::Time::frameCount, 30);
  EXPECT_EQ(gw::SceneManager::GetActiveScene().name, "Extra");
}

TEST_F(AppLoop, ScriptsDecideTheOutcome) {
  // frameCount is exactly 60 after "seconds 1", so neither the prefs command nor the load may use
  // up a frame.
  options_.script = Script(
      "expect.scene Start\n"
      "prefs.int Coins 12\n"
      "load Second\n"
      "seconds 1\n"
      "expect.static Time.frameCount == 60\n"
      "expect.pref.int Coins 12\n");
  EXPECT_EQ(gw::RunApp(options_), gw::kExitOk);

  options_.script = Script("frames 2\nexpect.scene Second\n");
  EXPECT_EQ(gw::RunApp(options_), gw::kExitFailed);
  // The store is the same file across runs.
  options_.script = Script("expect.pref.int Coins 12\n");
  EXPECT_EQ(gw::RunApp(options_), gw::kExitOk);
}

TEST_F(AppLoop, AFrameLimitCutsAScriptShort) {
  options_.frames = 10;
  options_.script = Script("frames 20\nexpect.scene Start\n");
  EXPECT_EQ(gw::RunApp(options_), gw::kExitFailed);
  EXPECT_EQ(gw::Time::frameCount, 10);
  EXPECT_TRUE(gw::LogContains("run.gw:1: the run stopped"));
}

TEST_F(AppLoop, UsageErrorsExitWithTwo) {
  struct Case {
    const char* what;
    std::function<void(gw::RunOptions&, AppLoop&)> change;
    const char* error;
  };
  const Case cases[] = {
      {"a scene that does not exist", [](gw::RunOptions& o, AppLoop&) { o.scene = "Nowhere"; },
       "error: no scene \"Nowhere\": it is not in content/build.json and content/scenes/Nowhere.json does not exist"},
      {"an unreadable script", [](gw::RunOptions& o, AppLoop& t) { o.script = (t.root_ / "none.gw").string(); },
       "none.gw: cannot read the script file"},
      {"a scene named by a path to a file that exists", [](gw::RunOptions& o, AppLoop&) { o.scene = "../build"; },
       "error: no scene \"../build\": a scene is named by its file in content/scenes/ without \".json\", not by a "
       "path"},
      {"a scene file that is a folder",
       [](gw::RunOptions& o, AppLoop& t) {
         fs::create_directories(t.root_ / "content/scenes/Folder.json");
         o.scene = "Folder";
       },
       "error: no scene \"Folder\": it is not in content/build.json and content/scenes/Folder.json is no scene file: "
       "it "
       "is a directory"},
      {"a script line that cannot be parsed",
       [](gw::RunOptions& o, AppLoop& t) { o.script = t.Script("frames 1\nfly away\n"); },
       "run.gw:2: unknown command \"fly\""},
  };
  for (const Case& c : cases) {
    gw::RunOptions options = options_;
    c.change(options, *this);
    EXPECT_EQ(gw::RunApp(options), gw::kExitUsage) << c.what;
    EXPECT_TRUE(gw::LogContains(c.error)) << c.what;
    Write("content/build.json", R"(["Start", "Second"])");
  }
}

// A build list that is missing, empty or not JSON is broken content, as documented: exit 1.
TEST_F(AppLoop, ABrokenBuildListExitsWithOne) {
  struct Case {
    const char* what;
    std::function<void(AppLoop&)> change;
    const char* error;
  };
  const Case cases[] = {
      {"an empty build list", [](AppLoop& t) { t.Write("content/build.json", "[]"); }, "content/build.json"},
      {"an empty file", [](AppLoop& t) { t.Write("content/build.json", ""); }, "content/build.json"},
      {"no build list", [](AppLoop& t) { fs::remove(t.root_ / "content/build.json"); }, "content/build.json"},
  };
  for (const Case& c : cases) {
    c.change(*this);
    EXPECT_EQ(gw::RunApp(options_), gw::kExitFailed) << c.what;
    EXPECT_TRUE(gw::LogContains(c.error)) << c.what;
    // These cases damage the file on disk, not the options, so the good list is written back
    // before the next one.
    Write("content/build.json", R"(["Start", "Second"])");
  }
}

TEST_F(AppLoop, StopSignalsEndAHeadlessRunAtTheNextFrame) {
  Write("content/scenes/Signals.json",
        R"({"scene": "Signals", "objects": [{"name": "Sender", "components": [{"type": "Signaller"}]}]})");
  struct Case {
    int signal;
    int exitCode;
    const char* script;  // "" for a plain run
    const char* line;
  };
  // The exit codes follow the shell convention of 128 plus the signal number: 128 + 15 = 143 for
  // SIGTERM and 128 + 2 = 130 for SIGINT. Three frames of 1/60 s make the 0.05 s.
  const Case cases[] = {
      {SIGTERM, 143, "", "ran 3 frames (0.05 s); scene \"Signals\"; stopped by SIGTERM"},
      {SIGINT, 130, "", "ran 3 frames (0.05 s); scene \"Signals\"; stopped by SIGINT"},
      {SIGTERM, 143, "seconds 100\nexpect.scene Signals\n", "run.gw: stopped by SIGTERM after 3 frames"},
      {SIGINT, 130, "until scene Nowhere timeout 100\n", "run.gw: stopped by SIGINT after 3 frames"},
  };
  for (const Case& c : cases) {
    gw::RunOptions options = options_;
    options.scene = "Signals";
    // A backstop: if the signal were ignored, the run would end after 600 frames, 10 s of app
    // time, instead of the 100 s the scripts ask for, and the checks below would fail.
    options.frames = 600;
    if (*c.script) options.script = Script(c.script);
    Signaller::signal = c.signal;
    EXPECT_EQ(gw::RunApp(options), c.exitCode) << c.line;
    EXPECT_EQ(gw::Time::frameCount, 3) << c.line;
    EXPECT_TRUE(gw::LogContains(c.line)) << c.line;
    // The store was closed as after any run: what the last frame saved is there.
    ASSERT_FALSE(gw::PlayerPrefs::IsOpen());
    gw::PlayerPrefs::Open(options.dataDir);
    EXPECT_EQ(gw::PlayerPrefs::GetInt("Frames"), 3) << c.line;
    // Emptied so that the next case cannot pass on this one's 3, then closed because the next run
    // opens the store itself.
    gw::PlayerPrefs::DeleteAll();
    gw::PlayerPrefs::Close();
  }
  // The handlers are gone afterwards: the next run is not stopped by an old signal.
  options_.scene = "Extra";
  options_.frames = 5;
  EXPECT_EQ(gw::RunApp(options_), gw::kExitOk);
  EXPECT_EQ(gw::Time::frameCount, 5);
}

TEST_F(AppLoop, ValidateListsEveryErrorAndRunsNothing) {
  options_.validate = true;
  EXPECT_EQ(gw::RunApp(options_), gw::kExitOk);
  EXPECT_TRUE(gw::LogContains("content OK"));
  EXPECT_FALSE(fs::exists(root_ / "data"));

  // Two separate faults: a number where a name belongs, and a scene whose name differs from its
  // file. Extra is not in the build list, so validation has to look at scene files outside the
  // list too.
  Write("content/scenes/Second.json", R"({"scene": "Second", "objects": [{"name": 3}]})");
  Write("content/scenes/Extra.json", R"({"scene": "Wrong", "objects": []})");
  EXPECT_EQ(gw::RunApp(options_), gw::kExitFailed);
  EXPECT_TRUE(gw::LogContains("error: content/scenes/Second.json:/objects/0/name"));
  EXPECT_TRUE(gw::LogContains("error: content/scenes/Extra.json:/scene"));
  // The successful run above logged this line, so the check also relies on the log starting afresh
  // with the second run.
  EXPECT_FALSE(gw::LogContains("content OK"));
}

TEST_F(AppLoop, ABrokenFirstSceneIsARuntimeError) {
  // The scene can be found and fails only while loading, as no type Nope is registered; hence exit
  // code 1 and not the 2 of a usage error.
  Write("content/scenes/Start.json", R"({"scene": "Start", "objects": [{"components": [{"type": "Nope"}]}]})");
  EXPECT_EQ(gw::RunApp(options_), gw::kExitFailed);
  EXPECT_TRUE(gw::LogContains("content/scenes/Start.json"));
}

}  // namespace
