#pragma once
// A scene with the real LevelPlay adapter beside a stand-in ad manager that counts reload cycles,
// journaling AdMob and MAX fakes, the five in-house placements and the display gates.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ads/AdsConfigAndroid.h"
#include "ads/AdsManager.h"
#include "ads/DeviceTypeChecker.h"
#include "ads/LevelPlayAdsManager.h"
#include "ads/NativeAdsManager.h"
#include "ads_manager_world.h"
#include "platform/ads_sdk/levelplay_sdk.h"
#include "platform/app_services/app_services.h"
#include "platform/core.h"
#include "platform/device/screen.h"
#include "services/InHouseAdsController.h"
#include "services/TeskAnalytics.h"

namespace levelplay_test {

using ads_test::FakePlacement;
using ads_test::Journal;

inline AdOutcome NoFill() {
  AdOutcome o;
  o.result = LoadResult::NoFill;
  return o;
}

class CountingManager : public AdsManager {
 public:
  int reloads = 0;
  void Start() override {}
  void LoadAd() override { ++reloads; }
};

// MAX as the banner chain sees it: ids copied on demand, a banner shown on request.
class ChainMax : public ads_test::FakeMax {
 public:
  std::string configuredBannerId;
  void GetIds() override {
    journal->Note("M.GetIds");
    bannerAdUnitId = configuredBannerId;
  }
  void ShowBanner() override { journal->Note("M.ShowBanner"); }
};

struct LevelPlayRig : ::testing::Test {
  World world;
  LogCapture log;
  Journal journal;
  LevelPlaySdk& sdk = world.Service<LevelPlaySdk>();
  std::unique_ptr<AdsConfigAndroid> ids = std::make_unique<AdsConfigAndroid>();
  LevelPlayAdsManager* levelPlay = nullptr;
  CountingManager* manager = nullptr;
  ads_test::FakeGoogle* google = nullptr;
  ChainMax* max = nullptr;
  NativeAdsManager* gates = nullptr;
  InHouseAdsController* holder = nullptr;

  LevelPlayRig() {
    sdk.Network().Delivery().SetPumped(true);
    ids->LevelPlayKey = "lp-key";
    SetDevice(ENUM_Device_Type::Phone);
    world.LoadSceneNow(
        "Ads",
        [&] {
          GameObject::Create("Analytics")->AddComponent<TeskAnalytics>();
          gates = GameObject::Create("Gates")->AddComponent<NativeAdsManager>();
          google = Make<ads_test::FakeGoogle>("Google");
          max = Make<ChainMax>("Max");
          MakeHolder();
          manager = GameObject::Create("AdsManager")->AddComponent<CountingManager>();
          manager->googleAdsManager = google;
          manager->Banner = AdsManager::BannerType::SmallBanner;
          levelPlay = GameObject::Create("LevelPlay")->AddComponent<LevelPlayAdsManager>();
        },
        LoadSceneMode::Single);
    world.RunFrames(1);
    levelPlay->ads = Ref<AdsConfigAndroid>(ids.get());
    sdk.Network().Journal().Clear();
    log.Clear();
    m_eventsSeen = AnalyticsLog().Events().size();
  }

  static ::Analytics& AnalyticsLog() { return AppServices::Current()->analytics; }

  // A screen that the device check reads as a phone or a tablet.
  static void SetDevice(ENUM_Device_Type type) {
    if (type == ENUM_Device_Type::Tablet) {
      Screen::SetResolution(2048, 1536);
      Screen::SetDpi(264);
    } else {
      Screen::SetResolution(1920, 1080);
      Screen::SetDpi(480);
    }
  }

  // The SDK started with the key, its calls so far forgotten.
  void StartSdk() {
    levelPlay->Init();
    Settle();
    sdk.Network().Journal().Clear();
  }

  // Delivers every LevelPlay answer now pending; the SDK raises them on the main thread.
  void Deliver() { sdk.Network().Delivery().Pump(); }
  // Every answer, and the ones those lead to.
  void Settle() {
    for (int i = 0; i < 4; ++i) Deliver();
  }

  std::vector<std::string> Calls() const { return sdk.Network().Journal().Lines(); }
  std::size_t Calls(const char* call) const { return sdk.Network().Journal().Count(call); }

  // Analytics events since the scene was built, without the session events.
  std::vector<AnalyticsEvent> EventsSince() const {
    const std::vector<AnalyticsEvent> all = AnalyticsLog().Events();
    std::vector<AnalyticsEvent> out;
    for (std::size_t i = m_eventsSeen; i < all.size(); ++i)
      if (all[i].name.rfind("Session", 0) != 0) out.push_back(all[i]);
    return out;
  }
  std::vector<std::string> EventNames() const {
    std::vector<std::string> names;
    for (const AnalyticsEvent& e : EventsSince()) names.push_back(e.name);
    return names;
  }

 private:
  std::size_t m_eventsSeen = 0;

  template <class T>
  T* Make(const char* name) {
    T* c = GameObject::Create(name)->AddComponent<T>();
    c->journal = &journal;
    return c;
  }

  void MakeHolder() {
    using Slot = Ref<InHouseManager> InHouseAdsController::*;
    static constexpr std::pair<Slot, const char*> kPlacements[] = {
        {&InHouseAdsController::AppOpen, "AppOpen"},
        {&InHouseAdsController::NativeInHouse, "NativeInHouse"},
        {&InHouseAdsController::BannerInHouse, "BannerInHouse"},
        {&InHouseAdsController::LargeBannerInHouse, "LargeBannerInHouse"},
        {&InHouseAdsController::InHouseAd, "InHouseAd"},
    };
    holder = GameObject::Create("InHouseAdsController")->AddComponent<InHouseAdsController>();
    for (const auto& [slot, label] : kPlacements) {
      FakePlacement* placement = Make<FakePlacement>(label);
      placement->label = label;
      holder->*slot = placement;
    }
  }
};

// For what comes after the start.
struct StartedRig : LevelPlayRig {
  StartedRig() { StartSdk(); }
};

}  // namespace levelplay_test
