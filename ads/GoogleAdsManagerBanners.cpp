// The AdMob adapter's banner and native banner: requests, sizes, handlers and the failure routines
// that hand the banner to LevelPlay and the native banner to MAX or the in-house placement.
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "ads/AdsConfigAndroid.h"
#include "ads/AdsManager.h"
#include "ads/DeviceTypeChecker.h"
#include "ads/GoogleAdsManager.h"
#include "ads/LevelPlayAdsManager.h"
#include "ads/MaxAdsManager.h"
#include "ads/NativeAdsManager.h"
#include "platform/core/log.h"
#include "platform/core/main_thread.h"
#include "services/InHouseAdsController.h"
#include "services/InHouseManager.h"

namespace {
using PlacementSlot = Ref<InHouseManager> InHouseAdsController::*;

// Null when the controller does not exist or its slot is empty, so callers test the result. A
// member pointer names the placement, so a caller can pass it before knowing whether there is a
// controller to read it from.
InHouseManager* PlacementOf(PlacementSlot slot) {
  InHouseAdsController* holder = InHouseAdsController::Instance();
  return holder ? (holder->*slot).get() : nullptr;
}

void HidePlacement(PlacementSlot slot) {
  if (InHouseManager* placement = PlacementOf(slot)) placement->HideInhouseAd();
}

void HideBannerPlacements() {
  HidePlacement(&InHouseAdsController::BannerInHouse);
  HidePlacement(&InHouseAdsController::LargeBannerInHouse);
}

// The MAX and LevelPlay banners give way to an AdMob banner that loaded.
void HideOtherNetworkBanners() {
  // Called from the two loaded handlers and not at request time, so another network's banner stays
  // up while AdMob is still loading.
  if (MaxAdsManager* max = MaxAdsManager::Instance()) max->HideBanner();
  if (LevelPlayAdsManager* levelPlay = LevelPlayAdsManager::Instance()) levelPlay->HideBanner();
}

// Any answer but tablet sizes for a phone.
bool OnTablet() {
  return DeviceTypeChecker::GetDeviceType() == ENUM_Device_Type::Tablet;
}

AdsManager::BannerType BannerKind() {
  const AdsManager* manager = AdsManager::Instance();
  // Without an ad manager the kind is None, for which LoadBannerView creates no view.
  return manager ? manager->Banner : AdsManager::BannerType::None;
}

// None for the kind that shows no banner.
std::optional<AdSize> BannerSize(AdsManager::BannerType kind) {
  // SmallBanner gives 468x90 on a tablet and the SDK's standard banner otherwise. LargeBanner does
  // not look at the device type: it takes the full width and the SDK works out the height for the
  // current orientation.
  switch (kind) {
    case AdsManager::BannerType::SmallBanner:
      return OnTablet() ? AdSize{468, 90} : AdSize::Banner();
    case AdsManager::BannerType::LargeBanner:
      return AdSize::GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(AdSize::FullWidth);
    case AdsManager::BannerType::None:
      break;
  }
  return std::nullopt;
}

AdSize NativeSize() {
  return OnTablet() ? AdSize{400, 400} : AdSize::MediumRectangle();
}

void DestroyView(std::shared_ptr<BannerView>& view) {
  // The slot is emptied before Destroy runs, so code reached from that call finds no view instead
  // of a dying one. An empty slot is left alone, which makes repeated calls harmless.
  if (std::shared_ptr<BannerView> old = std::exchange(view, nullptr)) old->Destroy();
}

// Paid reports of one view: per network, per format, then every impression.
struct RevenueNames {
  const char* network;
  const char* format;
};
constexpr RevenueNames kBannerRevenue{"ad_impression_Admob_Banner", "all_ad_impression_Banner"};
constexpr RevenueNames kNativeRevenue{"ad_impression_Admob_N_Banner", "all_ad_impression_N_Banner"};
}  // namespace

