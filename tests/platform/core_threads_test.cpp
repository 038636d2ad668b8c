/*
 * Exercises the main thread's work queue and the log while several threads use them. Posted work
 * writes to a journal shared with a behaviour, which shows where in a frame the queue is drained;
 * a second test asks and posts while Worlds are made and destroyed, and a third writes log lines
 * in parallel and regroups them by writer. Workers are joined before their plain, unlocked results
 * are read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/core.h"

namespace {

class FrameSteps : public Behaviour {
 public:
  // Borrowed from the test and used unchecked, so it must be set before the first frame runs.
  std::vector<std::string>* journal = nullptr;
  void FixedUpdate() override { journal->push_back("FixedUpdate"); }
  void Update() override { journal->push_back("Update"); }
};

TEST(MainThreadQueue, WorkFromAnotherThreadRunsInOrderBetweenFixedStepsAndUpdate) {
  World world;
  LogCapture log;
  std::vector<std::string> journal;
  GameObject::Create("Steps")->AddComponent<FrameSteps>()->journal = &journal;
  // Runs one frame and drops its entries, so the comparisons below start with an object that has
  // already been through a frame.
  world.Tick(World::fixedDeltaTime);
  journal.clear();

  EXPECT_TRUE(MainThread::IsCurrent());
  bool workerIsMain = true;
  std::vector<bool> ranOnMain;
  std::thread worker([&] {
    workerIsMain = MainThread::IsCurrent();
    for (int i = 0; i < 50; ++i)
      MainThread::Post([&, i] {
        ranOnMain.push_back(MainThread::IsCurrent());
        journal.push_back("posted " + std::to_string(i));
        // Thrown after the journal entry is written, so all 50 entries are still expected. The
        // error must end up in the log and the drain must go on with entry 11.
        if (i == 10) throw std::runtime_error("bad posted work");
        // Posted while draining: waits for the next frame.
        if (i == 49) MainThread::Post([&] { journal.push_back("posted later"); });
      });
  });
  worker.join();
  EXPECT_FALSE(workerIsMain);
  EXPECT_TRUE(journal.empty());  // nothing runs before the frame

  // The tick lasts exactly one fixed step, so a single FixedUpdate is expected ahead of the posted
  // entries.
  world.Tick(World::fixedDeltaTime);
  std::vector<std::string> expected{"FixedUpdate"};
  for (int i = 0; i < 50; ++i) expected.push_back("posted " + std::to_string(i));
  expected.push_back("Update");
  EXPECT_EQ(journal, expected);
  EXPECT_TRUE(std::all_of(ranOnMain.begin(), ranOnMain.end(), [](bool b) { return b; }));
  EXPECT_TRUE(log.Contains("bad posted work"));

  journal.clear();
  world.Tick(World::fixedDeltaTime);
  EXPECT_EQ(journal, (std::vector<std::string>{"FixedUpdate", "posted later", "Update"}));
}

TEST(MainThreadQueue, OtherThreadsAskAndPostWhileWorldsComeAndGo) {
  constexpr int kThreads = 4;
  constexpr int kWorlds = 40;
  std::atomic<bool> stop{false};
  std::atomic<int> running{0};
  std::atomic<bool> workerSawMain{false};
  // Gives posted work something to do. Its total is not compared, because how many posts get to
  // run depends on timing.
  std::atomic<int> ran{0};
  std::vector<std::thread> workers;
  for (int t = 0; t < kThreads; ++t)
    // Half only ask, so nothing but the id itself orders them against the main thread.
    workers.emplace_back([&, asks = t % 2 == 0] {
      // The main thread spins until all four workers have counted themselves in, so the first
      // World is not made before they are running.
      ++running;
      // Bounded, in case the main thread never stops them.
      for (int i = 0; i < (asks ? 50'000'000 : 200'000) && !stop; ++i) {
        if (asks && MainThread::IsCurrent()) workerSawMain = true;
        if (!asks) MainThread::Post([&] { ++ran; });
      }
    });
  while (running < kThreads) std::this_thread::yield();
  // Workers keep going between iterations too, so asking and posting can also fall in the gaps
  // where no World is alive.
  for (int i = 0; i < kWorlds; ++i) {
    World world;
    EXPECT_TRUE(MainThread::IsCurrent());
    world.RunFrames(2);
  }
  stop = true;
  for (std::thread& w : workers) w.join();
  EXPECT_FALSE(workerSawMain);
  EXPECT_TRUE(MainThread::IsCurrent());
}

TEST(ThreadSafeLog, LinesFromSeveralThreadsArriveWholeAndInEachThreadsOrder) {
  constexpr int kThreads = 4;
  constexpr int kLines = 300;
  // Long enough that interleaved writes would show as torn lines.
  const std::string padding(200, '.');
  auto line = [&](int t, int i) {
    return "thread " + std::to_string(t) + " line " + std::to_string(i) + " " + padding;
  };
  LogCapture log;
  std::vector<std::thread> writers;
  for (int t = 0; t < kThreads; ++t)
    writers.emplace_back([&, t] {
      for (int i = 0; i < kLines; ++i) {
        std::string text = line(t, i);
        // The level rotates with the line number, so a thread's order must hold across levels and
        // not just within one.
        if (i % 3 == 0)
          Log::Info(text);
        else if (i % 3 == 1)
          Log::Warning(text);
        else
          Debug::LogError(text);
      }
    });
  for (std::thread& w : writers) w.join();

  std::vector<std::vector<std::string>> byThread(kThreads);
  for (const std::string& text : log.Texts()) {
    int t = -1;
    // A line that does not begin as expected ends the test here, and the range check protects the
    // index into byThread.
    ASSERT_EQ(std::sscanf(text.c_str(), "thread %d", &t), 1) << text;
    ASSERT_TRUE(t >= 0 && t < kThreads) << text;
    byThread[static_cast<std::size_t>(t)].push_back(text);
  }
  for (int t = 0; t < kThreads; ++t) {
    std::vector<std::string> expected;
    for (int i = 0; i < kLines; ++i) expected.push_back(line(t, i));
    EXPECT_EQ(byThread[static_cast<std::size_t>(t)], expected) << "thread " << t;
  }
}

}  // namespace
