// Harness helpers: arguments typed from script text, objects found by path (inactive ones and
// repeated names included), and the object a reference field points at.
#include <gmock/gmock.h>

#include "tests/content/content_test_util.h"

namespace content_test {
namespace {

// Checks the helpers that turn script text into typed arguments and scene objects. ParseArgFor
// returns an empty optional on bad text and puts the reason in its error string. FindObjectAtPath
// answers nullptr when nothing matches, while ReferencedObject keeps a null reference apart from
// having no reference to read.
TEST_F(ContentTest, ParsesArgumentsForEachType) {
  ASSERT_TRUE(InstallContent());
  ASSERT_TRUE(SceneManager::LoadSceneNow("Depot"));
  GameObject* shed = FindObjectAtPath(SceneManager::GetActiveScene(), "Shed");
  struct Case {
    ArgType type;
    const char* text;
    Arg expected;
  };
  // Numbers may have spaces around them, but an unquoted string keeps its own: "  padded " stays
  // as it is. Quotes are stripped and their escapes resolved. The text null gives an argument
  // holding a null GameObject pointer, which is not the empty Arg of ArgType::None.
  const Case good[] = {
      {ArgType::None, "", Arg{}},
      {ArgType::Int, " 12 ", Arg{12}},
      {ArgType::Int, "-3", Arg{-3}},
      {ArgType::Float, "0.25", Arg{0.25f}},
      {ArgType::Float, "4", Arg{4.0f}},
      {ArgType::Bool, "true", Arg{true}},
      {ArgType::Bool, "false", Arg{false}},
      {ArgType::String, "plain words", Arg{std::string("plain words")}},
      {ArgType::String, "  padded ", Arg{std::string("  padded ")}},
      {ArgType::String, R"("quoted \"text\"")", Arg{std::string("quoted \"text\"")}},
      {ArgType::Object, "@Shed", Arg{shed}},  // inactive objects are found too
      {ArgType::Object, "null", Arg{static_cast<GameObject*>(nullptr)}},
  };
  for (const Case& c : good) {
    std::string error;
    const auto arg = ParseArgFor(c.type, c.text, error);
    ASSERT_TRUE(arg.has_value()) << c.text << ": " << error;
    EXPECT_EQ(*arg, c.expected) << c.text;
  }
  // Nothing is rounded or guessed: 1.5 is no Int, inf is no Float, and a string that opens a quote
  // must close it.
  const std::pair<ArgType, const char*> bad[] = {
      {ArgType::None, "1"},    {ArgType::Int, "1.5"},  {ArgType::Int, "ten"},    {ArgType::Float, "fast"},
      {ArgType::Float, "inf"}, {ArgType::Bool, "yes"}, {ArgType::String, "\"a"}, {ArgType::Object, "@Nope"},
  };
  for (const auto& [type, text] : bad) {
    std::string error;
    EXPECT_FALSE(ParseArgFor(type, text, error).has_value()) << text;
    EXPECT_THAT(error, ::testing::StartsWith("expected ")) << text;
  }
}

TEST_F(ContentTest, FindsObjectsByPathWithRepeatedNames) {
  ASSERT_TRUE(Build(R"({"scene": "Case", "objects": [
      {"name": "Row", "children": [{"name": "Seat"}]},
      {"name": "Row", "children": [{"name": "Seat", "children": [{"name": "Cushion", "active": false}]}]}]})"))
      << Joined(errors);
  GameObject* first = scene.roots()[0];
  GameObject* second = scene.roots()[1];
  EXPECT_EQ(FindObjectAtPath(scene, "Row"), first);
  EXPECT_EQ(FindObjectAtPath(scene, "Row/Seat"), &first->transform().GetChild(0)->gameObject());
  // The first Row also has a Seat, but without a Cushion. The search must go on to the second Row
  // instead of settling for the first match at each level.
  GameObject* cushion = FindObjectAtPath(scene, "Row/Seat/Cushion");  // only under the second row
  ASSERT_NE(cushion, nullptr);
  EXPECT_EQ(cushion->transform().parent()->parent(), &second->transform());
  EXPECT_EQ(FindObjectAtPath(scene, "Row/Nope"), nullptr);
  // The trailing slash leaves an empty last name, which matches nothing and does not fall back to
  // Row.
  EXPECT_EQ(FindObjectAtPath(scene, "Row/"), nullptr);
  EXPECT_EQ(FindObjectAtPath(scene, ""), nullptr);
}

TEST_F(ContentTest, ReferencedObjectReadsReferenceFields) {
  ASSERT_TRUE(BuildScene("Yard", scene, errors)) << Joined(errors);
  Mover& m = Get<Mover>("Controller");
  EXPECT_EQ(ReferencedObject(m, "target"), &At("Site/Gate"));
  EXPECT_EQ(ReferencedObject(m, "leader"), &At("Truck1")) << "a component reference gives its object";
  EXPECT_EQ(ReferencedObject(m, "waypoints", 1), &At("Site"));
  // The typed optional matters here: index 2 yields a value that is a null pointer, whereas index
  // 3 and the non-reference field speed yield no value.
  EXPECT_EQ(ReferencedObject(m, "waypoints", 2), std::optional<GameObject*>(nullptr));
  EXPECT_EQ(ReferencedObject(m, "waypoints", 3), std::nullopt);
  EXPECT_EQ(ReferencedObject(m, "speed"), std::nullopt);
}

}  // namespace
}  // namespace content_test
