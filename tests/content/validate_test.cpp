// Validation of a whole content root: build.json, every scene and every template on its own,
// with every error of every file in one list.
#include <gmock/gmock.h>

#include <fstream>

#include "tests/content/content_test_util.h"

namespace content_test {
namespace {

using ::testing::HasSubstr;

// On failure the joined list is streamed into the message, so the faults can be read from the test
// output without a second run.
TEST_F(ContentTest, GoodContentValidatesClean) {
  const std::vector<ContentError> found = ValidateAll();
  EXPECT_TRUE(found.empty()) << Joined(found);
}

TEST_F(ContentTest, ValidateAllListsTheFaultsOfEveryFile) {
  SetContentRoot(FixtureRoot("broken"));
  const std::string all = Joined(ValidateAll());
  for (const char* expected : {
           "broken/build.json:/2: expected a scene file broken/scenes/Gone.json",
           "broken/scenes/Broken.json:/objects/0/components/0/type: expected a registered component type",
           "broken/scenes/Broken.json:/objects/1/components/0/speed: expected a number",
           "broken/scenes/Broken.json:/objects/1/components/0/target: expected a reference",
           "broken/scenes/Broken.json:/objects/2/template: expected a template file",
           "broken/scenes/Broken.json:/objects/3/components/0/onClick/0/call: expected an operation of Mover",
           "broken/templates/loops/b.json:/template/children/0/template: expected a template that does not place "
           "itself, found the cycle loops/a -> loops/b -> loops/a",
           "broken/templates/loops/a.json:/template/children/0/template: expected a template that does not place "
           "itself, found the cycle loops/b -> loops/a -> loops/b",
           "broken/templates/bad_field.json:/template/components/0/sped: expected a field of Mover",
           "broken/scenes/Misnamed.json:/scene: expected \"Misnamed\" (the file's name), found \"Other\"",
       })
    EXPECT_THAT(all, HasSubstr(expected));
  // A fault reached through several paths (a scene and the template alone) is listed once.
  size_t cycles = 0;
  // The needle ends in ".json:", which matches the file prefix of an error line but not the
  // "loops/b" inside a cycle's text, so one fault of that file gives a count of 1.
  for (size_t at = all.find("loops/b.json:"); at != std::string::npos; at = all.find("loops/b.json:", at + 1)) ++cycles;
  EXPECT_EQ(cycles, 1u) << all;
}

// The comparison is for the exact report, final newline included, so a second error for the same
// missing file would fail it.
TEST_F(ContentTest, MissingSceneFile) {
  EXPECT_FALSE(BuildScene("Nope", scene, errors));
  EXPECT_EQ(Joined(errors),
            "site/scenes/Nope.json: expected a scene file site/scenes/Nope.json, found \"Nope\", "
            "which is missing\n");
}

TEST_F(ContentTest, BuildListFaults) {
  struct Case {
    const char* text;
    const char* message;
  };
  // The number after "build.json:/" is a zero-based array index: in ["A", "A"] the repeat is
  // reported at /1. Faults of the document as a whole carry no index.
  const Case cases[] = {
      {R"({"scenes": []})", "build.json: expected an array of scene names, the opening scene first, found an object"},
      {"[]", "build.json: expected an array of scene names, the opening scene first, found an empty array"},
      {R"(["A", "A"])", "build.json:/1: expected each scene once, found \"A\" again"},
      {R"(["A", 3])", "build.json:/1: expected a string, found 3"},
      {R"(["../A"])", "build.json:/0: expected a scene name"},
  };
  const std::filesystem::path root = std::filesystem::path(::testing::TempDir()) / "gw_build_list";
  std::filesystem::create_directories(root);
  SetContentRoot(root);
  // The stream is a temporary, so the file is flushed and closed before ReadBuildList opens it.
  // Each row truncates and replaces the one before.
  for (const Case& c : cases) {
    { std::ofstream(root / "build.json") << c.text; }
    std::vector<ContentError> found;
    EXPECT_TRUE(ReadBuildList(found).empty()) << c.text;
    EXPECT_THAT(Joined(found), HasSubstr(c.message)) << c.text;
  }
  // The checks in the loop are EXPECTs, so a failing row does not skip this removal.
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace content_test
