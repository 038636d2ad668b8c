/*
 * Checks the line that guides a player to the current goal over a navigation mesh. An enabled
 * PathTarget registers itself with the PathManager, which in its late update finds a path from the
 * player to the first registered target and copies the corners, raised by an offset, into a line
 * renderer. The show flag is shared: targets set and clear it, the toggle flips it, and the line
 * object follows it a step later. Several tests therefore count frames exactly, and adding or
 * removing one changes what they see.
 */
#include <gtest/gtest.h>

#include "characters/PathManager.h"
#include "characters/PathTarget.h"
#include "framework/GameManager.h"
#include "platform/animation/animator.h"
#include "support/expect_vector.h"
#include "support/navigation_yard.h"

using _Vantle::PathManager;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// The navigation yard with a player at its west side, a game manager that knows it and a path
// manager; goal markers are added by each test.
struct GuideLine : ::testing::Test {
  World world;
  // Members are built in the order written: the world has to exist before the yard is loaded into
  // it, and the yard before the objects placed in it.
  Scene& scene = yard::Load(world, false);
  GameObject* player = Place("Player", {-5, 0, 0});
  _Vantle::GameManager* gm = GameObject::Create("GM")->AddComponent<_Vantle::GameManager>();
  PathManager* manager = GameObject::Create("Paths")->AddComponent<PathManager>();

  void SetUp() override { gm->Player = Ref<Animator>(player->AddComponent<Animator>()); }

  static GameObject* Place(const char* name, const Vector3& at) {
    GameObject* go = GameObject::Create(name);
    go->transform().position(at);
    return go;
  }
  static PathTarget* Goal(const char* name, const Vector3& at) {
    // The marker is positioned before the component is added, so it already stands at its goal
    // when it becomes enabled.
    return Place(name, at)->AddComponent<PathTarget>();
  }
  LineRenderer& Line() { return *manager->m_PathLine; }
  bool LineShown() { return Line().gameObject().activeSelf(); }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) world.Tick(kFrame);
  }
};

TEST_F(GuideLine, TheLineObjectIsMadeWhenTheManagerIsCreated) {
  // No frame has been run, so the line object has to come from the manager's creation and not from
  // its first update.
  ASSERT_TRUE(manager->m_PathLine);
  EXPECT_EQ(Line().gameObject().name, "PathLine");
  EXPECT_EQ(Line().alignment(), LineAlignment::TransformZ);
  EXPECT_FALSE(Line().receiveShadows());
  EXPECT_EQ(Line().shadowCastingMode(), ShadowCastingMode::Off);
  // With the line aligned to its transform's z axis, a pitch of 90 degrees lays the strip flat on
  // the ground.
  ExpectNear(Line().transform().eulerAngles(), {90, 0, 0}, 1e-3f);
  EXPECT_EQ(PathManager::Instance(), manager);
}

TEST_F(GuideLine, TheFirstEnabledTargetWins) {
  PathTarget* east = Goal("East", {5, 0, 0});
  PathTarget* south = Goal("South", {-5, 0, -8});
  Run(2);
  ASSERT_EQ(manager->pathtargets.size(), 2u);
  EXPECT_EQ(manager->pathtargets.front().get(), east);
  // A straight run has two points, so at least one more proves that the path bends around the wall
  // between the player and the marker.
  ASSERT_GE(Line().positionCount(), 3) << "around the wall";
  ExpectNear(Line().GetPositions().back(), {5, 0, 0}, 0.3f, "to the first marker");

  east->enabled(false);
  Run(1);
  ASSERT_EQ(manager->pathtargets.size(), 1u);
  EXPECT_EQ(manager->pathtargets.front().get(), south);
  ExpectNear(Line().GetPositions().back(), {-5, 0, -8}, 0.3f, "to the one left enabled");
}

TEST_F(GuideLine, DisablingTheLastTargetHidesTheLineAndItStaysHidden) {
  PathTarget* goal = Goal("Goal", {5, 0, 0});
  Run(2);
  ASSERT_TRUE(manager->show);
  ASSERT_TRUE(LineShown());

  // The flag changes within this call, but the line object is hidden only by the manager's next
  // update, which is why a frame runs before LineShown is checked.
  goal->enabled(false);
  EXPECT_FALSE(manager->show) << "the marker clears it at once";
  Run(1);
  EXPECT_FALSE(LineShown());
  // Extra frames make sure that nothing sets the flag again once the list is empty.
  Run(3);
  EXPECT_FALSE(LineShown());
  EXPECT_TRUE(manager->pathtargets.empty());
}

