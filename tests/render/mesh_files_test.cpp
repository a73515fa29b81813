// Model files: the strict OBJ reader (good files, and bad lines reported with their number),
// glTF with embedded and external buffers, and mesh assets resolved under the asset root.
#include <gtest/gtest.h>

#include "tests/render/render_test_util.h"

using namespace gw;

namespace {

const std::filesystem::path kData = GW_TEST_DATA;

TEST(ObjReader, ReadsQuadFannedWithUvsAndNormals) {
  std::string error;
  const auto mesh = LoadObjMesh(kData / "crate.obj", error);
  ASSERT_TRUE(mesh) << error;
  EXPECT_EQ(mesh->vertexCount(), 4u);
  EXPECT_EQ(mesh->indices(), (std::vector<uint32_t>{0, 1, 2, 0, 2, 3}));
  EXPECT_EQ(mesh->uvs()[2], Vec2(1, 1));
  for (const Vec3& n : mesh->normals()) EXPECT_EQ(n, Vec3(0, 0, 1));
  EXPECT_EQ(mesh->bounds().size(), Vec3(1, 1, 0));
}

TEST(ObjReader, SharesCornersAndComputesMissingNormals) {
  // Negative indices count back; the pentagon fans into three triangles; no vn: smooth normals.
  const char* text =
      "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0.5 1.5 0\nv 0 1 0\n"
      "f -5 -4 -3 -2 -1\n"
      "f 1 2 3\n";
  std::string error;
  const auto mesh = ParseObjMesh(text, "pentagon.obj", error);
  ASSERT_TRUE(mesh) << error;
  EXPECT_EQ(mesh->vertexCount(), 5u);
  EXPECT_EQ(mesh->triangleCount(), 4u);
  for (const Vec3& n : mesh->normals()) EXPECT_NEAR(n.z, 1, 1e-6);
}

TEST(ObjReader, BadLinesNameFileAndLineTable) {
  const std::pair<const char*, const char*> cases[] = {
      {"v 0 0 0\nv 1 0 0\nf 1 2 3\n", "bad.obj:3: position index 3 out of range (2 positions)"},
      {"v 0 0\n", "bad.obj:1: 'v' takes 3 to 7 numbers, got 2"},
      {"v 0 0 0\n\n# fine\nv 0 zero 0\n", "bad.obj:4: 'zero' is not a number"},
      {"v 0 0 0\nv 1 0 0\nf 1 2\n", "bad.obj:3: a face needs at least 3 corners, got 2"},
      {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1/4 2 3\n", "bad.obj:4: uv index 4 out of range (0 uvs)"},
      {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 0 3\n", "bad.obj:4: bad position index '0'"},
      {"vn 0 0 0\n", "bad.obj:1: normal of zero length"},
      {"curv 0 1 2\n", "bad.obj:1: unsupported statement 'curv'"},
      {"v 0 0 0\n", "bad.obj: no faces"},
  };
  for (const auto& [text, expected] : cases) {
    std::string error;
    EXPECT_EQ(ParseObjMesh(text, "bad.obj", error), nullptr) << text;
    EXPECT_EQ(error, expected) << text;
  }
}

TEST(GltfReader, EmbeddedBufferWithNormalsUvsAndShortIndices) {
  std::string error;
  const auto mesh = LoadGltfMesh(kData / "triangle.gltf", error);
  ASSERT_TRUE(mesh) << error;
  EXPECT_EQ(mesh->positions(), (std::vector<Vec3>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}));
  EXPECT_EQ(mesh->normals()[1], Vec3(0, 0, 1));
  // glTF's v runs down the image; ours runs up.
  EXPECT_EQ(mesh->uvs(), (std::vector<Vec2>{{0, 1}, {1, 1}, {0, 0}}));
  EXPECT_EQ(mesh->indices(), (std::vector<uint32_t>{0, 1, 2}));
}

TEST(GltfReader, ExternalBufferInterleavedWithoutNormals) {
  std::string error;
  const auto mesh = LoadGltfMesh(kData / "quad.gltf", error);
  ASSERT_TRUE(mesh) << error;
  EXPECT_EQ(mesh->triangleCount(), 2u);
  EXPECT_EQ(mesh->uvs()[2], Vec2(1, 1));
  for (const Vec3& n : mesh->normals()) EXPECT_NEAR(n.y, 1, 1e-6);
}

TEST(GltfReader, ErrorsNameFileAndReason) {
  std::string error;
  EXPECT_EQ(LoadGltfMesh(kData / "quad_overrun.gltf", error), nullptr);
  EXPECT_EQ(error, (kData / "quad_overrun.gltf").string() +
                       ": accessor 2 (mesh 0 primitive 0 indices): reads past the end of bufferView 1");
  EXPECT_EQ(LoadGltfMesh(kData / "crate.obj", error), nullptr);
  EXPECT_TRUE(error.starts_with((kData / "crate.obj").string() + ": not valid JSON")) << error;
  EXPECT_EQ(LoadGltfMesh(kData / "absent.gltf", error), nullptr);
  EXPECT_EQ(error, (kData / "absent.gltf").string() + ": cannot open the file");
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
  auto* go = GameObject::Create("crate");
  auto* filter = go->AddComponent<MeshFilter>();
  filter->mesh.path = "crate.obj";
  go->AddComponent<MeshRenderer>();
  ASSERT_NE(go->GetComponent<MeshRenderer>()->mesh(), nullptr);
  EXPECT_EQ(go->GetComponent<MeshRenderer>()->mesh()->triangleCount(), 2u);

  const auto missing = Mesh::LoadAsset("models/gone.obj");
  EXPECT_EQ(missing->vertexCount(), 0u);
  EXPECT_TRUE(LogContains((kData / "models/gone.obj").string() + ": cannot open the file"));
  const auto wrongKind = Mesh::LoadAsset("quad.bin");
  EXPECT_EQ(wrongKind->vertexCount(), 0u);
  EXPECT_TRUE(LogContains("quad.bin: not a mesh file (expected .obj or .gltf)"));
}

}  // namespace
