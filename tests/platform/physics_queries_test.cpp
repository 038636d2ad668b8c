/*
 * Checks the answers of physics queries (rays, sphere casts, overlaps, bounds and closest points)
 * and the layer masks that filter them. The fixture builds a fresh World with colliders at known
 * places, and table tests compare each query with distances, points and normals worked out by
 * hand. Tests that need an empty scene or a second World make their own. Queries are static calls
 * that take no World, so a World has to exist before objects are created or queries asked.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core.h"
#include "platform/physics/physics.h"

namespace {

constexpr float kInf = Mathf::Infinity;
// Half the diagonal of a 2 x 2 square: the reach of the box turned by 45 degrees along x and z.
const float kRoot2 = std::sqrt(2.f);

// Static colliders around the origin, each on one axis so rays along the axes meet one thing.
class PhysicsQueries : public ::testing::Test {
 protected:
  // The tables depend on these extents. Box covers z 4 to 6, Far 9 to 11, Trigger -6 to -4; Water
  // covers x 4 to 6, Rotated about -6.41 to -3.59; Scaled covers y 3 to 7 and Capsule -7 to -3.
  // The order of creation matters too, since the overlap test expects names in that order.
  void SetUp() override {
    Place("Box", {0, 0, 5})->AddComponent<BoxCollider>()->size = {2, 2, 2};
    Place("Far", {0, 0, 10})->AddComponent<SphereCollider>()->radius = 1;
    auto* trigger = Place("Trigger", {0, 0, -5})->AddComponent<BoxCollider>();
    trigger->size = {2, 2, 2};
    trigger->isTrigger = true;
    GameObject* water = Place("Water", {5, 0, 0});
    water->layer = LayerMask::NameToLayer("Water");
    water->AddComponent<SphereCollider>()->radius = 1;
    GameObject* rotated = Place("Rotated", {-5, 0, 0});
    rotated->transform().rotation(Quaternion::Euler(0, 45, 0));
    rotated->AddComponent<BoxCollider>()->size = {2, 2, 2};
    GameObject* scaled = Place("Scaled", {0, 5, 0});
    scaled->transform().localScale({1, 4, 1});
    scaled->AddComponent<BoxCollider>();  // 1 x 4 x 1 in the world
    // Radius and direction stay at their defaults: 0.5 and upright. The upper cap is then a sphere
    // of radius 0.5 centred at y = -5 + 2 - 0.5 = -3.5.
    auto* capsule = Place("Capsule", {0, -5, 0})->AddComponent<CapsuleCollider>();
    capsule->height = 4;
  }

  static GameObject* Place(const char* name, const Vector3& p) {
    GameObject* go = GameObject::Create(name);
    go->transform().position(p);
    return go;
  }

  // A member, so it is built before SetUp creates objects, and each test gets its own.
  World world;
};

// Accepts null, so a missing collider shows up as a wrong name in the test output instead of a
// crash.
std::string NameOf(const Collider* c) {
  return c ? c->gameObject().name : "";
}

// Keeps the order of the query's result, so comparing with a list checks order as well as content.
std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
  std::vector<std::string> out;
  for (Collider* c : colliders) out.push_back(NameOf(c));
  return out;
}

// Expected values follow from the extents in SetUp. Corner: the turned box's nearest edge is at x
// = -5 + 1.414, so the distance is 3.586. Face: half a unit off in z the surface lies 0.5 further
// back, 4.086. Shoulder: at x = 0.3 the cap of radius 0.5 rises sqrt(0.25 - 0.09) = 0.4 above its
// centre at -3.5, giving y = -3.1, distance 3.1 and normal (0.3, 0.4) / 0.5 = (0.6, 0.8).
TEST_F(PhysicsQueries, RaycastTable) {
  using Q = QueryTriggerInteraction;
  struct Case {
    const char* name;
    Vector3 origin, direction;
    // Inclusive: a face exactly 4 away is hit with a limit of 4 and missed with 3.999. With a
    // limit of 0, the row that starts 1 unit before the box finds nothing.
    float maxDistance;
    // One bit per layer. ~0 takes in each layer; ~(1 << 4) leaves out layer 4, which is Water.
    int mask;
    Q triggers;
    const char* hit;  // "" for none
    // In world units, whatever the length of the direction: {0, 0, 7} still gives 4, not 4 / 7.
    float distance;
    Vector3 normal;  // zero: not checked
  } cases[] = {
      {"box face", {0, 0, 0}, {0, 0, 1}, kInf, ~0, Q::UseGlobal, "Box", 4, {0, 0, -1}},
      {"direction need not be unit", {0, 0, 0}, {0, 0, 7}, kInf, ~0, Q::UseGlobal, "Box", 4, {}},
      {"exactly at max distance", {0, 0, 0}, {0, 0, 1}, 4, ~0, Q::UseGlobal, "Box", 4, {}},
      {"just beyond max distance", {0, 0, 0}, {0, 0, 1}, 3.999f, ~0, Q::UseGlobal, "", 0, {}},
      {"zero direction", {0, 0, 0}, {0, 0, 0}, kInf, ~0, Q::UseGlobal, "", 0, {}},
      {"zero max distance", {0, 0, 3}, {0, 0, 1}, 0, ~0, Q::UseGlobal, "", 0, {}},
      {"origin inside skips that one",
       {0, 0, 5},
       {0, 0, 1},
       kInf,
       ~0,
       Q::UseGlobal,
       "Far",
       4,
       {0, 0, -1}},
      {"origin on the face going in", {0, 0, 4}, {0, 0, 1}, kInf, ~0, Q::UseGlobal, "Box", 0, {}},
      {"nearest first", {0, 0, -20}, {0, 0, 1}, kInf, ~0, Q::Ignore, "Box", 24, {}},
      {"trigger, default", {0, 0, 0}, {0, 0, -1}, kInf, ~0, Q::UseGlobal, "Trigger", 4, {0, 0, 1}},
      {"trigger ignored", {0, 0, 0}, {0, 0, -1}, kInf, ~0, Q::Ignore, "", 0, {}},
      {"trigger collide", {0, 0, 0}, {0, 0, -1}, kInf, ~0, Q::Collide, "Trigger", 4, {}},
      {"sphere", {0, 0, 0}, {1, 0, 0}, kInf, ~0, Q::UseGlobal, "Water", 4, {-1, 0, 0}},
      {"layer masked out", {0, 0, 0}, {1, 0, 0}, kInf, ~(1 << 4), Q::UseGlobal, "", 0, {}},
      {"layer by name",
       {0, 0, 0},
       {1, 0, 0},
       kInf,
       LayerMask::GetMask("Water"),
       Q::UseGlobal,
       "Water",
       4,
       {}},
      {"other layers only",
       {0, 0, 0},
       {0, 0, 1},
       kInf,
       LayerMask::GetMask("Water"),
       Q::UseGlobal,
       "",
       0,
       {}},
      {"rotated box corner",
       {0, 0, 0},
       {-1, 0, 0},
       kInf,
       ~0,
       Q::UseGlobal,
       "Rotated",
       5 - kRoot2,
       {}},
      {"rotated box face",
       {0, 0, 0.5f},
       {-1, 0, 0},
       kInf,
       ~0,
       Q::UseGlobal,
       "Rotated",
       5.5f - kRoot2,
       {1 / kRoot2, 0, 1 / kRoot2}},
      {"scaled box", {0, 0, 0}, {0, 1, 0}, kInf, ~0, Q::UseGlobal, "Scaled", 3, {0, -1, 0}},
      {"capsule top", {0, 0, 0}, {0, -1, 0}, kInf, ~0, Q::UseGlobal, "Capsule", 3, {0, 1, 0}},
      {"capsule shoulder",
       {0.3f, 0, 0},
       {0, -1, 0},
       kInf,
       ~0,
       Q::UseGlobal,
       "Capsule",
       3.1f,
       {0.6f, 0.8f, 0}},
      {"capsule side", {3, -5, 0}, {-1, 0, 0}, kInf, ~0, Q::UseGlobal, "Capsule", 2.5f, {1, 0, 0}},
      {"miss", {0, 0, 0}, {1, 1, 0}, kInf, ~0, Q::UseGlobal, "", 0, {}},
  };
  for (const Case& c : cases) {
    RaycastHit hit;
    const bool found =
        Physics::Raycast(c.origin, c.direction, hit, c.maxDistance, c.mask, c.triggers);
    EXPECT_EQ(found, c.hit[0] != '\0') << c.name;
    // The overload without a hit must agree with the one that fills it in, for the same arguments.
    EXPECT_EQ(Physics::Raycast(c.origin, c.direction, c.maxDistance, c.mask, c.triggers), found)
        << c.name;
    // After a miss there is no collider, distance or normal to compare.
    if (!found) continue;
    EXPECT_EQ(NameOf(hit.collider()), c.hit) << c.name;
    EXPECT_NEAR(hit.distance, c.distance, 1e-4) << c.name;
    // The direction is normalized first because the distance counts world units, not multiples of
    // the direction's length.
    const Vector3 expectedPoint = c.origin + c.direction.normalized() * c.distance;
    EXPECT_NEAR((hit.point - expectedPoint).magnitude(), 0.f, 1e-4) << c.name;
    if (c.normal != Vector3::zero()) {
      EXPECT_NEAR((hit.normal - c.normal).magnitude(), 0.f, 1e-4) << c.name;
    }
  }
}

// With the global setting off, the default trigger mode skips the trigger box for both rays and
// overlaps, while an explicit Collide still finds it.
TEST_F(PhysicsQueries, QueriesHitTriggersIsWhatUseGlobalMeans) {
  Physics::queriesHitTriggers(false);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, -1}));
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, -1}, kInf, ~0, QueryTriggerInteraction::Collide));
  EXPECT_TRUE(Physics::OverlapSphere({0, 0, -5}, 0.5f).empty());
}

TEST_F(PhysicsQueries, RayOverloadsAndRaycastAllNearestFirst) {
  RaycastHit hit;
  EXPECT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit, 10));
  EXPECT_EQ(NameOf(hit.collider()), "Box");
  // Starts behind the trigger and passes through three colliders: near faces at z = -6, 4 and 9
  // give distances 14, 24 and 29. Unlike the single ray in the table, this one goes on after the
  // first hit.
  const std::vector<RaycastHit> hits = Physics::RaycastAll(Ray({0, 0, -20}, {0, 0, 1}));
  std::vector<std::string> names;
  for (const RaycastHit& h : hits) names.push_back(NameOf(h.collider()));
  EXPECT_EQ(names, (std::vector<std::string>{"Trigger", "Box", "Far"}));
  EXPECT_NEAR(hits[1].distance, 24, 1e-4);
  // The box face is 4 away, just out of reach.
  EXPECT_TRUE(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 3.9f).empty());
}

// For a collider on a child object, the hit names the child as its collider but gives the parent
// body's transform. Destroying the child empties a hit that was taken earlier, so code that keeps
// a hit must expect null from it.
TEST_F(PhysicsQueries, AHitNamesTheBodyTransformAndForgetsADestroyedCollider) {
  GameObject* body = Place("Body", {0, 20, 0});
  body->AddComponent<Rigidbody>()->isKinematic = true;
  GameObject* part = GameObject::Create("Part", &body->transform());
  part->AddComponent<SphereCollider>();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 30, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(NameOf(hit.collider()), "Part");
  EXPECT_EQ(hit.rigidbody(), body->GetComponent<Rigidbody>());
  EXPECT_EQ(hit.transform(), &body->transform());
  Destroy(part);
  EXPECT_EQ(hit.collider(), nullptr);
  EXPECT_EQ(hit.transform(), nullptr);
  // The limit of 20 ends the ray at y = 10, above the Scaled box whose top is at y = 7. Without it
  // the ray would hit that box and the check would fail.
  EXPECT_FALSE(Physics::Raycast({0, 30, 0}, {0, -1, 0}, 20.f));
}

TEST_F(PhysicsQueries, CollidersFollowTransformWritesAndTheirSwitch) {
  GameObject* box = GameObject::Find("Box");
  // No sync is asked for here, yet the next ray must see the move: the near face is now at 7 - 1 =
  // 6.
  box->transform().position({0, 0, 7});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 6, 1e-4);
  // Switching off the component and deactivating the whole object are separate ways out of the
  // queries; each must let the ray through to Far.
  box->GetComponent<BoxCollider>()->enabled(false);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(NameOf(hit.collider()), "Far");
  box->GetComponent<BoxCollider>()->enabled(true);
  box->SetActive(false);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(NameOf(hit.collider()), "Far");
  // A far teleport within the frame is seen after a sync.
  box->SetActive(true);
  world.Tick(1 / 60.0);
  box->transform().position({0, 0, 2});
  Physics::SyncTransforms();
  // The box is centred at z = 2 now, so its near face is 1 away.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 1, 1e-4);
}

TEST_F(PhysicsQueries, SphereCastTable) {
  struct Case {
    const char* name;
    Vector3 origin;
    float radius;
    Vector3 direction;
    float maxDistance;
    const char* hit;
    float distance;
    // Where the surfaces touch, not where the sphere's centre stops.
    Vector3 point;
    Vector3 normal;
  } cases[] = {
      {"box face", {0, 0, 0}, 0.5f, {0, 0, 1}, kInf, "Box", 3.5f, {0, 0, 4}, {0, 0, -1}},
      {"box edge", {1.3f, 0, 0}, 0.5f, {0, 0, 1}, kInf, "Box", 3.6f, {1, 0, 4}, {0.6f, 0, -0.8f}},
      {"max distance reached exactly",
       {0, 0, 0},
       0.5f,
       {0, 0, 1},
       3.5f,
       "Box",
       3.5f,
       {0, 0, 4},
       {0, 0, -1}},
      {"short of it", {0, 0, 0}, 0.5f, {0, 0, 1}, 3.4f, "", 0, {}, {}},
      {"overlapping at the start is skipped",
       {0, 0, 3.8f},
       0.5f,
       {0, 0, 1},
       kInf,
       "Far",
       4.7f,
       {0, 0, 9},
       {0, 0, -1}},
      {"capsule", {0, 0, 0}, 0.5f, {0, -1, 0}, kInf, "Capsule", 2.5f, {0, -3, 0}, {0, 1, 0}},
      {"sphere", {0, 0, 0}, 0.5f, {1, 0, 0}, kInf, "Water", 3.5f, {4, 0, 0}, {-1, 0, 0}},
      {"passes beside", {3, 0, 0}, 0.5f, {0, 1, 0}, kInf, "", 0, {}, {}},
      {"zero radius is a ray", {0, 0, 0}, 0, {0, 0, 1}, kInf, "Box", 4, {0, 0, 4}, {0, 0, -1}},
      {"negative radius", {0, 0, 0}, -1, {0, 0, 1}, kInf, "", 0, {}, {}},
      {"zero direction", {0, 0, 0}, 0.5f, {0, 0, 0}, kInf, "", 0, {}, {}},
  };
  for (const Case& c : cases) {
    RaycastHit hit;
    const bool found = Physics::SphereCast(c.origin, c.radius, c.direction, hit, c.maxDistance);
    EXPECT_EQ(found, c.hit[0] != '\0') << c.name;
    if (!found) continue;
    EXPECT_EQ(NameOf(hit.collider()), c.hit) << c.name;
    EXPECT_NEAR(hit.distance, c.distance, 1e-4) << c.name;
    EXPECT_NEAR((hit.point - c.point).magnitude(), 0.f, 1e-4) << c.name;
    EXPECT_NEAR((hit.normal - c.normal).magnitude(), 0.f, 1e-4) << c.name;
  }
}

TEST_F(PhysicsQueries, OverlapQueries) {
  using V = std::vector<std::string>;
  // Rotated begins 3.586 away, Scaled and Capsule 3; the other four begin at 4. The result is in
  // order of creation, not of distance: Rotated is the farthest of the three and comes first.
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 3.8f)), (V{"Rotated", "Scaled", "Capsule"}));
  // The face is at z = 4: 3.5 + 0.6 reaches it, 3.5 + 0.4 on the next line does not.
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 3.5f}, 0.6f)), (V{"Box"}));
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 3.5f}, 0.4f)), V{});
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 5}, 0.1f)), (V{"Box"})) << "inside counts";
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, -5}, 0.1f, ~0, QueryTriggerInteraction::Ignore)),
            V{});
  EXPECT_EQ(Names(Physics::OverlapSphere({5, 0, 0}, 0.1f, LayerMask::GetMask("Default"))), V{});
  EXPECT_EQ(Names(Physics::OverlapSphere({5, 0, 0}, -1)), V{});

  // Half sizes chosen so that only the turn decides. Unturned, the box reaches z = 3.5 + 0.45 =
  // 3.95 and stops short of the face at 4; turned by 90 degrees about y, its 0.6 points along z
  // and reaches 4.1.
  const Vector3 half(0.6f, 0.5f, 0.45f);
  EXPECT_EQ(Names(Physics::OverlapBox({0, 0, 3.5f}, half)), V{});
  EXPECT_EQ(Names(Physics::OverlapBox({0, 0, 3.5f}, half, Quaternion::Euler(0, 90, 0))),
            (V{"Box"}));
  // Covers y from -3.15 to -2.95, across the capsule's top at -3.
  EXPECT_EQ(Names(Physics::OverlapBox({0, -3.05f, 0}, {0.1f, 0.1f, 0.1f})), (V{"Capsule"}));

  EXPECT_TRUE(Physics::CheckSphere({0, 0, 3.5f}, 0.6f));
  EXPECT_FALSE(Physics::CheckSphere({0, 0, 3.5f}, 0.4f));
  EXPECT_TRUE(Physics::CheckBox({0, 0, 3.5f}, half, Quaternion::Euler(0, 90, 0)));
}

TEST_F(PhysicsQueries, ColliderBoundsAndClosestPoint) {
  Collider* rotated = GameObject::Find("Rotated")->GetComponent<Collider>();
  const Bounds b = rotated->bounds();
  EXPECT_NEAR((b.center - Vector3(-5, 0, 0)).magnitude(), 0.f, 1e-5);
  // Bounds stay aligned with the world's axes, so turning the box by 45 degrees widens x and z
  // from 1 to 1.414 and leaves y at 1.
  EXPECT_NEAR((b.extents - Vector3(kRoot2, 1, kRoot2)).magnitude(), 0.f, 1e-5);
  Collider* capsule = GameObject::Find("Capsule")->GetComponent<Collider>();
  EXPECT_NEAR((capsule->ClosestPoint({0, 10, 0}) - Vector3(0, -3, 0)).magnitude(), 0.f, 1e-5);
  // A point inside the collider is its own closest point and comes back unchanged.
  EXPECT_EQ(capsule->ClosestPoint({0, -5, 0}), Vector3(0, -5, 0));
  RaycastHit hit;
  // The capsule's top is 3 away: within a limit of 10, beyond a limit of 2.
  EXPECT_TRUE(capsule->Raycast(Ray({0, 0, 0}, {0, -1, 0}), hit, 10));
  EXPECT_FALSE(capsule->Raycast(Ray({0, 0, 0}, {0, -1, 0}), hit, 2));
}

// The fallback shows in the distance: an upright capsule of default height 2 has its top at y = 1,
// 9 below the ray's start. Lying on its side it would reach up to 0.5 and give 9.5.
TEST(PhysicsQueriesAlone, ABadCapsuleDirectionIsReportedOnceAndReadAsY) {
  World world;
  LogCapture log;
  auto* capsule = GameObject::Create("Pole")->AddComponent<CapsuleCollider>();
  capsule->direction = 7;
  RaycastHit hit;
  EXPECT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.distance, 9, 1e-4);
  // A second query gives the report a chance to repeat; the count below must stay at one.
  Physics::Raycast({0, 10, 0}, {0, -1, 0});
  EXPECT_EQ(log.Count("CapsuleCollider on 'Pole' has direction 7"), 1u);
}

// 900 spheres stand 2 apart, with gaps of 1 between surfaces, so a wrong or lost collider changes
// a name, a distance or a count.
TEST(PhysicsQueriesAlone, ManyCollidersStillAnswerExactly) {
  World world;
  // A field of small spheres: a ray along a column meets its nearest end first.
  for (int x = 0; x < 30; ++x)
    for (int z = 0; z < 30; ++z) {
      GameObject* go = GameObject::Create("S" + std::to_string(x) + "_" + std::to_string(z));
      go->transform().position({x * 2.f, 0, z * 2.f});
      go->AddComponent<SphereCollider>()->radius = 0.5f;
    }
  for (int x = 0; x < 30; x += 7) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({x * 2.f, 0, -100}, {0, 0, 1}, hit)) << x;
    EXPECT_EQ(NameOf(hit.collider()), "S" + std::to_string(x) + "_0");
    // The first sphere's surface is at z = -0.5, and -0.5 + 100 = 99.5.
    EXPECT_NEAR(hit.distance, 99.5f, 1e-4);
    ASSERT_TRUE(Physics::Raycast({x * 2.f, 0, 200}, {0, 0, -1}, hit)) << x;
    EXPECT_EQ(NameOf(hit.collider()), "S" + std::to_string(x) + "_29");
    EXPECT_EQ(Physics::RaycastAll({x * 2.f, 0, -1}, {0, 0, 1}).size(), 30u);
  }
  // The centre sphere and its four direct neighbours, whose surfaces are 2 - 0.5 = 1.5 away. The
  // diagonal ones are 2.83 - 0.5 = 2.33 away and stay out.
  EXPECT_EQ(Physics::OverlapSphere({20, 0, 20}, 2.1f).size(), 5u);
}

// A lookup gives -1 for a name that no layer has, and GetMask leaves such a name out. Setting a
// name fails for layer 4, which already has one, and for 32, which is past the last bit of the
// mask.
TEST(PhysicsLayers, NamesAndMasks) {
  {
    World world;
    LogCapture log;
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("TransparentFX"), 1);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("Water"), 4);
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(LayerMask::NameToLayer("Ground"), -1);
    EXPECT_EQ(LayerMask::NameToLayer(""), -1);
    EXPECT_TRUE(LayerMask::SetLayerName(8, "Ground"));
    EXPECT_FALSE(LayerMask::SetLayerName(4, "Lava"));
    EXPECT_FALSE(LayerMask::SetLayerName(32, "Lava"));
    EXPECT_TRUE(log.Contains("Layer 4 cannot be named \"Lava\""));
    EXPECT_EQ(LayerMask::NameToLayer("Ground"), 8);
    EXPECT_EQ(LayerMask::LayerToName(8), "Ground");
    EXPECT_EQ(LayerMask::GetMask("Ground", "Water", "Nowhere"), (1 << 8) | (1 << 4));
    EXPECT_EQ(LayerMask::GetMask(std::vector<std::string>{"Default", "UI"}), 1 | (1 << 5));
    LayerMask mask = LayerMask::GetMask("Ground");
    EXPECT_EQ(static_cast<int>(mask), 1 << 8);
  }
  // Made after the block above has destroyed the first World, so the name given there must be
  // gone.
  World next;
  EXPECT_EQ(LayerMask::NameToLayer("Ground"), -1) << "names stay with their World";
}

// A field context for values that refer to no objects or assets. It drops error messages, so the
// test below relies on exceptions to see a bad value.
class NoReferences : public FieldContext {
 public:
  GameObject* ResolveObject(std::string_view) override { return nullptr; }
  Object* ResolveAsset(std::string_view) override { return nullptr; }
  void Error(const std::string&) override {}
};

// A mask in content is either a number, taken as the bits themselves (6 is layers 1 and 2), or an
// array of layer names. An unknown name throws, and so does a bare string, even one that names a
// layer. Names have to be set before the read that uses them.
TEST(PhysicsLayers, MasksFromContent) {
  World world;
  LayerMask::SetLayerName(9, "Walls");
  NoReferences ctx;
  LayerMask mask;
  FieldCodec<LayerMask>::Read(mask, nlohmann::json(6), ctx);
  EXPECT_EQ(mask.value, 6);
  FieldCodec<LayerMask>::Read(mask, nlohmann::json::parse(R"(["Default", "Walls"])"), ctx);
  EXPECT_EQ(mask.value, 1 | (1 << 9));
  EXPECT_THROW(FieldCodec<LayerMask>::Read(mask, nlohmann::json::parse(R"(["Nope"])"), ctx),
               FieldError);
  EXPECT_THROW(FieldCodec<LayerMask>::Read(mask, nlohmann::json("Default"), ctx), FieldError);
}

}  // namespace
