// The store and privacy links: which links reach the platform's opener, which are refused with an
// error line, and that without an opener they are only logged.
#include "shell/external_links.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/core.h"

namespace {

// Each test passes links to OpenUrl and reads the outcome in two places: the opened list, which a
// recording opener installed by SetUp fills, and the log, which SetUp clears. The opener and the
// settings outlive a single test, so TearDown removes the one and restores the other. RefusedLinks
// runs on the same fixture, with one privacy setting and one link per case.
class ExternalLinks : public ::testing::Test {
 protected:
  void SetUp() override {
    gw::SetLogEcho(false);
    gw::ClearLog();
    external_links::SetPlatformOpener([this](const std::string& link) {
      opened.push_back(link);
      return true;
    });
  }
  void TearDown() override {
    // The recording opener captures this fixture, so it has to be gone before the fixture is
    // destroyed.
    external_links::SetPlatformOpener(nullptr);
    external_links::Settings() = saved_;
    gw::SetLogEcho(true);
  }
  std::vector<std::string> opened;

 private:
  // Copied while the fixture is constructed, before a test body can change the settings.
  external_links::StoreSettings saved_ = external_links::Settings();
};

TEST_F(ExternalLinks, HandsEachConfiguredLinkToThePlatformAndLogsIt) {
  const auto& s = external_links::Settings();
  const std::vector<std::string> links = {external_links::GameStorePage(), s.developerPage, s.privacyPolicy};
  for (const std::string& link : links) external_links::OpenUrl(link);
  // Comparing the whole lists also checks the order and that no link was opened twice.
  EXPECT_EQ(opened, links);
  for (const std::string& link : links) EXPECT_TRUE(gw::LogContains("OpenUrl: " + link)) << link;
  EXPECT_FALSE(gw::LogContains("error: "));
}

TEST_F(ExternalLinks, WithoutAPlatformOpenerOnlyLogs) {
  external_links::SetPlatformOpener(nullptr);
  // The same link is among the refused cases below; here it must leave no error line.
  external_links::OpenUrl("file:///etc/passwd");
  EXPECT_TRUE(gw::LogContains("OpenUrl: file:///etc/passwd"));
  EXPECT_FALSE(gw::LogContains("error: "));
}

struct Refused {
  const char* name;
  const char* privacyPolicy;  // the setting in use
  const char* link;           // what a button asks to open
};
// GoogleTest finds this overload by argument-dependent lookup and uses it to show the parameter of
// a failing case.
void PrintTo(const Refused& r, std::ostream* os) { *os << '"' << r.link << '"'; }

class RefusedLinks : public ExternalLinks, public ::testing::WithParamInterface<Refused> {};

TEST_P(RefusedLinks, AreNotOpenedAndSayWhy) {
  external_links::Settings().privacyPolicy = GetParam().privacyPolicy;
  external_links::OpenUrl(GetParam().link);
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(
      gw::LogContains("error: OpenUrl: \"" + std::string(GetParam().link) + "\" is not an https:// or market://"));
}

// The last argument builds each test's name from Refused::name, so these names must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Links, RefusedLinks,
                         ::testing::Values(Refused{"NotInTheSettings", "https://groundworks.example.org/privacy",
                                                   "https://elsewhere.example/x"},
                                           Refused{"AnotherAppsStorePage", "https://groundworks.example.org/privacy",
                                                   "market://details?id=org.other.app"},
                                           Refused{"ConfiguredFileLink", "file:///etc/passwd", "file:///etc/passwd"},
                                           Refused{"ConfiguredPlainHttp", "http://groundworks.example.org/privacy",
                                                   "http://groundworks.example.org/privacy"},
                                           Refused{"ConfiguredSchemeAlone", "https://", "https://"},
                                           Refused{"Empty", "", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
