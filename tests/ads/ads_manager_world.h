/*
 * Puts a real AdsManager among scripted collaborators, so that a test can set their answers and
 * read back what the manager asked of them. Build loads the scene and runs one frame; Ready calls
 * Build, plays the start-up sequence to its end and then resets the records, so that a test sees
 * only its own calls. The fakes are reached through pointers that are null before Build, so their
 * flags are set after it. Results are read from the journal, the captured log, Events and Popups.
 */
#pragma once
// A small world for the ad manager: scripted network adapters, app tracking, the five in-house
// placements, the analytics wrapper and the pop-up front, each writing what it is asked into one
// journal with the real time of the call.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "ads/AppTracking.h"
#include "ads/GoogleAdsManager.h"
#include "ads/LevelPlayAdsManager.h"
#include "ads/MaxAdsManager.h"
#include "platform/android/native_dialogs.h"
#include "platform/app_services/app_services.h"
#include "platform/core.h"
#include "platform/core/log.h"
#include "platform/persistence/preferences.h"
#include "services/InHouseAdsController.h"
#include "services/InHouseManager.h"
#include "services/PopupView.h"
#include "services/TeskAnalytics.h"

namespace ads_test {

struct Call {
  std::string what;
  // Unscaled time, which goes on while the time scale is 0, so a test can measure how long a pause
  // held a step.
  double realTime;
};

struct Journal {
  std::vector<Call> calls;
  void Note(std::string what) { calls.push_back({std::move(what), Time::unscaledTimeAsDouble()}); }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const Call& c : calls) out.push_back(c.what);
    return out;
  }
  // The calls whose name contains `fragment`, in order.
  std::vector<std::string> With(const std::string& fragment) const {
    // A substring match, unlike Count: "A.LoadRewarded" finds both A.LoadRewardedAd and
    // A.LoadRewardedInterstitialAd.
    std::vector<std::string> out;
    for (const Call& c : calls)
      if (c.what.find(fragment) != std::string::npos) out.push_back(c.what);
    return out;
  }
  // Compares the full name, so a prefix or fragment counts as 0.
  int Count(const std::string& what) const {
    return static_cast<int>(
        std::count_if(calls.begin(), calls.end(), [&](const Call& c) { return c.what == what; }));
  }
  // Real time of the first call of that name; -1 when it never came.
  double TimeOf(const std::string& what) const {
    // Stops at the first match, so the time of a repeated call is not visible here.
    for (const Call& c : calls)
      if (c.what == what) return c.realTime;
    return -1;
  }
  void Clear() { calls.clear(); }
};

// How a scripted rewarded show ends: reward earned, not earned, or never reported.
enum class Outcome { Earned, NotEarned, Never };

// Runs the callback before returning, inside the show call. An empty callback is skipped because
// invoking an empty std::function throws.
inline void Report(const std::function<void(bool)>& callback, Outcome outcome) {
  if (!callback || outcome == Outcome::Never) return;
  callback(outcome == Outcome::Earned);
}

// The flags start as false, so nothing is available until a test says so. RewardedLoaded and
// CanShowAppOpen, which tests also set or read, are inherited from the real manager.
class FakeGoogle : public GoogleAdsManager {
 public:
  // Filled in by Make right after the component is added. The overrides use it without a null
  // check, so the fake has to be created that way.
  Journal* journal = nullptr;
  bool interstitial = false;
  bool appOpen = false;
  bool native = false;
  Outcome outcome = Outcome::Earned;

  void Init(bool) override { journal->Note("A.Init"); }
  bool isInterstitialLoaded() override {
    // The question is recorded too, which lets a test show that a network was not asked.
    journal->Note("A.isInterstitialLoaded");
    return interstitial;
  }
  void ShowInterstitialAd() override { journal->Note("A.ShowInterstitialAd"); }
  void LoadInterstitialAd() override { journal->Note("A.LoadInterstitialAd"); }
  void ShowRewardedAd(std::function<void(bool)> callback) override {
    // Noted before the outcome is reported, so whatever the callback causes comes later in the
    // journal.
    journal->Note("A.ShowRewardedAd");
    Report(callback, outcome);
  }
  void LoadRewardedAd() override { journal->Note("A.LoadRewardedAd"); }
  void LoadRewardedInterstitialAd() override { journal->Note("A.LoadRewardedInterstitialAd"); }
  // Answers without a journal entry, so the check does not appear in the expected call lists.
  bool IsAppOpenAdAvailable() override { return appOpen; }
  void LoadAppOpenAd() override { journal->Note("A.LoadAppOpenAd"); }
  void ShowAppOpenAd() override {
    // The one override that also runs the real method, so the base class's own handling of the
    // show stays part of the test.
    GoogleAdsManager::ShowAppOpenAd();
    journal->Note("A.ShowAppOpenAd");
  }
  void ShowBanner() override { journal->Note("A.ShowBanner"); }
  void HideBanner() override { journal->Note("A.HideBanner"); }
  void DestroyBanner() override { journal->Note("A.DestroyBanner"); }
  void ShowNativeBanner() override { journal->Note("A.ShowNativeBanner"); }
  void HideNativeBanner() override { journal->Note("A.HideNativeBanner"); }
  void DestroyNativeBanner() override { journal->Note("A.DestroyNativeBanner"); }
  bool NativeStatus() override { return native; }
};