// An answer posted before its view was replaced or destroyed must not act on the new one.
template <class... Args>
std::function<void(Args...)> GoogleAdsManager::ForView(
    std::shared_ptr<BannerView> GoogleAdsManager::*slot,
    void (GoogleAdsManager::*method)(Args...)) {
  Ref<GoogleAdsManager> ref(*this);
  // The view's own events hold this handler, so a shared pointer here would make the view keep
  // itself alive. The slot must already contain the view when ForView is called; with an empty
  // slot each event would be dropped.
  std::weak_ptr<BannerView> raisedBy = this->*slot;
  return [ref, raisedBy, slot, method](Args... args) {
    // The arguments are copied into the posted call because some arrive by reference, such as the
    // LoadAdError, and may be gone by the time the main thread runs it.
    MainThread::Post(
        [ref, raisedBy, slot, method, ... copies = std::decay_t<Args>(args)]() mutable {
          GoogleAdsManager* target = ref.get();
          if (!target) return;
          // Locking also keeps the view alive during the handler. OnFirstBannerFailed needs this:
          // it replaces the very view whose event is being handled.
          const std::shared_ptr<BannerView> view = raisedBy.lock();
          // Example: view A fails and its answer is posted, then ShowBanner puts view B in the
          // slot. The slot no longer equals A, so the answer is dropped and B's request is not
          // disturbed.
          if (!view || target->*slot != view) return;
          (target->*method)(copies...);
        });
  };
}

// ---- Banner

void GoogleAdsManager::ShowBanner() {
  const AdsManager* manager = AdsManager::Instance();
  // True only for the HideBanner behaviour. With another behaviour, or without a manager, each
  // call asks for a new banner even if a view exists.
  const bool keepsView =
      manager && manager->BannerBehaviourOnHide == AdsManager::BannerBehavior::HideBanner;
  // The test is for a view, not for a loaded ad: one still waiting for its answer is shown as
  // well, and no second request is made.
  if (keepsView && bannerView)
    bannerView->Show();
  else
    RequestBanner();
  HideBannerPlacements();
}

void GoogleAdsManager::HideBanner() {
  // The view stays in the slot, so its pending load answer is still accepted while it is hidden.
  if (bannerView) bannerView->Hide();
  HideBannerPlacements();
}

void GoogleAdsManager::DestroyBanner() {
  // With the slot empty, answers already posted for the old view no longer match and are dropped.
  DestroyView(bannerView);
  HideBannerPlacements();
}

// An empty id starts the fallback at once and still asks the network, whose answer follows.
void GoogleAdsManager::RequestBanner() {
  if (!NativeAdsManager::BannerAllowed()) return;
  // The RAM tier picks the first stage's unit, while the second stage takes LowBanner on any
  // device. A device that meets the tier tries BannerID and then LowBanner; one below it asks
  // LowBanner both times.
  const std::string id =
      UnitId(RamTierMet() ? &AdsConfigAndroid::BannerID : &AdsConfigAndroid::LowBanner);
  if (id.empty()) StartCoroutine(OnBannerFailed());
  ClearMemory();
  LoadBannerView(id, false);
}

void GoogleAdsManager::RequestSecondBanner() {
  if (!NativeAdsManager::BannerAllowed()) return;
  const std::string id = UnitId(&AdsConfigAndroid::LowBanner);
  if (id.empty()) StartCoroutine(OnBannerFailed());
  LoadBannerView(id, true);
}

void GoogleAdsManager::LoadBannerView(const std::string& id, bool second) {
  // Runs before the size check, so switching the kind to None also removes the banner already
  // there. The kind is read on each request, so a changed setting takes effect with the next one.
  DestroyBanner();
  const std::optional<AdSize> size = BannerSize(BannerKind());
  if (!size) return;
  bannerView = BannerView::Create(id, *size, AdPosition::Top);
  // LoadView dereferences the slot without a test, so a failed creation has to stop here. The slot
  // stays empty and a later ShowBanner makes a new request.
  if (!bannerView) return;
  Debug::Log(second ? "ormel => Requsting Admob Second Banner"
                    : "ormel => Requsting Admob First Banner");
  // The stages differ in their handlers: a first failure requests the second banner, a second
  // failure starts the fallback routine. That ends the chain after two requests instead of looping
  // on LowBanner.
  if (second)
    LoadView(&GoogleAdsManager::bannerView, &GoogleAdsManager::OnSecondBannerLoaded,
             &GoogleAdsManager::OnSecondBannerFailed, &GoogleAdsManager::OnSecondBannerOpened,
             &GoogleAdsManager::OnBannerPaid);
  else
    LoadView(&GoogleAdsManager::bannerView, &GoogleAdsManager::OnFirstBannerLoaded,
             &GoogleAdsManager::OnFirstBannerFailed, &GoogleAdsManager::OnFirstBannerOpened,
             &GoogleAdsManager::OnBannerPaid);
}

