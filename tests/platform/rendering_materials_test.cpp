/*
 * Checks how material properties are stored, how runtime copies relate to their originals, and how
 * materials are read from JSON content. Names and ids lead to the same stored property. A
 * renderer's slots start out pointing at shared materials and switch to private copies the first
 * time those are asked for. Materials created at run time can be destroyed, while one that stands
 * for loaded content refuses.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/content/asset_cache.h"
#include "platform/core.h"
#include "platform/rendering/material.h"
#include "platform/rendering/mesh_renderer.h"

namespace {

TEST(Materials, PropertiesByNameAndByIdAreTheSameProperty) {
  World world;
  Material* m = Material::Create("Glow");
  int id = Shader::PropertyToID("_EmissionColor");
  EXPECT_EQ(Shader::PropertyToID("_EmissionColor"), id);
  EXPECT_EQ(Shader::PropertyName(id), "_EmissionColor");

  EXPECT_FALSE(m->HasProperty(id));
  // An unset color reads as clear instead of failing, so HasProperty is what tells unset from a
  // stored clear color.
  EXPECT_EQ(m->GetColor(id), Color::clear());
  m->SetColor(id, Color(2.f, 0.f, 0.f, 1.f));
  EXPECT_EQ(m->GetColor("_EmissionColor"), Color(2.f, 0.f, 0.f, 1.f));
  m->SetColor("_EmissionColor", Color(1.f, 0.f, 0.f, 0.5f));
  EXPECT_EQ(m->GetColor(id), Color(1.f, 0.f, 0.f, 0.5f));
  EXPECT_EQ(m->colors().size(), 1u);

  m->SetFloat("_Metallic", 0.25f);
  m->EnableKeyword("_EMISSION");
  // Keywords behave as a set: enabling twice leaves one entry, so a single disable turns it off.
  m->EnableKeyword("_EMISSION");
  EXPECT_EQ(m->GetFloat("_Metallic"), 0.25f);
  EXPECT_EQ(m->shaderKeywords().size(), 1u);
  m->DisableKeyword("_EMISSION");
  EXPECT_FALSE(m->IsKeywordEnabled("_EMISSION"));

  LogCapture log;
  m->SetColor(987654, Color::white());
  EXPECT_TRUE(log.Contains("unknown shader property id 987654"));
}

TEST(Materials, ACopyIsIndependentAndCanBeDestroyedButASharedAssetCannot) {
  World world;
  Material* shared = Material::Create("Stone");
  shared->SetColor("_EmissionColor", Color::blue());
  Material* copy = Material::Instantiate(*shared);
  EXPECT_EQ(copy->name, "Stone (Instance)");
  EXPECT_EQ(copy->GetColor("_EmissionColor"), Color::blue());
  copy->SetColor("_EmissionColor", Color::red());
  EXPECT_EQ(shared->GetColor("_EmissionColor"), Color::blue());

  Ref<Material> ref(copy);
  Material::Destroy(copy);
  // The Ref reads empty right after Destroy, without waiting for a frame, and stays so after the
  // tick.
  EXPECT_FALSE(ref);
  world.Tick(1 / 60.0);
  EXPECT_FALSE(ref);

  Material asset;  // as content loads it
  asset.name = "Asset";
  LogCapture log;
  Material::Destroy(&asset);
  EXPECT_TRUE(log.Contains("'Asset' is a shared asset"));
  EXPECT_TRUE(asset.IsAlive());
}

TEST(Renderers, MaterialsGivesThisRendererItsOwnCopiesOnce) {
  World world;
  Material* stone = Material::Create("Stone");
  Material* glass = Material::Create("Glass");
  auto* a = GameObject::Create("A")->AddComponent<MeshRenderer>();
  auto* b = GameObject::Create("B")->AddComponent<MeshRenderer>();
  a->sharedMaterials({stone, glass});
  b->sharedMaterial(stone);

  std::vector<Material*> own = a->materials();
  ASSERT_EQ(own.size(), 2u);
  EXPECT_NE(own[0], stone);
  EXPECT_EQ(a->materials(), own);  // the second read makes no new copies
  // The copies have taken over the slots, so even the shared getter returns them; b's slot still
  // holds the original stone.
  EXPECT_EQ(a->sharedMaterials(), own);
  EXPECT_EQ(a->material(), own[0]);
  own[0]->color(Color::red());
  EXPECT_EQ(b->sharedMaterial(), stone);
  EXPECT_EQ(stone->color(), Color::clear());

  // A slot whose material was destroyed reads null and is not copied.
  Material::Destroy(own[1]);
  EXPECT_EQ(a->sharedMaterials()[1], nullptr);
  EXPECT_EQ(a->materials()[1], nullptr);
}

TEST(Materials, LoadFromContentWithTheirProperties) {
  // The process id keeps test runs going on at the same time from sharing a folder.
  std::filesystem::path content =
      std::filesystem::temp_directory_path() / ("qv_materials_" + std::to_string(::getpid()));
  std::filesystem::create_directories(content / "assets");
  // The temporary stream closes at the end of this statement, so the JSON is written out before
  // the world loads it.
  std::ofstream(content / "assets" / "glow.json") << R"({"type": "Material", "name": "Glow",
    "fields": {"shader": "Lit", "colors": [{"name": "_EmissionColor", "value": [1, 0.5, 0, 1]}],
               "floats": [{"name": "_Smoothness", "value": 0.8}], "keywords": ["_EMISSION"]}})";
  {
    // The inner block ends the world before its content folder is deleted below.
    WorldOptions options;
    options.contentFolder = content;
    World world{options};
    auto* m = world.Service<AssetCache>().Load<Material>("assets/glow.json");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->name, "Glow");
    EXPECT_EQ(m->shader, "Lit");
    EXPECT_EQ(m->GetColor("_EmissionColor"), Color(1.f, 0.5f, 0.f, 1.f));
    EXPECT_FLOAT_EQ(m->GetFloat("_Smoothness"), 0.8f);
    EXPECT_TRUE(m->IsKeywordEnabled("_EMISSION"));
    EXPECT_FALSE(m->isRuntime());
  }
  std::filesystem::remove_all(content);
}

}  // namespace
