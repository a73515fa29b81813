// Validation of model-file mesh paths ("models/x.json#Cab") in scenes: the file must exist,
// parse without errors and define the named mesh; the file's own errors are listed once.
#include <gmock/gmock.h>

#include <fstream>

#include "engine/content/content.h"
#include "tests/render/render_test_util.h"

using namespace gw;
using ::testing::HasSubstr;

namespace {

class ModelValidation : public test::RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    saved_ = ContentRoot();
    root_ = std::filesystem::path(::testing::TempDir()) / "kit_content";
    std::filesystem::remove_all(root_);
    for (const char* dir : {"models/props", "scenes"}) std::filesystem::create_directories(root_ / dir);
    SetContentRoot(root_);
    Write("build.json", R"(["Yard"])");
  }
  void TearDown() override {
    SetContentRoot(saved_);
    std::filesystem::remove_all(root_);
    RenderTest::TearDown();
  }
  void Write(const std::string& name, const std::string& text) { std::ofstream(root_ / name) << text; }
  static std::string Joined(const std::vector<ContentError>& errors) {
    std::string out;
    for (const ContentError& e : errors) out += e.ToString() + "\n";
    return out;
  }
  std::filesystem::path saved_, root_;
};

std::string YardWith(const std::vector<std::string>& meshes) {
  std::string objects;
  for (const std::string& m : meshes)
    objects += std::string(objects.empty() ? "" : ",") +
               R"({"name": "P", "components": [{"type": "MeshFilter", "mesh": ")" + m + R"("}]})";
  return R"({"scene": "Yard", "objects": [)" + objects + "]}";
}

TEST_F(ModelValidation, GoodPathsPassAndEachFaultIsNamed) {
  Write("models/props/cone.json",
        R"({"meshes": {"Body": [{"cylinder": {"radius": 0.2, "length": 0.6, "radius2": 0}}]}})");
  Write("models/props/bad.json", R"({"meshes": {"Body": [{"sphere": {"radius": -1}}]}})");
  Write("scenes/Yard.json", YardWith({"models/props/cone.json#Body"}));
  EXPECT_EQ(Joined(ValidateAll()),
            "kit_content/models/props/bad.json:/meshes/Body/0/sphere/radius: expected a "
            "positive number, found -1\n");

  Write("scenes/Yard.json",
        YardWith({"models/props/cone.json#Body", "models/props/cone.json#Lid", "models/props/gone.json#Body",
                  "models/props/bad.json#Body", "models/props/cone.json#", "models/props/cone.obj#Body"}));
  const std::string all = Joined(ValidateAll());
  for (const char* expected : {
           "Yard.json:/objects/1/components/0/mesh: expected a mesh that kit_content/models/props/cone.json "
           "defines, found \"Lid\", which it does not",
           "Yard.json:/objects/2/components/0/mesh: expected an existing file kit_content/models/props/gone.json",
           "Yard.json:/objects/3/components/0/mesh: expected a mesh of a model file without errors, found "
           "\"models/props/bad.json\", which has errors",
           "Yard.json:/objects/4/components/0/mesh: expected a model-file mesh path FILE.json#MESH",
           "Yard.json:/objects/5/components/0/mesh: expected a model-file mesh path FILE.json#MESH",
       })
    EXPECT_THAT(all, HasSubstr(expected));
  EXPECT_THAT(all, ::testing::Not(HasSubstr("/objects/0/")));
  // The broken file's own error shows once, however many paths lead to it.
  EXPECT_EQ(all.find("radius: expected"), all.rfind("radius: expected")) << all;
}

}  // namespace
