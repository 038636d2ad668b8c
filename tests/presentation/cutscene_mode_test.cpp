/*
 * Follows the player, the second character, the UI and the camera brain into a cut-scene and out
 * again. The first test goes the whole way: the controller plays the director, the director's
 * track switches the root on, and the root's events change the state and restore it when the clip
 * ends. The other two work on the player's handler directly, covering how it frees or takes back
 * the model and what it does in each frame. All of them find the scene's objects by name through
 * the rig.
 */
#include <gtest/gtest.h>

#include "cutscene_rig.h"
#include "support/expect_vector.h"

namespace cutscene_test {
namespace {

struct ModeCase {
  // Becomes part of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* label;
  bool skipAble;
  bool activePlayer;
};

class CutSceneMode : public ::testing::TestWithParam<ModeCase> {};

TEST_P(CutSceneMode, EnteringAndLeavingThroughTheRootSwitchesTheWholeState) {
  const ModeCase& c = GetParam();
  CutSceneOptions o;
  o.skipAble = c.skipAble;
  o.activePlayer = c.activePlayer;
  CutSceneRig rig(o);
  // Fetched up front and used throughout; the lookup also finds objects that are switched off.
  GameObject* skip = CutSceneRig::Named("Skip");
  GameObject* skipAll = CutSceneRig::Named("SkipAll");
  LookAtIK* look = CutSceneRig::Get<LookAtIK>("Head");
  Transform& npcModel = CutSceneRig::Named("NpcModel")->transform();
  EXPECT_FALSE(skip->activeSelf()) << "hidden from Init on";
  EXPECT_FALSE(skipAll->activeSelf());

  rig.controller()->Play();
  rig.world.Tick(kFrame);  // the activation track switches the root on

  EXPECT_TRUE(rig.manager()->IsTimelinePlaying());
  EXPECT_TRUE(rig.ui()->isFocus);
  EXPECT_EQ(rig.brain()->updateMethod, CameraBrain::UpdateMethod::SmartUpdate);
  EXPECT_EQ(skip->activeSelf(), c.skipAble);
  EXPECT_EQ(skipAll->activeSelf(), c.skipAble);
  EXPECT_EQ(CutSceneRig::Named("Player")->activeSelf(), c.activePlayer);
  EXPECT_EQ(CutSceneRig::Named("PlayerBody")->activeSelf(), c.activePlayer);
  EXPECT_FALSE(look->enabled());
  EXPECT_EQ(rig.model().parent(), nullptr) << "the model stands free for the timeline";
  // The model has no offset of its own below the player at (1, 0, 2), so it must stay at that
  // point when it loses its parent.
  ExpectNear(rig.model().position(), Vector3(1, 0, 2), 1e-5f, "freed where it stood");
  EXPECT_EQ(npcModel.parent(), nullptr);
  EXPECT_TRUE(CutSceneRig::Named("CutCameras")->activeSelf());
  EXPECT_TRUE(CutSceneRig::Named("Started")->activeSelf());

  // The timeline moves the freed model; a shown player's handler follows it.
  rig.model().position(Vector3(3, 0, 4));
  rig.model().rotation(Quaternion::Euler(0, 90, 0));
  rig.world.Tick(kFrame);
  // A hidden player is inactive and its handler does not run, so following is checked only for the
  // shown one.
  if (c.activePlayer) ExpectNear(rig.player().position(), Vector3(3, 0, 4), 1e-5f, "follows");
  // Set by hand so that leaving the cut-scene has something to clear.
  rig.manager()->TimelineSkipped = true;

  rig.world.RunFor(2.1);  // the clip ends: the root goes off
  // The checks after this describe the state once the root is off and mean nothing before that.
  ASSERT_FALSE(CutSceneRig::Named("CutScene")->activeSelf());
  EXPECT_FALSE(rig.manager()->IsTimelinePlaying());
  EXPECT_FALSE(rig.ui()->isFocus);
  // The scene starts the brain in LateUpdate, so FixedUpdate here is a fixed choice and not a
  // restored value.
  EXPECT_EQ(rig.brain()->updateMethod, CameraBrain::UpdateMethod::FixedUpdate)
      << "whatever the brain had before";
  EXPECT_FALSE(skip->activeSelf());
  EXPECT_FALSE(skipAll->activeSelf());
  EXPECT_TRUE(CutSceneRig::Named("Player")->activeSelf());
  EXPECT_TRUE(CutSceneRig::Named("PlayerBody")->activeSelf());
  EXPECT_TRUE(look->enabled());
  EXPECT_FALSE(rig.manager()->TimelineSkipped);
  EXPECT_EQ(rig.model().parent(), &rig.player());
  // Head stays below the player meanwhile, so simply attaching the model again would put it behind
  // Head.
  EXPECT_EQ(rig.player().GetChild(0), &rig.model()) << "back as the first child";
  ExpectNear(rig.model().position(), Vector3(3, 0, 4), 1e-4f, "keeps its world pose");
  EXPECT_NEAR(rig.model().eulerAngles().y, 90.f, 1e-3f);
  EXPECT_EQ(npcModel.parent(), &CutSceneRig::Named("Npc")->transform());
  EXPECT_FALSE(CutSceneRig::Named("CutCameras")->activeSelf());
  EXPECT_TRUE(CutSceneRig::Named("Ended")->activeSelf());
  for (const auto& line : rig.log.Lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

INSTANTIATE_TEST_SUITE_P(Roots, CutSceneMode,
                         ::testing::Values(ModeCase{"HiddenPlayerWithSkip", true, false},
                                           ModeCase{"ShownPlayerWithoutSkip", false, true}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(CutSceneHandler, SwitchingOnFreesAParentedModelAndTakesBackOneAlreadyFree) {
  CutSceneRig rig;
  auto* handler = CutSceneRig::Get<TimelineHandler>("Player");
  struct Case {
    bool timeline;
    bool modelFree;
    bool endsFree;
  };
  // Switching on with a free model takes it back instead of freeing it, so two calls in a row undo
  // each other. Switching off ends with the model attached, whichever way it started.
  for (const Case& c : {Case{true, false, true}, Case{true, true, false}, Case{false, true, false},
                        Case{false, false, false}}) {
    SCOPED_TRACE(testing::Message() << c.timeline << " " << c.modelFree);
    // The case before may have left the model in either state, so both are set up explicitly.
    if (c.modelFree)
      rig.model().SetParent(nullptr, true);
    else if (rig.model().parent() != &rig.player())
      rig.model().SetParent(&rig.player(), true);
    // Moved to the end so that being first afterwards is the handler's doing.
    rig.model().SetAsLastSibling();
    handler->IsTimeLine(c.timeline);
    EXPECT_EQ(rig.model().parent() == nullptr, c.endsFree);
    if (!c.endsFree) {
      EXPECT_EQ(rig.player().GetChild(0), &rig.model());
    }
    EXPECT_TRUE(CutSceneRig::Named("Player")->activeSelf()) << "off and on again";
  }
  EXPECT_TRUE(handler->isInit);
  EXPECT_EQ(handler->m_TimelineManager.get(), rig.manager());
}

TEST(CutSceneHandler, FollowStepWaitsForTheFirstSwitchThenSettlesAFreeModelOutsideCutScenes) {
  CutSceneRig rig;
  auto* handler = CutSceneRig::Get<TimelineHandler>("Player");
  // Without a parent the local pose equals the world pose, so the values below can be read either
  // way.
  rig.model().SetParent(nullptr, true);
  rig.model().localPosition(Vector3(4, 1, 0));
  rig.model().localRotation(Quaternion::Euler(10, 90, 0));
  rig.world.Tick(kFrame);
  ExpectNear(rig.model().localPosition(), Vector3(4, 1, 0), 1e-5f, "never switched: untouched");

  // Stands in for the first IsTimeLine call, which would set both members but also move the model
  // between parents.
  handler->isInit = true;
  handler->m_TimelineManager = rig.manager();
  const Quaternion before = rig.model().localRotation();
  rig.world.Tick(kFrame);
  ExpectNear(rig.model().localPosition(), Vector3::zero(), 1e-6f, "outside a cut-scene");
  const Quaternion after = rig.model().localRotation();
  // Only the quaternion's y component changes; the other three are compared with their values from
  // before the frame.
  EXPECT_FLOAT_EQ(after.y, 0.f);
  EXPECT_FLOAT_EQ(after.x, before.x);
  EXPECT_FLOAT_EQ(after.z, before.z);
  EXPECT_FLOAT_EQ(after.w, before.w);

  // The flag turns the step round: now the handler's own object goes to the model, where before
  // the model was sent to the origin.
  rig.manager()->IsTimelinePlaying(true);
  rig.model().position(Vector3(6, 0, 1));
  rig.world.Tick(kFrame);
  ExpectNear(rig.player().position(), Vector3(6, 0, 1), 1e-5f, "follows during a cut-scene");
  ExpectNear(rig.model().position(), Vector3(6, 0, 1), 1e-5f, "and leaves the model alone");
}

}  // namespace
}  // namespace cutscene_test
