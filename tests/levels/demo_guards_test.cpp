// The demo's guards, loaded from the game's own content: they belong to their levels, patrol on
// the baked mesh, and the road guard of the last level sees, chases and catches the player once.
#include <gtest/gtest.h>

#include <string>

#include "characters/AIController.h"
#include "characters/AIState.h"
#include "framework/ActionTrigger.h"
#include "framework/GameManager.h"
#include "platform/animation/animator.h"
#include "platform/content/asset_cache.h"
#include "platform/content/content.h"
#include "platform/content/content_errors.h"
#include "platform/content/object_ids.h"
#include "platform/core.h"
#include "platform/ik/full_body_biped_ik.h"
#include "platform/navigation/navigation.h"
#include "platform/persistence/preferences.h"
#include "platform/physics/physics.h"
#include "presentation/TimelineController.h"

namespace {

WorldOptions DemoOptions() {
  WorldOptions options;
  options.contentFolder = QV_CONTENT;
  return options;
}

struct DemoGuards : ::testing::Test {
  World world{DemoOptions()};
  LogCapture log;

  // The level road started as level selection starts it, on the level of index `level`.
  void Start(int level) {
    InstallContent(world);
    PlayerPrefs::SetInt("TotalLevels", 3);
    PlayerPrefs::SetInt("Level", level);
    SceneManager::LoadScene("Gameplay");
    world.RunFor(4);
  }
  GameObject* Find(const char* id) { return world.Service<ContentObjectIds>().Find(id); }
  _Vantle::AIController* Guard(const char* id) {
    GameObject* go = Find(id);
    return go ? go->GetComponent<_Vantle::AIController>() : nullptr;
  }
  _Vantle::AIState* State(const char* name) {
    return world.Service<AssetCache>().Load<_Vantle::AIState>("assets/guards/" + std::string(name) +
                                                              ".json");
  }
  Transform& Player() { return _Vantle::GameManager::Instance()->Player->transform(); }
  void PlacePlayer(const Vector3& at) {
    Player().position(at);
    if (auto* body = Player().GetComponent<Rigidbody>()) body->position(at);
  }
  void ExpectNoErrors() {
    EXPECT_EQ(ContentErrorCount(), 0);
    for (const auto& line : log.Lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
  }
};

TEST_F(DemoGuards, EachGuardIsPartOfItsLevelAndSharesTheStateAssets) {
  Start(1);
  ExpectNoErrors();
  _Vantle::AIController* yard = Guard("#guard-yard");
  _Vantle::AIController* road = Guard("#guard-road");
  ASSERT_NE(yard, nullptr);
  ASSERT_NE(road, nullptr);
  EXPECT_TRUE(yard->gameObject().activeInHierarchy());
  EXPECT_FALSE(road->gameObject().activeInHierarchy()) << "the road guard waits in level 3";
  EXPECT_EQ(yard->CurrentState.get(), State("Patrol"));
  EXPECT_EQ(road->CurrentState.get(), State("Patrol")) << "one asset for every guard";
  ASSERT_NE(yard->agent(), nullptr);
  EXPECT_TRUE(yard->agent()->isOnNavMesh());

  // The walls are cut out of the mesh: the yard behind its wall is reached around it.
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath({40, 0, 0}, {40, 0, 20}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
  EXPECT_GT(path.corners().size(), 2u);
  NavMeshHit hit;
  EXPECT_FALSE(NavMesh::SamplePosition({40, 0, 13}, hit, 0.2f, NavMesh::AllAreas))
      << "inside the yard's wall";
}

TEST_F(DemoGuards, TheYardGuardPatrolsItsLoopUnseenByThePlayerOnTheRoad) {
  Start(1);
  _Vantle::AIController* yard = Guard("#guard-yard");
  ASSERT_NE(yard, nullptr);
  PlacePlayer({40, 0, 5});  // at the hazard, the nearest the road comes to the yard
  int visited = 0;
  for (int i = 0; i < 60 * 30 && visited < 3; ++i) {
    const int before = yard->CurrentWaypoint();
    world.Tick(1.0 / 60.0);
    if (yard->CurrentWaypoint() != before) ++visited;
    ASSERT_EQ(yard->CurrentState.get(), State("Patrol")) << "the wall hides the player";
  }
  EXPECT_EQ(visited, 3);
}

TEST_F(DemoGuards, TheRoadGuardSeesThePlayerChasesAndCatchesItAndAsksForItsCutScene) {
  Start(2);
  _Vantle::AIController* road = Guard("#guard-road");
  ASSERT_NE(road, nullptr);
  ASSERT_TRUE(road->gameObject().activeInHierarchy());
  EXPECT_FALSE(Guard("#guard-yard")->gameObject().activeInHierarchy());
  PlacePlayer({80, 0, 4});

  bool chased = false;
  for (int i = 0; i < 60 * 40 && road->CurrentState.get() != State("Caught"); ++i) {
    world.Tick(1.0 / 60.0);
    chased = chased || road->CurrentState.get() == State("Chase");
  }
  EXPECT_TRUE(chased);
  ASSERT_EQ(road->CurrentState.get(), State("Caught"));
  EXPECT_TRUE(Find("#guard-road-saw")->activeSelf()) << "the detect animation's event";
  EXPECT_LT(Vector3::Distance(road->transform().position(), Player().position()), 1.f);
  world.RunFor(2);
  // The demo's caught cut-scene has no director yet: asked on every frame, it says so once.
  const std::string noDirector =
      "TimelineController.Play: playableDirector is not set on CaughtCutScene";
  EXPECT_EQ(log.Count(noDirector), 1u);
  ASSERT_TRUE(road->m_TimlineController);
  EXPECT_EQ(ContentErrorCount(), 0);
  for (const auto& line : log.Lines()) {
    if (line.text.find(noDirector) == std::string::npos) {
      EXPECT_NE(line.level, LogLevel::Error) << line.text;
    }
  }
}

TEST_F(DemoGuards, TheWaveHoldsTheRightHandOnItsGripWhileItPlays) {
  Start(0);
  auto* wave = Find("#wave-action")->GetComponent<_Vantle::ActionTrigger>();
  ASSERT_NE(wave, nullptr);
  auto* body = Player().GetComponentInChildren<FullBodyBipedIK>();
  ASSERT_NE(body, nullptr);
  const IKEffector& hand = body->GetEffector(FullBodyBipedEffector::RightHand);
  wave->SetAction();
  EXPECT_EQ(hand.target.get(), &Find("#wave-grip")->transform());
  EXPECT_FLOAT_EQ(hand.positionWeight, 1.f);
  wave->StopAction();
  EXPECT_FLOAT_EQ(hand.positionWeight, 0.f);
}

}  // namespace