void GoogleAdsManager::LoadView(ViewSlot slot, void (GoogleAdsManager::*loaded)(),
                                void (GoogleAdsManager::*failed)(const LoadAdError&),
                                void (GoogleAdsManager::*opened)(),
                                void (GoogleAdsManager::*paid)(const std::optional<AdValue>&)) {
  // The slot must hold a view. It is also what ForView remembers as the sender, so it has to be
  // filled before the handlers are built.
  BannerView& view = *(this->*slot);
  view.OnBannerAdLoaded.Add(this, "loaded", ForView(slot, loaded));
  view.OnBannerAdLoadFailed.Add(this, "failed", ForView(slot, failed));
  view.OnAdFullScreenContentOpened.Add(this, "opened", ForView(slot, opened));
  view.OnAdFullScreenContentClosed.Add(this, "closed",
                                       ForView(slot, &GoogleAdsManager::OnBannerClosed));
  view.OnAdPaid.Add(this, "paid", ForView(slot, paid));
  // Comes last, so an answer that arrives at once finds its handlers in place.
  view.LoadAd(CreateAdRequest());
}

// Started failure routines run to their end whatever is requested meanwhile.
Routine GoogleAdsManager::OnBannerFailed() {
  co_await RealSeconds(0.1);
  HideBanner();
  // Hiding alone would leave the failed view in the slot, and a ShowBanner that keeps views would
  // show it instead of starting again at the first stage.
  DestroyView(bannerView);
  if (LevelPlayAdsManager* levelPlay = LevelPlayAdsManager::_Instance.get())
    levelPlay->ShowBanner();
}

void GoogleAdsManager::OnFirstBannerLoaded() {
  Print("Banner ad loaded.");
  // The request hid the placements already; this covers one that was shown while the ad was
  // loading.
  HideBannerPlacements();
  HideOtherNetworkBanners();
  Debug::Log("ormel => Admob First Banner Loaded");
}

void GoogleAdsManager::OnFirstBannerFailed(const LoadAdError& error) {
  Print("Banner ad failed to load with error: " + error.GetMessage());
  Debug::Log("ormel => Admob First Banner Failed");
  RequestSecondBanner();
}

void GoogleAdsManager::OnFirstBannerOpened() {
  Print("Banner ad opening.");
  Debug::Log("ormel =>Admob First Banner Showed");
}

void GoogleAdsManager::OnSecondBannerLoaded() {
  Print("Banner ad loaded.");
  Debug::Log("ormel => Admob Second Banner Loaded");
  HideBannerPlacements();
  HideOtherNetworkBanners();
}

void GoogleAdsManager::OnSecondBannerFailed(const LoadAdError& error) {
  Debug::Log("ormel => Admob Second Banner Failed");
  Print("Banner ad failed to load with error: " + error.GetMessage());
  StartCoroutine(OnBannerFailed());
}

void GoogleAdsManager::OnSecondBannerOpened() {
  Print("Banner ad opening.");
  Debug::Log("ormel => Admob Second Banner Show");
}

void GoogleAdsManager::OnBannerClosed() {
  Print("Banner ad closed.");
}

// Both stages use this handler, so their revenue goes out under the same names. One payment makes
// three reports: ad_impression_Admob_Banner, all_ad_impression_Banner and the one for all ads. An
// empty value is passed on as it is.
void GoogleAdsManager::OnBannerPaid(const std::optional<AdValue>& value) {
  PaidText("Banner ad received a paid event.", value);
  AdUnitRevenueCallBack(kBannerRevenue.network, value);
  AdUnitRevenueCallBack(kBannerRevenue.format, value);
  AllAdsImpression(value);
}

