/*
 * Each test fills a fresh World with box, sphere or capsule colliders, mostly through the yard
 * helpers, and then queries the static NavMesh calls about the mesh baked from them. Paths are
 * checked by status and corners, samples by position and distance, and bakes by comparing
 * triangulations or probing known points. A scene has to be loaded before the queries, because
 * NavMesh takes no world argument and answers for the current one. Positions are compared with a
 * tolerance; only the repeated bake is compared bit for bit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "platform/navigation/nav_mesh_world.h"
#include "support/expect_vector.h"
#include "support/navigation_yard.h"

namespace {

constexpr float kInf = Mathf::Infinity;
const float kNaN = std::nanf("");

// The wall's footprint, where no straight leg of a path may pass.
bool CrossesWall(const Vector3& a, const Vector3& b) {
  // Both ends are lifted to y = 1, so the ray runs level through the wall instead of skimming the
  // floor. Two corners at the same x and z give length 0; that is tested before the division and
  // counts as not crossing.
  RaycastHit hit;
  const Vector3 from{a.x, 1, a.z};
  const Vector3 to{b.x, 1, b.z};
  const float length = Vector3::Distance(from, to);
  return length > 0 && Physics::Raycast(from, (to - from) / length, hit, length) &&
         hit.collider()->gameObject().name == "Wall";
}

TEST(NavigationPaths, AroundTheWallTheCornersTurnAtItsEndInOrder) {
  World world;
  yard::Load(world, false);
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, path));
  EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
  const auto& corners = path.corners();
  // A start, an end and at least one turn. With only two corners the loop over the inner ones
  // would check nothing.
  ASSERT_GE(corners.size(), 3u);
  ExpectNear(corners.front(), {-5, 0, 0}, 0.2f, "start");
  ExpectNear(corners.back(), {5, 0, 0}, 0.2f, "end");
  for (std::size_t i = 1; i + 1 < corners.size(); ++i) {
    // The absolute value accepts a path round either end of the wall.
    EXPECT_GE(std::abs(corners[i].z), 6.f) << "corner " << i << " turns past the wall's end";
    EXPECT_GT(corners[i].x, corners[i - 1].x) << "corner " << i << " moves on toward the end";
  }
  // Written as i + 1 < size because size() is unsigned, and size() - 1 would wrap on an empty
  // list.
  for (std::size_t i = 0; i + 1 < corners.size(); ++i)
    EXPECT_FALSE(CrossesWall(corners[i], corners[i + 1])) << "leg " << i;
}

TEST(NavigationPaths, TargetsTheMeshCannotReachGivePartialOrInvalidPaths) {
  // found and status are separate because a partial path still counts as found: the call returns
  // true and the corners lead part of the way. maxEndX is read only in rows where found is true.
  struct Case {
    const char* what;
    bool withLink;
    Vector3 from, to;
    bool found;
    NavMeshPathStatus status;
    float maxEndX;  // the path ends no farther than this
  };
  using S = NavMeshPathStatus;
  // A limit of 10 keeps a partial path on the floor's side of the gap to the island at x = 30. The
  // linked row allows 31, so there the PathComplete status is what shows the island was reached.
  const Case cases[] = {
      {"target beyond the floor's edge", false, {-5, 0, 0}, {5, 0, 50}, true, S::PathPartial, 10},
      {"island without a link", false, {-5, 0, 0}, {30, 0, 0}, true, S::PathPartial, 10},
      {"start off the mesh", false, {-5, 0, 60}, {5, 0, 0}, false, S::PathInvalid, 0},
      {"target not a number", false, {-5, 0, 0}, {kNaN, 0, 0}, false, S::PathInvalid, 0},
      {"island over the link", true, {-5, 0, 0}, {30, 0, 0}, true, S::PathComplete, 31},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World world;
    yard::Load(world, c.withLink);
    NavMeshPath path;
    EXPECT_EQ(NavMesh::CalculatePath(c.from, c.to, path), c.found);
    EXPECT_EQ(path.status(), c.status);
    if (c.found) {
      // back() on an empty vector is undefined, so this has to stop the test and not just record a
      // failure.
      ASSERT_FALSE(path.corners().empty());
      EXPECT_LE(path.corners().back().x, c.maxEndX);
    } else {
      EXPECT_TRUE(path.corners().empty());
    }
  }
}

TEST(NavigationPaths, ALinkJoinsTheIslandWithACornerAtEachEnd) {
  World world;
  yard::Load(world, true);
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath({5, 0, 0}, {30, 0, 0}, path));
  const auto& corners = path.corners();
  auto near = [](const Vector3& a, const Vector3& b) { return Vector3::Distance(a, b) < 0.3f; };
  // The lambda accepts corners within 0.3 of the link's start, and the first such corner is taken.
  auto start = std::find_if(corners.begin(), corners.end(),
                            [&](const Vector3& c) { return near(c, yard::kLinkStart); });
  ASSERT_NE(start, corners.end());
  ASSERT_NE(start + 1, corners.end());
  // The very next corner must be the far end, so the path may not put another corner between the
  // two ends of the link.
  EXPECT_TRUE(near(*(start + 1), yard::kLinkEnd));
}

TEST(NavigationSampling, TheNearestMeshPointWithinTheDistance) {
  struct Case {
    Vector3 point;
    float maxDistance;
    bool hit;
    Vector3 position;
  };
  // The floor's surface is at y = 0, so a point 1.5 above it is found with a distance of 2 and
  // missed with 1. From z = 11 the edge at 9.5 is 1.5 away, inside 2. From z = 40 it is 30.5 away,
  // which only the infinite distance covers. Rows that expect no hit leave position empty, as it
  // is not compared.
  const Case cases[] = {
      {{3, 1.5f, 3}, 2, true, {3, 0, 3}},      // above the floor
      {{3, 1.5f, 3}, 1, false, {}},            // the floor lies farther down than allowed
      {{-5, 0, 11}, 2, true, {-5, 0, 9.5f}},   // beside the floor: its eroded edge
      {{0, 0, 40}, 2, false, {}},              // nothing near
      {{0, 0, 40}, kInf, true, {0, 0, 9.5f}},  // anywhere will do
      {{kNaN, 0, 0}, kInf, false, {}},
      {{0, 0, 1e5f}, kInf, false, {}},  // too far out to search from
  };
  World world;
  yard::Load(world, false);
  for (const Case& c : cases) {
    NavMeshHit hit;
    EXPECT_EQ(NavMesh::SamplePosition(c.point, hit, c.maxDistance), c.hit) << c.point.z;
    EXPECT_EQ(hit.hit, c.hit);
    if (!c.hit) continue;
    ExpectNear(hit.position, c.position, 0.2f);
    // Measured to the position actually returned, not the one in the table, so the tolerance can
    // be much tighter than the 0.2 above.
    EXPECT_NEAR(hit.distance, Vector3::Distance(c.point, hit.position), 1e-4f);
  }
}

// Stricter than comparing floats: 0.0 and -0.0 count as different. The sizes are compared first,
// so memcmp never reads past the shorter vector. Vector3 has to be free of padding, since padding
// bytes would be compared too.
bool SameBits(const std::vector<Vector3>& a, const std::vector<Vector3>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(Vector3)) == 0;
}

TEST(NavigationBake, BakingTheSameSceneAgainGivesTheSameMesh) {
  World world;
  world.RegisterScene("Yard", [] {
    yard::BuildFloorAndWall();
    yard::BuildIsland();
    yard::BuildLink(yard::kLinkStart, yard::kLinkEnd);
  });
  // With no load frames the scene is expected to be there as soon as LoadSceneAsync returns, so
  // the test never has to run the world.
  world.SetLoadFrames(0);
  SceneManager::LoadSceneAsync("Yard");
  const NavMeshTriangulation first = NavMesh::CalculateTriangulation();
  const int firstBake = NavMeshWorld::Current()->Version();
  // Two empty meshes would also be equal, so the first one must hold triangles for the comparison
  // to mean anything.
  ASSERT_FALSE(first.indices.empty());

  SceneManager::LoadSceneAsync("Yard");  // a single load: the old objects go, new ones come
  const NavMeshTriangulation second = NavMesh::CalculateTriangulation();
  // A changed version shows that the second mesh comes from a new bake and is not the first one
  // handed out again.
  EXPECT_NE(NavMeshWorld::Current()->Version(), firstBake) << "baked again";
  EXPECT_TRUE(SameBits(first.vertices, second.vertices));
  EXPECT_EQ(first.indices, second.indices);
  EXPECT_EQ(first.areas, second.areas);
}

TEST(NavigationBake, AdditiveScenesAddGeometryAndASingleLoadReplacesIt) {
  World world;
  world.RegisterScene("Floor", [] { yard::BuildFloorAndWall(); });
  world.RegisterScene("Island", [] { yard::BuildIsland(); });
  world.RegisterScene("Empty", [] {});
  world.SetLoadFrames(0);
  // Two probes tell the scenes apart: (0, 0, 8) lies on the floor and (30, 0, 0) on the island.
  // The reach of 0.5 is too short for either to find the other's mesh.
  NavMeshHit hit;
  SceneManager::LoadSceneAsync("Floor");
  EXPECT_TRUE(NavMesh::SamplePosition({0, 0, 8}, hit, 0.5f));
  EXPECT_FALSE(NavMesh::SamplePosition({30, 0, 0}, hit, 0.5f));

  SceneManager::LoadSceneAsync("Island", LoadSceneMode::Additive);
  EXPECT_TRUE(NavMesh::SamplePosition({0, 0, 8}, hit, 0.5f));
  EXPECT_TRUE(NavMesh::SamplePosition({30, 0, 0}, hit, 0.5f));

  // No mode is given, so this is a single load: it must remove the floor and the additive island
  // together.
  SceneManager::LoadSceneAsync("Empty");
  EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 8}, hit, 0.5f));
  EXPECT_TRUE(NavMesh::CalculateTriangulation().indices.empty());
}

TEST(NavigationBake, OnlyMarkedSolidEnabledCollidersAreWalkable) {
  struct Case {
    const char* what;
    void (*spoil)(BoxCollider&);
  };
  const Case cases[] = {
      {"not marked", [](BoxCollider& b) { b.navigationStatic = false; }},
      {"a trigger", [](BoxCollider& b) { b.isTrigger = true; }},
      {"disabled", [](BoxCollider& b) { b.enabled(false); }},
      {"on an inactive object", [](BoxCollider& b) { b.gameObject().SetActive(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World world;
    world.LoadSceneNow("Yard", [&] {
      yard::BuildFloorAndWall();
      // The box is spoiled while the scene is still being built, before any query. Its centre at
      // -0.5 and height of 1 put its top at y = 0, level with the probe at x = 30, so an unspoiled
      // box would be in reach.
      c.spoil(*yard::StaticBox("Extra", {30, -0.5f, 0}, {6, 1, 6})->GetComponent<BoxCollider>());
    });
    NavMeshHit hit;
    // The floor must still be found; otherwise an empty mesh would pass the check below for the
    // wrong reason.
    EXPECT_TRUE(NavMesh::SamplePosition({0, 0, 8}, hit, 0.5f));
    EXPECT_FALSE(NavMesh::SamplePosition({30, 0, 0}, hit, 0.5f));
  }
}

TEST(NavigationBake, SpheresAndCapsulesAreObstaclesToo) {
  World world;
  world.LoadSceneNow("Yard", [] {
    yard::StaticBox("Floor", {0, -0.5f, 0}, {20, 1, 20});
    GameObject* rock = GameObject::Create("Rock");
    // Centred at floor level, the sphere is half sunk and cuts the floor in a circle of its full
    // radius, 1.5.
    rock->transform().position({-4, 0, 0});
    auto* sphere = rock->AddComponent<SphereCollider>();
    sphere->radius = 1.5f;
    sphere->navigationStatic = true;
    GameObject* post = GameObject::Create("Post");
    // At centre height 1 and height 4 the upright capsule spans y = -1 to 3. Its round ends take
    // up 1 at each end, so it meets the floor with its full radius of 1.
    post->transform().position({4, 1, 0});
    auto* capsule = post->AddComponent<CapsuleCollider>();
    capsule->radius = 1;
    capsule->height = 4;
    capsule->navigationStatic = true;
  });
  NavMeshHit hit;
  for (const Vector3& centre : {Vector3{-4, 0, 0}, Vector3{4, 0, 0}}) {
    ASSERT_TRUE(NavMesh::SamplePosition(centre, hit, 3));
    // Heights are dropped so that a hit straight above the centre, on top of the obstacle, counts
    // as distance 0 and fails.
    EXPECT_GT(Vector3::Distance({centre.x, 0, centre.z}, {hit.position.x, 0, hit.position.z}), 1.f)
        << "no floor under the obstacle at x = " << centre.x;
  }
}

}  // namespace
