/*
 * Checks when routines run, wait, stop and hand back results. Runner's routines note the frame
 * number at each step in marks, so a test starts one, runs a number of frames and compares frame
 * numbers. Waits are covered in game time, real time, frames, fixed steps and on conditions. Most
 * tests share a fixture that supplies a World and one Runner, and unless told otherwise its frames
 * last 1/60 s.
 */
#include <gtest/gtest.h>

#include "platform/core.h"

namespace {

class Runner : public Behaviour {
 public:
  std::vector<std::int64_t> marks;
  int result = 0;
  // Handle that StopMyself uses to stop itself. It is assigned after StartCoroutine returns, which
  // is early enough because the routine waits a frame before reading it.
  Coroutine self;

  void Mark() { marks.push_back(Time::frameCount()); }

  Routine WaitOnce(double t) {
    Mark();
    co_await Seconds(t);
    Mark();
  }
  Routine WaitTwiceInARow(double t) {
    Mark();
    co_await Seconds(t);
    Mark();
    co_await Seconds(t);
    Mark();
  }
  // Marks only after the wait, unlike WaitOnceReal, so it adds a single entry.
  Routine WaitReal(double t) {
    co_await RealSeconds(t);
    Mark();
  }
  Routine WaitOnceReal(double t) {
    Mark();
    co_await RealSeconds(t);
    Mark();
  }
  Routine StopMyself() {
    Mark();
    co_await NextFrame();
    StopCoroutine(self);
    Mark();  // runs on to the next wait
    co_await NextFrame();
    Mark();  // never reached
  }
  Task<int> Produce() {
    co_await NextFrame();
    co_return 42;
  }
  Routine Consume() {
    result = co_await Produce();
    Mark();
  }
  // Keeps a reference across its waits, so the caller's Seconds object must outlive the routine.
  Routine ReuseWait(const Seconds& wait) {
    co_await wait;
    Mark();
    co_await wait;
    Mark();
  }
};

struct RoutineFixture : ::testing::Test {
  World world;
  // Relies on world being declared above it: members are initialised in that order, and creating
  // an object needs a live World.
  Runner* runner = GameObject::Create("Runner")->AddComponent<Runner>();
  void Frames(int n) { world.RunFrames(n); }
};

TEST_F(RoutineFixture, FirstRunIsSynchronousUpToTheFirstWait) {
  runner->StartCoroutine(runner->WaitOnce(1));
  EXPECT_EQ(runner->marks.size(), 1u);
}

TEST(Routines, TimedWaitsEndOnTheFrameAPersonExpects) {
  struct Case {
    double seconds;
    double frame;
    std::int64_t frames;
  };
  // A wait of zero still takes one frame, and a wait as long as one frame takes one, not two. The
  // last case, 1000 / 0.02 = 50000 frames, would show rounding errors that add up over many small
  // steps.
  const std::vector<Case> cases = {
      {0, 1 / 60.0, 1},    {1 / 60.0, 1 / 60.0, 1}, {0.5, 1 / 60.0, 30},
      {0.7, 1 / 60.0, 42}, {1000, 0.02, 50000},
  };
  for (const Case& c : cases) {
    for (bool real : {false, true}) {
      SCOPED_TRACE(std::to_string(c.seconds) + (real ? " real" : " game"));
      World w;
      auto* r = GameObject::Create("R")->AddComponent<Runner>();
      r->StartCoroutine(real ? r->WaitOnceReal(c.seconds) : r->WaitOnce(c.seconds));
      // Two frames more than needed, so a wait that ends late shows a wrong difference and one
      // that ends early is seen as well.
      w.RunFrames(static_cast<int>(c.frames) + 2, c.frame);
      ASSERT_EQ(r->marks.size(), 2u);
      EXPECT_EQ(r->marks[1] - r->marks[0], c.frames);
    }
  }
}

TEST_F(RoutineFixture, WaitsInARowAndAtOnceTake42FramesEach) {
  runner->StartCoroutine(runner->WaitTwiceInARow(0.7));
  auto* parallel = GameObject::Create("P")->AddComponent<Runner>();
  parallel->StartCoroutine(parallel->WaitOnce(0.7));
  parallel->StartCoroutine(parallel->WaitOnce(0.7));
  Frames(100);
  ASSERT_EQ(runner->marks.size(), 3u);
  EXPECT_EQ(runner->marks[1], 42);
  EXPECT_EQ(runner->marks[2], 84);
  // Both routines write to the same list, so their marks come in pairs: two at the start in frame
  // 0 and two at 0.7 * 60 = 42.
  EXPECT_EQ(parallel->marks, (std::vector<std::int64_t>{0, 0, 42, 42}));
}

TEST_F(RoutineFixture, GameTimeStandsStillAtTimeScaleZeroRealTimeDoesNot) {
  Time::timeScale(0);
  runner->StartCoroutine(runner->WaitOnce(0.5));
  runner->StartCoroutine(runner->WaitReal(0.5));
  Frames(60);
  // The 0 is WaitOnce starting and the 30 is the real wait ending after 0.5 s. The game wait has
  // made no progress, and needs the 30 frames below once the scale is 1 again.
  EXPECT_EQ(runner->marks, (std::vector<std::int64_t>{0, 30}));
  Time::timeScale(1);
  Frames(30);
  EXPECT_EQ(runner->marks.size(), 3u);
}

TEST_F(RoutineFixture, NegativeTimeScaleIsRefused) {
  LogCapture log;
  Time::timeScale(0.5f);
  Time::timeScale(-1);
  // The refused value is not clamped to zero; the earlier 0.5 stays in force.
  EXPECT_EQ(Time::timeScale(), 0.5f);
  EXPECT_TRUE(log.Contains("negative"));
}

TEST_F(RoutineFixture, StoppingTheRunningRoutineFromInsideItself) {
  runner->self = runner->StartCoroutine(runner->StopMyself());
  Frames(5);
  // One mark from the start and one after the stop: stopping takes hold at the next wait, not in
  // the middle of running code.
  EXPECT_EQ(runner->marks.size(), 2u);
  EXPECT_FALSE(world.Routines().IsRunning(runner->self));
}

TEST_F(RoutineFixture, ARoutineAwaitingAnotherGetsItsResult) {
  runner->StartCoroutine(runner->Consume());
  EXPECT_EQ(runner->result, 0);
  Frames(1);
  EXPECT_EQ(runner->result, 42);
  // The producer's end and the consumer's next step fall in the same frame, so awaiting another
  // routine costs no extra frame.
  EXPECT_EQ(runner->marks, (std::vector<std::int64_t>{1}));
}

TEST_F(RoutineFixture, AWaitObjectCanBeAwaitedAgainAndAgain) {
  Seconds wait(0.1);
  runner->StartCoroutine(runner->ReuseWait(wait));
  Frames(20);
  // 0.1 s is 6 frames, and the second wait counts afresh from the end of the first: 6 + 6 = 12.
  EXPECT_EQ(runner->marks, (std::vector<std::int64_t>{6, 12}));
}

TEST_F(RoutineFixture, DestroyingTheOwnerEndsItsRoutines) {
  runner->StartCoroutine(runner->WaitOnce(0.1));
  Destroy(&runner->gameObject());
  Frames(20);
  EXPECT_EQ(world.Routines().Count(), 0u);
}

TEST_F(RoutineFixture, UntilFixedStepAndEndOfFrame) {
  bool flag = false;
  int untilDone = 0, fixedDone = 0, endDone = 0;
  struct Local : Behaviour {
    Routine U(bool& f, int& n) {
      co_await Until([&] { return f; });
      ++n;
    }
    Routine F(int& n) {
      co_await FixedStep();
      ++n;
    }
    Routine E(int& n) {
      co_await EndOfFrame();
      ++n;
    }
  };
  auto* l = GameObject::Create("L")->AddComponent<Local>();
  l->StartCoroutine(l->U(flag, untilDone));
  l->StartCoroutine(l->F(fixedDone));
  l->StartCoroutine(l->E(endDone));
  world.Tick(0.01);  // no fixed step owed yet
  EXPECT_EQ(fixedDone, 0);
  EXPECT_EQ(endDone, 1);
  world.Tick(0.01);
  // Two ticks of 0.01 s together make the first fixed step due, which one alone did not.
  EXPECT_EQ(fixedDone, 1);
  // The condition has been false in both frames, so the routine is still waiting until the flag is
  // set below.
  EXPECT_EQ(untilDone, 0);
  flag = true;
  world.Tick(0.01);
  EXPECT_EQ(untilDone, 1);
}

TEST_F(RoutineFixture, DelayedCallsByName) {
  struct Counter : Behaviour {
    int n = 0;
    void Hit() { ++n; }
  };
  // Unregistered types cannot be invoked by name.
  auto* c = GameObject::Create("C")->AddComponent<Counter>();
  LogCapture log;
  c->Invoke("Hit", 0.1f);
  EXPECT_TRUE(log.Contains("couldn't be called"));
}

}  // namespace