// ---- Native banner

void GoogleAdsManager::ShowNativeBanner() {
  const AdsManager* manager = AdsManager::Instance();
  // The native banner has its own hide behaviour, so it can be kept while the ordinary banner is
  // requested anew, or the other way round.
  const bool keepsView =
      manager && manager->NativeBehaviourOnHide == AdsManager::NativeBehavior::HideNative;
  if (keepsView && nativeBanner)
    nativeBanner->Show();
  else
    RequestNativeBanner();
  HidePlacement(&InHouseAdsController::NativeInHouse);
}

void GoogleAdsManager::HideNativeBanner() {
  if (nativeBanner) nativeBanner->Hide();
  HidePlacement(&InHouseAdsController::NativeInHouse);
}

void GoogleAdsManager::DestroyNativeBanner() {
  DestroyView(nativeBanner);
  HidePlacement(&InHouseAdsController::NativeInHouse);
}

bool GoogleAdsManager::NativeStatus() {
  // Becomes true when the view is created, before an ad has loaded, and stays true after
  // HideNativeBanner. DestroyNativeBanner and the failure routine make it false.
  return nativeBanner != nullptr;
}

void GoogleAdsManager::RequestNativeBanner() {
  if (!NativeAdsManager::NativeAllowed()) return;
  // The RAM tier picks the only AdMob unit tried here. There is no second stage: a failed load
  // goes straight to OnNativeFailed.
  const std::string id =
      UnitId(RamTierMet() ? &AdsConfigAndroid::NativeBanner : &AdsConfigAndroid::LowNativeBanner);
  if (id.empty()) StartCoroutine(OnNativeFailed());
  DestroyNativeBanner();
  nativeBanner = BannerView::Create(id, NativeSize(), AdPosition::BottomLeft);
  if (!nativeBanner) return;
  LoadView(&GoogleAdsManager::nativeBanner, &GoogleAdsManager::OnNativeLoaded,
           &GoogleAdsManager::OnNativeLoadFailed, &GoogleAdsManager::OnNativeOpened,
           &GoogleAdsManager::OnNativePaid);
}

Routine GoogleAdsManager::OnNativeFailed() {
  co_await RealSeconds(0.1);
  HideNativeBanner();
  DestroyView(nativeBanner);
  MaxAdsManager* max = MaxAdsManager::Instance();
  // MAX needs a unit of its own to take over. With mrecAdUnitId set the in-house placement is not
  // tried here; with it empty, or without a MAX manager, the placement is shown if native ads are
  // allowed.
  if (max && !max->mrecAdUnitId.empty()) {
    max->ShowNativeBanner();
  } else if (NativeAdsManager::NativeAllowed()) {
    if (InHouseManager* placement = PlacementOf(&InHouseAdsController::NativeInHouse))
      placement->ShowAd();
  }
}

void GoogleAdsManager::OnNativeLoaded() {
  Print("Banner ad loaded.");
  // Undoes what OnNativeFailed may have put up after an earlier failure, so that two native ads do
  // not stay on screen together.
  if (MaxAdsManager* max = MaxAdsManager::Instance()) max->HideNativeBanner();
  HidePlacement(&InHouseAdsController::NativeInHouse);
}

void GoogleAdsManager::OnNativeLoadFailed(const LoadAdError& error) {
  Print("Banner ad failed to load with error: " + error.GetMessage());
  StartCoroutine(OnNativeFailed());
}

void GoogleAdsManager::OnNativeOpened() {
  Print("Banner ad opening.");
}

void GoogleAdsManager::OnNativePaid(const std::optional<AdValue>& value) {
  PaidText("Banner ad received a paid event.", value);
  AdUnitRevenueCallBack(kNativeRevenue.network, value);
  AdUnitRevenueCallBack(kNativeRevenue.format, value);
  AllAdsImpression(value);
}
