/*
 * Starts the AdMob SDK and requests, holds and shows its interstitial, rewarded, rewarded
 * interstitial and app-open ads. A load picks a unit id from the config that Start fetches, and
 * the SDK's answer comes back through HandToMainThread to a handler that stores the ad and
 * subscribes to its events. A show records the ad in m_onScreen before opening it, and Release
 * uses that mark to park a visible ad in m_retired instead of destroying it. Both rewarded formats
 * share one rewardCallback, which answers at most once per show. Returning to the foreground leads
 * back through AdsManager to the app-open ad, as long as CanShowAppOpen allows it.
 */
#include "ads/GoogleAdsManager.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "ads/AdRevenueEvents.h"
#include "ads/AdsConfigAndroid.h"
#include "ads/AdsConfigLoader.h"
#include "ads/AdsManager.h"
#include "framework/SingletonAccess.h"
#include "platform/ads_sdk/admob_sdk.h"
#include "platform/ads_sdk/main_thread_handoff.h"
#include "platform/core/log.h"
#include "platform/device/memory.h"

Ref<GoogleAdsManager> GoogleAdsManager::_Instance;

namespace {
// Add and Count must use the same name, or the check against a second subscription would not find
// the first.
const char* const kAppStateHandler = "OnAppStateChanged";

// A reward amount as the shortest text that reads back to it ("5", "0.5").
std::string AmountText(double amount) {
  // The shortest form of a double needs at most 24 characters, so the buffer always suffices and
  // the error code needs no check. to_chars writes no terminator, hence the end pointer below.
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, amount);
  return std::string(buffer, result.ptr);
}

// An id that is none or "" names no unit.
std::string IdOf(const Ref<AdsConfigAndroid>& ads, std::string AdsConfigAndroid::*field) {
  // Without a config the id is empty, and the load methods then end without a request.
  const AdsConfigAndroid* config = ads.get();
  return config ? config->*field : std::string();
}

// The six per-ad handlers, each handed to the main thread.
template <class Ad>
void Subscribe(GoogleAdsManager& owner, Ad& ad, void (GoogleAdsManager::*opened)(),
               void (GoogleAdsManager::*closed)(), void (GoogleAdsManager::*impression)(),
               void (GoogleAdsManager::*clicked)(),
               void (GoogleAdsManager::*failed)(const AdError&),
               void (GoogleAdsManager::*paid)(const std::optional<AdValue>&)) {
  // Handlers belong to the ad object and not to the format, so each newly loaded ad has to pass
  // through here. SDK events may arrive on other threads, while the handlers touch state that the
  // main thread uses.
  ad.OnAdFullScreenContentOpened.Add(&owner, "opened", HandToMainThread(owner, opened));
  ad.OnAdFullScreenContentClosed.Add(&owner, "closed", HandToMainThread(owner, closed));
  ad.OnAdImpressionRecorded.Add(&owner, "impression", HandToMainThread(owner, impression));
  ad.OnAdClicked.Add(&owner, "clicked", HandToMainThread(owner, clicked));
  ad.OnAdFullScreenContentFailed.Add(&owner, "failed", HandToMainThread(owner, failed));
  ad.OnAdPaid.Add(&owner, "paid", HandToMainThread(owner, paid));
}
}  // namespace

GoogleAdsManager::~GoogleAdsManager() {
  // The handler added in InitializeAppOpen captures a bare this, so it must be gone before the
  // object is.
  if (MobileAds* sdk = MobileAds::Existing()) sdk->AppStateChanged.RemoveAll(this);
  // Dropped first, so nothing that happens during the releases below can report a result to a
  // caller.
  rewardCallback = nullptr;
  Release(std::exchange(interstitialAd, nullptr));
  Release(std::exchange(rewardedAd, nullptr));
  Release(std::exchange(rewardedInterstitialAd, nullptr));
  Release(std::exchange(appOpenAd, nullptr));
  // Release only parks an ad that is still on screen; without this call that ad would never get
  // its Destroy.
  DestroyRetired();
  if (bannerView) bannerView->Destroy();
  if (nativeBanner) nativeBanner->Destroy();
}

