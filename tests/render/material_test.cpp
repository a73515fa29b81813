// Materials: a renderer's own copy on first write leaves the shared one alone, named texture
// offsets and scales, and Instantiate giving the copy materials with the described values.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/render/render_test_util.h"

using namespace gw;

namespace {

class Materials : public test::RenderTest {
 protected:
  MeshRenderer* Make(const std::string& name) {
    auto* go = GameObject::Create(name);
    go->AddComponent<MeshFilter>()->mesh.path = "builtin/box";
    return go->AddComponent<MeshRenderer>();
  }
};

TEST_F(Materials, WritingTheInstanceLeavesTheSharedMaterial) {
  auto shared = std::make_shared<Material>();
  shared->color = Color(0, 0, 1, 1);
  MeshRenderer* a = Make("a");
  MeshRenderer* b = Make("b");
  a->SetSharedMaterial(shared);
  b->SetSharedMaterial(shared);

  a->material().color = Color(1, 0, 0, 1);
  EXPECT_EQ(shared->color, Color(0, 0, 1, 1));
  EXPECT_EQ(b->sharedMaterial(), shared);
  EXPECT_NE(a->sharedMaterial(), shared);
  EXPECT_EQ(a->sharedMaterial()->color, Color(1, 0, 0, 1));
  // The copy is made once; later writes go to the same instance.
  Material* instance = &a->material();
  a->material().SetFloat("_Glossiness", 0.5f);
  EXPECT_EQ(&a->material(), instance);
  EXPECT_EQ(shared->GetFloat("_Glossiness"), 0.0f);

  // Writing the shared material reaches every renderer that still shares it.
  shared->color = Color(0, 1, 0, 1);
  EXPECT_EQ(b->sharedMaterial()->color, Color(0, 1, 0, 1));
}

TEST_F(Materials, MainTexOffsetAndScale) {
  Material m;
  EXPECT_EQ(m.GetTextureOffset("_MainTex"), Vec2(0, 0));
  EXPECT_EQ(m.GetTextureScale("_MainTex"), Vec2(1, 1));
  m.SetTextureOffset("_MainTex", {0.25f, -1.5f});
  m.SetTextureScale("_MainTex", {2, 3});
  EXPECT_EQ(m.GetTextureOffset("_MainTex"), Vec2(0.25f, -1.5f));
  EXPECT_EQ(m.GetTextureScale("_MainTex"), Vec2(2, 3));
  EXPECT_EQ(m.GetTextureOffset("_DetailTex"), Vec2(0, 0));
  m.SetMainTexture(Texture::Solid(Color(1, 0, 0, 1), "red"));
  ASSERT_NE(m.mainTexture(), nullptr);
  EXPECT_EQ(m.mainTexture()->GetPixel(0, 0), Color(1, 0, 0, 1));
  EXPECT_EQ(m.GetTexture("_MainTex"), m.mainTexture());
  m.SetColor("_Color", Color(0.5f));
  EXPECT_EQ(m.color, Color(0.5f));
}

TEST_F(Materials, InstantiateCopiesDescribedMaterialsIntoTheCopysOwn) {
  MeshRenderer* original = Make("original");
  original->material().color = Color(1, 0.5f, 0, 1);
  original->material().SetTextureOffset("_MainTex", {0.5f, 0});
  original->material().blend = BlendMode::Additive;
  original->castShadows = false;

  auto* copy = Instantiate(original->gameObject())->GetComponent<MeshRenderer>();
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy->sharedMaterial(), original->sharedMaterial());
  EXPECT_EQ(copy->sharedMaterial()->color, Color(1, 0.5f, 0, 1));
  EXPECT_EQ(copy->sharedMaterial()->GetTextureOffset("_MainTex"), Vec2(0.5f, 0));
  EXPECT_EQ(copy->sharedMaterial()->blend, BlendMode::Additive);
  EXPECT_FALSE(copy->castShadows);
  ASSERT_NE(copy->mesh(), nullptr);
  EXPECT_EQ(copy->mesh(), original->mesh());
}

TEST_F(Materials, RenderersListFollowsEnabling) {
  MeshRenderer* r = Make("r");
  EXPECT_EQ(Render::Renderers(), std::vector<MeshRenderer*>{r});
  r->SetEnabled(false);
  EXPECT_TRUE(Render::Renderers().empty());
  r->SetEnabled(true);
  r->gameObject().SetActive(false);
  EXPECT_TRUE(Render::Renderers().empty());
}

// Many renderers switched off and on in any order, some destroyed and their slots taken by new
// ones: the list holds each enabled renderer exactly once and nothing else.
TEST_F(Materials, RenderersListStaysExactThroughChurn) {
  std::vector<Ref<MeshRenderer>> all;
  for (int i = 0; i < 12; ++i) all.emplace_back(Make("r" + std::to_string(i)));
  for (int i : {0, 3, 11, 5}) all[size_t(i)]->SetEnabled(false);
  all[3]->SetEnabled(true);
  for (int i : {7, 0}) Destroy(&all[size_t(i)]->gameObject());
  for (int i : {3, 3}) all[size_t(i)]->SetEnabled(false);  // twice: leaving again is a no-op
  all[11]->gameObject().SetActive(false);
  all[11]->SetEnabled(true);  // on an inactive object: stays out until activated
  App::Frame(1.0f / 60);
  for (int i = 0; i < 3; ++i) all.emplace_back(Make("new" + std::to_string(i)));
  all[11]->gameObject().SetActive(true);

  std::vector<MeshRenderer*> expected;
  for (const auto& r : all)
    if (r && r->isActiveAndEnabled()) expected.push_back(r.get());
  std::vector<MeshRenderer*> listed = Render::Renderers();
  std::sort(listed.begin(), listed.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(listed, expected);
  EXPECT_EQ(listed.size(), 11u);  // 15 made, 2 destroyed, r3 and r5 switched off
}

TEST_F(Materials, RenderTargetsAreSharedByName) {
  const auto a = Texture::LoadAsset("target/radar@256x128");
  const auto b = Texture::LoadAsset("target/radar");
  EXPECT_EQ(a, b);
  EXPECT_TRUE(a->isRenderTarget());
  EXPECT_EQ(a->width(), 256);
  EXPECT_EQ(a->height(), 128);
  const auto bad = Texture::LoadAsset("target/radar@big");
  EXPECT_FALSE(bad->isRenderTarget());
  EXPECT_TRUE(LogContains("texture 'target/radar@big'"));
}

TEST_F(Materials, ImagesLoadWithRowsBottomUpAndFailToWhite) {
  std::string error;
  const auto t = Texture::FromFile(std::filesystem::path(GW_TEST_DATA) / "corners.png", error);
  ASSERT_TRUE(t) << error;
  EXPECT_EQ(t->width(), 2);
  // The file's top row is red, green; its bottom row blue, white.
  EXPECT_EQ(t->GetPixel(0, 0), Color(0, 0, 1, 1));
  EXPECT_EQ(t->GetPixel(1, 0), Color(1, 1, 1, 1));
  EXPECT_EQ(t->GetPixel(0, 1), Color(1, 0, 0, 1));

  const auto missing = Texture::LoadAsset("textures/none.png");
  EXPECT_EQ(missing->GetPixel(0, 0), Color(1));
  EXPECT_TRUE(LogContains("textures/none.png: cannot read the image"));
}

}  // namespace
