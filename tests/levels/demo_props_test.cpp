// The second level's props from the game's own content: its clock, the checkpoint before the
// hazard, the hazard's death, the respawn there, the cup puzzle and the companion's hop down the
// platform's link, and the objectives panel ticking off the level's two objectives.
#include <gtest/gtest.h>

#include <functional>

#include "demo_world.h"
#include "framework/GameManager.h"
#include "levels/ObjectiveUI.h"
#include "levels/ObjectiveUIManager.h"
#include "levels/Timer.h"
#include "platform/animation/animator.h"
#include "platform/content/content.h"
#include "platform/content/content_errors.h"
#include "platform/content/object_ids.h"
#include "platform/core.h"
#include "platform/input/input_injector.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/persistence/preferences.h"
#include "platform/persistence/save_package.h"
#include "platform/physics/physics.h"
#include "platform/rendering/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "support/expect_vector.h"

namespace {

using namespace demo_test;

// The level road started on the second level, as level selection starts it.
struct DemoProps : ::testing::Test {
  World world{DemoOptions()};
  LogCapture log;

  // The preferences are stored before the scene loads. Level counts from 0, so 1 is the second
  // level, and TotalLevels is written here because the level selection scene is not visited.
  void SetUp() override {
    InstallContent(world);
    PlayerPrefs::SetInt("TotalLevels", 3);
    PlayerPrefs::SetInt("Level", 1);
    SceneManager::LoadScene("Gameplay");
    world.RunFor(2);
  }
  // Injected input is static state that would outlive the test, so a stroke left unfinished is
  // cleared for the next one.
  ~DemoProps() override { InputInjector::Reset(); }