GoogleAdsManager* GoogleAdsManager::Instance() {
  return InstanceWithSearch(_Instance);
}

void GoogleAdsManager::Awake() {
  ClaimInstance(_Instance, this);
}

void GoogleAdsManager::Start() {
  if (MobileAds* sdk = MobileAds::Current()) sdk->SetiOSAppPauseOnBackground(true);
  AdsConfigLoader* loader = AdsConfigLoader::Instance();
  if (!loader) {
    Debug::LogError("GoogleAdsManager: AdsConfigLoader is missing");
    return;
  }
  // Until this is set IdOf yields empty ids and no ad is requested.
  ads = loader->adsConfigAndroid;
}

// ---- SDK start

void GoogleAdsManager::Init(bool initialize) {
  InitializeAdmob(initialize);
  InitializeAppOpen();
}

void GoogleAdsManager::InitializeAdmob(bool) {
  MobileAds* sdk = MobileAds::Current();
  if (!sdk) return;
  RequestConfiguration configuration;
  configuration.TestDeviceIds = {"SIMULATOR"};
  configuration.ChildDirectedTreatment = TagForChildDirectedTreatment::Unspecified;
  // Set before Initialize, so that the first ad requests already go out under it.
  sdk->SetRequestConfiguration(configuration);
  sdk->Initialize(HandToMainThread(*this, &GoogleAdsManager::HandleInitCompleteAction));
}

void GoogleAdsManager::HandleInitCompleteAction(const InitializationStatus&) {
  Print("Initialization complete.");
  if (MobileAds* sdk = MobileAds::Current()) sdk->ExecuteInUpdate([] {});
}

// The consent dialog runs Init again: a second subscription would run the hook twice per return.
void GoogleAdsManager::InitializeAppOpen() {
  MobileAds* sdk = MobileAds::Current();
  if (!sdk || sdk->AppStateChanged.Count(this, kAppStateHandler) > 0) return;
  // Capturing this without a Ref is sound only because the destructor removes the subscription.
  sdk->AppStateChanged.Add(this, kAppStateHandler,
                           [this](AppState state) { OnAppStateChanged(state); });
}

void GoogleAdsManager::OnAppStateChanged(AppState state) {
  const std::string text = std::string("App State is ") + AppStateName(state);
  Print(text);
  MobileAds* sdk = MobileAds::Existing();
  if (!sdk) return;
  // The queued step may run after this object is destroyed; the Ref then yields null and nothing
  // is shown.
  Ref<GoogleAdsManager> self(*this);
  // The decision is put off to the SDK's update step, so CanShowAppOpen is read when that step
  // runs and not when the event arrives.
  sdk->ExecuteInUpdate([self, state] {
    if (GoogleAdsManager* target = self.get()) target->ShowAppOpenOnForeground(state);
  });
}

void GoogleAdsManager::ShowAppOpenOnForeground(AppState state) {
  if (state != AppState::Foreground || !CanShowAppOpen) return;
  // Goes through AdsManager and not straight to ShowAppOpenAd below, so that the entry's own
  // conditions apply.
  if (AdsManager* manager = AdsManager::Instance()) manager->ShowAppOpenAd();
}

// ---- Requests and memory

bool GoogleAdsManager::RamTierMet() const {
  // A missing AdsManager counts as a tier not met. Interstitial and app-open requests then use the
  // low ids, and the rewarded formats are not requested.
  const AdsManager* manager = AdsManager::Instance();
  return manager && manager->HaveMemory();
}

std::string GoogleAdsManager::UnitId(std::string AdsConfigAndroid::*field) const {
  return IdOf(ads, field);
}

void GoogleAdsManager::ClearMemory() {
  Memory::ClearMemory();
}

void GoogleAdsManager::Print(std::string_view text) const {
  if (DebugMode) Debug::Log(text);
}

