// The MAX adapter's ad views: the banner and the medium rectangle, their handlers and the
// in-house fallbacks when they fail to load.
#include <string>

#include "ads/AdsManager.h"
#include "ads/DeviceTypeChecker.h"
#include "ads/GoogleAdsManager.h"
#include "ads/LevelPlayAdsManager.h"
#include "ads/MaxAdsManager.h"
#include "ads/NativeAdsManager.h"
#include "platform/ads_sdk/max_sdk.h"
#include "platform/core/log.h"
#include "platform/device/screen.h"
#include "services/InHouseAdsController.h"
#include "services/InHouseManager.h"
#include "services/TeskAnalytics.h"

namespace {
constexpr float kPhoneBannerWidth = 320;
constexpr float kTabletBannerWidth = 468;

// The pointer to member picks one slot of the in-house controller, so hide and show share this
// lookup. Null means the controller is absent or the slot is empty, and callers test for it.
InHouseManager* Placement(Ref<InHouseManager> InHouseAdsController::*placement) {
  InHouseAdsController* holder = InHouseAdsController::Instance();
  return holder ? (holder->*placement).get() : nullptr;
}

void HidePlacement(Ref<InHouseManager> InHouseAdsController::*placement) {
  if (InHouseManager* p = Placement(placement)) p->HideInhouseAd();
}

void ShowPlacement(Ref<InHouseManager> InHouseAdsController::*placement) {
  if (InHouseManager* p = Placement(placement)) p->ShowAd();
}

void SendFallback(std::string_view name) {
  if (TeskAnalytics* analytics = TeskAnalytics::Instance()) analytics->LogEvent(name);
}

// Without an ad manager the kind is None: ShowBanner then leaves the width alone, and
// OnBannerFailed shows no in-house banner.
AdsManager::BannerType BannerKind() {
  const AdsManager* manager = AdsManager::Instance();
  return manager ? manager->Banner : AdsManager::BannerType::None;
}
}  // namespace

// ---- Banner

void MaxAdsManager::ShowBanner() {
  // A closed gate or an empty id ends the call before anything is hidden, so a banner already on
  // screen stays as it was.
  if (!NativeAdsManager::BannerAllowed() || bannerAdUnitId.empty()) return;
  // Hiding comes before GetIds because HideBanner addresses the view by bannerAdUnitId; once the
  // id is replaced, the old view could no longer be reached through it.
  HideBanner();
  GetIds();
  MaxSdk* sdk = MaxSdk::Current();
  // GetIds may have changed the id, so it is tested again before it reaches the SDK.
  if (!sdk || bannerAdUnitId.empty()) return;
  sdk->CreateBanner(bannerAdUnitId, MaxAdViewPosition::TopCenter);
  sdk->ShowBanner(bannerAdUnitId);
  switch (BannerKind()) {
    // The small kind gets a fixed width by device: 468 on a tablet, 320 on every other type.
    case AdsManager::BannerType::SmallBanner:
      sdk->SetBannerWidth(bannerAdUnitId,
                          DeviceTypeChecker::GetDeviceType() == ENUM_Device_Type::Tablet
                              ? kTabletBannerWidth
                              : kPhoneBannerWidth);
      break;
    case AdsManager::BannerType::LargeBanner:
      sdk->SetBannerWidth(bannerAdUnitId, static_cast<float>(Screen::width()));
      break;
    case AdsManager::BannerType::None:
      break;
  }
  // Turns off the SDK's timed refresh for this unit, so a new banner has to be asked for through
  // this class.
  sdk->StopBannerAutoRefresh(bannerAdUnitId);
  Debug::Log("ormel => Requsting MAX Banner ");
}

// Not a pure query: it refreshes the ids first, so the answer is about the id the next request
// would use.
bool MaxAdsManager::CanLoadBanner() {
  GetIds();
  return !bannerAdUnitId.empty();
}

void MaxAdsManager::HideBanner() {
  if (!RamTierMet() || bannerAdUnitId.empty()) return;
  if (MaxSdk* sdk = MaxSdk::Current()) sdk->HideBanner(bannerAdUnitId);
}

// After this the view has to be created again before it can show; ShowBanner does so, as it calls
// CreateBanner on each request.
void MaxAdsManager::DestroyBanner() {
  if (!RamTierMet() || bannerAdUnitId.empty()) return;
  if (MaxSdk* sdk = MaxSdk::Current()) sdk->DestroyBanner(bannerAdUnitId);
}

void MaxAdsManager::OnBannerAdLoadedEvent(const std::string&, const MaxAdInfo&) {
  Debug::Log("ormel => MAX Banner Loaded ");
  Logger("Loaded Banner");
  // A loaded MAX banner takes the place of its rivals. Both in-house sizes are hidden without
  // asking which kind is current, then the banners of the other two networks.
  HidePlacement(&InHouseAdsController::BannerInHouse);
  HidePlacement(&InHouseAdsController::LargeBannerInHouse);
  if (GoogleAdsManager* google = GoogleAdsManager::Instance()) google->HideBanner();
  if (LevelPlayAdsManager* levelPlay = LevelPlayAdsManager::Instance()) levelPlay->HideBanner();
}

