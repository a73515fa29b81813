// Mesh files: a glTF model with a node hierarchy, external and embedded buffers and a texture;
// damaged copies of it refused with file and reason; mesh assets resolved under the content root.
#include <gmock/gmock.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/render/render_test_util.h"

using namespace gw;
using ::testing::HasSubstr;

namespace {

const std::filesystem::path kData = GW_TEST_DATA;

void ExpectNear(Vec3 a, Vec3 b) {
  EXPECT_LT(glm::length(a - b), 1e-5f) << a.x << " " << a.y << " " << a.z << " vs " << b.x << " " << b.y << " " << b.z;
}

TEST(GltfReader, PlacesEveryPrimitiveByItsNodeChain) {
  std::string error;
  const auto mesh = LoadGltfMesh(kData / "hut.gltf", error);
  ASSERT_TRUE(mesh) << error;
  ASSERT_EQ(mesh->vertexCount(), 7u);
  EXPECT_EQ(mesh->triangleCount(), 3u);
  // Roof: the quad (interleaved, external buffer) scaled 2 along x, turned 90 degrees about y,
  // raised 1 by the parent Hut.
  ExpectNear(mesh->positions()[1], Vec3(-0.5f, 1, -1));
  for (int i = 0; i < 4; ++i) ExpectNear(mesh->normals()[size_t(i)], Vec3(0, 1, 0));  // computed: none in the file
  // glTF's v runs down the image; ours runs up.
  EXPECT_EQ(mesh->uvs()[2], Vec2(1, 0));
  // Sign: the triangle (embedded buffer, 16-bit indices) under Hut -> Door -> Sign's matrix.
  ExpectNear(mesh->positions()[4], Vec3(3, 1, 1));
  ExpectNear(mesh->positions()[6], Vec3(3, 2, 1));
  ExpectNear(mesh->normals()[5], Vec3(0, 0, 1));
  EXPECT_EQ(mesh->uvs()[6], Vec2(0, 0));
  EXPECT_EQ(std::vector<uint32_t>(mesh->indices().begin() + 6, mesh->indices().end()),
            (std::vector<uint32_t>{4, 5, 6}));
  ExpectNear(mesh->bounds().center, Vec3(1.75f, 1.5f, 0));
  ExpectNear(mesh->bounds().extents, Vec3(2.25f, 0.5f, 1));
}

// Copies of the good model in a scratch folder, each with one fault.
class DamagedGltf : public ::testing::Test {
 protected:
  void SetUp() override {
    // A folder per test, as tests run in parallel.
    dir_ = std::filesystem::path(::testing::TempDir()) /
           ("gw_damaged_gltf." + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    for (const char* f : {"hut.bin", "corners.png"}) std::filesystem::copy_file(kData / f, dir_ / f);
    std::ifstream in(kData / "hut.gltf");
    text_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path Write(const std::string& text) {
    std::ofstream(dir_ / "hut.gltf") << text;
    return dir_ / "hut.gltf";
  }
  std::filesystem::path dir_;
  std::string text_;
};

TEST_F(DamagedGltf, EachFaultNamesTheFileAndTheReason) {
  struct Case {
    const char* name;
    std::function<void(nlohmann::json&)> edit;
    const char* reason;
  };
  const Case cases[] = {
      {"missing image", [](nlohmann::json& d) { d["images"][0]["uri"] = "gone.png"; },
       "image 'gone.png' cannot be read"},
      {"missing buffer", [](nlohmann::json& d) { d["buffers"][0]["uri"] = "gone.bin"; }, "gone.bin"},
      {"index accessor past its view", [](nlohmann::json& d) { d["accessors"][2]["count"] = 9; },
       "mesh 0 primitive 0 indices (accessor 2): reads past the end of bufferView 1"},
      {"node its own ancestor", [](nlohmann::json& d) { d["nodes"][3]["children"] = {0}; },
       "node 0 is placed more than once"},
      {"mesh that does not exist", [](nlohmann::json& d) { d["nodes"][1]["mesh"] = 7; },
       "node 1 names mesh 7, which does not exist"},
      {"positions as bytes", [](nlohmann::json& d) { d["accessors"][0]["componentType"] = 5121; },
       "mesh 0 primitive 0 POSITION (accessor 0): unsupported componentType 5121"},
      {"no triangles", [](nlohmann::json& d) { d["scenes"][0]["nodes"] = nlohmann::json::array(); },
       "the scene has no triangles"},
  };
  for (const Case& c : cases) {
    nlohmann::json doc = nlohmann::json::parse(text_);
    c.edit(doc);
    const std::filesystem::path file = Write(doc.dump());
    std::string error;
    EXPECT_EQ(LoadGltfMesh(file, error), nullptr) << c.name;
    EXPECT_THAT(error, ::testing::StartsWith(file.string() + ": ")) << c.name;
    EXPECT_THAT(error, HasSubstr(c.reason)) << c.name;
    EXPECT_EQ(error.find('\n'), std::string::npos) << c.name << ": " << error;
  }
}

TEST_F(DamagedGltf, TruncatedOrAbsentFiles) {
  std::string error;
  const std::filesystem::path file = Write(text_.substr(0, text_.size() / 2));
  EXPECT_EQ(LoadGltfMesh(file, error), nullptr);
  EXPECT_THAT(error, ::testing::StartsWith(file.string() + ": "));
  EXPECT_GT(error.size(), file.string().size() + 2) << "a reason follows the name";
  EXPECT_EQ(LoadGltfMesh(dir_ / "absent.gltf", error), nullptr);
  EXPECT_EQ(error, (dir_ / "absent.gltf").string() + ": cannot open the file");
  EXPECT_EQ(Mesh::FromFile(dir_ / "hut.bin", error), nullptr);
  EXPECT_EQ(error, (dir_ / "hut.bin").string() + ": not a mesh file (expected .gltf)");
}

class MeshAssets : public test::RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    saved_ = ContentRoot();
    SetContentRoot(kData);
  }
  void TearDown() override {
    SetContentRoot(saved_);
    RenderTest::TearDown();
  }
  std::filesystem::path saved_;
};

TEST_F(MeshAssets, FilesResolveUnderTheRootAndFailSafely) {
  auto* go = GameObject::Create("hut");
  go->AddComponent<MeshFilter>()->mesh.path = "hut.gltf";
  go->AddComponent<MeshRenderer>();
  ASSERT_NE(go->GetComponent<MeshRenderer>()->mesh(), nullptr);
  EXPECT_EQ(go->GetComponent<MeshRenderer>()->mesh()->triangleCount(), 3u);

  const auto missing = Mesh::LoadAsset("models/gone.gltf");
  EXPECT_EQ(missing->vertexCount(), 0u);
  EXPECT_TRUE(LogContains((kData / "models/gone.gltf").string() + ": cannot open the file"));
}

TEST_F(MeshAssets, FaultsGoToTheCallerOnceInsteadOfTheLog) {
  std::vector<std::string> errors;
  EXPECT_EQ(Mesh::LoadAsset("models/gone.gltf", errors)->vertexCount(), 0u);
  EXPECT_EQ(errors, std::vector<std::string>{(kData / "models/gone.gltf").string() + ": cannot open the file"});
  EXPECT_FALSE(LogContains("gone.gltf"));
  // The empty mesh is shared from then on; its fault is not handed out again.
  errors.clear();
  Mesh::LoadAsset("models/gone.gltf", errors);
  EXPECT_TRUE(errors.empty());
}

}  // namespace