// Takes over an ad that its owner has already let go: callers empty the member with std::exchange
// first, so no member still points at a destroyed ad. None is accepted.
void GoogleAdsManager::Release(std::shared_ptr<FullScreenAd> ad) {
  if (!ad) return;
  // Only the ad on screen is spared; it waits in m_retired until DestroyRetired.
  if (ad.get() != m_onScreen) {
    ad->Destroy();
    return;
  }
  // The same ad may be released twice while it is visible; a second entry would have it destroyed
  // twice.
  if (std::find(m_retired.begin(), m_retired.end(), ad) == m_retired.end())
    m_retired.push_back(std::move(ad));
}

void GoogleAdsManager::DestroyRetired() {
  // Call this only once the ad has left the screen: it lifts the mark that protects the ad, and
  // from then on Release destroys that ad directly.
  m_onScreen = nullptr;
  for (const std::shared_ptr<FullScreenAd>& ad : m_retired) ad->Destroy();
  m_retired.clear();
}

void GoogleAdsManager::ReportReward(bool earned) {
  // The callback is taken out before it runs. After a true from OnRewardEarned, a later false for
  // the same show finds nothing and is dropped. A callback that starts another rewarded show can
  // store a new one without losing it here.
  if (auto callback = std::exchange(rewardCallback, nullptr)) callback(earned);
}

// ---- Interstitial

void GoogleAdsManager::LoadInterstitialAd() {
  // Below the memory tier interstitials are still requested, only under another unit id.
  const std::string id = IdOf(
      ads, RamTierMet() ? &AdsConfigAndroid::InterstitialID : &AdsConfigAndroid::LowInterstitialID);
  if (id.empty()) {
    Release(std::exchange(interstitialAd, nullptr));
    return;
  }
  // The held ad goes before the answer is in, so isInterstitialLoaded is false while the request
  // runs. Call this when nothing is ready, as LoadingAds does.
  Release(std::exchange(interstitialAd, nullptr));
  InterstitialAd::Load(id, CreateAdRequest(),
                       HandToMainThread(*this, &GoogleAdsManager::OnInterstitialLoaded));
}

void GoogleAdsManager::OnInterstitialLoaded(std::shared_ptr<InterstitialAd> ad,
                                            std::optional<LoadAdError> error) {
  // A failed request leaves interstitialAd as it is; nothing is retried here, and the next reload
  // cycle asks again if no ad is ready.
  if (error) {
    Print("Interstitial ad failed to load with error: " + error->GetMessage());
    return;
  }
  if (!ad) {
    Print("Interstitial ad failed to load.");
    return;
  }
  Print("Interstitial ad loaded.");
  // Two overlapping requests can both succeed; the later answer then releases the ad stored by the
  // earlier one.
  Release(std::exchange(interstitialAd, ad));
  Subscribe(*this, *ad, &GoogleAdsManager::OnInterstitialOpened,
            &GoogleAdsManager::OnInterstitialClosed, &GoogleAdsManager::OnInterstitialImpression,
            &GoogleAdsManager::OnInterstitialClicked, &GoogleAdsManager::OnInterstitialFailed,
            &GoogleAdsManager::OnInterstitialPaid);
}

bool GoogleAdsManager::isInterstitialLoaded() {
  return interstitialAd && interstitialAd->CanShowAd();
}

void GoogleAdsManager::ShowInterstitialAd() {
  if (!isInterstitialLoaded() || !interstitialAd) return;
  // Marked before Show, so that a Release set off by one of the show's own events already finds
  // the ad protected.
  m_onScreen = interstitialAd.get();
  interstitialAd->Show();
}

// ---- Rewarded

void GoogleAdsManager::LoadRewardedAd() {
  if (!RamTierMet()) return;
  Release(std::exchange(rewardedAd, nullptr));
  const std::string id = IdOf(ads, &AdsConfigAndroid::RewardedID);
  if (id.empty()) return;
  RewardedAd::Load(id, CreateAdRequest(),
                   HandToMainThread(*this, &GoogleAdsManager::OnRewardedLoaded));
}

