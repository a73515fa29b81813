// The ad settings: good pairs, each kind of bad one refused whole with its place, and the order in
// which the shipped file, the data directory's file and --ads override one another.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/ads/ads.h"
#include "engine/core/core.h"
#include "tests/support/temp_store.h"

namespace {

using gw::ads::ApplySettings;
using gw::ads::Settings;
using gw::ads::Viewer;

TEST(AdSettings, GoodPairsSetTheirFields) {
  Settings s;
  std::vector<std::string> errors;
  ASSERT_TRUE(ApplySettings("fill=0, fallback=0,watch=skip,delay=2.5,length=12,test_device=123456789012345", "--ads",
                            true, s, errors));
  EXPECT_TRUE(errors.empty());
  EXPECT_FALSE(s.primaryFills);
  EXPECT_FALSE(s.fallbackReady);
  EXPECT_EQ(s.viewer, Viewer::Skip);
  EXPECT_DOUBLE_EQ(s.loadDelay, 2.5);
  EXPECT_DOUBLE_EQ(s.videoLength, 12);
  EXPECT_EQ(s.testDeviceId, "123456789012345");
}

TEST(AdSettings, FileLinesWithCommentsAndBlanks) {
  Settings s;
  std::vector<std::string> errors;
  ASSERT_TRUE(ApplySettings("# test values\n\nwatch=fail  # the video never plays\n delay = 0 \n", "ads.cfg", false, s,
                            errors));
  EXPECT_EQ(s.viewer, Viewer::Fail);
  EXPECT_DOUBLE_EQ(s.loadDelay, 0);
}

struct BadCase {
  const char* text;
  bool commaSeparated;
  const char* message;  // the whole first error line
};

TEST(AdSettings, BadPairsAreRefusedWithTheirPlaceAndChangeNothing) {
  const BadCase cases[] = {
      {"volume=3", true,
       "--ads: \"volume=3\": unknown key \"volume\" (fill, fallback, watch, delay, length, test_device)"},
      {"fill", true, "--ads: \"fill\": expected key=value"},
      {"fill=yes", true, "--ads: \"fill=yes\": fill takes 1 or 0"},
      {"watch=later", true, "--ads: \"watch=later\": watch takes finish, skip, fail or player"},
      {"delay=abc", true, "--ads: \"delay=abc\": delay takes seconds from 0 to 60"},
      {"delay=61", true, "--ads: \"delay=61\": delay takes seconds from 0 to 60"},
      {"delay=-1", true, "--ads: \"delay=-1\": delay takes seconds from 0 to 60"},
      {"length=0.5", true, "--ads: \"length=0.5\": length takes seconds from 1 to 120"},
      {"length=nan", true, "--ads: \"length=nan\": length takes seconds from 1 to 120"},
      {"test_device=12345", true, "--ads: \"test_device=12345\": test_device takes an id of 15 digits"},
      {"test_device=00000000000000x", true,
       "--ads: \"test_device=00000000000000x\": test_device takes an id of 15 digits"},
      {"fill=0\n\nlength=500\n", false, "ads.cfg:3: \"length=500\": length takes seconds from 1 to 120"},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.text);
    Settings s;
    const Settings before = s;
    std::vector<std::string> errors;
    EXPECT_FALSE(ApplySettings(c.text, c.commaSeparated ? "--ads" : "ads.cfg", c.commaSeparated, s, errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], c.message);
    EXPECT_EQ(s.primaryFills, before.primaryFills);  // the good pair before the bad one is not kept
    EXPECT_DOUBLE_EQ(s.videoLength, before.videoLength);
  }
}

TEST(AdSettings, EveryFaultIsNamed) {
  Settings s;
  std::vector<std::string> errors;
  EXPECT_FALSE(ApplySettings("fill=2,ok=1,delay=1", "--ads", true, s, errors));
  EXPECT_EQ(errors.size(), 2u);
}

// The shipped file (content/ads.cfg), then the data directory's, then --ads: each overrides the one before; a
// broken data-directory file is logged and the settings before it stay.
TEST(AdSettings, PrecedenceShippedFileThenDataDirThenCommandLine) {
  const gw::test::TempDir temp("gw-ads-settings");
  const std::filesystem::path& dir = temp.path();
  const auto write = [&](const char* name, const char* text) {
    std::ofstream(dir / name) << text;
    return dir / name;
  };
  const auto shipped = gw::ContentRoot() / "ads.cfg";
  const auto data = write("data.cfg", "delay=2\nlength=10\n");
  const auto broken = write("broken.cfg", "length=4\ncolour=red\n");

  gw::SetLogEcho(false);
  gw::ClearLog();
  Settings s;
  EXPECT_TRUE(gw::ads::ApplySettingsFile(shipped, s));
  EXPECT_TRUE(gw::ads::ApplySettingsFile(data, s));
  EXPECT_TRUE(gw::ads::ApplySettingsFile(dir / "absent.cfg", s));
  EXPECT_FALSE(gw::ads::ApplySettingsFile(broken, s));
  EXPECT_TRUE(gw::LogContains("broken.cfg:2: \"colour=red\": unknown key \"colour\""));
  std::vector<std::string> errors;
  EXPECT_TRUE(ApplySettings("delay=0.5", "--ads", true, s, errors));
  gw::SetLogEcho(true);

  EXPECT_EQ(s.testDeviceId.size(), 15u);
  EXPECT_DOUBLE_EQ(s.videoLength, 10);  // the broken file's good line was not taken
  EXPECT_DOUBLE_EQ(s.loadDelay, 0.5);
}

}  // namespace
