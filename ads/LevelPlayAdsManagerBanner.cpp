// The LevelPlay banner: the request by kind and device, its handlers and the next stage of the
// chain when it fails.
#include "ads/AdsManager.h"
#include "ads/DeviceTypeChecker.h"
#include "ads/GoogleAdsManager.h"
#include "ads/LevelPlayAdsManager.h"
#include "ads/LevelPlayAdsManagerSubscribe.h"
#include "ads/MaxAdsManager.h"
#include "ads/NativeAdsManager.h"
#include "framework/SetUpError.h"
#include "platform/ads_sdk/levelplay_sdk.h"
#include "platform/core/log.h"
#include "services/InHouseAdsController.h"
#include "services/InHouseManager.h"

namespace {
constexpr int kTabletBannerWidth = 468;
constexpr int kTabletBannerHeight = 90;
// In real-time seconds: the wait in OnBannerFailed before MAX or the in-house banner takes over.
constexpr double kFallbackDelay = 0.1;

void SetUpError(std::string_view operation, std::string_view what) {
  _Vantle::LogSetUpError("LevelPlayAdsManager", operation, what);
}

// One in-house placement of the holder; null (and one log line) when either is missing.
InHouseManager* Placement(Ref<InHouseManager> InHouseAdsController::*placement,
                          std::string_view operation) {
  InHouseAdsController* holder = InHouseAdsController::Instance();
  if (!holder) {
    SetUpError(operation, "InHouseAdsController is missing");
    return nullptr;
  }
  // The pointer to member picks the field, so one lookup serves both kinds:
  // &InHouseAdsController::BannerInHouse reads the small banner, LargeBannerInHouse the large one.
  InHouseManager* found = (holder->*placement).get();
  if (!found) SetUpError(operation, "an in-house banner placement is missing");
  return found;
}
}  // namespace

// Each subscription is keyed by this object and the handler's name, and Once replaces the one held
// under that key, so repeated ShowBanner calls leave a single handler per event. A name must
// therefore stay the same from call to call. The lambdas hold a bare this, so the subscriptions
// must be gone before the object is.
void LevelPlayAdsManager::SubscribeBanner(LevelPlaySdk& sdk) {
  using LevelPlaySubscribe::Once;
  LevelPlayBannerEvents& e = sdk.BannerEvents;
  Once(e.OnAdLoadedEvent, this, "BannerOnAdLoadedEvent",
       [this](const LevelPlayAdInfo& info) { BannerOnAdLoadedEvent(info); });
  Once(e.OnAdLoadFailedEvent, this, "BannerOnAdLoadFailedEvent",
       [this](const LevelPlayError& error) { BannerOnAdLoadFailedEvent(error); });
  Once(e.OnAdClickedEvent, this, "BannerOnAdClickedEvent",
       [this](const LevelPlayAdInfo& info) { BannerOnAdClickedEvent(info); });
  Once(e.OnAdScreenPresentedEvent, this, "BannerOnAdScreenPresentedEvent",
       [this](const LevelPlayAdInfo& info) { BannerOnAdScreenPresentedEvent(info); });
  Once(e.OnAdScreenDismissedEvent, this, "BannerOnAdScreenDismissedEvent",
       [this](const LevelPlayAdInfo& info) { BannerOnAdScreenDismissedEvent(info); });
  Once(e.OnAdLeftApplicationEvent, this, "BannerOnAdLeftApplicationEvent",
       [this](const LevelPlayAdInfo& info) { BannerOnAdLeftApplicationEvent(info); });
}

// The checks come before HideBanner: when banners are not allowed, or the SDK or AdsManager is
// missing, a banner already on screen stays as it is.
void LevelPlayAdsManager::ShowBanner() {
  if (!NativeAdsManager::BannerAllowed()) return;
  LevelPlaySdk* sdk = Sdk();
  if (!sdk) return;
  const AdsManager* manager = AdsManager::Instance();
  if (!manager) {
    SetUpError("ShowBanner", "AdsManager is missing");
    return;
  }
  // Without a key the SDK cannot fill: the chain moves on now rather than after its answer.
  if (Key().empty()) StartCoroutine(OnBannerFailed());
  HideBanner();
  // Subscribed before the request, so that its answer finds a handler; a failure nobody hears
  // would not start the fallback chain.
  SubscribeBanner(*sdk);
  SubscribeImpression(*sdk);
  switch (manager->Banner) {
    case AdsManager::BannerType::SmallBanner:
      // Only the small banner depends on the device: a tablet gets the custom 468 by 90 size,
      // other devices the SDK's BANNER size.
      if (DeviceTypeChecker::GetDeviceType() == ENUM_Device_Type::Tablet) {
        sdk->LoadBanner(LevelPlayBannerSize::Custom(kTabletBannerWidth, kTabletBannerHeight),
                        LevelPlayBannerPosition::TOP);
      } else {
        sdk->LoadBanner(LevelPlayBannerSize::BANNER(), LevelPlayBannerPosition::TOP);
      }
      break;
    case AdsManager::BannerType::LargeBanner: {
      LevelPlayBannerSize size = LevelPlayBannerSize::SMART();
      size.SetAdaptive(true);
      sdk->LoadBanner(size, LevelPlayBannerPosition::TOP);
      break;
    }
    // HideBanner above has already destroyed the old banner, so None ends with no LevelPlay
    // banner.
    case AdsManager::BannerType::None:
      break;
  }
  Debug::Log("ormel => Requsting LevelPlay Banner");
}

