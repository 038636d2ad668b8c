// The demo's guards, loaded from the game's own content: they belong to their levels, patrol on
// the baked mesh, and the road guard of the last level sees, chases and catches the player, whose
// caught cut-scene fails the level; that level opens with an intro that may be skipped.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "characters/AIController.h"
#include "characters/AIState.h"
#include "demo_world.h"
#include "framework/ActionTrigger.h"
#include "framework/GameManager.h"
#include "levels/Level.h"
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
#include "platform/rendering/material.h"
#include "platform/rendering/post_process_volume.h"
#include "platform/rendering/renderer.h"
#include "platform/timeline/playable_director.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "presentation/TimelineController.h"
#include "presentation/TimelineManager.h"

namespace {

using namespace demo_test;

struct DemoGuards : ::testing::Test {
  World world{DemoOptions()};
  LogCapture log;

  // The level road started as level selection starts it, on the level of index `level`, and
  // run for `seconds`.
  void Start(int level, double seconds = 4) {
    InstallContent(world);
    PlayerPrefs::SetInt("TotalLevels", 3);
    PlayerPrefs::SetInt("Level", level);
    SceneManager::LoadScene("Gameplay");
    world.RunFor(seconds);
  }
  GameObject* Find(const char* id) { return demo_test::Find(world, id); }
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
  void RunUntil(const std::function<bool()>& done, double seconds) {
    demo_test::RunUntil(world, done, seconds);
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
  ASSERT_TRUE(NavMesh::CalculatePath({40, 0, 4}, {40, 0, 20}, NavMesh::AllAreas, path));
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

TEST_F(DemoGuards, TheRoadGuardCatchesThePlayerAndItsCutSceneFailsTheLevel) {
  Start(2);
  _Vantle::AIController* road = Guard("#guard-road");
  ASSERT_NE(road, nullptr);
  ASSERT_TRUE(road->gameObject().activeInHierarchy());
  EXPECT_FALSE(Guard("#guard-yard")->gameObject().activeInHierarchy());
  RunUntil([&] { return !Find("#intro")->activeSelf(); }, 5);  // the level's intro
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

  // The cut-scene: its root in cut-scene mode, the grade swapped, the visor glowing on a copy of
  // its material and the guard sent to its spot.
  world.RunFor(1);
  auto* director = Find("#guard-road-director")->GetComponent<PlayableDirector>();
  ASSERT_NE(director, nullptr);
  EXPECT_EQ(director->state(), PlayState::Playing);
  EXPECT_TRUE(Find("#caught")->activeSelf());
  ASSERT_NE(_Vantle::TimelineManager::Instance(), nullptr);
  EXPECT_TRUE(_Vantle::TimelineManager::Instance()->IsTimelinePlaying());
  auto* grade = Find("#caught-grade")->GetComponent<PostProcessVolume>();
  ASSERT_NE(grade->profile(), nullptr);
  EXPECT_EQ(grade->profile()->name, "CaughtGrade");
  auto* visor = Find("#guard-road-visor")->GetComponent<Renderer>();
  ASSERT_EQ(visor->sharedMaterials().size(), 1u);
  EXPECT_NE(visor->sharedMaterials()[0],
            world.Service<AssetCache>().Load<Material>("assets/cutscenes/GuardVisor.json"))
      << "the track's own copy";
  EXPECT_GT(visor->sharedMaterials()[0]->GetColor("_EmissionColor").r, 0.f);
  EXPECT_EQ(road->target.get(), &Find("#guard-road-spot")->transform());
  EXPECT_FALSE(Find("#failed")->activeInHierarchy());

  // The guard asks for it again on every frame; the held director does not restart, and the
  // signal at its end fails the level once.
  int failures = 0;
  Find("#level3")->GetComponent<_Vantle::Level>()->OnFailed.AddListener([&] { ++failures; });
  world.RunFor(3);
  EXPECT_FALSE(Find("#caught")->activeSelf());
  EXPECT_TRUE(Find("#caught-ended")->activeSelf());
  EXPECT_FALSE(_Vantle::TimelineManager::Instance()->IsTimelinePlaying());
  EXPECT_TRUE(Find("#failed")->activeInHierarchy());
  EXPECT_EQ(failures, 1);
  ExpectNoErrors();
}

TEST_F(DemoGuards, TheLastLevelsIntroIsSubtitledAndItsSkipJumpsOverItsLateSignal) {
  Start(2, 0);
  RunUntil([&] { return Find("#intro-subtitle") != nullptr; }, 3);
  GameObject* subtitle = Find("#intro-subtitle");
  ASSERT_NE(subtitle, nullptr);
  RunUntil([&] { return subtitle->activeSelf(); }, 3);
  ASSERT_TRUE(subtitle->activeSelf());
  EXPECT_EQ(subtitle->GetComponent<Text>()->text(), "The road to the gate.");
  GameObject* skip = Find("#cut-skip");
  ASSERT_TRUE(skip->activeInHierarchy()) << "the intro may be skipped";
  skip->GetComponent<Button>()->onClick.Invoke();
  RunUntil([&] { return !Find("#intro")->activeSelf(); }, 1);
  EXPECT_FALSE(Find("#intro")->activeSelf());
  EXPECT_FALSE(Find("#intro-watched")->activeSelf()) << "the skip passes over its signal";
  EXPECT_FALSE(skip->activeInHierarchy());

  // Played again (as on a replay of the level), it runs to its end.
  Find("#intro-play")->GetComponent<_Vantle::TimelineController>()->Play();
  RunUntil([&] { return Find("#intro")->activeSelf(); }, 1);
  ASSERT_TRUE(Find("#intro")->activeSelf());
  RunUntil([&] { return !Find("#intro")->activeSelf(); }, 4);
  EXPECT_TRUE(Find("#intro-watched")->activeSelf());
  EXPECT_EQ(subtitle->GetComponent<Text>()->text(), "") << "the label's own text again";
  ExpectNoErrors();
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