void GoogleAdsManager::OnRewardedLoaded(std::shared_ptr<RewardedAd> ad,
                                        std::optional<LoadAdError> error) {
  if (error || !ad) {
    Print(error ? "Rewarded ad failed to load with error: " + error->GetMessage()
                : std::string("Rewarded ad failed to load."));
    RewardedLoaded = false;
    return;
  }
  Print("Rewarded ad loaded.");
  Release(std::exchange(rewardedAd, ad));
  RewardedLoaded = true;
  Subscribe(*this, *ad, &GoogleAdsManager::OnRewardedOpened, &GoogleAdsManager::OnRewardedClosed,
            &GoogleAdsManager::OnRewardedImpression, &GoogleAdsManager::OnRewardedClicked,
            &GoogleAdsManager::OnRewardedFailed, &GoogleAdsManager::OnRewardedPaid);
}

void GoogleAdsManager::ShowRewardedAd(std::function<void(bool)> callback) {
  if (!RamTierMet()) return;
  // One slot serves both rewarded formats: a new show replaces a callback that is still waiting,
  // and the replaced one is not called.
  rewardCallback = std::move(callback);
  // With no ad to open no event would follow, so the caller gets its answer at once.
  if (!rewardedAd || !RewardedLoaded) {
    ReportReward(false);
    return;
  }
  m_onScreen = rewardedAd.get();
  rewardedAd->Show(HandToMainThread(*this, &GoogleAdsManager::OnRewardEarned));
}

void GoogleAdsManager::OnRewardEarned(const Reward& reward) {
  // Reported when the reward is earned and not when the ad closes, so the callback is already used
  // up by the time closing is handled.
  ReportReward(true);
  Print("Rewarded ad granted a reward: " + AmountText(reward.Amount));
}

// ---- Rewarded interstitial

void GoogleAdsManager::LoadRewardedInterstitialAd() {
  if (!RamTierMet()) return;
  const std::string id = IdOf(ads, &AdsConfigAndroid::RewardedInterstitial);
  if (id.empty()) {
    RewardedInterstitialLoaded = false;
    return;
  }
  RewardedInterstitialAd::Load(
      id, CreateAdRequest(),
      HandToMainThread(*this, &GoogleAdsManager::OnRewardedInterstitialLoaded));
}

void GoogleAdsManager::OnRewardedInterstitialLoaded(std::shared_ptr<RewardedInterstitialAd> ad,
                                                    std::optional<LoadAdError> error) {
  if (error || !ad) {
    Print(error ? "Rewarded intersitial ad failed to load with error: " + error->GetMessage()
                : std::string("Rewarded intersitial ad failed to load."));
    RewardedInterstitialLoaded = false;
    return;
  }
  Print("Rewarded interstitial ad loaded.");
  // Unlike the plain rewarded load, the request leaves the held ad in place; it is exchanged only
  // when a new one has arrived.
  Release(std::exchange(rewardedInterstitialAd, ad));
  RewardedInterstitialLoaded = true;
  Subscribe(*this, *ad, &GoogleAdsManager::OnRewardedInterstitialOpened,
            &GoogleAdsManager::OnRewardedInterstitialClosed,
            &GoogleAdsManager::OnRewardedInterstitialImpression,
            &GoogleAdsManager::OnRewardedInterstitialClicked,
            &GoogleAdsManager::OnRewardedInterstitialFailed,
            &GoogleAdsManager::OnRewardedInterstitialPaid);
}

void GoogleAdsManager::ShowRewardedInterstitialAd(std::function<void(bool)> callback) {
  if (!RamTierMet()) return;
  rewardCallback = std::move(callback);
  // Both are needed: the flag alone does not prove that an ad is held, and Show is called through
  // the pointer.
  if (rewardedInterstitialAd && RewardedInterstitialLoaded) {
    m_onScreen = rewardedInterstitialAd.get();
    rewardedInterstitialAd->Show(
        HandToMainThread(*this, &GoogleAdsManager::OnRewardedInterstitialRewardEarned));
    return;
  }
  ReportReward(false);
  Print("Rewarded Interstitial ad is not ready yet.");
}

void GoogleAdsManager::OnRewardedInterstitialRewardEarned(const Reward& reward) {
  ReportReward(true);
  Print("Rewarded interstitial granded a reward: " + AmountText(reward.Amount));
}