TEST_F(GuideLine, AFailedPathKeepsTheLastPoints) {
  Goal("Goal", {5, 0, 0});
  Run(2);
  // Taken by value, so it still holds the old points after the next update.
  const std::vector<Vector3> drawn = Line().GetPositions();
  ASSERT_GE(drawn.size(), 2u);

  player->transform().position({100, 0, 100});  // off the mesh: no path
  Run(1);
  EXPECT_EQ(manager->path.status(), NavMeshPathStatus::PathInvalid);
  EXPECT_EQ(Line().GetPositions(), drawn);
  // The manager's own corners must survive as well; clearing them on a failed search would lose
  // the points the line is drawn from.
  EXPECT_EQ(manager->corners, drawn);
  EXPECT_TRUE(LineShown());
}

TEST_F(GuideLine, TheLineRunsThePathOffsetAboveEachCornerAtThePathWidth) {
  manager->pathOffset = 0.5f;
  manager->pathWidth = 0.25f;
  // Moved before the first frame, so the only path computed is the straight one with two corners.
  // A corner at height y has to appear in the line at y + 0.5.
  player->transform().position({-5, 0, -8});
  Goal("Goal", {5, 0, -8});  // south of the wall: a straight run
  Run(1);
  const std::vector<Vector3>& corners = manager->path.corners();
  ASSERT_EQ(corners.size(), 2u);
  ASSERT_EQ(Line().positionCount(), 2);
  for (int i = 0; i < 2; ++i)
    ExpectNear(Line().GetPosition(i), corners[i] + Vector3(0, 0.5f, 0), 1e-6f);
  EXPECT_EQ(Line().startWidth(), 0.25f);
  EXPECT_EQ(Line().endWidth(), 0.25f);
}

TEST_F(GuideLine, AToggleShowsOnlyInTheNextLateUpdate) {
  Goal("Goal", {5, 0, 0});
  Run(2);
  ASSERT_TRUE(LineShown());
  // The flag goes from true to false here. The next update first hides the line and then lets the
  // goal set the flag again, so the line is gone for a single frame and returns on the one after.
  manager->ShowPathToggle();
  Run(1);
  EXPECT_FALSE(LineShown()) << "the toggled value is applied first";
  EXPECT_TRUE(manager->show) << "and the goal sets it again";
  Run(1);
  EXPECT_TRUE(LineShown());
}

TEST_F(GuideLine, WithoutAPlayerTheManagerLogsOnceAndDrawsNothing) {
  LogCapture log;
  // Undoes what SetUp assigned before a frame has run, so no earlier path can have left points in
  // the line.
  gm->Player = Ref<Animator>();
  Goal("Goal", {5, 0, 0});
  Run(3);
  EXPECT_EQ(log.Count("PathManager.LateUpdate: the GameManager has no Player"), 1u);
  EXPECT_EQ(Line().positionCount(), 0);
}

TEST(GuideTarget, WithoutAManagerATargetLogsOnce) {
  World world;
  LogCapture log;
  PathTarget* goal = GameObject::Create("Goal")->AddComponent<PathTarget>();
  // Adding, disabling and enabling each give the target a reason to look for the manager, yet a
  // single message is expected.
  goal->enabled(false);
  goal->enabled(true);
  EXPECT_EQ(log.Count("no PathManager in the loaded scenes"), 1u);
}

TEST(GuideTarget, AMarkerLoadedBeforeItsManagerStillReachesIt) {
  World world;
  LogCapture log;
  // Both objects belong to one scene load and the marker is created first. It must neither report
  // a missing manager nor lose its registration, and the flag has to be set without a frame being
  // run.
  world.LoadSceneNow("Goals", [] {
    GameObject::Create("Goal")->AddComponent<PathTarget>();
    GameObject::Create("Paths")->AddComponent<PathManager>();
  });
  PathManager* manager = PathManager::Instance();
  ASSERT_NE(manager, nullptr);
  EXPECT_TRUE(manager->show);
  EXPECT_FALSE(log.Contains("no PathManager"));
}

}  // namespace