void LevelPlayAdsManager::HideBanner() {
  if (LevelPlaySdk* sdk = Sdk()) sdk->DestroyBanner();
}

// Real time: the chain goes on while the game is paused.
Routine LevelPlayAdsManager::OnBannerFailed() {
  co_await RealSeconds(kFallbackDelay);
  // The failed banner is destroyed first, so that it cannot stay beside the one the next stage
  // puts up.
  HideBanner();
  MaxAdsManager* max = MaxAdsManager::Instance();
  if (!max) {
    SetUpError("OnBannerFailed", "MaxAdsManager is missing");
    co_return;
  }
  // Copies the ids from the configuration again; without it the test below could read an id that
  // was not filled in yet.
  max->GetIds();
  // MAX takes over whenever it has a banner id; this routine turns to the in-house banner only
  // when that id is empty.
  if (!max->bannerAdUnitId.empty()) {
    max->ShowBanner();
    co_return;
  }
  // Asked again because time has passed since ShowBanner asked: the delay above and, after a
  // failed load, the wait for the SDK's answer.
  if (!NativeAdsManager::BannerAllowed()) co_return;
  const AdsManager* manager = AdsManager::Instance();
  if (!manager) {
    SetUpError("OnBannerFailed", "AdsManager is missing");
    co_return;
  }
  Ref<InHouseManager> InHouseAdsController::*placement = nullptr;
  if (manager->Banner == AdsManager::BannerType::SmallBanner)
    placement = &InHouseAdsController::BannerInHouse;
  if (manager->Banner == AdsManager::BannerType::LargeBanner)
    placement = &InHouseAdsController::LargeBannerInHouse;
  // Still null for BannerType::None, which has no in-house placement.
  if (!placement) co_return;
  if (InHouseManager* inHouse = Placement(placement, "OnBannerFailed")) inHouse->ShowAd();
}

// ---- Banner handlers

void LevelPlayAdsManager::BannerOnAdLoadedEvent(const LevelPlayAdInfo&) {
  Debug::Log("ormel => LevelPlay Banner Loaded");
  Logger("I got BannerAdLoadedEvent");
  GoogleAdsManager* google = GoogleAdsManager::Instance();
  MaxAdsManager* max = MaxAdsManager::Instance();
  // Both managers must be there before either banner is hidden. With both missing, only
  // GoogleAdsManager is named in the log.
  if (!google || !max) {
    SetUpError("BannerOnAdLoadedEvent",
               google ? "MaxAdsManager is missing" : "GoogleAdsManager is missing");
    return;
  }
  google->HideBanner();
  max->HideBanner();
  InHouseManager* small = Placement(&InHouseAdsController::BannerInHouse, "BannerOnAdLoadedEvent");
  if (!small) return;
  InHouseManager* large =
      Placement(&InHouseAdsController::LargeBannerInHouse, "BannerOnAdLoadedEvent");
  if (!large) return;
  small->HideInhouseAd();
  large->HideInhouseAd();
}

void LevelPlayAdsManager::BannerOnAdLoadFailedEvent(const LevelPlayError& error) {
  Debug::Log("ormel => LevelPlay Banner Failed");
  Logger("I got BannerAdLoadFailedEvent, " + ErrorText("code: ", error));
  StartCoroutine(OnBannerFailed());
}

// Like the three handlers after it, this one only logs: a banner changes hands on a load or a
// failure, not on a click.
void LevelPlayAdsManager::BannerOnAdClickedEvent(const LevelPlayAdInfo&) {
  Logger("I got BannerAdClickedEvent");
}

void LevelPlayAdsManager::BannerOnAdScreenPresentedEvent(const LevelPlayAdInfo&) {
  Logger("I got BannerAdScreenPresentedEvent");
}

void LevelPlayAdsManager::BannerOnAdScreenDismissedEvent(const LevelPlayAdInfo&) {
  Logger("I got BannerAdScreenDismissedEvent");
}

void LevelPlayAdsManager::BannerOnAdLeftApplicationEvent(const LevelPlayAdInfo&) {
  Logger("I got BannerAdLeftApplicationEvent");
}
