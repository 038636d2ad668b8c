// The shared core of the ad-network stand-ins: event lists, scripts and delivery.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads_sdk/admob_sdk.h"
#include "platform/ads_sdk/levelplay_sdk.h"
#include "platform/ads_sdk/main_thread_handoff.h"
#include "platform/core.h"

namespace {

constexpr double kFrame = 1.0 / 60;

// Leaves the other fields at their defaults, and the tests count on the default result being a
// fill.
AdOutcome FillAfter(double seconds) {
  AdOutcome o;
  o.loadDelay = seconds;
  return o;
}

TEST(AdsSdkEvent, RemovedHandlersNeverRunAndTheLatestSubscriptionGoesFirst) {
  SdkEvent<int> event;
  std::vector<std::string> calls;
  // Just the address serves, as the key that Add, Count, Remove and RemoveAll match on; the value
  // is not read.
  int owner = 0;
  event.Add(&owner, "A", [&](int v) { calls.push_back("A" + std::to_string(v)); });
  event.Add(&owner, "A", [&](int v) { calls.push_back("A'" + std::to_string(v)); });
  event.Add(nullptr, "B", [&](int v) {
    calls.push_back("B" + std::to_string(v));
    event.RemoveAll(&owner);  // from inside a raise: the rest of this raise skips them too
  });
  event.Add(&owner, "C", [&](int v) { calls.push_back("C" + std::to_string(v)); });
  EXPECT_EQ(event.Count(&owner, "A"), 2u);
  EXPECT_TRUE(event.Remove(&owner, "A"));  // the later of the two
  // Remove took A', so A, B and C remain. Raise(1) runs A, then B, whose RemoveAll drops A and C
  // before C's turn. Raise(2) finds B alone, which gives A1, B1, B2, and a further Remove has
  // nothing to take.
  event.Raise(1);
  event.Raise(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"A1", "B1", "B2"}));
  EXPECT_FALSE(event.Remove(&owner, "A"));
}

TEST(AdsSdkEvent, AThrowingHandlerIsLoggedAndTheOthersRun) {
  LogCapture log;
  SdkEvent<> event;
  int ran = 0;
  // Subscribed before "good", so the throw comes first and ran == 1 proves that the raise went on
  // past it.
  event.Add(nullptr, "bad", [] { throw std::runtime_error("boom"); });
  event.Add(nullptr, "good", [&] { ++ran; });
  event.Raise();
  EXPECT_EQ(ran, 1);
  EXPECT_TRUE(log.Contains("boom"));
}

TEST(AdsSdkScript, AUnitWinsOverItsFormatAndEachListRepeatsItsLast) {
  AdScript script;
  AdOutcome noFill;
  noFill.result = LoadResult::NoFill;
  AdOutcome error;
  error.result = LoadResult::Error;
  script.SetFormat(AdFormat::Interstitial, {noFill, FillAfter(0.1)});
  script.SetUnit("low", {error});
  std::vector<LoadResult> got;
  // "high" has no list of its own and walks the interstitial one: NoFill, Fill, then Fill again
  // because the two entries are used up.
  for (int i = 0; i < 3; ++i) got.push_back(script.Next(AdFormat::Interstitial, "high").result);
  // The unit's own list answers here, so the format list is not consulted. The banner below has
  // neither list and gets the default, a fill.
  got.push_back(script.Next(AdFormat::Interstitial, "low").result);
  got.push_back(script.Next(AdFormat::Banner, "high").result);
  EXPECT_EQ(got, (std::vector<LoadResult>{LoadResult::NoFill, LoadResult::Fill, LoadResult::Fill,
                                          LoadResult::Error, LoadResult::Fill}));
}

// A component that takes SDK answers on the main thread.
class LoadProbe : public Behaviour {
 public:
  // Must be set before an answer arrives, since OnLoaded writes through it unchecked.
  std::vector<std::string>* answers = nullptr;
  // A non-null ad counts as success and is noted by its unit id. Otherwise the error code is
  // noted, or -1 when neither came.
  void OnLoaded(std::shared_ptr<InterstitialAd> ad, std::optional<LoadAdError> error) {
    answers->push_back(ad ? ad->GetAdUnitID()
                          : "error " + std::to_string(error ? error->code : -1));
  }
};

