/*
 * Builds line renderers, particle systems and post-process volumes on GameObjects in a live World
 * and reads their state back. The particle tests share a fixture with a parent and a child system,
 * so calls that reach down the hierarchy can be told from those that do not. Game time moves only
 * when a test runs the world, which keeps the particle timings repeatable.
 */
#include <gtest/gtest.h>

#include "platform/core.h"
#include "platform/rendering/line_renderer.h"
#include "platform/rendering/particle_system.h"
#include "platform/rendering/post_process_volume.h"

namespace {

TEST(Lines, KeepTheirPointsAndRefuseIndicesOutsideThem) {
  World world;
  auto* line = GameObject::Create("PathLine")->AddComponent<LineRenderer>();
  line->positionCount(2);
  // Points beyond the count are dropped rather than growing the line: with a count of 2, the third
  // point at x = 3 is lost.
  line->SetPositions({{1.f, 0.f, 0.f}, {2.f, 0.f, 0.f}, {3.f, 0.f, 0.f}});
  EXPECT_EQ(line->GetPositions(), (std::vector<Vector3>{{1.f, 0.f, 0.f}, {2.f, 0.f, 0.f}}));
  line->positionCount(3);
  EXPECT_EQ(line->GetPosition(2), Vector3::zero());
  line->SetPosition(2, {0.f, 0.f, 9.f});
  EXPECT_EQ(line->GetPosition(2), Vector3(0.f, 0.f, 9.f));

  LogCapture log;
  line->SetPosition(3, {5.f, 5.f, 5.f});
  line->SetPosition(-1, {5.f, 5.f, 5.f});
  EXPECT_EQ(log.Count("outside its 3 points"), 2u);
  EXPECT_EQ(line->positionCount(), 3);
  line->positionCount(-4);
  EXPECT_EQ(line->positionCount(), 0);
}

class Particles : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject* go = GameObject::Create("Dust");
    system = go->AddComponent<ParticleSystem>();
    child = GameObject::Create("Sparks", &go->transform())->AddComponent<ParticleSystem>();
  }
  World world;
  ParticleSystem* system = nullptr;
  ParticleSystem* child = nullptr;
};

TEST_F(Particles, PlayOnAwakeStartsThemAndPlayStopReachTheChildren) {
  EXPECT_TRUE(system->isPlaying());
  EXPECT_TRUE(child->isPlaying());
  system->Stop();
  EXPECT_TRUE(child->isStopped());
  system->Play(false);
  EXPECT_TRUE(system->isPlaying());
  EXPECT_FALSE(child->isPlaying());
  system->Play();  // already playing: only the child starts
  // The parent's two plays are waking and Play(false); the child's are waking and this last call.
  // A Play on a running system is not counted.
  EXPECT_EQ(system->playCount(), 2);
  EXPECT_EQ(child->playCount(), 2);

  system->gameObject().SetActive(false);
  EXPECT_FALSE(system->isPlaying());
  system->playOnAwake(false);
  // Reactivation consults each system's own flag: the parent's is now off, while the child still
  // has it on and starts again.
  system->gameObject().SetActive(true);
  EXPECT_FALSE(system->isPlaying());
  EXPECT_TRUE(child->isPlaying());
}

TEST_F(Particles, OneThatDoesNotLoopPlaysForItsDurationOfGameTimeAndPauseHoldsIt) {
  system->Stop();
  system->loop(false);
  system->duration(1.f);
  system->Play(false);
  world.RunFor(0.5);
  system->Pause(false);
  world.RunFor(2.0);
  EXPECT_TRUE(system->isPaused());
  system->Play(false);  // resumes with 0.5 s left
  // Played time is now 0.5 + 0.45 = 0.95 s of 1 s. The 2 s spent paused do not count, and the next
  // 0.05 s ends it.
  world.RunFor(0.45);
  EXPECT_TRUE(system->isPlaying());
  world.RunFor(0.05);
  EXPECT_FALSE(system->isPlaying());
  EXPECT_TRUE(system->isStopped());
}

TEST_F(Particles, EveryEmissionIsRecordedWithItsParameters) {
  system->Emit(30);
  system->Emit({{1.f, 0.f, 2.f}, {0.f, 90.f, 0.f}, false}, 1);
  system->Emit(0);
  // Emit(0) leaves no record, so two entries remain and the total is 30 + 1 = 31.
  ASSERT_EQ(system->emissions().size(), 2u);
  EXPECT_FALSE(system->emissions()[0].hasParams);
  EXPECT_EQ(system->emissions()[1].params.position, Vector3(1.f, 0.f, 2.f));
  EXPECT_EQ(system->emissions()[1].params.rotation3D, Vector3(0.f, 90.f, 0.f));
  EXPECT_EQ(system->emittedCount(), 31);
  system->Clear();
  EXPECT_EQ(system->emittedCount(), 0);
}

TEST(PostProcess, TheInstanceProfileReplacesTheSharedOneUntilCleared) {
  World world;
  PostProcessProfile shared, dusk;
  auto* volume = GameObject::Create("Volume")->AddComponent<PostProcessVolume>();
  volume->sharedProfile(&shared);
  EXPECT_EQ(volume->activeProfile(), &shared);
  volume->profile(&dusk);
  EXPECT_EQ(volume->activeProfile(), &dusk);
  volume->profile(nullptr);
  EXPECT_EQ(volume->activeProfile(), &shared);
  EXPECT_FALSE(volume->HasInstantiatedProfile());
}

}  // namespace