  GameObject* Find(const char* id) { return demo_test::Find(world, id); }
  // False for a missing object as well as for an inactive one.
  bool Shown(const char* id) { return demo_test::Shown(world, id); }
  void RunUntil(const std::function<bool()>& done, double seconds) {
    demo_test::RunUntil(world, done, seconds);
  }
  Transform& Player() { return _Vantle::GameManager::Instance()->Player->transform(); }
  // Moves the physics body along with the transform, so that both agree when the next physics step
  // begins.
  void PlacePlayer(const Vector3& at) {
    Player().position(at);
    if (auto* body = Player().GetComponent<Rigidbody>()) body->position(at);
  }
  // Raises the click event directly, without a pointer hit, so it does not show that the button
  // can be reached on screen.
  void Click(const char* id) { Find(id)->GetComponent<Button>()->onClick.Invoke(); }
  // A pointer stroke from the cup to its zone, as seen by the main camera.
  void DragCupOntoItsZone() {
    Camera* camera = Camera::main();
    // A failed assertion leaves only this helper; the calling test carries on and fails at its own
    // checks.
    ASSERT_NE(camera, nullptr);
    // Both points are taken from where the camera stands now, so callers place the player and run
    // a second before they drag.
    const Vector3 cup = camera->WorldToScreenPoint(Find("#cup")->transform().position());
    const Vector3 zone = camera->WorldToScreenPoint(Find("#cup-zone")->transform().position());
    InputInjector::StrokePointer(cup, zone, 1);
    // Gives up after 120 frames without reporting it, so the callers check the outcome themselves.
    RunUntil([&] { return Shown("#puzzle-solved"); }, 2);
  }
  void ExpectNoErrors() {
    EXPECT_EQ(ContentErrorCount(), 0);
    for (const auto& line : log.Lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
  }
};

TEST_F(DemoProps, TheClockRunsOutThenTheCheckpointHoldsTheRespawnAfterTheHazardsDeath) {
  auto* clock = Find("#clock-timer")->GetComponent<Timer>();
  ASSERT_NE(clock, nullptr);
  EXPECT_TRUE(clock->timerIsRunning) << "the level's start starts it";
  EXPECT_TRUE(Shown("#clock"));
  RunUntil([&] { return Shown("#clock-out"); }, 4);
  EXPECT_TRUE(log.Contains("Time has run out!"));
  EXPECT_FALSE(Shown("#clock"));

  PlacePlayer({40, 0, 4});
  world.RunFor(0.2);
  EXPECT_TRUE(Shown("#checkpoint2-taken"));
  const std::optional<Pose> saved = SavePackage::LoadPose("savePos");
  // Asserted because the next line dereferences the optional.
  ASSERT_TRUE(saved.has_value());
  // The saved pose is the checkpoint's marker, not the spot where the player touched it.
  ExpectNear(saved->position, Find("#checkpoint2-pose")->transform().position(), 1e-4f, "pose");
  EXPECT_TRUE(SavePackage::LoadBool("isCheck1"));
  EXPECT_EQ(SavePackage::LoadInt("CIndex"), 1);

  // The hazard kills: the death image at once, the failure half a second later.
  PlacePlayer({40, 0, 6});
  world.RunFor(0.2);
  EXPECT_TRUE(Shown("#hazard2-hit"));
  EXPECT_TRUE(Shown("#death-image"));
  EXPECT_FALSE(Shown("#failed"));
  // With the 0.2 s already run this makes 0.6 s since the player was put on the hazard: past the
  // half second, where the check before was still short of it.
  world.RunFor(0.4);
  EXPECT_TRUE(Shown("#failed"));

  Click("#respawn");
  world.RunFor(0.1);
  EXPECT_TRUE(log.Contains("Respawn Guaranted"));
  // The respawn must have used the saved pose, not the branch that finds none.
  EXPECT_FALSE(log.Contains("Position Not Saved"));
  // The tolerance is wider than for the saved pose because the player has been simulated for 0.1 s
  // since the respawn.
  ExpectNear(Player().position(), Find("#checkpoint2-pose")->transform().position(), 0.05f,
             "respawned at the checkpoint");
  RunUntil([&] { return !Shown("#death-image"); }, 2);
  EXPECT_FALSE(Shown("#death-image"));
  ExpectNoErrors();
}

TEST_F(DemoProps, TheCupDraggedOntoItsZoneSolvesThePuzzleAndCompletesTheLevel) {
  PlacePlayer({40, 0, 3.5});
  world.RunFor(1);
  DragCupOntoItsZone();
  EXPECT_TRUE(Shown("#puzzle-solved"));
  // The solved cup becomes a child of the zone's pose object, so it stays where the zone holds it.
  EXPECT_EQ(Find("#cup")->transform().parent(), &Find("#cup-zone-pose")->transform());
  RunUntil([&] { return Shown("#complete"); }, 1.5);
  EXPECT_TRUE(Shown("#complete"));
  ExpectNoErrors();
}

TEST_F(DemoProps, TheObjectivesPanelListsTheLevelsObjectivesAndMarksEachDone) {
  auto* panel = _Vantle::ObjectiveUIManager::Instance();
  ASSERT_NE(panel, nullptr);
  // The level's start shows the banner first, then the rows.
  RunUntil([&] { return panel->CurrentObjective.size() == 2; }, 3);
  // RunUntil also returns when time runs out, so the size is asserted before the two rows are
  // indexed.
  ASSERT_EQ(panel->CurrentObjective.size(), 2u);
  EXPECT_FALSE(Shown("#objectives-banner"));
  // References to the live rows: the colours read further down are those after each step, and a
  // row must be recoloured in place, not replaced.
  const _Vantle::ObjectiveUI& checkpoint = *panel->CurrentObjective[0];
  const _Vantle::ObjectiveUI& cup = *panel->CurrentObjective[1];
  EXPECT_EQ(checkpoint.m_ObjectTxt->visibleText(), "Pass the checkpoint");
  EXPECT_EQ(cup.m_ObjectTxt->visibleText(), "Put the cup in its place");
  EXPECT_EQ(cup.transform().parent(), &Find("#objective-rows")->transform());
  EXPECT_EQ(checkpoint.m_CompleteImage->color, Color::white());
  EXPECT_EQ(cup.m_CompleteImage->color, Color::white());

  // This spot takes the checkpoint but leaves the cup alone, so the two rows can be seen to change
  // one at a time.
  PlacePlayer({40, 0, 3.5});
  world.RunFor(1);
  EXPECT_EQ(checkpoint.m_CompleteImage->color, Color::green()) << "the checkpoint taken";
  EXPECT_EQ(cup.m_CompleteImage->color, Color::white());

  DragCupOntoItsZone();
  EXPECT_EQ(cup.m_CompleteImage->color, Color::green()) << "the cup in its place";
  ExpectNoErrors();
}

TEST_F(DemoProps, TheCompanionFollowsThePlayerDownThePlatformOverItsLink) {
  GameObject* partner = _Vantle::GameManager::Instance()->Partner.get();
  ASSERT_NE(partner, nullptr);
  // Accepts heights from 0.75 to 1.25; the check at the end accepts -0.25 to 0.25, so the
  // companion cannot pass both without coming down.
  EXPECT_NEAR(partner->transform().position().y, 1.f, 0.25f) << "beside the player, up top";
  PlacePlayer({40, 0, 5});
  bool onLink = false;
  RunUntil(
      [&] {
        auto* agent = partner->GetComponent<NavMeshAgent>();
        // Being on the link is a passing state, so it is sampled before every frame and kept once
        // seen; a single check after the wait could come too late.
        onLink = onLink || (agent && agent->isOnOffMeshLink());
        return Shown("#partner-hopped");
      },
      8);
  EXPECT_TRUE(onLink);
  EXPECT_TRUE(Shown("#partner-hopped"));
  world.RunFor(1);
  EXPECT_NEAR(partner->transform().position().y, 0.f, 0.25f) << "down on the road";
  ExpectNoErrors();
}

}  // namespace