void MaxAdsManager::OnBannerAdLoadFailedEvent(const std::string&, const MaxErrorInfo& error) {
  Logger(error.Message);
  Debug::Log("ormel => MAX Banner Failed ");
  StartCoroutine(OnBannerFailed());
}

void MaxAdsManager::OnBannerAdClickedEvent(const std::string&, const MaxAdInfo&) {}
void MaxAdsManager::OnBannerAdExpandedEvent(const std::string&, const MaxAdInfo&) {}
void MaxAdsManager::OnBannerAdCollapsedEvent(const std::string&, const MaxAdInfo&) {}

// The last stage of the banner chain: the in-house banner of the kind, if the gate allows.
Routine MaxAdsManager::OnBannerFailed() {
  // The gate is read after the pause, not before it. If NativeAdsController is enabled during that
  // tenth of a second, CanShowBanner is false by now and no in-house banner covers the native ad.
  co_await RealSeconds(0.1);
  HideBanner();
  if (NativeAdsManager::BannerAllowed()) {
    switch (BannerKind()) {
      case AdsManager::BannerType::SmallBanner:
        ShowPlacement(&InHouseAdsController::BannerInHouse);
        break;
      case AdsManager::BannerType::LargeBanner:
        ShowPlacement(&InHouseAdsController::LargeBannerInHouse);
        break;
      case AdsManager::BannerType::None:
        break;
    }
  }
  // Sent even when the gate or the kind kept the in-house banner away: it counts the failure, not
  // the replacement.
  SendFallback("Banner_Failed");
}

// ---- Medium rectangle

void MaxAdsManager::ShowNativeBanner() {
  if (!NativeAdsManager::NativeAllowed() || mrecAdUnitId.empty()) return;
  GetIds();
  // Must stay ahead of the last line: HideNativeBanner sets NativeState to false, so calling it
  // after the request would mark a requested ad as absent. Here the ids are refreshed first, so
  // the hide addresses the new id.
  HideNativeBanner();
  MaxSdk* sdk = MaxSdk::Current();
  if (!sdk || mrecAdUnitId.empty()) return;
  sdk->CreateMRec(mrecAdUnitId, MaxAdViewPosition::CenterLeft);
  sdk->ShowMRec(mrecAdUnitId);
  sdk->StopMRecAutoRefresh(mrecAdUnitId);
  // True from the request on, not from the load; OnMRecAdLoadFailedEvent takes it back if nothing
  // arrives.
  NativeState = true;
}

bool MaxAdsManager::CanLoadNativeBanner() const {
  return !mrecAdUnitId.empty();
}

void MaxAdsManager::HideNativeBanner() {
  // When the RAM tier is not met or there is no id, the call returns here and NativeState keeps
  // its value.
  if (!RamTierMet() || mrecAdUnitId.empty()) return;
  if (MaxSdk* sdk = MaxSdk::Current()) sdk->HideMRec(mrecAdUnitId);
  // Cleared even when no SDK is current, since then no view of it can be on show.
  NativeState = false;
}

void MaxAdsManager::DestroyNativeBanner() {
  if (!RamTierMet() || mrecAdUnitId.empty()) return;
  if (MaxSdk* sdk = MaxSdk::Current()) sdk->DestroyMRec(mrecAdUnitId);
  NativeState = false;
}

void MaxAdsManager::OnMRecAdLoadedEvent(const std::string&, const MaxAdInfo&) {
  Logger("Loaded MREC");
  HidePlacement(&InHouseAdsController::NativeInHouse);
  if (GoogleAdsManager* google = GoogleAdsManager::Instance()) google->HideNativeBanner();
}

void MaxAdsManager::OnMRecAdLoadFailedEvent(const std::string&, const MaxErrorInfo& error) {
  Logger(error.Message);
  // Cleared at once; the hide in OnNativeFailed would do it a tenth of a second later at the
  // earliest.
  NativeState = false;
  StartCoroutine(OnNativeFailed());
}

void MaxAdsManager::OnMRecAdClickedEvent(const std::string&, const MaxAdInfo&) {}
void MaxAdsManager::OnMRecAdExpandedEvent(const std::string&, const MaxAdInfo&) {}
void MaxAdsManager::OnMRecAdCollapsedEvent(const std::string&, const MaxAdInfo&) {}

// The last stage of the native chain: the in-house native ad, if the gate allows.
Routine MaxAdsManager::OnNativeFailed() {
  // Same order as the banner's last stage: pause, hide the failed view, then read the gate as it
  // stands now, and send the event whatever the gate said.
  co_await RealSeconds(0.1);
  HideNativeBanner();
  if (NativeAdsManager::NativeAllowed()) ShowPlacement(&InHouseAdsController::NativeInHouse);
  SendFallback("N_Banner_Failed");
}