class FakeMax : public MaxAdsManager {
 public:
  Journal* journal = nullptr;
  bool interstitial = false;
  bool rewarded = false;
  bool appOpen = false;
  bool native = false;
  Outcome outcome = Outcome::Earned;

  void Init() override { journal->Note("M.Init"); }
  bool isInterstitialLoaded() override {
    journal->Note("M.isInterstitialLoaded");
    return interstitial;
  }
  void ShowInterstitialAd() override { journal->Note("M.ShowInterstitialAd"); }
  void LoadInterstitial() override { journal->Note("M.LoadInterstitial"); }
  // Not journaled, unlike the interstitial query, so a rewarded test can see which network showed
  // but not which were asked.
  bool isRewardedLoaded() override { return rewarded; }
  void ShowRewardedAd(std::function<void(bool)> callback) override {
    journal->Note("M.ShowRewardedAd");
    Report(callback, outcome);
  }
  void LoadRewardedAd() override { journal->Note("M.LoadRewardedAd"); }
  bool IsHighAppOpenAdAvailable() override { return appOpen; }
  void ShowHighAppOpenAd() override { journal->Note("M.ShowHighAppOpenAd"); }
  void HideBanner() override { journal->Note("M.HideBanner"); }
  void DestroyBanner() override { journal->Note("M.DestroyBanner"); }
  void HideNativeBanner() override { journal->Note("M.HideNativeBanner"); }
  void DestroyNativeBanner() override { journal->Note("M.DestroyNativeBanner"); }
  bool NativeStatus() override { return native; }
};

// Recorded under I. Its rewarded load is called LoadRewarded, so the journal entry differs in
// ending from the LoadRewardedAd of the other two.
class FakeLevelPlay : public LevelPlayAdsManager {
 public:
  Journal* journal = nullptr;
  bool interstitial = false;
  bool rewarded = false;
  Outcome outcome = Outcome::Earned;

  void Init() override { journal->Note("I.Init"); }
  bool isInterstitialLoaded() override {
    journal->Note("I.isInterstitialLoaded");
    return interstitial;
  }
  void ShowInterstitialAd() override { journal->Note("I.ShowInterstitialAd"); }
  void LoadInterstitial() override { journal->Note("I.LoadInterstitial"); }
  bool isRewardedLoaded() override { return rewarded; }
  void ShowRewardedAd(std::function<void(bool)> callback) override {
    journal->Note("I.ShowRewardedAd");
    Report(callback, outcome);
  }
  void LoadRewarded() override { journal->Note("I.LoadRewarded"); }
  void HideBanner() override { journal->Note("I.HideBanner"); }
};

class FakeTracking : public AppTracking {
 public:
  Journal* journal = nullptr;
  // Has no network prefix, so a search for ".Show" does not find it.
  void ShowTracking() override { journal->Note("ShowTracking"); }
};

class FakePlacement : public InHouseManager {
 public:
  Journal* journal = nullptr;
  // Tells the five placements apart in the shared journal; tests compare against the resulting
  // strings, such as "InHouseAd.ShowAd".
  std::string label;
  // No descriptor download: the placement only answers the ad manager.
  void OnEnable() override {}
  void ShowAd() override { journal->Note(label + ".ShowAd"); }
  void HideInhouseAd() override { journal->Note(label + ".HideInhouseAd"); }
};

// The collaborators a world may leave out.
enum class Part { Google, Max, LevelPlay, Tracking, InHouse, Analytics, Popup };

// GoogleTest builds a new fixture for each test, so the journal and pointers start fresh. A
// pointer stays null when its part is left out.
struct AdsWorld : ::testing::Test {
  World world;
  LogCapture log;
  Journal journal;
  FakeGoogle* google = nullptr;
  FakeMax* max = nullptr;
  FakeLevelPlay* levelPlay = nullptr;
  FakeTracking* tracking = nullptr;
  InHouseAdsController* holder = nullptr;
  AdsManager* ads = nullptr;

