// Content that asks for too much or cannot be read: text and scale limits, template trees that
// expand past the object limit, numbers out of range, and files that are not plain files.
#include <gmock/gmock.h>
#include <sys/stat.h>

#include <fstream>

#include "engine/ui/ui.h"
#include "tests/content/content_test_util.h"

namespace content_test {
namespace {

using ::testing::HasSubstr;

// Checks that oversized values, exploding template trees and unreadable paths are refused with an
// error that names the place. Values out of range go through Build as text in memory. The other
// two tests write files into a private folder, call SetContentRoot on it, since SetUp leaves the
// "site" fixture as root, and then load by name. Errors are joined into one string and matched by
// fragments, so wording outside a fragment is free to change.
class Limits : public ContentTest {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    RegisterUiComponents(Types());
    // One folder per test: ctest runs them side by side.
    root = std::filesystem::path(::testing::TempDir()) /
           ::testing::UnitTest::GetInstance()->current_test_info()->name() / "gw_limits";
    // An earlier run that died before TearDown may have left files here, and a leftover pipe or
    // link would make the next mkfifo or create_symlink fail.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "scenes");
    std::filesystem::create_directories(root / "templates");
  }
  void TearDown() override {
    // root ends in "gw_limits", the fixed name the expected messages show, so its parent is the
    // folder named after the test; removing only root would leave that one behind.
    std::filesystem::remove_all(root.parent_path());
    ContentTest::TearDown();
  }
  // The parent folder must exist, because ofstream does not create it and a failed open goes
  // unreported here. The temporary stream closes at the end of the statement, so the file is
  // complete when Write returns.
  void Write(const std::string& relative, const std::string& text) {
    std::ofstream(root / relative, std::ios::binary) << text;
  }
  std::filesystem::path root;
};

std::string SceneWith(const std::string& object) { return R"({"scene": "Case", "objects": [)" + object + "]}"; }

TEST_F(Limits, RefusesValuesOutOfRangeWithTheirPlace) {
  struct Case {
    std::string text;
    const char* message;
  };
  // Followed by "e999" this is one number of five million digits, which tests that the quoted text
  // is cut: the loop below allows at most 80 bytes in found.
  const std::string digits(5'000'000, '9');
  const Case cases[] = {
      {SceneWith(R"({"name": "T", "components": [{"type": "Text", "size": 200000}]})"),
       "scenes/Case.json:/objects/0/components/0/size: expected a font size from 0 to 1000, found 200000"},
      {SceneWith(R"({"name": "T", "components": [{"type": "Text", "fontSize": 2e9}]})"),
       "scenes/Case.json:/objects/0/components/0/fontSize: expected a font size from 0 to 1000, found 2e+09"},
      {SceneWith(R"({"name": "T", "components": [{"type": "Text", "size": -1}]})"),
       "/objects/0/components/0/size: expected a font size from 0 to 1000, found -1"},
      {SceneWith(R"({"name": "T", "scale": 100000})"),
       "scenes/Case.json:/objects/0/scale: expected a scale from -10000 to 10000 on each axis, found 100000"},
      {SceneWith(R"({"name": "T", "scale": [1, -20000, 1]})"),
       "/objects/0/scale: expected a scale from -10000 to 10000 on each axis, found an array of 3"},
      // An out-of-range number is placed where it starts, not at 1:1.
      {"{\"scene\": \"Case\",\n  \"objects\": [{\"name\": \"T\",\n    \"position\": [1e400, 0, 0]}]}",
       "scenes/Case.json:3:18: expected a number within the double range, found \"1e400\""},
      {"{\"scene\": \"Case\",\n \"objects\": [" + digits + "e999]}", "scenes/Case.json:2:14: expected a number"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(Build(c.text)) << c.message;
    const std::string all = Joined(errors);
    EXPECT_THAT(all, HasSubstr(c.message));
    for (const ContentError& e : errors) {
      EXPECT_LE(e.found.size(), 80u) << e.ToString().substr(0, 200);
      EXPECT_EQ(e.ToString().find('\n'), std::string::npos);
    }
  }
  // In range is fine: the largest size, the ground's scale.
  EXPECT_TRUE(Build(SceneWith(R"({"name": "T", "scale": [600, 1, 600],
                                   "components": [{"type": "Text", "size": 1000}]})")))
      << Joined(errors);
}

TEST_F(Limits, TemplatesThatExpandPastTheLimitAreRefusedWithTheirChain) {
  // t0 places t1 twice, t1 places t2 twice, …: 2^26 objects from a few kilobytes.
  constexpr int kLevels = 26;
  // The last pass, i = 25, places a plain Leaf instead, so t26 is never referred to and the chain
  // ends at t25.
  for (int i = 0; i < kLevels; ++i) {
    const std::string next = R"({"template": "t)" + std::to_string(i + 1) + "\"}";
    Write("templates/t" + std::to_string(i) + ".json",
          R"({"template": {"name": "L", "children": [)" +
              (i + 1 < kLevels ? next + ", " + next : std::string(R"({"name": "Leaf"})")) + "]}}");
  }
  Write("scenes/Case.json", SceneWith(R"({"template": "t0"})"));
  Write("build.json", R"(["Case"])");
  SetContentRoot(root);
  EXPECT_FALSE(BuildScene("Case", scene, errors));
  const std::string all = Joined(errors);
  EXPECT_THAT(all, HasSubstr("gw_limits/scenes/Case.json:/objects: expected a scene of at most 2000000 objects"));
  EXPECT_THAT(all, HasSubstr("through the templates t0 -> t1 -> t2 -> t3"));
  EXPECT_THAT(all, HasSubstr("-> t24 -> t25\n"));
  EXPECT_EQ(scene.objectCount(), 0u);
  // A template built on its own is held to the same limit.
  Scene alone;
  errors.clear();
  // t25 has 2 objects and each template above it has one more than twice the next: 5, 11, 23 and
  // so on. That makes 12,582,911 for t3, still past 2,000,000 although it starts three levels
  // lower.
  EXPECT_FALSE(BuildTemplate("t3", alone, errors));
  EXPECT_THAT(Joined(errors),
              HasSubstr("gw_limits/templates/t3.json: expected a template of at most 2000000 objects, "
                        "placed templates counted in full, found more, through the templates t3 -> t4"));
}

TEST_F(Limits, FilesThatCannotBeReadAreNamedForWhatTheyAre) {
  std::filesystem::create_directories(root / "scenes/Folder.json");
  // Opening a FIFO for reading normally blocks until a writer appears, and none does here, so a
  // loader that did a plain open without checking the file's kind would hang the test.
  ASSERT_EQ(mkfifo((root / "scenes/Pipe.json").c_str(), 0600), 0);
  // A relative link target is resolved from the link's own folder, so this link points at itself.
  std::filesystem::create_symlink("Loop.json", root / "scenes/Loop.json");
  // On Linux this opens, but a read at offset 0 fails because address 0 is not mapped, which
  // covers an error that only shows up on reading.
  std::filesystem::create_symlink("/proc/self/mem", root / "scenes/Memory.json");
  std::filesystem::create_directories(root / "templates/Folder.json");
  Write("scenes/Placing.json", R"({"scene": "Placing", "objects": [{"template": "Folder"}]})");
  SetContentRoot(root);
  struct Case {
    const char* scene;
    const char* message;
  };
  const Case cases[] = {
      {"Folder", "found \"Folder\", which is a folder, not a file"},
      {"Pipe", "found \"Pipe\", which is a FIFO, not a file"},
      {"Loop", "found \"Loop\", which is a symlink loop"},
      {"Memory", "found \"Memory\", which cannot be read (Input/output error)"},
      {"Missing", "found \"Missing\", which is missing"},
      {"Placing",
       "Placing.json:/objects/0/template: expected a template file gw_limits/templates/Folder.json, found "
       "\"Folder\", which is a folder, not a file"},
  };
  for (const Case& c : cases) {
    Scene fresh;
    errors.clear();
    EXPECT_FALSE(BuildScene(c.scene, fresh, errors)) << c.scene;
    EXPECT_THAT(Joined(errors), HasSubstr(c.message)) << c.scene;
  }
  // The build list reads the same way.
  std::filesystem::create_directories(root / "build.json");
  errors.clear();
  EXPECT_TRUE(ReadBuildList(errors).empty());
  EXPECT_THAT(Joined(errors), HasSubstr("build.json: expected the build list gw_limits/build.json, found is a folder"));
}

}  // namespace
}  // namespace content_test
