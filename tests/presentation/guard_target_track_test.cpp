#include <gtest/gtest.h>

#include "characters/AIController.h"
#include "platform/navigation/navigation.h"
#include "presentation/tracks/NavMeshAgentControlBehaviour.h"
#include "presentation/tracks/NavMeshAgentControlMixerBehaviour.h"
#include "presentation/tracks/NavMeshAgentControlTrack.h"
#include "support/navigation_yard.h"
#include "track_stage.h"

namespace {

using _Vantle::AIController;
using _Vantle::NavMeshAgentControlBehaviour;
using _Vantle::NavMeshAgentControlMixerBehaviour;

const Vector3 kOnFloor{-5, 0, -5};
const Vector3 kFarOff{100, 0, 100};

// A guard in the navigation yard, its brain switched off so only the track writes its target,
// and the spot the cut-scene sends it to.
class GuardTargetTrackTest : public track_test::TrackStage {
 protected:
  void StageYard(const std::string& tracks, const Vector3& guardAt) {
    Stage(tracks, [&] {
      yard::BuildFloorAndWall();
      NavMeshAgent* agent = yard::PlaceAgent(guardAt);
      guard = agent->gameObject().AddComponent<AIController>();
      guard->enabled(false);
      spot = &GameObject::Create("Spot")->transform();
      spot->position({5, 0, 5});
    });
    world.Tick(track_test::kFrame);  // the agent finds its place on the mesh
  }

  AIController* guard = nullptr;
  Transform* spot = nullptr;
};

TEST_F(GuardTargetTrackTest, AClipSendsTheGuardOnceWhenItsWeightPassesHalf) {
  StageYard("[]", kOnFloor);
  ASSERT_TRUE(guard->GetComponent<NavMeshAgent>()->isOnNavMesh());
  NavMeshAgentControlBehaviour clip;
  clip.destination = spot;
  std::vector<PlayableBehaviour*> data{&clip};
  NavMeshAgentControlMixerBehaviour mixer;
  StartGraph(mixer, Inputs(data, {0.f}));

  struct Step {
    float weight;
    bool sent;
  };
  for (const Step& step : std::vector<Step>{{0.4f, false}, {0.5f, false}, {0.6f, true}}) {
    SCOPED_TRACE(step.weight);
    Mix(mixer, Inputs(data, {step.weight}), guard);
    EXPECT_EQ(guard->target.get(), step.sent ? spot : nullptr);
    EXPECT_EQ(clip.destinationSet, step.sent);
  }
  guard->target = nullptr;  // the guard's own states move on
  Mix(mixer, Inputs(data, {1.f}), guard);
  EXPECT_EQ(guard->target.get(), nullptr) << "sent again in the same play";
}

TEST_F(GuardTargetTrackTest, AGuardOffTheMeshIsSentAtTheFirstFrameItStandsOnIt) {
  StageYard("[]", kFarOff);
  NavMeshAgent* agent = guard->GetComponent<NavMeshAgent>();
  ASSERT_FALSE(agent->isOnNavMesh());
  NavMeshAgentControlBehaviour clip;
  clip.destination = spot;
  std::vector<PlayableBehaviour*> data{&clip};
  NavMeshAgentControlMixerBehaviour mixer;
  StartGraph(mixer, Inputs(data, {0.6f}));
  Mix(mixer, Inputs(data, {0.6f}), guard);
  EXPECT_EQ(guard->target.get(), nullptr);
  EXPECT_FALSE(clip.destinationSet);

  guard->transform().position(kOnFloor);
  world.Tick(track_test::kFrame);
  ASSERT_TRUE(agent->isOnNavMesh());
  Mix(mixer, Inputs(data, {0.6f}), guard);
  EXPECT_EQ(guard->target.get(), spot);
}

// From content, with the spot as an exposed reference the director maps to its scene: a loop
// does not send the spot again, a new play of the graph does.
TEST_F(GuardTargetTrackTest, ALoopingDirectorSendsTheSpotOncePerGraph) {
  StageYard(R"([{"type": "NavMeshAgentControlTrack", "name": "Guard", "clips": [
      {"start": 0, "duration": 1, "fields": {"destination": "GuardSpot"}}]}])",
            kOnFloor);
  ASSERT_EQ(ContentErrorCount(), 0) << testing::PrintToString(log.Texts());
  director->extrapolationMode = DirectorWrapMode::Loop;
  director->SetReferenceValue("GuardSpot", spot);
  Bind("Guard", guard);
  director->Play();
  world.Tick(track_test::kFrame);
  EXPECT_EQ(guard->target.get(), spot);

  guard->target = nullptr;
  world.RunFor(2.5);  // two loops
  EXPECT_EQ(director->state(), PlayState::Playing);
  EXPECT_EQ(guard->target.get(), nullptr);

  director->Stop();
  director->Play();
  world.Tick(track_test::kFrame);
  EXPECT_EQ(guard->target.get(), spot);
}

// Missing set-up: a guard without an agent is logged once, a track bound to something else and
// a clip whose spot the director lacks do nothing; none of it crashes.
TEST_F(GuardTargetTrackTest, MissingSetUpIsLoggedOnceAndSkipped) {
  StageYard("[]", kOnFloor);
  auto* lone = GameObject::Create("Lone")->AddComponent<AIController>();
  lone->enabled(false);
  NavMeshAgentControlBehaviour clip;
  clip.destination = spot;
  NavMeshAgentControlBehaviour nowhere;  // its reference resolved to nothing
  std::vector<PlayableBehaviour*> data{&clip};
  NavMeshAgentControlMixerBehaviour mixer;
  for (int frame = 0; frame < 3; ++frame) Mix(mixer, Inputs(data, {1.f}), lone);
  EXPECT_EQ(log.Count("no navigation agent on guard Lone"), 1u)
      << testing::PrintToString(log.Texts());
  EXPECT_EQ(lone->target.get(), nullptr);

  Mix(mixer, Inputs(data, {1.f}), spot);
  std::vector<PlayableBehaviour*> empty{&nowhere};
  Mix(mixer, Inputs(empty, {1.f}), guard);
  EXPECT_EQ(guard->target.get(), nullptr);
}

}  // namespace
