// The designer tools: baking a skinned mesh into a plain one, and adding or removing mesh
// colliders under an object.
#include <gtest/gtest.h>

#include <string>

#include "framework/GenerateColliders.h"
#include "framework/SkinMeshToMesh.h"
#include "platform/core.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics.h"
#include "platform/rendering/material.h"
#include "platform/rendering/mesh.h"
#include "platform/rendering/mesh_renderer.h"
#include "platform/rendering/skinned_mesh_renderer.h"

namespace {

// The quad lies flat at y = 0 and reaches from -1 to 1 on x and z. The raycast test at the end of
// this file works its hit and miss positions out from these extents.
Mesh* Quad(const char* name) {
  Mesh* mesh = Mesh::Create(name);
  mesh->vertices = {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}};
  mesh->triangles = {0, 1, 2, 0, 2, 3};
  return mesh;
}

// The tool sits on the hero while the skinned mesh sits on a child that is given no pose of its
// own, so the pose expected of the baked object is the one set on the hero.
TEST(SkinMeshToMesh, BakesOntoANewObjectWithTheSameMaterialsAndRemovesItself) {
  World world;
  GameObject* hero = GameObject::Create("Hero");
  hero->transform().SetPositionAndRotation(Vector3(2, 0, 3), Quaternion::Euler(0, 45, 0));
  auto* skin = GameObject::Create("Body", &hero->transform())->AddComponent<SkinnedMeshRenderer>();
  skin->sharedMesh = Quad("BodyMesh");
  Material* cloth = Material::Create("Cloth");
  skin->sharedMaterials({cloth});
  auto* tool = hero->AddComponent<SkinMeshToMesh>();
  tool->skinmesh = skin;

  GameObject* made = tool->Convert();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->name, "SkinMeshToMesh");
  EXPECT_EQ(made->transform().position(), Vector3(2, 0, 3));
  EXPECT_TRUE(made->transform().rotation() == hero->transform().rotation());
  auto* filter = made->GetComponent<MeshFilter>();
  ASSERT_TRUE(filter && filter->sharedMesh);
  // Different pointers with equal vertices show that the filter holds a mesh of its own with the
  // same shape. No bones are set up here, so the bake has nothing to move.
  EXPECT_NE(filter->sharedMesh.get(), skin->sharedMesh.get()) << "a baked copy";
  EXPECT_EQ(filter->sharedMesh->vertices, skin->sharedMesh->vertices);
  EXPECT_EQ(made->GetComponent<MeshRenderer>()->sharedMaterials(), std::vector<Material*>{cloth});
  EXPECT_FALSE(tool->IsAlive());
}

TEST(SkinMeshToMesh, WithoutASkinnedMeshItSaysSoAndMakesNothing) {
  World world;
  LogCapture log;
  auto* tool = GameObject::Create("Hero")->AddComponent<SkinMeshToMesh>();
  EXPECT_EQ(tool->Convert(), nullptr);
  EXPECT_EQ(log.Count("SkinMeshToMesh.Convert: no skinmesh"), 1u);
  // A successful bake names its object "SkinMeshToMesh", as the test above checks, so finding
  // nothing under that name shows that no object was left behind.
  EXPECT_EQ(GameObject::Find("SkinMeshToMesh"), nullptr);
}

// The world is declared before the root because members are initialised in declaration order, and
// the root's initialiser already creates a game object.
struct Props : ::testing::Test {
  World world;
  GameObject* root = GameObject::Create("Props");
  GameObject* Piece(const std::string& name, bool withCollider, bool active = true) {
    GameObject* go = GameObject::Create(name, &root->transform());
    go->AddComponent<MeshRenderer>();
    go->AddComponent<MeshFilter>()->sharedMesh = Quad((name + "Mesh").c_str());
    if (withCollider) go->AddComponent<BoxCollider>();
    // The active state is set last, so a hidden piece carries the same components as a shown one
    // and differs only in being inactive.
    go->SetActive(active);
    return go;
  }
};

TEST_F(Props, CollidersGoWhereAMeshIsShownWithoutOneAndEachIsLogged) {
  LogCapture log;
  GameObject* bare = Piece("Crate", false);
  GameObject* boxed = Piece("Barrel", true);
  GameObject* hidden = Piece("Spare", false, false);
  auto* tool = root->AddComponent<GenerateColliders>();
  // One of the three pieces qualifies: Crate is active and has no collider, Barrel already has a
  // box collider, and Spare is inactive.
  EXPECT_EQ(tool->GanerateColliders(), 1);
  auto* added = bare->GetComponent<MeshCollider>();
  ASSERT_NE(added, nullptr);
  // The new collider refers to the very mesh the filter shows, not to a copy.
  EXPECT_EQ(added->sharedMesh.get(), bare->GetComponent<MeshFilter>()->sharedMesh.get());
  // A collider of another type is enough to have a piece skipped.
  EXPECT_EQ(boxed->GetComponent<MeshCollider>(), nullptr);
  EXPECT_EQ(hidden->GetComponent<MeshCollider>(), nullptr) << "inactive children are left";
  EXPECT_EQ(log.Texts(), std::vector<std::string>{"Add MeshCollider To Object Named Crate"});
  EXPECT_FALSE(tool->IsAlive());
}

TEST_F(Props, WithEveryMeshCoveredNothingIsAddedOrSaidAndTheToolStillGoes) {
  LogCapture log;
  Piece("Crate", true);
  auto* tool = root->AddComponent<GenerateColliders>();
  EXPECT_EQ(tool->GanerateColliders(), 0);
  EXPECT_TRUE(log.Texts().empty());
  EXPECT_FALSE(tool->IsAlive());
}

// The pieces carry box colliders that the tool did not add, so removal goes by the base type
// Collider and not by what was generated. The return value counts the colliders taken away, here
// one from each piece.
TEST_F(Props, RemovingTakesEveryColliderUnderTheObject) {
  GameObject* a = Piece("Crate", true);
  GameObject* b = Piece("Barrel", true);
  auto* tool = root->AddComponent<GenerateColliders>();
  EXPECT_EQ(tool->RemoveColliders(), 2);
  EXPECT_EQ(a->GetComponent<Collider>(), nullptr);
  EXPECT_EQ(b->GetComponent<Collider>(), nullptr);
  EXPECT_FALSE(tool->IsAlive());
}

TEST(MeshCollider, StandsForTheBoxAroundItsMesh) {
  World world;
  GameObject* go = GameObject::Create("Floor");
  go->transform().position(Vector3(0, 1, 0));
  go->transform().localScale(Vector3(2, 1, 2));
  go->AddComponent<MeshCollider>()->sharedMesh = Quad("FloorMesh");
  world.RunFrames(1);
  RaycastHit hit;
  // The quad's half width of 1 times the scale of 2 puts the edge at x = 2, so a ray at 1.9 hits
  // and one at 2.1 misses. The hit lies at y = 1 because the flat mesh is raised by the object's
  // position.
  EXPECT_TRUE(Physics::Raycast(Vector3(1.9f, 5, 0), Vector3::down(), hit));
  EXPECT_NEAR(hit.point.y, 1.f, 1e-4f);
  EXPECT_FALSE(Physics::Raycast(Vector3(2.1f, 5, 0), Vector3::down(), hit));
}

}  // namespace