TEST(AdsSdkDelivery, WorkerCallbacksReachTheMainThreadNextFrameInArrivalOrder) {
  World world;
  MobileAds& sdk = world.Service<MobileAds>();
  // With pumping on, answers wait for Pump() however many frames pass, so the test can look at the
  // moment between the SDK's callback and the hand-off.
  sdk.Network().Delivery().SetPumped(true);
  sdk.Network().Script().SetUnit("slow", {FillAfter(0.5)});
  sdk.Network().Script().SetUnit("fast", {FillAfter(0.1)});
  AdOutcome noFill;
  noFill.result = LoadResult::NoFill;
  sdk.Network().Script().SetUnit("none", {noFill});
  std::vector<std::string> answers;
  auto* probe = GameObject::Create("Probe")->AddComponent<LoadProbe>();
  probe->answers = &answers;
  auto handOff = HandToMainThread(*probe, &LoadProbe::OnLoaded);
  std::vector<bool> onSdkThread;
  // Runs where the SDK calls back, notes that this is not the main thread, and passes the answer
  // on. The moves hand over the ad and the error without another copy.
  auto handler = [&](std::shared_ptr<InterstitialAd> ad, std::optional<LoadAdError> error) {
    onSdkThread.push_back(!MainThread::IsCurrent());
    handOff(std::move(ad), std::move(error));
  };
  // "slow" is asked for first but takes 0.5 s against 0.1 s for "fast", so the expected order can
  // come from arrival times but not from the order of the requests.
  InterstitialAd::Load("slow", {}, handler);
  InterstitialAd::Load("fast", {}, handler);
  InterstitialAd::Load("none", {}, handler);

  world.RunFor(1.0);  // pumped: the frames deliver nothing
  EXPECT_TRUE(onSdkThread.empty());
  EXPECT_EQ(sdk.Network().Delivery().Pump(), 3u);
  EXPECT_EQ(onSdkThread, (std::vector<bool>{true, true, true}));
  // All three callbacks have run by now, yet the probe has heard nothing: the hand-off holds its
  // calls until the next frame.
  EXPECT_TRUE(answers.empty());
  world.Tick(kFrame);
  EXPECT_EQ(answers, (std::vector<std::string>{"fast", "error 3", "slow"}));
}

TEST(AdsSdkDelivery, LoadDelaysCountRealTimeAndGoOnAtTimeScaleZero) {
  World world;
  world.Service<MobileAds>().Network().Script().SetDefault(FillAfter(0.5));
  Time::timeScale(0);
  int answers = 0;
  InterstitialAd::Load("unit", {}, [&](auto, auto) { ++answers; });
  // 0.45 s is short of the 0.5 s delay; the next 0.1 s brings the total to 0.55 s and passes it.
  world.RunFor(0.45);
  EXPECT_EQ(answers, 0);
  world.RunFor(0.1);
  EXPECT_EQ(answers, 1);
  // Game time stood still throughout, so the answer can't have been timed by the scaled clock.
  EXPECT_EQ(Time::timeAsDouble(), 0.0);
}

TEST(AdsSdkDelivery, ADestroyedOwnerGetsNoCallbackThatWasInFlight) {
  World world;
  std::vector<std::string> answers;
  auto* kept = GameObject::Create("Kept")->AddComponent<LoadProbe>();
  auto* gone = GameObject::Create("Gone")->AddComponent<LoadProbe>();
  kept->answers = gone->answers = &answers;
  InterstitialAd::Load("kept", {}, HandToMainThread(*kept, &LoadProbe::OnLoaded));
  InterstitialAd::Load("gone", {}, HandToMainThread(*gone, &LoadProbe::OnLoaded));
  // Both loads are already under way here. The hand-off is tied to its component, so the answer
  // for "gone" is dropped while "kept" still gets its own.
  Destroy(gone->gameObject());
  world.RunFor(0.5);
  EXPECT_EQ(answers, (std::vector<std::string>{"kept"}));
}

TEST(AdsSdkDelivery, NoCallbackOutlivesItsWorld) {
  // Declared outside both worlds because the handlers hold a reference to it. It is atomic because
  // the first handler has no hand-off and may run on the SDK's thread.
  std::atomic<int> calls = 0;
  {
    World world;
    InterstitialAd::Load("unit", {}, [&](auto, auto) { ++calls; });
    world.Service<LevelPlaySdk>().Init("key");
    world.Service<LevelPlaySdk>().InterstitialEvents.OnAdReadyEvent.Add(
        nullptr, "ready", [&](const LevelPlayAdInfo&) { ++calls; });
    world.Service<LevelPlaySdk>().LoadInterstitial();
    world.Tick(kFrame);  // the answers are due 0.1 s later
  }
  World next;
  // Runs well past the 0.1 s at which the answers were due, so a callback left over from the first
  // world would show up in the count.
  next.RunFor(0.5);
  EXPECT_EQ(calls.load(), 0);
}

}  // namespace