  // Remote configuration that never answers unless a test scripts it.
  AdsWorld() {
    // Set in the constructor body, when the world member already exists and before a test can call
    // Build, so the manager starts with the silent script in place.
    RemoteConfigScript silent;
    silent.answer = FetchAnswer::Silence;
    Remote().SetScript(silent);
  }

  // Looked up on each call rather than stored, so it follows whichever services are current.
  static RemoteConfig& Remote() { return AppServices::Current()->remoteConfig; }

  // Builds the ads scene with everything but `missing`, then runs its first frame.
  void Build(std::set<Part> missing = {},
             const std::function<void(AdsManager&)>& design = nullptr) {
    // The callback captures by reference and fills the fixture's pointers. The collaborators are
    // created before the manager, so they are already in the scene when it starts.
    world.LoadSceneNow(
        "Ads",
        [&] {
          if (!missing.count(Part::Google)) google = Make<FakeGoogle>("Google");
          if (!missing.count(Part::Max)) max = Make<FakeMax>("Max");
          if (!missing.count(Part::LevelPlay)) levelPlay = Make<FakeLevelPlay>("LevelPlay");
          if (!missing.count(Part::Tracking)) tracking = Make<FakeTracking>("Tracking");
          if (!missing.count(Part::InHouse)) MakeHolder();
          if (!missing.count(Part::Analytics))
            GameObject::Create("Analytics")->AddComponent<TeskAnalytics>();
          if (!missing.count(Part::Popup)) GameObject::Create("Popup")->AddComponent<PopupView>();
          GameObject* host = GameObject::Create("AdsManager");
          ads = host->AddComponent<AdsManager>();
          // The hook runs once the component exists but before the first frame, the place to
          // change settings that start-up reads.
          if (design) design(*ads);
        },
        LoadSceneMode::Single);
    world.RunFrames(1);
  }

  // Built, with both order strings set and the start-up sequence done.
  void Ready(const std::string& interstitial = "AIM", const std::string& rewarded = "AIM") {
    Build();
    // The last start-up step comes at 14 s, so after 15 s no sequence call can slip into the
    // cleared journal.
    world.RunFor(15);
    ads->interstitial_value = interstitial;
    ads->rewarded_value = rewarded;
    journal.Clear();
    log.Clear();
    // The list of events is not emptied; its present length is remembered, and Events starts
    // reading from there.
    m_eventsSeen = AppServices::Current()->analytics.EventNames().size();
  }

  // Analytics events since Ready, or since the start.
  std::vector<std::string> Events() const {
    const std::vector<std::string> all = AppServices::Current()->analytics.EventNames();
    std::vector<std::string> names;
    for (std::size_t i = m_eventsSeen; i < all.size(); ++i)
      if (all[i].rfind("Session", 0) != 0) names.push_back(all[i]);
    return names;
  }

  // Titles of the message boxes still open.
  static std::vector<std::string> Popups() {
    std::vector<std::string> titles;
    for (const NativeDialog& d : NativeDialogs::Open()) titles.push_back(d.title);
    return titles;
  }

 private:
  // Stays 0 when a test calls only Build, so Events then covers the whole run.
  std::size_t m_eventsSeen = 0;

  template <class T>
  T* Make(const char* name) {
    // Works for any component with a journal member. The placements are made separately because
    // they also need a label.
    T* c = GameObject::Create(name)->AddComponent<T>();
    c->journal = &journal;
    return c;
  }

  void MakeHolder() {
    GameObject* holderObject = GameObject::Create("InHouseAdsController");
    holder = holderObject->AddComponent<InHouseAdsController>();
    // The slot is taken by reference, so the assignment reaches the controller's own field. One
    // label serves as object name and journal prefix.
    auto place = [&](Ref<InHouseManager>& slot, const char* label) {
      GameObject* go = GameObject::Create(label);
      auto* placement = go->AddComponent<FakePlacement>();
      placement->journal = &journal;
      placement->label = label;
      slot = placement;
    };
    place(holder->AppOpen, "AppOpen");
    place(holder->NativeInHouse, "NativeInHouse");
    place(holder->BannerInHouse, "BannerInHouse");
    place(holder->LargeBannerInHouse, "LargeBannerInHouse");
    // The placement that the interstitial walk uses for its fallbacks and for players with ads
    // removed.
    place(holder->InHouseAd, "InHouseAd");
  }
};

}  // namespace ads_test
