/*
 * Runs tweens for a counted number of frames and checks the value shown, the playing state and how
 * often completion was reported. Sixty frames make one second, so a linear move from 0 to 10 gains
 * 1/6 per frame and expected positions follow from the frame count. Values in mid-flight are
 * compared with a tolerance, but start and end values exactly, because a tween must land on them
 * without rounding error. A last test checks the easing curves on their own.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core.h"
#include "platform/tween/tween_package.h"
#include "platform/ui/ui.h"

namespace {

struct TweenFixture : ::testing::Test {
  World world;
  // Shared by every tween that Mover makes, so a test with several tweens reads their total.
  int completions = 0;

  // A linear move of local x from 0 to 10 over one second, not yet playing.
  Tween* Mover(const char* name = "Mover", const char* id = "Move") {
    auto* t = GameObject::Create(name)->AddComponent<Tween>();
    t->id = id;
    t->target = TweenTarget::LocalPosition;
    t->from = Vector3(0, 0, 0);
    t->to = Vector3(10, 0, 0);
    t->ease = Ease::Linear;
    // The listener captures the fixture, so the tween must not outlive it; the World that holds
    // the tween is a member of the same fixture.
    t->onComplete.AddListener([this] { ++completions; });
    return t;
  }
  static float X(const Tween* t) { return t->transform().localPosition().x; }
  void Frames(int n) { world.RunFrames(n); }
};

// The end belongs to frame 60 itself: frame 59 is still short of it, and completion is reported in
// the same frame. The ten extra frames show that a finished tween does not report again.
TEST_F(TweenFixture, ReachesItsEndValueOnTheLastFrameExactly) {
  Tween* t = Mover();
  t->Restart();
  Frames(59);
  EXPECT_LT(X(t), 10);
  EXPECT_TRUE(t->isPlaying());
  EXPECT_EQ(completions, 0);
  Frames(1);
  EXPECT_EQ(X(t), 10);
  EXPECT_TRUE(t->isComplete());
  EXPECT_EQ(completions, 1);
  Frames(10);
  EXPECT_EQ(completions, 1);
}

// The delay takes 30 frames and the move 60, so the halfway value 5 falls on frame 60 and the end
// on frame 90. The object is first put at 7 to prove that Restart applies the start value at once,
// before the delay has run out.
TEST_F(TweenFixture, ADelayHoldsTheStartValue) {
  Tween* t = Mover();
  t->delay = 0.5f;
  t->transform().localPosition({7, 0, 0});
  t->Restart();
  EXPECT_EQ(X(t), 0);  // shown at once
  Frames(30);
  EXPECT_EQ(X(t), 0);
  Frames(30);
  EXPECT_NEAR(X(t), 5, 1e-4);
  Frames(29);
  EXPECT_EQ(completions, 0);
  Frames(1);
  EXPECT_EQ(X(t), 10);
  EXPECT_EQ(completions, 1);
}

// OutQuad at half time is 1 - 0.5 * 0.5 = 0.75, where a linear fade would show 0.5.
TEST_F(TweenFixture, DefaultEaseIsOutQuad) {
  auto* group = GameObject::Create("Hud")->AddComponent<CanvasGroup>();
  auto* t = group->gameObject().AddComponent<Tween>();
  EXPECT_EQ(t->ease, Ease::OutQuad);
  t->target = TweenTarget::CanvasGroupAlpha;
  t->from = 0.f;
  t->to = 1.f;
  t->Restart();
  EXPECT_EQ(group->alpha(), 0);
  Frames(30);
  EXPECT_NEAR(group->alpha(), 0.75f, 1e-5);
  Frames(30);
  EXPECT_EQ(group->alpha(), 1);
}

// Both tweens feed the same counter, so a total of 1 means that only the real-time one finished.
TEST_F(TweenFixture, RealTimeTweensRunWhileGameTimeStands) {
  Tween* game = Mover("Game");
  Tween* real = Mover("Real");
  real->ignoreTimeScale = true;
  game->Restart();
  real->Restart();
  Time::timeScale(0);
  Frames(60);
  EXPECT_EQ(X(game), 0);
  EXPECT_EQ(X(real), 10);
  EXPECT_EQ(completions, 1);
}

// Play continues from the current position, which for a finished tween is the end, so nothing
// moves. Restart rewinds first, and the second run reports completion again.
TEST_F(TweenFixture, RestartingAFinishedTweenPlaysItAgain) {
  Tween* t = Mover();
  t->Restart();
  Frames(60);
  ASSERT_TRUE(t->isComplete());
  t->Play();  // a finished tween stays finished
  Frames(1);
  EXPECT_EQ(X(t), 10);
  t->Restart();
  EXPECT_EQ(X(t), 0);
  EXPECT_FALSE(t->isComplete());
  Frames(30);
  EXPECT_NEAR(X(t), 5, 1e-4);
  Frames(30);
  EXPECT_EQ(X(t), 10);
  EXPECT_EQ(completions, 2);
}

// Going back takes as long as going forward: 15 frames undo a quarter, leaving 7.5, and 45 more
// reach 0. Arriving at the start stops the tween but leaves the counter at 1; the forward run
// after it adds the second completion.
TEST_F(TweenFixture, PlayBackwardsReturnsToTheStartWithoutCompleting) {
  Tween* t = Mover();
  t->Restart();
  Frames(60);
  t->PlayBackwards();
  Frames(15);
  EXPECT_NEAR(X(t), 7.5f, 1e-4);
  Frames(45);
  EXPECT_EQ(X(t), 0);
  EXPECT_FALSE(t->isPlaying());
  EXPECT_EQ(completions, 1);
  t->Play();
  Frames(60);
  EXPECT_EQ(X(t), 10);
  EXPECT_EQ(completions, 2);
}

// Complete reports like a natural finish, but only from the playing state, so the second call
// changes nothing.
TEST_F(TweenFixture, CompleteJumpsToTheEndOnce) {
  Tween* t = Mover();
  t->Restart();
  Frames(10);
  t->Complete();
  EXPECT_EQ(X(t), 10);
  EXPECT_EQ(completions, 1);
  t->Complete();
  EXPECT_EQ(completions, 1);
}

// The 30 paused frames are not caught up later: the move still needs its other 30 frames after
// Play.
TEST_F(TweenFixture, PauseHoldsAndPlayResumes) {
  Tween* t = Mover();
  t->Restart();
  Frames(30);
  t->Pause();
  Frames(30);
  EXPECT_NEAR(X(t), 5, 1e-4);
  t->Play();
  Frames(30);
  EXPECT_EQ(X(t), 10);
}

// Starter calls Restart inside the Update of frame 1. That frame adds no progress, so the sixty
// counted frames are 2 to 61 and the end is reached one frame later than in the plain case.
TEST_F(TweenFixture, ARestartDuringAFrameStartsCountingNextFrame) {
  Tween* t = Mover();
  struct Starter : Behaviour {
    Tween* tween = nullptr;
    void Update() override {
      if (Time::frameCount() == 1) tween->Restart();
    }
  };
  GameObject::Create("Starter")->AddComponent<Starter>()->tween = t;
  Frames(60);
  EXPECT_LT(X(t), 10);
  Frames(1);
  EXPECT_EQ(X(t), 10);
}

// Each direction counts as one loop, so two loops take 120 frames and finish back at 0. Frame 75
// is 15 frames into the return leg, which gives 10 - 2.5 = 7.5. Completion comes once, after the
// last leg.
TEST_F(TweenFixture, PingPongLoopsEndWhereTheLastCycleStops) {
  Tween* t = Mover();
  t->loop = TweenLoop::PingPong;
  t->loops = 2;
  t->Restart();
  Frames(30);
  EXPECT_NEAR(X(t), 5, 1e-4);
  Frames(45);
  EXPECT_NEAR(X(t), 7.5f, 1e-4);  // on the way back
  Frames(45);
  EXPECT_EQ(X(t), 0);
  EXPECT_EQ(completions, 1);
}

// The loop count keeps its default, which here means no end. Frame 90 is halfway through the
// second cycle. Complete has no final value to jump to, so the tween plays on and nothing is
// reported.
TEST_F(TweenFixture, AnEndlessLoopNeverCompletes) {
  Tween* t = Mover();
  t->loop = TweenLoop::Restart;
  t->Restart();
  Frames(90);
  EXPECT_NEAR(X(t), 5, 1e-3);
  t->Complete();
  EXPECT_TRUE(t->isPlaying());
  EXPECT_EQ(completions, 0);
}

TEST_F(TweenFixture, OperationsByIdOnOneObjectOrOnAll) {
  Tween* a = Mover("A", "Open");
  Tween* b = Mover("B", "Open");
  Tween* other = Mover("A2", "Close");
  // A second tween on A's object with another id shows that Restart on an object filters by id. It
  // has no completion listener, so it never adds to the count, and its equal scales leave the
  // object unchanged.
  Tween* sameObject = a->gameObject().AddComponent<Tween>();
  sameObject->id = "Close";
  sameObject->target = TweenTarget::Scale;
  sameObject->from = sameObject->to = Vector3::one();
  b->gameObject().SetActive(false);

  TweenControl::Restart(a->gameObject(), "Open");
  EXPECT_TRUE(a->isPlaying());
  EXPECT_FALSE(sameObject->isPlaying());
  EXPECT_FALSE(b->isPlaying());

  // Restarting marks b as playing although its object is inactive; its time starts to run once the
  // object is active again.
  TweenControl::RestartAll("Open");  // inactive objects too
  EXPECT_TRUE(b->isPlaying());
  EXPECT_FALSE(other->isPlaying());
  Frames(60);
  EXPECT_EQ(X(a), 10);
  EXPECT_EQ(X(b), 0);  // it moves only while active
  b->gameObject().SetActive(true);
  Frames(60);
  EXPECT_EQ(X(b), 10);

  // Complete acts on playing tweens only: one at rest neither jumps nor completes.
  TweenControl::CompleteAll("Close");
  EXPECT_EQ(X(other), 0);
  // Now that the "Close" tweens are playing, Complete without an id acts on the one on A2. The
  // total of 3 is a, b and this one.
  TweenControl::RestartAll("Close");
  TweenControl::Complete(other->gameObject());
  EXPECT_EQ(X(other), 10);
  EXPECT_EQ(completions, 3);

  TweenControl::PlayBackwardsAll("Open");
  Frames(60);
  EXPECT_EQ(X(a), 0);
  EXPECT_EQ(X(b), 0);
}

// The flag is set after the component was added, so the first start comes from switching the
// object off and on. Hiding freezes the tween at 5, and showing it again begins from 0 instead of
// resuming, so only the last run completes.
TEST_F(TweenFixture, PlayOnEnableRestartsAtEachShow) {
  Tween* t = Mover();
  EXPECT_FALSE(t->isPlaying());  // adding it moved nothing
  t->playOnEnable = true;
  t->gameObject().SetActive(false);
  t->gameObject().SetActive(true);
  Frames(30);
  t->gameObject().SetActive(false);
  Frames(30);  // no progress while hidden
  EXPECT_NEAR(X(t), 5, 1e-4);
  t->gameObject().SetActive(true);
  EXPECT_EQ(X(t), 0);
  Frames(60);
  EXPECT_EQ(X(t), 10);
  EXPECT_EQ(completions, 1);
}

// The tween plays for 30 frames without a component to write to; exactly one message means the
// failure is not repeated per frame.
TEST_F(TweenFixture, AMissingTargetComponentIsLoggedOnce) {
  LogCapture log;
  auto* t = GameObject::Create("Bare")->AddComponent<Tween>();
  t->id = "Fade";
  t->target = TweenTarget::CanvasGroupAlpha;
  t->Restart();
  Frames(30);
  EXPECT_EQ(log.Count("Tween 'Fade' on 'Bare': no CanvasGroup"), 1u);
}

// The loop stops at OutBounce, so a curve added after it in the enum would go unchecked. Both ends
// must be exact, because tweens are expected to land on their end values exactly. OutBack's
// midpoint lies above 1 because that curve overshoots before it settles.
TEST(Easing, EndsAndMidpoints) {
  for (int e = 0; e <= static_cast<int>(Ease::OutBounce); ++e) {
    auto ease = static_cast<Ease>(e);
    EXPECT_EQ(Easing::Evaluate(ease, 0), 0) << e;
    EXPECT_EQ(Easing::Evaluate(ease, 1), 1) << e;
  }
  const std::pair<Ease, float> midpoints[] = {
      {Ease::Linear, 0.5f},     {Ease::InQuad, 0.25f},       {Ease::OutQuad, 0.75f},
      {Ease::InOutQuad, 0.5f},  {Ease::InCubic, 0.125f},     {Ease::OutCubic, 0.875f},
      {Ease::InOutCubic, 0.5f}, {Ease::InSine, 0.29289322f}, {Ease::OutSine, 0.70710677f},
      {Ease::InOutSine, 0.5f},  {Ease::OutBack, 1.0876975f}};
  for (auto [ease, value] : midpoints)
    EXPECT_NEAR(Easing::Evaluate(ease, 0.5f), value, 1e-5) << static_cast<int>(ease);
}

}  // namespace
