#pragma once
// The real AdMob adapter beside recording MAX and LevelPlay adapters, the banner and native
// in-house placements and the display gates, on a phone screen at time scale 0.
#include <algorithm>
#include <string>
#include <vector>

#include "ads/NativeAdsManager.h"
#include "ads_manager_world.h"
#include "google_ads_rig.h"
#include "platform/ads_sdk/ad_script.h"
#include "platform/device/screen.h"

namespace google_ads_test {

class BannerMax : public ads_test::FakeMax {
 public:
  void ShowBanner() override { journal->Note("M.ShowBanner"); }
  void ShowNativeBanner() override { journal->Note("M.ShowNativeBanner"); }
};

class BannerLevelPlay : public ads_test::FakeLevelPlay {
 public:
  void ShowBanner() override { journal->Note("I.ShowBanner"); }
};

inline AdOutcome Fill() {
  return {};
}

inline AdOutcome Fail() {
  AdOutcome outcome;
  outcome.result = LoadResult::Error;
  outcome.errorMessage = "no ad";
  return outcome;
}

struct BannerRig : GoogleRig {
  ads_test::Journal journal;
  BannerMax* max = nullptr;
  BannerLevelPlay* levelPlay = nullptr;
  NativeAdsManager* gates = nullptr;

  BannerRig() {
    Time::timeScale(0);
    UsePhone(true);
    ids->BannerID = "banner";
    ids->LowBanner = "low-banner";
    ids->NativeBanner = "native";
    ids->LowNativeBanner = "low-native";
    manager->Banner = AdsManager::BannerType::SmallBanner;
    world.LoadSceneNow(
        "Others",
        [&] {
          max = GameObject::Create("Max")->AddComponent<BannerMax>();
          max->journal = &journal;
          levelPlay = GameObject::Create("LevelPlay")->AddComponent<BannerLevelPlay>();
          levelPlay->journal = &journal;
          gates = GameObject::Create("Gates")->AddComponent<NativeAdsManager>();
          auto* holder =
              GameObject::Create("InHouseAdsController")->AddComponent<InHouseAdsController>();
          holder->BannerInHouse = Placement("BannerInHouse");
          holder->LargeBannerInHouse = Placement("LargeBannerInHouse");
          holder->NativeInHouse = Placement("NativeInHouse");
        },
        LoadSceneMode::Additive);
    world.RunFrames(1);
    Forget();
  }
  ~BannerRig() override { Time::timeScale(1); }

  // 1920 x 1080 at 480 dpi is a phone, 2048 x 1536 at 264 dpi a tablet.
  static void UsePhone(bool phone) {
    Screen::SetResolution(phone ? 1920 : 2048, phone ? 1080 : 1536);
    Screen::SetDpi(phone ? 480 : 264);
  }

  void Forget() {
    sdk.Network().Journal().Clear();
    journal.Clear();
    log.Clear();
  }

  // The banner views' calls, as "BannerView.Create banner 320x50 at top".
  std::vector<std::string> Views() const { return Starting("BannerView."); }
  // The calls into the MAX ("M.") and LevelPlay ("I.") adapters.
  std::vector<std::string> Adapters() const {
    std::vector<std::string> out;
    for (const std::string& name : journal.Names())
      if (name.rfind("M.", 0) == 0 || name.rfind("I.", 0) == 0) out.push_back(name);
    return out;
  }
  // The in-house placements' calls of one kind ("ShowAd" or "HideInhouseAd"), without repeats.
  std::vector<std::string> Placements(const std::string& call) const {
    std::vector<std::string> out;
    for (const std::string& name : journal.With("." + call))
      if (std::find(out.begin(), out.end(), name) == out.end()) out.push_back(name);
    return out;
  }
  std::vector<std::string> Trace() const {
    std::vector<std::string> out;
    for (const std::string& text : log.Texts())
      if (text.rfind("ormel =>", 0) == 0) out.push_back(text);
    return out;
  }

  // Real time passes; game time stands still.
  void RunReal(double seconds) { world.RunFor(seconds); }

 private:
  std::vector<std::string> Starting(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& line : sdk.Network().Journal().Lines())
      if (line.rfind(prefix, 0) == 0) out.push_back(line);
    return out;
  }

  ads_test::FakePlacement* Placement(const char* label) {
    auto* placement = GameObject::Create(label)->AddComponent<ads_test::FakePlacement>();
    placement->journal = &journal;
    placement->label = label;
    return placement;
  }
};

}  // namespace google_ads_test
