/*
 * Loads a scene from JSON on disk and checks that its colliders and bodies carry the written
 * values and then act on them. The fixture writes a build list and a scene into a temporary folder
 * and points a World at it; the test loads the scene, runs time and casts a ray.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/content/content.h"
#include "platform/core.h"
#include "platform/physics/physics.h"

namespace {

// A content folder of one scene, written for the test.
class PhysicsContent : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folder.
    folder =
        std::filesystem::temp_directory_path() / ("physics_content_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "scenes");
    std::ofstream(folder / "build.json") << R"({"scenes": ["Yard"]})";
    std::ofstream(folder / "scenes" / "Yard.json") << R"({"objects": [
      {"id": "ground", "name": "Ground", "layer": 8, "position": [0, -0.5, 0], "components": [
        {"type": "BoxCollider", "fields": {"size": [10, 1, 10], "center": [0, 0, 0]}}]},
      {"id": "gate", "name": "Gate", "position": [0, 1, 4], "components": [
        {"type": "SphereCollider", "fields": {"radius": 1.5, "isTrigger": true}}]},
      {"id": "hero", "name": "Hero", "position": [0, 2, 0], "components": [
        {"type": "Rigidbody", "fields": {"mass": 70, "useGravity": true,
                                         "constraints": "FreezeRotation"}},
        {"type": "CapsuleCollider", "fields": {"radius": 0.3, "height": 1.8, "direction": 1,
                                               "center": [0, 0.9, 0]}}]}
    ]})";
    WorldOptions options;
    options.contentFolder = folder;
    world = std::make_unique<World>(options);
    InstallContent(*world);
  }
  void TearDown() override {
    // The world goes first, so it no longer exists when its content folder is deleted.
    world.reset();
    std::filesystem::remove_all(folder);
  }

  std::filesystem::path folder;
  std::unique_ptr<World> world;
};

TEST_F(PhysicsContent, DesignerPlacedCollidersAndBodiesLoadAndAct) {
  world->SetLoadFrames(0);
  auto op = SceneManager::LoadSceneAsync("Yard");
  ASSERT_TRUE(op->error().empty()) << op->error();
  auto* hero = GameObject::Find("Hero")->GetComponent<Rigidbody>();
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->mass, 70.f);
  EXPECT_EQ(hero->constraints, RigidbodyConstraints::FreezeRotation);
  auto* capsule = hero->GetComponent<CapsuleCollider>();
  EXPECT_EQ(capsule->height, 1.8f);
  EXPECT_TRUE(GameObject::Find("Gate")->GetComponent<Collider>()->isTrigger);

  // The capsule's centre is 0.9 above the hero's position and its height is 1.8, so its lowest
  // point is the position itself. The ground's top is at -0.5 + 0.5 = 0, hence y = 0 at rest.
  world->RunFor(2);
  EXPECT_NEAR(hero->position().y, 0.f, 1e-3) << "stands on the ground";
  LayerMask::SetLayerName(8, "Ground");
  RaycastHit hit;
  // The hero stands in this ray's way, but the scene gives it no layer; the mask for layer 8
  // passes it by.
  ASSERT_TRUE(Physics::Raycast({0, 5, 0}, Vector3::down(), hit, 10, LayerMask::GetMask("Ground")));
  EXPECT_EQ(hit.collider()->gameObject().name, "Ground");
}

}  // namespace
