#pragma once
// A scene with the real AdMob adapter beside a stand-in ad manager that counts reload cycles.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/AdsConfigAndroid.h"
#include "ads/AdsManager.h"
#include "ads/GoogleAdsManager.h"
#include "platform/ads_sdk/admob_sdk.h"
#include "platform/app_services/app_services.h"
#include "platform/core.h"
#include "services/TeskAnalytics.h"

namespace google_ads_test {

class CountingManager : public AdsManager {
 public:
  int reloads = 0;
  void Start() override {}
  void LoadAd() override { ++reloads; }
};

struct GoogleRig : ::testing::Test {
  World world;
  LogCapture log;
  MobileAds& sdk = world.Service<MobileAds>();
  std::unique_ptr<AdsConfigAndroid> ids = std::make_unique<AdsConfigAndroid>();
  GoogleAdsManager* google = nullptr;
  CountingManager* manager = nullptr;

  GoogleRig() {
    sdk.Network().Delivery().SetPumped(true);
    ids->InterstitialID = "inter";
    ids->LowInterstitialID = "low-inter";
    ids->RewardedID = "rewarded";
    ids->RewardedInterstitial = "rewarded-inter";
    ids->AppOpenID = "app-open";
    ids->LowAppOpenID = "low-app-open";
    world.LoadSceneNow(
        "Ads",
        [&] {
          GameObject::Create("Analytics")->AddComponent<TeskAnalytics>();
          manager = GameObject::Create("AdsManager")->AddComponent<CountingManager>();
          google = GameObject::Create("Google")->AddComponent<GoogleAdsManager>();
        },
        LoadSceneMode::Single);
    world.RunFrames(1);
    google->ads = Ref<AdsConfigAndroid>(ids.get());
    SetRamTier(true);
    sdk.Network().Journal().Clear();
  }

  void SetRamTier(bool met) {
    manager->deviceMem = 2048;
    manager->deviceMemNeeded = met ? 1024 : 3072;
  }

  // Delivers what the SDK's thread has due; the adapter's steps then run in the next frame.
  void Deliver() {
    sdk.Network().Delivery().Pump();
    world.RunFrames(1);
  }
  // Every answer the SDK has queued, and the ones those lead to, acted on.
  void Settle() {
    for (int i = 0; i < 4; ++i) Deliver();
  }

  std::vector<std::string> Events() const {
    std::vector<std::string> names;
    for (const std::string& n : AppServices::Current()->analytics.EventNames())
      if (n.rfind("Session", 0) != 0) names.push_back(n);
    return names;
  }
  std::size_t Calls(const char* call) const { return sdk.Network().Journal().Count(call); }
};

}  // namespace google_ads_test
