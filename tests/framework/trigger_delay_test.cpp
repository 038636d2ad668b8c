/*
 * Drives delayed triggers on a simulated clock and checks when their listeners run, what a
 * countdown label shows meanwhile, and how pausing or slowing game time changes the wait. A rig
 * owns a World and one delay component; a test calls TriggerEvent, advances the World by frames or
 * seconds, then reads the raise count and time that the rig's listener stored. The expected times
 * are absolute clock readings, so they hold only because a rig starts with a new World. The last
 * two tests build their own World and follow triggers fired by enabling, disabling and starting an
 * object.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "framework/DelayTriggerEvent.h"
#include "framework/EventTriggers.h"
#include "framework/EventTriggersDelay.h"
#include "framework/onEnable.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core.h"
#include "platform/tween/tween.h"
#include "platform/ui/text.h"

using Journal = std::vector<std::string>;

namespace {

constexpr double kFrame = 1 / 60.0;

// A World with one delay component whose raises are counted and timed.
struct DelayRig {
  // Must stay the first member: members initialise in declaration order, and the GameObject made
  // for the next one needs a World to exist.
  World world;
  DelayTriggerEvent* delay = GameObject::Create("Delay")->AddComponent<DelayTriggerEvent>();
  std::optional<double> raisedAt;
  int raised = 0;

  DelayRig() {
    // The listener keeps a pointer to this rig, so a rig must stay where it was built and not be
    // copied or moved.
    delay->Events.AddListener([this] {
      ++raised;
      raisedAt = Time::timeAsDouble();
    });
  }

  // A countdown label carrying what the countdown needs.
  Text* MakeLabel() {
    GameObject* go = GameObject::Create("TimerLabel");
    // The label starts hidden, and its tween does not play on enable, so a visible label or a
    // running tween later on can only come from TriggerEvent.
    go->SetActive(false);
    Text* text = go->AddComponent<Text>();
    Tween* tween = go->AddComponent<Tween>();
    tween->id = "CountDownStart";
    tween->target = TweenTarget::Scale;
    tween->playOnEnable = false;
    go->AddComponent<AudioSource>();
    delay->TimerText = text;
    delay->TimerAudioClip = AudioClip::Create("Tick", 0.1f);
    return text;
  }

  static int OneShots() {
    int n = 0;
    // oneShot adds as 0 or 1, so plays that are not one-shots leave the count alone.
    for (const AudioPlay& p : AudioSource::Journal()) n += p.oneShot;
    return n;
  }
};

// The test framework builds a new fixture object for each TEST_F, which gives each of those tests
// its own World, clock and counters.
struct DelayFixture : ::testing::Test, DelayRig {};

struct CountdownCase {
  float start;
  std::vector<std::string> shown;
  double raisedAt;
};

TEST(DelayTriggerEventCountdown, ShowsEachStepForOnePointFourSecondsThenRaises) {
  const std::vector<CountdownCase> cases = {
      {3.f, {"3", "2", "1"}, 4.2},
      {2.5f, {"2.5", "1.5", "0.5"}, 4.2},
      {1.1f, {"1.1", "0.1"}, 2.8},
      {0.5f, {"0.5"}, 1.4},
  };
  for (const CountdownCase& c : cases) {
    SCOPED_TRACE(c.start);
    // A new rig per case puts the clock back to zero and lets the one-shot count below be compared
    // with this case alone.
    DelayRig f;
    Text* label = f.MakeLabel();

    std::vector<std::string> shown;
    std::vector<double> shownAt;
    // Records a text only while the label is visible and only when it differs from the last one,
    // so polling on each frame still yields one entry per step.
    auto note = [&] {
      if (label->gameObject().activeSelf() && (shown.empty() || shown.back() != label->text())) {
        shown.push_back(label->text());
        shownAt.push_back(Time::timeAsDouble());
      }
    };
    f.delay->TriggerEvent(c.start);
    // Polled before any tick because the first number must already be up at time 0.
    note();
    // The 10 s limit ends the loop if the raise never comes; the ASSERT_TRUE below then reports
    // it.
    while (!f.raisedAt && Time::timeAsDouble() < 10) {
      f.world.Tick(kFrame);
      note();
    }
    EXPECT_EQ(shown, c.shown);
    for (std::size_t i = 0; i < shownAt.size(); ++i) EXPECT_NEAR(shownAt[i], 1.4 * i, 1e-6);
    ASSERT_TRUE(f.raisedAt);
    EXPECT_NEAR(*f.raisedAt, c.raisedAt, 1e-6);
    EXPECT_EQ(f.raised, 1);
    EXPECT_FALSE(label->gameObject().activeSelf());
    EXPECT_EQ(DelayRig::OneShots(), static_cast<int>(c.shown.size()));
    // Two more seconds would reveal a countdown that kept going and raised again.
    f.world.RunFor(2);
    EXPECT_EQ(f.raised, 1);
  }
}

TEST_F(DelayFixture, CountdownTakesTheLabelsTweenAndSourceAndRestartsTheStartTweens) {
  Text* label = MakeLabel();
  Tween* tween = label->GetComponent<Tween>();
  delay->TriggerEvent(2);
  // MakeLabel sets neither of these fields, so TriggerEvent must have fetched both from the
  // label's object.
  EXPECT_EQ(delay->TimerAnimation.get(), tween);
  EXPECT_EQ(delay->_Audiosource.get(), label->GetComponent<AudioSource>());
  EXPECT_TRUE(tween->isPlaying());
}

TEST_F(DelayFixture, AStartAtOrBelowZeroWithALabelRaisesAtOnce) {
  for (float start : {0.f, -2.f}) {
    SCOPED_TRACE(start);
    Text* label = MakeLabel();
    // Shown on purpose, so that finding it hidden afterwards proves the call switched it off even
    // with no step to display.
    label->gameObject().SetActive(true);
    raised = 0;
    delay->TriggerEvent(start);
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(label->gameObject().activeSelf());
    EXPECT_EQ(OneShots(), 0);
  }
}

// Unlike the labelled case, nothing is raised inside the call itself: the wait takes one tick even
// for 0 or -2.
TEST_F(DelayFixture, WithoutALabelAWaitAtOrBelowZeroEndsOneFrameLater) {
  for (float start : {0.f, -2.f}) {
    SCOPED_TRACE(start);
    raised = 0;
    delay->TriggerEvent(start);
    EXPECT_EQ(raised, 0);
    world.Tick(kFrame);
    EXPECT_EQ(raised, 1);
    world.RunFrames(3);
    EXPECT_EQ(raised, 1);
  }
}

TEST(DelayTriggerEventWithoutLabel, TheWaitCountsGameTimeUnlessToldOtherwise) {
  struct Case {
    bool ignoreTimeScale;
    float timeScale;
    std::optional<double> raisedAtReal;
  };
  // A 2 s wait at half speed takes 4 real seconds, and at scale 0 it does not end within the 5 s
  // run. With IgnoreTimeScale set, both slowed cases still end at 2 real seconds.
  const std::vector<Case> cases = {
      {false, 1.f, 2.0}, {false, 0.5f, 4.0}, {false, 0.f, std::nullopt},
      {true, 0.f, 2.0},  {true, 0.5f, 2.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.ignoreTimeScale << " at " << c.timeScale);
    DelayRig f;
    f.delay->IgnoreTimeScale = c.ignoreTimeScale;
    Time::timeScale(c.timeScale);
    std::optional<double> real;
    f.delay->Events.AddListener([&] { real = Time::unscaledTimeAsDouble(); });
    f.delay->TriggerEvent(2);
    f.world.RunFor(5);
    if (c.raisedAtReal) {
      ASSERT_TRUE(real);
      EXPECT_NEAR(*real, *c.raisedAtReal, 1e-6);
    } else {
      EXPECT_FALSE(real);
    }
  }
}

TEST_F(DelayFixture, EachCallRunsItsOwnDelay) {
  delay->TriggerEvent(1);
  world.RunFor(0.5);
  delay->TriggerEvent(1);
  world.RunFor(0.5);
  EXPECT_EQ(raised, 1);
  world.RunFor(0.5);
  EXPECT_EQ(raised, 2);
}

TEST_F(DelayFixture, ALabelWithoutTweenOrSourceIsASetUpError) {
  GameObject* go = GameObject::Create("BareLabel");
  delay->TimerText = go->AddComponent<Text>();
  LogCapture log;
  delay->TriggerEvent(1);
  world.RunFor(2);
  EXPECT_TRUE(log.Contains("needs a Tween and an AudioSource"));
  EXPECT_EQ(raised, 0);
}

TEST_F(DelayFixture, ALabelDestroyedMidwayStillLetsTheEventsRun) {
  Text* label = MakeLabel();
  delay->TriggerEvent(2);
  world.RunFor(1);
  // One second in, the label is still on its first step. Losing it must not shift the end, which
  // stays at 2 x 1.4 = 2.8 s.
  Destroy(&label->gameObject());
  world.RunFor(2);
  ASSERT_TRUE(raisedAt);
  EXPECT_NEAR(*raisedAt, 2.8, 1e-6);
}

TEST(EventTriggersDelay, EachEnableRaisesAfterTheDelayOfGameTime) {
  World world;
  GameObject* go = GameObject::Create("Delayed");
  // Kept inactive until the delay and the listener are set, so the first enable already uses them.
  go->SetActive(false);
  auto* trigger = go->AddComponent<EventTriggersDelay>();
  trigger->EnableDelay = 1.f;
  std::vector<double> raised;
  trigger->OnEnableEvent.AddListener([&] { raised.push_back(Time::timeAsDouble()); });

  go->SetActive(true);
  world.RunFor(1.5);
  ASSERT_EQ(raised.size(), 1u);
  EXPECT_NEAR(raised[0], 1.0, 1e-6);
  // The game clock stands at 1.5 s when time stops. The second enable waits through two frozen
  // real seconds, then raises one game second later, at 2.5.
  Time::timeScale(0.f);
  go->SetActive(false);
  go->SetActive(true);
  world.RunFor(2);
  EXPECT_EQ(raised.size(), 1u);
  Time::timeScale(1.f);
  world.RunFor(1);
  ASSERT_EQ(raised.size(), 2u);
  EXPECT_NEAR(raised[1], 2.5, 1e-6);
}

TEST(EventTriggers, ListsFollowTheLifeCycle) {
  World world;
  Journal journal;
  GameObject* go = nullptr;
  // The listeners are attached inside the load callback because "awake" would otherwise have been
  // raised before anyone listened.
  world.LoadSceneNow("Scene", [&] {
    go = GameObject::Create("Triggers");
    auto* triggers = go->AddComponent<EventTriggers>();
    triggers->OnAwakeEvent.AddListener([&] { journal.push_back("awake"); });
    triggers->OnEnableEvent.AddListener([&] { journal.push_back("enable"); });
    triggers->OnStartEvent.AddListener([&] { journal.push_back("start"); });
    triggers->OnDisableEvents.AddListener([&] { journal.push_back("disable"); });
    auto* lower = go->AddComponent<onEnable>();
    lower->onEnableEvent.AddListener([&] { journal.push_back("onEnable"); });
    lower->onDisableEvent.AddListener([&] { journal.push_back("onDisable"); });
  });
  world.Tick(kFrame);
  go->SetActive(false);
  go->SetActive(true);
  world.Tick(kFrame);
  // Re-enabling repeats the enable entries but not "awake" or "start". Within one change, the
  // component added first reports first.
  EXPECT_EQ(journal, (Journal{"awake", "enable", "onEnable", "start", "disable", "onDisable",
                              "enable", "onEnable"}));
}

}  // namespace