// ---- App-open

void GoogleAdsManager::LoadAppOpenAd() {
  Print("Requesting App Open ad.");
  Debug::Log("ormel => Requsting...AppOpenAd");
  ClearMemory();
  // A usable ad is kept; past this line the held one, if there is one, is expired or can no longer
  // be shown, so it is released before the new request.
  if (IsAppOpenAdAvailable()) return;
  DestroyAppOpenAd();
  const std::string id =
      IdOf(ads, RamTierMet() ? &AdsConfigAndroid::AppOpenID : &AdsConfigAndroid::LowAppOpenID);
  if (id.empty()) return;
  AppOpenAd::Load(id, ScreenOrientation::Landscape, CreateAdRequest(),
                  HandToMainThread(*this, &GoogleAdsManager::OnAppOpenLoaded));
}

void GoogleAdsManager::OnAppOpenLoaded(std::shared_ptr<AppOpenAd> ad,
                                       std::optional<LoadAdError> error) {
  if (error) {
    Print("App open ad failed to load with error: " + error->GetMessage());
    return;
  }
  if (!ad) {
    Print("App open ad failed to load.");
    return;
  }
  Print("App Open ad loaded. Please background the app and return.");
  Release(std::exchange(appOpenAd, ad));
  // The lifetime counts from the arrival of the ad, not from the request, and each new ad starts
  // it afresh.
  appOpenExpireTime = DateTime::Now() + APPOPEN_TIMEOUT;
  Subscribe(*this, *ad, &GoogleAdsManager::OnAppOpenOpened, &GoogleAdsManager::OnAppOpenClosed,
            &GoogleAdsManager::OnAppOpenImpression, &GoogleAdsManager::OnAppOpenClicked,
            &GoogleAdsManager::OnAppOpenFailed, &GoogleAdsManager::OnAppOpenPaid);
}

bool GoogleAdsManager::IsAppOpenAdAvailable() {
  // All four conditions must hold. The comparison is strict, so an ad is refused from the exact
  // moment of its expiry, and an unset expiry time counts as not available.
  return appOpenAd && appOpenAd->CanShowAd() && appOpenExpireTime &&
         DateTime::Now() < *appOpenExpireTime;
}

void GoogleAdsManager::ShowAppOpenAd() {
  // Leaving the app-open ad is itself a return to the foreground; with the flag lowered that
  // return does not open another. It is lowered even when no ad is ready, and LoadingAds raises it
  // again.
  CanShowAppOpen = false;
  if (!IsAppOpenAdAvailable() || !appOpenAd) return;
  m_onScreen = appOpenAd.get();
  appOpenAd->Show();
}

void GoogleAdsManager::DestroyAppOpenAd() {
  Release(std::exchange(appOpenAd, nullptr));
}

// ---- Revenue

void GoogleAdsManager::AdUnitRevenueCallBack(std::string_view eventName,
                                             const std::optional<AdValue>& value) {
  AdRevenueEvents::AdMobUnitRevenue(eventName, value);
}

void GoogleAdsManager::AllAdsImpression(const std::optional<AdValue>& value) {
  AdRevenueEvents::AdMobAllImpression(value);
}

void GoogleAdsManager::PaidText(std::string_view sentence,
                                const std::optional<AdValue>& value) const {
  // Print would drop the text anyway; returning here spares building it for each paid event.
  if (!DebugMode) return;
  // A paid event without a value still gives a line, with both places left empty.
  const std::string currency = value ? value->CurrencyCode : std::string();
  const std::string amount = value ? std::to_string(value->Value) : std::string();
  Print(std::string(sentence) + " (currency: " + currency + ", value: " + amount);
}

void GoogleAdsManager::Describe(TypeInfo<GoogleAdsManager>& t) {
  t.field("DebugMode", &GoogleAdsManager::DebugMode);
  t.field("CanShowAppOpen", &GoogleAdsManager::CanShowAppOpen);
}
REGISTER_TYPE(GoogleAdsManager);
