// Loading good content: every field form, object and component references, templates placed
// twice with overrides, wired calls, staged building, loading through the SceneManager, printing.
#include <gmock/gmock.h>

#include "tests/content/content_test_util.h"

namespace content_test {
namespace {

using ::testing::ElementsAre;

// Loads the "Yard" scene of the "site" fixture and checks the result from several sides: field
// values, resolved references, placed templates, wired calls, waking and printing. SetUp builds it
// into the fixture's own scene, which is only staged, and keeps the outcome in ok; each SceneLoad
// test asserts ok before it looks anything up, because Get and At throw when an object is absent.
// The waking test goes further and loads a second, live copy through the SceneManager. The last
// test uses the plain fixture, as it needs an empty scene.
class SceneLoad : public ContentTest {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    ok = BuildScene("Yard", scene, errors);
  }
  bool ok = false;
};

TEST_F(SceneLoad, SetsEveryFieldForm) {
  ASSERT_TRUE(ok) << Joined(errors);
  const Mover& m = Get<Mover>("Controller");
  EXPECT_EQ(m.laps, 3);
  EXPECT_FLOAT_EQ(m.speed, 2.5f);
  EXPECT_TRUE(m.loop);
  EXPECT_EQ(m.label, "boss");
  EXPECT_EQ(m.offset, Vec2(1, 2));
  EXPECT_EQ(m.axis, Vec3(0, 0, 1));
  // A colour byte of 128, hex 80, becomes 128/255, about 0.502, not exactly one half.
  EXPECT_EQ(m.tint, Vec4(1, 128 / 255.0f, 0, 128 / 255.0f));
  EXPECT_EQ(m.gait, Gait::Crawl);
  EXPECT_THAT(m.gears, ElementsAre(1, 2, 3));  // 2.0 is a whole number
  EXPECT_THAT(m.stops, ElementsAre(0.5f, 1.0f));
  EXPECT_THAT(m.names, ElementsAre("a", "b"));
  EXPECT_THAT(m.points, ElementsAre(Vec3(1, 2, 3), Vec3(4, 5, 6)));
  EXPECT_EQ(m.horn.path, "sounds/horn.wav");
  ASSERT_EQ(m.schedule.size(), 2u);
  EXPECT_EQ(m.schedule[0].label, "first");
  EXPECT_FLOAT_EQ(m.schedule[0].wait, 2);
  EXPECT_EQ(m.schedule[1].label, "second");
  EXPECT_EQ(At("Controller").tag, "GameController");

  const Mover& gate = Get<Mover>("Site/Gate");
  EXPECT_EQ(gate.horn.path, "beep");  // no extension: a built-in name
  // The component's enabled flag and the object's active flag are separate, and Gate has both
  // turned off.
  EXPECT_FALSE(gate.enabled());
  EXPECT_FALSE(At("Site/Gate").activeSelf());
}

TEST_F(SceneLoad, SetsPoseLayerAndRect) {
  ASSERT_TRUE(ok) << Joined(errors);
  const Transform& site = At("Site").transform();
  EXPECT_EQ(site.localPosition(), Vec3(10, 0, 5));
  EXPECT_NEAR(site.localEulerAngles().y, 90, 1e-3);
  EXPECT_EQ(site.localScale(), Vec3(2));
  // Layers are compared through their names, so the test does not depend on how they are numbered.
  EXPECT_EQ(At("Site").layer, LayerFromName("Radar"));
  const auto& rect = Get<RectTransform>("Site/Panel");
  EXPECT_EQ(rect.anchor, Vec2(0, 1));
  EXPECT_EQ(rect.size, Vec2(300, 80));
  EXPECT_EQ(At("Site/Panel").layer, LayerFromName("UI"));
}

TEST_F(SceneLoad, ResolvesObjectComponentAndListReferences) {
  ASSERT_TRUE(ok) << Joined(errors);
  const Mover& m = Get<Mover>("Controller");
  EXPECT_EQ(m.target.get(), &At("Site/Gate"));
  EXPECT_EQ(m.leader.get(), &Get<Mover>("Truck1"));  // the first Mover on that object
  ASSERT_EQ(m.waypoints.size(), 3u);
  EXPECT_EQ(m.waypoints[0].get(), &At("Site/Gate"));
  EXPECT_EQ(m.waypoints[1].get(), &At("Site"));
  // A null in the list keeps its slot: the size stays 3 and the third reference is empty.
  EXPECT_FALSE(m.waypoints[2]);
  EXPECT_EQ(m.schedule[0].at.get(), &At("Site/Gate"));
  EXPECT_FALSE(m.schedule[1].at);
  // A reference may lead back to the very component that holds it.
  EXPECT_EQ(Get<Switch>("Site/Panel").partner.get(), &Get<Switch>("Site/Panel"));
}

TEST_F(SceneLoad, PlacesTemplateTwiceWithOwnReferencesAndOverrides) {
  ASSERT_TRUE(ok) << Joined(errors);
  // These checks run for both placements with paths built from the truck's own name, so a
  // reference that leaked from one copy into the other would fail.
  for (const char* truck : {"Truck1", "Truck2"}) {
    SCOPED_TRACE(truck);
    const std::string t = truck;
    const Mover& m = Get<Mover>(t);
    EXPECT_EQ(At(t).tag, "Vehicle");
    EXPECT_EQ(m.label, "truck");
    EXPECT_EQ(m.target.get(), &At(t + "/Bed")) << "template references resolve from its own root";
    EXPECT_EQ(m.leader.get(), &Get<Mover>(t + "/Cargo"));
    ASSERT_EQ(m.waypoints.size(), 1u);
    EXPECT_EQ(m.waypoints[0].get(), &At("Controller")) << "@/ starts at the scene root";
    const Mover& crate = Get<Mover>(t + "/Cargo");
    EXPECT_EQ(crate.target.get(), &At(t + "/Bed")) << "the truck's override of its crate";
    EXPECT_EQ(crate.leader.get(), &crate) << "\"@\" is the template's root";
    EXPECT_EQ(At(t + "/Cargo").transform().localPosition(), Vec3(0, 1.5f, -2));
  }
  // From here on the two trucks differ. Speed, cargo label, active flags and pose are set per
  // placement, and checking Truck1 as well shows that Truck2's overrides did not change the shared
  // template.
  EXPECT_FLOAT_EQ(Get<Mover>("Truck1").speed, 4);
  EXPECT_FLOAT_EQ(Get<Mover>("Truck2").speed, 9);
  EXPECT_EQ(Get<Mover>("Truck1/Cargo").label, "crate");
  EXPECT_EQ(Get<Mover>("Truck2/Cargo").label, "sand");
  EXPECT_TRUE(At("Truck1/Bed").activeSelf());
  EXPECT_FALSE(At("Truck2/Bed").activeSelf());
  EXPECT_TRUE(At("Truck1").activeSelf());
  EXPECT_FALSE(At("Truck2").activeSelf());
  EXPECT_EQ(At("Truck2").transform().localPosition(), Vec3(5, 0, 20));
  EXPECT_NEAR(At("Truck2").transform().localEulerAngles().y, 180, 1e-3);
  EXPECT_EQ(Get<Mover>("Truck2/Flag").target.get(), &At("Truck2/Bed")) << "a placement's own child";
}

TEST_F(SceneLoad, WiredCallsRunWithTheirArguments) {
  ASSERT_TRUE(ok) << Joined(errors);
  Get<Switch>("Site/Panel").Click();
  const Mover& m = Get<Mover>("Controller");
  // Mover logs each operation as it runs, so this list checks order as well as arguments.
  // std::to_string writes six decimals, which turns 7.5 into "7.500000".
  EXPECT_THAT(m.calls, ElementsAre("SetSpeed 7.500000", "Say hello", "Follow Truck2", "Toggle on", "Go"));
  EXPECT_FLOAT_EQ(m.speed, 7.5f);

  Get<Switch>("Truck2").Click();  // wired to "@", the truck's own root
  EXPECT_EQ(Get<Mover>("Truck2").laps, 2);
  // Truck1 still has 0 laps, so "@" was bound to the placement that was clicked and not to the
  // template's first copy.
  EXPECT_EQ(Get<Mover>("Truck1").laps, 0);
}

TEST_F(SceneLoad, NothingWakesWhileStagedThenLoadingWakesActiveObjects) {
  ASSERT_TRUE(ok) << Joined(errors);
  EXPECT_FALSE(Get<Mover>("Controller").awoke);

  // Has to come before LoadSceneNow so that the SceneManager can find "Yard" in the content.
  InstallContent();
  ASSERT_TRUE(SceneManager::LoadSceneNow("Yard"));
  // This is a different scene from the fixture's staged one, so the lookups below go through
  // FindObjectAtPath; Get and At would search the staged copy.
  Scene& live = SceneManager::GetActiveScene();
  EXPECT_EQ(live.name, "Yard");
  EXPECT_EQ(live.buildIndex, 0);
  EXPECT_TRUE(FindObjectAtPath(live, "Controller")->GetComponent<Mover>()->awoke);
  // Gate and Truck2 are inactive in the file, so their Movers must not have been woken by the
  // load.
  EXPECT_FALSE(FindObjectAtPath(live, "Site/Gate")->GetComponent<Mover>()->awoke);
  EXPECT_FALSE(FindObjectAtPath(live, "Truck2")->GetComponent<Mover>()->awoke);
  EXPECT_THAT(SceneManager::BuildList(), ElementsAre("Yard", "Depot"));
}

TEST_F(SceneLoad, PrintsInTheFileShape) {
  ASSERT_TRUE(ok) << Joined(errors);
  const nlohmann::json m = ComponentToJson(Get<Mover>("Controller"));
  EXPECT_EQ(m["type"], "Mover");
  EXPECT_EQ(m["enabled"], true);
  EXPECT_EQ(m["speed"], 2.5);
  EXPECT_EQ(m["target"], "@Site/Gate");
  EXPECT_EQ(m["leader"], "@Truck1");
  EXPECT_EQ(m["waypoints"], nlohmann::json::parse(R"(["@Site/Gate", "@Site", null])"));
  EXPECT_EQ(m["horn"], "sounds/horn.wav");
  EXPECT_EQ(m["schedule"][0]["at"], "@Site/Gate");

  const nlohmann::json panel = ObjectToJson(At("Site/Panel"));
  EXPECT_EQ(panel["rect"]["size"], nlohmann::json::parse("[300, 80]"));
  EXPECT_EQ(panel["layer"], "UI");
  // Index 2 is the third wired call, the one that logs "Follow Truck2" when the panel is clicked.
  // Its object argument is printed as an "@" path, like its target.
  EXPECT_EQ(panel["components"][0]["onClick"][2], nlohmann::json::parse(
                                                      R"({"target": "@Controller", "call": "Mover.Follow",
                                                            "arg": "@Truck2"})"));
  EXPECT_EQ(StaticsToJson(TypeOf<Mover>()), nlohmann::json::parse(R"({"fleet": 3})"));
}

TEST_F(SceneLoad, PrintedSceneLoadsBackTheSame) {
  ASSERT_TRUE(ok) << Joined(errors);
  const nlohmann::json printed = SceneToJson(scene);
  EXPECT_EQ(printed["scene"], "Yard");
  Scene again;
  std::vector<ContentError> againErrors;
  ASSERT_TRUE(BuildSceneFromJson(printed.dump(), "printed.json", again, againErrors)) << Joined(againErrors);
  // The scenes are compared by their printed form, so the round trip covers whatever SceneToJson
  // writes.
  EXPECT_EQ(SceneToJson(again), printed);
}

// Built without a scene around it, the template's root is the only root and its paths start with
// its own name, "Truck".
TEST_F(ContentTest, TemplateBuildsOnItsOwn) {
  ASSERT_TRUE(BuildTemplate("vehicles/truck", scene, errors)) << Joined(errors);
  ASSERT_EQ(scene.roots().size(), 1u);
  const Mover& m = Get<Mover>("Truck");
  EXPECT_EQ(m.target.get(), &At("Truck/Bed"));
  // The entry stays in the list although the Controller it names is not there, and the build still
  // succeeds.
  ASSERT_EQ(m.waypoints.size(), 1u);
  EXPECT_FALSE(m.waypoints[0]) << "scene-root references stay empty on their own";
}

}  // namespace
}  // namespace content_test
