#pragma once
// A scene with the real MAX adapter beside recording stand-ins of the ad manager, the other two
// adapters, the display gates and the in-house placements; the MAX SDK is pumped.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ads/AdsConfigAndroid.h"
#include "ads/MaxAdsManager.h"
#include "ads/NativeAdsManager.h"
#include "ads_manager_world.h"
#include "platform/ads_sdk/max_sdk.h"

namespace max_ads_test {

using ads_test::Journal;

// An ad manager that only notes its reload cycles.
class NotingManager : public AdsManager {
 public:
  Journal* journal = nullptr;
  void Start() override {}
  void LoadAd() override { journal->Note("LoadAd"); }
};

// 86 characters of the SDK key's alphabet.
inline const std::string kSdkKey =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_abcdefghijklmnopqrstuv";

// Plain, so a table of cases can build a fresh scene per case.
struct MaxScene {
  World world;
  LogCapture log;
  MaxSdk& sdk = world.Service<MaxSdk>();
  std::unique_ptr<AdsConfigAndroid> ids = std::make_unique<AdsConfigAndroid>();
  Journal journal;
  MaxAdsManager* max = nullptr;
  NotingManager* manager = nullptr;
  ads_test::FakeGoogle* google = nullptr;
  NativeAdsManager* gates = nullptr;

  MaxScene() {
    sdk.Network().Delivery().SetPumped(true);
    ids->AppLovinBannerID = "max-banner";
    ids->AppLovinHighAppOpenID = "max-high-open";
    ids->AppLovinLowAppOpenID = "max-low-open";
    ids->AppLovinInterstitialID = "max-inter";
    ids->AppLovinRewardedID = "max-rewarded";
    ids->AppLovinNativeBannerID = "max-mrec";
    RemoteConfigScript silent;
    silent.answer = FetchAnswer::Silence;
    AppServices::Current()->remoteConfig.SetScript(silent);
    world.LoadSceneNow(
        "Ads",
        [&] {
          GameObject::Create("Analytics")->AddComponent<TeskAnalytics>();
          manager = Noting<NotingManager>("AdsManager");
          google = Noting<ads_test::FakeGoogle>("Google");
          Noting<ads_test::FakeLevelPlay>("LevelPlay");
          gates = GameObject::Create("Gates")->AddComponent<NativeAdsManager>();
          MakeHolder();
          max = GameObject::Create("Max")->AddComponent<MaxAdsManager>();
        },
        LoadSceneMode::Single);
    world.RunFrames(1);
    max->ads = Ref<AdsConfigAndroid>(ids.get());
    max->SdkKey = kSdkKey;
    max->ShowDebug = true;
    // As the ad-id loader does when it applies the ids.
    max->GetIds();
    SetRamTier(true);
    Clear();
  }

  void SetRamTier(bool met) {
    manager->deviceMem = 2048;
    manager->deviceMemNeeded = met ? 1024 : 3072;
  }

  // Rounds of: the SDK's thread delivers what it has pending, then the adapter's steps run in
  // the next frame. Four rounds settle a load, a show and what they lead to.
  void Settle(int rounds = 4) {
    for (int round = 0; round < rounds; ++round) {
      sdk.Network().Delivery().Pump();
      world.RunFrames(1);
    }
  }
  // The SDK started and its initialisation acted on (the high app-open unit is then loading).
  void Started() {
    max->Init();
    Settle();
    Clear();
  }
  void Clear() {
    sdk.Network().Journal().Clear();
    journal.Clear();
    log.Clear();
    m_eventsSeen = AppServices::Current()->analytics.Events().size();
  }

  std::vector<std::string> Calls() const { return sdk.Network().Journal().Lines(); }
  // Analytics events since the last Clear.
  std::vector<AnalyticsEvent> Sent() const {
    const std::vector<AnalyticsEvent> all = AppServices::Current()->analytics.Events();
    std::vector<AnalyticsEvent> out;
    for (std::size_t i = m_eventsSeen; i < all.size(); ++i)
      if (all[i].name.rfind("Session", 0) != 0) out.push_back(all[i]);
    return out;
  }
  std::vector<std::string> Events() const {
    std::vector<std::string> names;
    for (const AnalyticsEvent& e : Sent()) names.push_back(e.name);
    return names;
  }

 private:
  std::size_t m_eventsSeen = 0;

  template <class T>
  T* Noting(const char* name) {
    T* c = GameObject::Create(name)->AddComponent<T>();
    c->journal = &journal;
    return c;
  }

  // The holder with its five placements, each noting what it is asked under its own name.
  void MakeHolder() {
    using Slot = Ref<InHouseManager> InHouseAdsController::*;
    static constexpr std::pair<Slot, const char*> kPlacements[] = {
        {&InHouseAdsController::AppOpen, "AppOpen"},
        {&InHouseAdsController::NativeInHouse, "NativeInHouse"},
        {&InHouseAdsController::BannerInHouse, "BannerInHouse"},
        {&InHouseAdsController::LargeBannerInHouse, "LargeBannerInHouse"},
        {&InHouseAdsController::InHouseAd, "InHouseAd"},
    };
    auto* holder = GameObject::Create("InHouseAdsController")->AddComponent<InHouseAdsController>();
    for (const auto& [slot, label] : kPlacements) {
      auto* placement = Noting<ads_test::FakePlacement>(label);
      placement->label = label;
      holder->*slot = placement;
    }
  }
};

struct MaxRig : ::testing::Test, MaxScene {};

}  // namespace max_ads_test
