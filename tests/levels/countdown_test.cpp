// The start countdown, the countdown clock, the stopwatch and the height meter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level_scenes.h"
#include "levels/GameStartCountdown.h"
#include "levels/HeightSlider.h"
#include "levels/Timer.h"
#include "levels/TimerScript.h"

using namespace level_test;

namespace {

// One step at 60 frames a second, passed explicitly where a test counts frames or needs an exact
// time.
constexpr double kFrame = 1.0 / 60.0;

// A clock text under its own panel, so hiding shows on both.
Text* ClockText() {
  // The panel has to be the text's direct parent, as the clock test reaches it through parent().
  GameObject* panel = GameObject::Create("ClockPanel");
  GameObject* text = GameObject::Create("ClockText");
  text->transform().SetParent(&panel->transform());
  return text->AddComponent<Text>();
}

using Countdown = Stage;

TEST_F(Countdown, ShowsThreeToZeroAndStartsTheGameAtFourPointEightSeconds) {
  GameObject* go = GameObject::Create("Countdown");
  auto* countdown = go->AddComponent<GameStartCountdown>();
  countdown->countdownText = GameObject::Create("CountdownText")->AddComponent<Text>();
  int starts = 0;
  countdown->onStartGame.AddListener([&] { ++starts; });

  // (game time, text shown by then)
  struct Mark {
    double at;
    const char* text;
  };
  // Each number takes a round of 1.2 s and appears one second into it: 3 at 1.0, 2 at 1.0 + 1.2 =
  // 2.2, and so on to 0 at 4.6. Until the first second has passed the text stays empty. Four
  // rounds make 4 x 1.2 = 4.8 s, when the game starts.
  const std::vector<Mark> marks = {{0.99, ""},
                                   {1.0, "Game Start in: 3"},
                                   {2.2, "Game Start in: 2"},
                                   {3.4, "Game Start in: 1"},
                                   {4.6, "Game Start in: 0"}};
  // Times count from the frame that starts it.
  world.RunFrames(1, 0.01);
  double now = 0;
  for (const Mark& m : marks) {
    // Marks are absolute times, so each pass runs only the part since the last one, in steps fine
    // enough to tell 0.99 from 1.0.
    world.RunFor(m.at - now, 0.01);
    now = m.at;
    EXPECT_EQ(countdown->countdownText->text(), m.text) << "at " << m.at;
  }
  // 4.79 and then 4.81 s bracket the start, so a start that is one round early or late fails.
  world.RunFor(4.79 - now, 0.01);
  EXPECT_EQ(starts, 0);
  EXPECT_TRUE(go->activeSelf());
  world.RunFor(0.02, 0.01);
  EXPECT_EQ(starts, 1);
  EXPECT_FALSE(go->activeSelf());
  // The value is lowered once more after 0 has been shown, which leaves -1 as the finished state.
  EXPECT_EQ(countdown->countdownValue, -1);
}

TEST_F(Countdown, ANegativeStartValueStartsTheGameAtOnce) {
  GameObject* go = GameObject::Create("Countdown");
  auto* countdown = go->AddComponent<GameStartCountdown>();
  // -1 is where a normal countdown ends, so there is no number left to show and the first frame
  // starts the game without any wait.
  countdown->countdownValue = -1;
  int starts = 0;
  countdown->onStartGame.AddListener([&] { ++starts; });
  world.RunFrames(1);
  EXPECT_EQ(starts, 1);
  EXPECT_FALSE(go->activeSelf());
}

TEST_F(Countdown, StoppedTimeHoldsIt) {
  auto* countdown = GameObject::Create("Countdown")->AddComponent<GameStartCountdown>();
  int starts = 0;
  countdown->onStartGame.AddListener([&] { ++starts; });
  Time::timeScale(0);
  // Ten seconds is more than twice the 4.8 s a countdown needs, so zero starts means it was held
  // and not just slow. The value still being 3 shows that not even one round completed.
  world.RunFor(10);
  EXPECT_EQ(starts, 0);
  EXPECT_EQ(countdown->countdownValue, 3);
}

TEST_F(Countdown, WithoutItsTextItStillStartsTheGameAndSaysSoOnce) {
  LogCapture log;
  auto* countdown = GameObject::Create("Countdown")->AddComponent<GameStartCountdown>();
  int starts = 0;
  countdown->onStartGame.AddListener([&] { ++starts; });
  world.RunFor(5);
  EXPECT_EQ(starts, 1);
  // Four numbers go by without a text to show them, yet the log holds one message: the complaint
  // is made per countdown, not per number.
  EXPECT_EQ(log.Count("GameStartCountdown.Countdown: no countdownText"), 1u);
}

struct DisplayCase {
  float timeLeft;
  const char* text;
};

class ClockDisplay : public Stage, public ::testing::WithParamInterface<DisplayCase> {};

// One second is added, so a limit opens on its own value and 00:00 shows only after it ran out;
// a step that overshoots by more than a second still shows 00:00.
TEST_P(ClockDisplay, ShowsMinutesAndSecondsWithTheExtraSecond) {
  // Calls the formatting directly without starting the clock or running a frame, so the text
  // depends on nothing but the time passed in.
  auto* clock = GameObject::Create("Clock")->AddComponent<Timer>();
  clock->timeText = ClockText();
  clock->DisplayTime(GetParam().timeLeft);
  EXPECT_EQ(clock->timeText->text(), GetParam().text);
}

// The text is the whole seconds of time + 1, never below zero: 9.98 gives 10.98 and shows 10,
// -0.01 gives 0.99 and shows 0, and -2.5 gives -1.5, which is held at 0. 6000 gives 6001 s, or
// 100:01, as minutes do not roll over into hours.
INSTANTIATE_TEST_SUITE_P(Times, ClockDisplay,
                         ::testing::Values(DisplayCase{9.98f, "00:10"},
                                           DisplayCase{74.98f, "01:15"}, DisplayCase{0.5f, "00:01"},
                                           DisplayCase{-0.01f, "00:00"},
                                           DisplayCase{-2.5f, "00:00"},
                                           DisplayCase{6000.f, "100:01"}));

using CountdownClock = Stage;

TEST_F(CountdownClock, RunsOutTheFrameAfterItReachesZeroAndIsReadyAgain) {
  LogCapture log;
  auto* clock = GameObject::Create("Clock")->AddComponent<Timer>();
  clock->timeText = ClockText();
  int ends = 0;
  clock->OnTimerEndEvents.AddListener([&] { ++ends; });
  clock->StartTimer(true);
  GameObject& text = clock->timeText->gameObject();
  GameObject& panel = text.transform().parent()->gameObject();
  EXPECT_TRUE(text.activeSelf() && panel.activeSelf());

  world.RunFrames(1, kFrame);
  EXPECT_EQ(clock->timeText->text(), "00:10");
  int frames = 1;
  // Ten seconds take about 600 frames. The cap of 1000 turns a clock that never reaches zero into
  // a failed check instead of an endless loop.
  while (clock->timeRemaining > 0 && frames < 1000) {
    world.RunFrames(1, kFrame);
    ++frames;
  }
  EXPECT_EQ(ends, 0) << "the frame that reached zero only shows it";
  EXPECT_TRUE(clock->timerIsRunning);
  // This frame finds the time already used up and ends the run: it raises the event, logs, hides
  // the text with its panel and puts the full ten seconds back.
  world.RunFrames(1, kFrame);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(log.Count("Time has run out!"), 1u);
  EXPECT_FALSE(clock->timerIsRunning);
  EXPECT_FLOAT_EQ(clock->timeRemaining, 10.f);
  EXPECT_FALSE(text.activeSelf());
  EXPECT_FALSE(panel.activeSelf());
  // Half a second more shows that the refilled clock stays stopped and does not raise the event a
  // second time.
  world.RunFrames(30, kFrame);
  EXPECT_EQ(ends, 1);
}

TEST_F(CountdownClock, WithoutItsTextItStillRunsOutAndSaysSoOnce) {
  LogCapture log;
  auto* clock = GameObject::Create("Clock")->AddComponent<Timer>();
  // Shorter than the default ten seconds, so one second of running is enough to reach the end.
  clock->TotalTime = 0.5f;
  int ends = 0;
  clock->OnTimerEndEvents.AddListener([&] { ++ends; });
  clock->StartTimer(true);
  world.RunFor(1);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(log.Count("Timer.StartTimer: no timeText"), 1u);
  // Counts the shorter phrase as well, so the same complaint from another method, or from each
  // frame's display, would raise the count above one.
  EXPECT_EQ(log.Count("no timeText"), 1u);
}

using Stopwatch = Stage;

TEST_F(Stopwatch, ShowsMinutesSecondsAndHundredths) {
  auto* watch = GameObject::Create("Stopwatch")->AddComponent<TimerScript>();
  watch->timeText = GameObject::Create("WatchText")->AddComponent<Text>();
  world.RunFrames(1, kFrame);
  // Set one frame short, so the next frame brings it to 83.456 s: 1 minute, 23 seconds and 45
  // hundredths. The last digit, 6, is cut off; rounding would show 46.
  watch->timer = 83.456f - static_cast<float>(kFrame);
  world.RunFrames(1, kFrame);
  EXPECT_EQ(watch->timeText->text(), "01:23:45");
}

TEST_F(Stopwatch, StopFreezesItAndResetRunsItFromZeroOnceAFrame) {
  auto* watch = GameObject::Create("Stopwatch")->AddComponent<TimerScript>();
  watch->timeText = GameObject::Create("WatchText")->AddComponent<Text>();
  world.RunFrames(60, kFrame);
  EXPECT_NEAR(watch->timer, 1.0, 1e-4);

  // Reset while running: one stopwatch, not two.
  watch->ResetTimer();
  // The hundredths are left out of the comparison because the reset may already have counted its
  // first frame.
  EXPECT_EQ(watch->timeText->text().substr(0, 6), "00:00:");
  // 59 frames reach one second because the reset itself counts one. A second stopwatch left
  // running beside the first would bring the timer to about 2.
  world.RunFrames(59, kFrame);
  EXPECT_NEAR(watch->timer, 1.0, 1e-4);

  watch->StopTimer();
  // One frame passes before the values are sampled, so a last step still under way at the stop
  // does not fail the test.
  world.RunFrames(1, kFrame);
  const std::string shown = watch->timeText->text();
  const float stoppedAt = watch->timer;
  world.RunFrames(30, kFrame);
  EXPECT_EQ(watch->timer, stoppedAt);
  EXPECT_EQ(watch->timeText->text(), shown);

  // Reset after a stop.
  watch->ResetTimer();
  world.RunFrames(59, kFrame);
  EXPECT_NEAR(watch->timer, 1.0, 1e-4);
}

using HeightMeter = Stage;

TEST_F(HeightMeter, FillsAsThePlayerClimbsAndEmptiesAboveTheFinalPoint) {
  Transform& player = _Vantle::GameManager::Instance()->Player->transform();
  // The player stands at height 0 before the meter picks it up, which makes the full range 12 - 0
  // = 12.
  player.position(Vector3(0, 0, 0));
  auto* meter = GameObject::Create("Meter")->AddComponent<HeightSlider>();
  meter->finalPoint = &GameObject::Create("Top")->transform();
  meter->finalPoint->position(Vector3(3, 12, -2));
  Slider& slider = *ui().heightSlider;

  // 0.25 s and then 0.35 s bracket the wait before the meter takes hold of the player.
  world.RunFor(0.25);
  EXPECT_FALSE(meter->isPlayerAssigned) << "the meter waits 0.3 s";
  world.RunFor(0.1);
  ASSERT_TRUE(meter->isPlayerAssigned);
  EXPECT_FLOAT_EQ(slider.maxValue(), 12.f);
  EXPECT_FLOAT_EQ(slider.value(), 0.f);

  // (player height, value)
  const std::vector<std::pair<float, float>> heights = {{4, 4}, {12, 12}, {14, 10}, {-1, 0}};
  for (auto [height, value] : heights) {
    player.position(Vector3(5, height, 5));
    world.RunFrames(1);
    EXPECT_FLOAT_EQ(slider.value(), value) << "at height " << height;
  }
}

TEST_F(HeightMeter, WithoutAFinalPointItStaysOffAndSaysSoOnce) {
  LogCapture log;
  auto* meter = GameObject::Create("Meter")->AddComponent<HeightSlider>();
  // Runs well past the 0.3 s wait, so the meter has had its chance to start, and a complaint
  // repeated each frame would show in the count.
  world.RunFor(1);
  EXPECT_FALSE(meter->isPlayerAssigned);
  EXPECT_EQ(log.Count("HeightSlider.Init: missing finalPoint"), 1u);
}

}  // namespace
