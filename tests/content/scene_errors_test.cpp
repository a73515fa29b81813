// Refused content: one small broken scene per kind of fault, each with the message it must give
// (file, JSON pointer, expected, found); a file with several faults lists them all at once.
#include <gmock/gmock.h>

#include <cctype>
#include <ostream>

#include "tests/content/content_test_util.h"

namespace content_test {
namespace {

// Builds broken scene texts and compares the errors they give. The table in Cases() feeds one
// parameterized test, which sets the row's content root, builds its text and requires exactly one
// error holding the listed pieces. The row helpers fix where the faulty part sits, so the pointers
// in the table depend on them: change the helpers' object order and those pointers no longer
// match. Two tests outside the table cover what a single-fault row cannot: the order of several
// errors, and a failed load that leaves the active scene running.
struct Case {
  const char* what;
  std::string text;
  std::vector<std::string> message;  // pieces that one error's text must contain
  // Fixture folder used as content root for this row. Rows that leave it out get "site"; the cycle
  // row needs "broken", where the looping templates are.
  const char* root = "site";
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in Case's namespace.
// Without it a failing row would be shown as the raw bytes of the struct instead of its
// description.
void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

// A scene with one object holding `components`, beside a few objects to refer to.
std::string WithComponents(const std::string& components) {
  // Subject is the third object, so its first component is at /objects/2/components/0, the prefix
  // many rows expect. Plain has no components and Holder has one Mover, which gives the rows a
  // target that lacks the wanted component and one that has it.
  return R"({"scene": "Case", "objects": [
      {"name": "Plain"},
      {"name": "Holder", "components": [{"type": "Mover"}]},
      {"name": "Subject", "components": [)" +
         components + "]}]}";
}

// A scene with `object` first, then a "Controller" that the truck template refers to.
std::string WithObject(const std::string& object) {
  // The tested object comes first so that its pointer is /objects/0. Controller has to be present
  // because a truck row must fail for its own fault alone; an unresolved reference from the
  // template would be a second error.
  return R"({"scene": "Case", "objects": [)" + object + R"(, {"name": "Controller"}]})";
}

// Each pass wraps the text in one more parent, so Nested(1) is an object with one child and
// Nested(130) is 131 objects deep. That is past the limit of 128 by more than one level, yet the
// row still expects a single error.
std::string Nested(int depth) {
  std::string text = R"({"name": "n"})";
  for (int i = 0; i < depth; ++i) text = R"({"name": "n", "children": [)" + text + "]}";
  return WithObject(text);
}

const std::vector<Case>& Cases() {
  // Pointers follow JSON Pointer escaping, where "/" inside a key is written "~1": the key
  // "@Bed/Nope" shows up as "@Bed~1Nope". A fault in a value points at the value, but a missing
  // "arg" or "name" has no place of its own, so the error points at the entry that lacks it. The
  // cycle is reported in b.json, whose child closes the loop, not in the scene that placed a.
  // "@Bed" fails as an override value because it is looked up from the scene's roots, although the
  // truck itself has a Bed.
  static const std::vector<Case> cases = {
      {"malformed JSON names line and column",
       "{\n  \"scene\": \"Case\",\n  \"objects\": [ {\"name\": \"a\",} ]\n}",
       {"scenes/Case.json:3:", "expected valid JSON, found syntax error"}},
      {"a repeated key",
       WithObject(R"({"name": "a", "name": "b"})"),
       {"scenes/Case.json:/objects/0/name: expected each key once"}},
      {"an unknown choice word",
       WithComponents(R"({"type": "Mover", "gait": "hop"})"),
       {"/objects/2/components/0/gait: expected one of walk, run, crawl, found \"hop\""}},
      {"the top is not a scene", "[]", {"scenes/Case.json: expected an object {\"scene\""}},
      {"an object that is not an object", WithObject("3"), {"/objects/0: expected an object, found 3"}},
      {"an object without a name", WithObject(R"({"tag": "x"})"), {"/objects/0: expected a \"name\", found none"}},
      {"an unknown object key",
       WithObject(R"({"name": "a", "colour": 1})"),
       {"/objects/0/colour: expected a key of an object (name,", "found \"colour\""}},
      {"an unknown layer",
       WithObject(R"({"name": "a", "layer": "Sky"})"),
       {"/objects/0/layer: expected a layer name", "found \"Sky\""}},
      {"a short position",
       WithObject(R"({"name": "a", "position": [1, 2]})"),
       {"/objects/0/position: expected an array of 3 numbers, found an array of 2"}},
      {"an unknown component type",
       WithComponents(R"({"type": "Rocket"})"),
       {"/objects/2/components/0/type: expected a registered component type, found \"Rocket\""}},
      {"a Transform among the components",
       WithComponents(R"({"type": "Transform"})"),
       {"/objects/2/components/0/type: expected a component other than Transform"}},
      {"an unknown field",
       WithComponents(R"({"type": "Mover", "sped": 3})"),
       {"/objects/2/components/0/sped: expected a field of Mover (laps, speed, loop,", "found \"sped\""}},
      {"a string for a number",
       WithComponents(R"({"type": "Mover", "speed": "fast"})"),
       {"scenes/Case.json:/objects/2/components/0/speed: expected a number, found \"fast\""}},
      {"a fraction for an int",
       WithComponents(R"({"type": "Mover", "laps": 1.5})"),
       {"/objects/2/components/0/laps: expected a whole number within the int range, found 1.5"}},
      {"a number beyond float",
       WithComponents(R"({"type": "Mover", "speed": 1e300})"),
       {"/speed: expected a number within the float range"}},
      {"a number for a bool",
       WithComponents(R"({"type": "Mover", "loop": 1})"),
       {"/loop: expected true or false, found 1"}},
      {"a bad colour",
       WithComponents(R"({"type": "Mover", "tint": "#12345"})"),
       {"/tint: expected a colour \"#rrggbb\" or \"#rrggbbaa\", found \"#12345\""}},
      {"a bad list element",
       WithComponents(R"({"type": "Mover", "gears": [1, "x", 3]})"),
       {"/objects/2/components/0/gears/1: expected a whole number, found \"x\""}},
      {"a dangling reference",
       WithComponents(R"({"type": "Mover", "target": "@Nowhere/Else"})"),
       {"/objects/2/components/0/target: expected a reference to an object of this scene",
        "found \"@Nowhere/Else\", which names no object"}},
      {"a reference without @",
       WithComponents(R"({"type": "Mover", "target": "Plain"})"),
       {"/target: expected a reference \"@path\" or null, found \"Plain\""}},
      {"a component reference to an object without one",
       WithComponents(R"({"type": "Mover", "leader": "@Plain"})"),
       {"/objects/2/components/0/leader: expected an object with a Mover component",
        "found \"@Plain\", which has none"}},
      {"a dangling reference in a list",
       WithComponents(R"({"type": "Mover", "waypoints": ["@Plain", "@Nope"]})"),
       {"/objects/2/components/0/waypoints/1: expected a reference to an object of this scene"}},
      {"a dangling reference in a struct list",
       WithComponents(R"({"type": "Mover", "schedule": [{"label": "x"}, {"at": "@Nope"}]})"),
       {"/objects/2/components/0/schedule/1/at: expected a reference"}},
      {"an unknown field in a struct list",
       WithComponents(R"({"type": "Mover", "schedule": [{"lable": "x"}]})"),
       {"/schedule/0/lable: expected a field of \"schedule\" entries (label, wait, at), found \"lable\""}},
      {"a wired call to an unknown type",
       WithComponents(R"({"type": "Switch", "onClick": [{"target": "@Holder", "call": "Rocket.Fire"}]})"),
       {"/objects/2/components/0/onClick/0/call: expected a call \"Type.Method\" on a registered component type",
        "found \"Rocket.Fire\""}},
      {"a wired call to an unknown operation",
       WithComponents(R"({"type": "Switch", "onClick": [{"target": "@Holder", "call": "Mover.Fly"}]})"),
       {"/onClick/0/call: expected an operation of Mover (Go, SetSpeed, SetLaps, Say, Toggle, Follow)",
        "found \"Mover.Fly\""}},
      {"a wired call with the wrong argument type",
       WithComponents(
           R"({"type": "Switch", "onClick": [{"target": "@Holder", "call": "Mover.SetLaps", "arg": "two"}]})"),
       {"/objects/2/components/0/onClick/0/arg: expected a whole number, found \"two\""}},
      {"a wired call with an argument it does not take",
       WithComponents(R"({"type": "Switch", "onClick": [{"target": "@Holder", "call": "Mover.Go", "arg": 1}]})"),
       {"/onClick/0/arg: expected no \"arg\" (Mover.Go takes none), found 1"}},
      {"a wired call missing its string argument",
       WithComponents(R"({"type": "Switch", "onClick": [{"target": "@Holder", "call": "Mover.Say"}]})"),
       {"/onClick/0: expected an \"arg\" (a string) for Mover.Say, found none"}},
      {"a wired call to an object without the type",
       WithComponents(R"({"type": "Switch", "onClick": [{"target": "@Plain", "call": "Mover.Go"}]})"),
       {"/onClick/0/target: expected an object with a Mover component (the call's type), found \"@Plain\""}},
      {"a wired call to a dangling target",
       WithComponents(R"({"type": "Switch", "onClick": [{"target": "@Gone", "call": "Mover.Go"}]})"),
       {"/onClick/0/target: expected a reference to an object of this scene", "\"@Gone\", which names no object"}},
      {"a wired object argument that dangles",
       WithComponents(
           R"({"type": "Switch", "onClick": [{"target": "@Holder", "call": "Mover.Follow", "arg": "@Gone"}]})"),
       {"/onClick/0/arg: expected a reference to an object of this scene"}},
      {"a missing asset file",
       WithComponents(R"({"type": "Mover", "horn": "sounds/nope.wav"})"),
       {"/objects/2/components/0/horn: expected an existing file site/sounds/nope.wav",
        "found \"sounds/nope.wav\", which is missing"}},
      {"an asset outside the root",
       WithComponents(R"({"type": "Mover", "horn": "../secret.wav"})"),
       {"/horn: expected an asset path inside the content root"}},
      {"a missing template",
       WithObject(R"({"template": "vehicles/nope", "name": "X"})"),
       {"/objects/0/template: expected a template file site/templates/vehicles/nope.json",
        "found \"vehicles/nope\", which is missing"}},
      {"a template cycle",
       WithObject(R"({"template": "loops/a", "name": "X"})"),
       {"broken/templates/loops/b.json:/template/children/0/template: expected a template that does not place itself",
        "found the cycle loops/a -> loops/b -> loops/a"},
       "broken"},
      {"an override of a missing part",
       WithObject(R"({"template": "vehicles/truck", "name": "T", "set": {"@Bed/Nope": {"active": false}}})"),
       {"/objects/0/set/@Bed~1Nope: expected a path to an object of the template", "which names no object"}},
      {"an override of a missing component",
       WithObject(R"({"template": "vehicles/truck", "name": "T", "set": {"@Bed": {"Mover": {"speed": 1}}}})"),
       {"/objects/0/set/@Bed/Mover: expected tag, layer, active, position, rotation, scale or a component of @Bed "
        "(Transform)"}},
      {"an override with a wrong value",
       WithObject(R"({"template": "vehicles/truck", "name": "T", "set": {"@": {"Mover": {"speed": "x"}}}})"),
       {"scenes/Case.json:/objects/0/set/@/Mover/speed: expected a number, found \"x\""}},
      {"an override reference resolves in the placing file",
       WithObject(R"({"template": "vehicles/truck", "name": "T", "set": {"@": {"Mover": {"target": "@Bed"}}}})"),
       {"/objects/0/set/@/Mover/target: expected a reference to an object of this scene"}},
      {"objects nested too deep", Nested(130), {"expected objects nested at most 128 deep"}},
  };
  // The table is a function-local static, built on the first call, so the reference stays valid
  // until the program ends.
  return cases;
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one ContentTest already has.
class SceneErrors : public ContentTest, public ::testing::WithParamInterface<Case> {};

TEST_P(SceneErrors, RefusesWithItsMessage) {
  const Case& c = GetParam();
  // Replaces the root chosen by SetUp, and has to come before Build, which looks up templates and
  // asset files under it.
  SetContentRoot(FixtureRoot(c.root));
  EXPECT_FALSE(Build(c.text)) << c.what;
  // Exactly one error, so a fault must not set off follow-up errors. This is an ASSERT because
  // errors[0] below would be out of bounds on an empty list.
  ASSERT_EQ(errors.size(), 1u) << c.what << "\n" << Joined(errors);
  const std::string message = errors[0].ToString();
  // Each piece is searched for separately, so a row can leave out the long middle of a message,
  // such as the full list of allowed keys.
  for (const std::string& piece : c.message) EXPECT_THAT(message, ::testing::HasSubstr(piece)) << c.what;
}

// GoogleTest takes only ASCII letters, digits and underscores in a parameter name, and the names
// must differ. "a reference without @" becomes "a_reference_without__". Two descriptions that
// differ only in punctuation would therefore collide.
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  std::string name;
  // The cast matters because isalnum is undefined for negative values, which a plain char can hold
  // for non-ASCII text.
  for (const char* c = info.param.what; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Content, SceneErrors, ::testing::ValuesIn(Cases()), CaseName);

TEST_F(ContentTest, ListsEveryFaultOfAFileAtOnceOrderedByPointer) {
  // Six faults of different kinds in three objects: an unknown type, a wrong value, a dangling
  // reference, an unknown operation, an unknown layer and a missing template. None of them may
  // stop the check of the rest.
  EXPECT_FALSE(Build(R"({"scene": "Case", "objects": [
      {"name": "A", "components": [{"type": "Rocket"}, {"type": "Mover", "speed": "fast", "target": "@Nope"}]},
      {"name": "B", "layer": "Sky", "components": [
          {"type": "Switch", "onClick": [{"target": "@A", "call": "Mover.Fly"}]}]},
      {"template": "vehicles/none", "name": "C"}]})"));
  std::vector<std::string> pointers;
  for (const ContentError& e : errors) pointers.push_back(e.pointer);
  // ElementsAre checks the order too. Object B has "layer" before "components" in the text, but
  // its onClick error is expected first, since "components" sorts before "layer": the order is
  // that of the pointers, not of the places in the file.
  EXPECT_THAT(pointers,
              ::testing::ElementsAre("/objects/0/components/0/type", "/objects/0/components/1/speed",
                                     "/objects/0/components/1/target", "/objects/1/components/0/onClick/0/call",
                                     "/objects/1/layer", "/objects/2/template"))
      << Joined(errors);
  // The missing template is also reported against the scene that places it, under the label given
  // to Build.
  for (const ContentError& e : errors) EXPECT_EQ(e.file, "scenes/Case.json");
}

TEST_F(ContentTest, BrokenSceneKeepsTheCurrentOneAndLogsEveryError) {
  SetContentRoot(FixtureRoot("broken"));
  ASSERT_TRUE(InstallContent());
  ASSERT_TRUE(SceneManager::LoadSceneNow("Fine"));
  // Kept as a raw pointer on purpose: finding the same address after the failed load shows that
  // the object was not destroyed and built again.
  GameObject* keeper = FindObjectAtPath(SceneManager::GetActiveScene(), "Keeper");
  ASSERT_NE(keeper, nullptr);
  std::vector<ContentError> expected;
  Scene scratch;
  // Building the broken scene directly first gives the exact errors to look for in the log, so
  // their texts need not be repeated here. Checking for six keeps the loop below from passing on
  // an empty or shortened list.
  ASSERT_FALSE(BuildScene("Broken", scratch, expected));
  ASSERT_EQ(expected.size(), 6u) << Joined(expected);
  // Clears what was logged so far, so the lines found below can only come from the LoadSceneNow
  // call that follows.
  ClearLog();

  EXPECT_FALSE(SceneManager::LoadSceneNow("Broken"));
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Fine");
  EXPECT_EQ(FindObjectAtPath(SceneManager::GetActiveScene(), "Keeper"), keeper);
  EXPECT_TRUE(keeper->GetComponent<Mover>()->awoke);
  for (const ContentError& e : expected) EXPECT_TRUE(LogContains("error: " + e.ToString())) << e.ToString();
  EXPECT_TRUE(LogContains("\"Fine\" stays"));
}

}  // namespace
}  // namespace content_test
