/*
 * Runs the MAX side of the ads: starts the SDK, subscribes this object's handlers to its events,
 * and loads and shows app-open, interstitial and rewarded ads. Start takes the ad-id
 * configuration, GetIds copies it into the id fields, and loads and shows refresh those fields
 * before using them. Init needs the memory tier and a well-formed key; the SDK's initialized event
 * then subscribes the ad handlers and requests the high app-open ad. Handlers go through
 * HandToMainThread, and the destructor removes them by owner. A rewarded show leaves its callback
 * in rewardCallback until ReportReward uses it up.
 */
#include "ads/MaxAdsManager.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "ads/AdsConfigAndroid.h"
#include "ads/AdsConfigLoader.h"
#include "ads/AdsManager.h"
#include "ads/GoogleAdsManager.h"
#include "framework/SingletonAccess.h"
#include "platform/ads_sdk/main_thread_handoff.h"
#include "platform/ads_sdk/max_sdk.h"
#include "platform/core/log.h"

Ref<MaxAdsManager> MaxAdsManager::_Instance;

namespace {
const char* const kInitializedHandler = "OnSdkInitializedEvent";
constexpr std::size_t kSdkKeyLength = 86;

// Checks the form only: exactly 86 characters, each a letter, a digit, '-' or '_'. A key pasted
// with a trailing space has 87 and is refused. The cast is needed because std::isalnum is
// undefined for negative char values.
bool IsSdkKey(std::string_view key) {
  return key.size() == kSdkKeyLength && std::all_of(key.begin(), key.end(), [](char c) {
           return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
         });
}

// A handler subscribed under its name unless this owner already holds one of that name, so
// starting the SDK again never doubles a callback.
template <class... Args>
void SubscribeOnce(SdkEvent<Args...>& event, const MaxAdsManager& owner, const std::string& name,
                   std::function<void(Args...)> handler) {
  // The first handler stays and a later one of the same name is discarded, so two different
  // handlers on one event need different names.
  if (event.Count(&owner, name) == 0) event.Add(&owner, name, std::move(handler));
}

// A handler handed to the main thread that also passes the unit it was subscribed for.
template <class... Args>
std::function<void(Args...)> ForUnit(MaxAdsManager& owner,
                                     void (MaxAdsManager::*method)(MaxAdsManager::FullScreen,
                                                                   Args...),
                                     MaxAdsManager::FullScreen unit) {
  // The unit is captured by value because the event arguments do not carry it; the handler gets it
  // as its first argument, ahead of the SDK's own.
  auto posted = HandToMainThread(owner, method);
  return [posted = std::move(posted), unit](Args... args) { posted(unit, args...); };
}

using InfoHandler = void (MaxAdsManager::*)(const std::string&, const MaxAdInfo&);
using ErrorHandler = void (MaxAdsManager::*)(const std::string&, const MaxErrorInfo&);

// The six handlers of an ad view's events.
struct ViewHandlers {
  // Filled by position in InitializeBannerAds and InitializeMRECAds. Five of the six have the same
  // type, so two swapped handlers would still compile; keep the order in step with those lists.
  InfoHandler loaded;
  ErrorHandler loadFailed;
  InfoHandler clicked;
  InfoHandler paid;
  InfoHandler expanded;
  InfoHandler collapsed;
};

// One routine serves the banner and the MREC, which have separate event sets. The prefix gives
// names such as "banner.loaded" and "mrec.loaded".
void SubscribeView(MaxAdsManager& owner, MaxAdViewEvents& e, const std::string& prefix,
                   const ViewHandlers& h) {
  SubscribeOnce(e.OnAdLoadedEvent, owner, prefix + "loaded", HandToMainThread(owner, h.loaded));
  SubscribeOnce(e.OnAdLoadFailedEvent, owner, prefix + "load failed",
                HandToMainThread(owner, h.loadFailed));
  SubscribeOnce(e.OnAdClickedEvent, owner, prefix + "clicked", HandToMainThread(owner, h.clicked));
  SubscribeOnce(e.OnAdRevenuePaidEvent, owner, prefix + "paid", HandToMainThread(owner, h.paid));
  SubscribeOnce(e.OnAdExpandedEvent, owner, prefix + "expanded",
                HandToMainThread(owner, h.expanded));
  SubscribeOnce(e.OnAdCollapsedEvent, owner, prefix + "collapsed",
                HandToMainThread(owner, h.collapsed));
}

// These texts go into the subscription names, so they must differ. Both app-open units listen on
// the same event set: if they shared a name, SubscribeOnce would take the second unit's handlers
// for duplicates and drop them.
const char* UnitName(MaxAdsManager::FullScreen unit) {
  switch (unit) {
    case MaxAdsManager::FullScreen::HighAppOpen:
      return "high app-open";
    case MaxAdsManager::FullScreen::LowAppOpen:
      return "low app-open";
    case MaxAdsManager::FullScreen::Interstitial:
      return "interstitial";
    case MaxAdsManager::FullScreen::Rewarded:
      return "rewarded";
  }
  // Reached only by a value outside the enum; the switch covers each named unit.
  return "";
}

MaxFullScreenEvents& EventsOf(MaxSdk& sdk, MaxAdsManager::FullScreen unit) {
  switch (unit) {
    case MaxAdsManager::FullScreen::Interstitial:
      return sdk.Interstitial;
    case MaxAdsManager::FullScreen::Rewarded:
      return sdk.Rewarded;
    // The high and low app-open units share one event set, and only the unit bound by ForUnit
    // tells their handlers apart.
    default:
      return sdk.AppOpen;
  }
}

void SetAppOpenGate(bool open) {
  if (GoogleAdsManager* google = GoogleAdsManager::Instance()) google->CanShowAppOpen = open;
}
}  // namespace

// The subscriptions are keyed by this object's address and their handlers are bound to it, so they
// must go before it does. RemoveAll clears them by owner whatever their names, which covers both
// app-open units at once. An event newly subscribed in this class needs its line here too. A
// pending reward callback is dropped without being called.
MaxAdsManager::~MaxAdsManager() {
  rewardCallback = nullptr;
  MaxSdk* sdk = MaxSdk::Existing();
  if (!sdk) return;
  sdk->OnSdkInitializedEvent.RemoveAll(this);
  for (MaxFullScreenEvents* e : {&sdk->Interstitial, &sdk->Rewarded, &sdk->AppOpen}) {
    e->OnAdLoadedEvent.RemoveAll(this);
    e->OnAdLoadFailedEvent.RemoveAll(this);
    e->OnAdDisplayedEvent.RemoveAll(this);
    e->OnAdDisplayFailedEvent.RemoveAll(this);
    e->OnAdHiddenEvent.RemoveAll(this);
    e->OnAdClickedEvent.RemoveAll(this);
    e->OnAdRevenuePaidEvent.RemoveAll(this);
    e->OnAdReceivedRewardEvent.RemoveAll(this);
  }
  for (MaxAdViewEvents* e : {&sdk->Banner, &sdk->MRec}) {
    e->OnAdLoadedEvent.RemoveAll(this);
    e->OnAdLoadFailedEvent.RemoveAll(this);
    e->OnAdClickedEvent.RemoveAll(this);
    e->OnAdRevenuePaidEvent.RemoveAll(this);
    e->OnAdExpandedEvent.RemoveAll(this);
    e->OnAdCollapsedEvent.RemoveAll(this);
  }
}

MaxAdsManager* MaxAdsManager::Instance() {
  return InstanceWithSearch(_Instance);
}

void MaxAdsManager::Awake() {
  ClaimInstance(_Instance, this);
}

void MaxAdsManager::Start() {
  AdsConfigLoader* loader = AdsConfigLoader::Instance();
  if (!loader) {
    Debug::LogError("MaxAdsManager: AdsConfigLoader is missing");
    return;
  }
  // Until this has run, GetIds may find no configuration and leave the id fields as they are.
  ads = loader->adsConfigAndroid;
}

// A missing AdsManager counts as too little memory. Init and the interstitial and rewarded methods
// ask this; the app-open methods do not.
bool MaxAdsManager::RamTierMet() const {
  const AdsManager* manager = AdsManager::Instance();
  return manager && manager->HaveMemory();
}

void MaxAdsManager::Logger(std::string_view text) const {
  if (ShowDebug) Debug::Log(text);
}

// ---- Ids

void MaxAdsManager::GetIds() {
  const AdsConfigAndroid* config = ads.get();
  if (!config) {
    // std::exchange returns the old flag and sets it, so only the first call without a
    // configuration logs, although each load and show comes through here.
    if (!std::exchange(m_missingIdsLogged, true))
      Debug::LogError("MaxAdsManager on " + gameObject().name + " has no ad-id configuration");
    return;
  }
  // Copied afresh on each call, so a changed configuration takes effect at the next load or show.
  // Without a configuration the earlier ids are kept.
  LowAppOpenAdUnitId = config->AppLovinLowAppOpenID;
  HighAppOpenAdUnitId = config->AppLovinHighAppOpenID;
  bannerAdUnitId = config->AppLovinBannerID;
  adUnitId = config->AppLovinInterstitialID;
  RewardedadUnitId = config->AppLovinRewardedID;
  mrecAdUnitId = config->AppLovinNativeBannerID;
}

// ---- SDK start

void MaxAdsManager::Init() {
  if (!RamTierMet()) return;
  MaxSdk* sdk = MaxSdk::Current();
  if (!sdk) return;
  // Tested before anything is subscribed or started, so a malformed key leaves the SDK untouched.
  if (!IsSdkKey(SdkKey)) {
    Debug::LogError("MaxAdsManager on " + gameObject().name +
                    ": SdkKey is not a MAX SDK key; MAX stays off");
    return;
  }
  GetIds();
  // Subscribed before InitializeSdk, or the initialized event could pass unheard and no ad
  // handlers would be set up. The fixed name keeps a second Init from adding the handler again.
  SubscribeOnce(sdk->OnSdkInitializedEvent, *this, kInitializedHandler,
                HandToMainThread(*this, &MaxAdsManager::OnSdkInitializedEvent));
  sdk->SetSdkKey(SdkKey);
  sdk->InitializeSdk();
  Logger("Initializing");
}

// Rewarded handlers are part of the start: without them a watched rewarded ad pays nothing.
void MaxAdsManager::OnSdkInitializedEvent(const MaxSdkConfiguration&) {
  // Only the high app-open ad is also requested here. The other steps just subscribe; interstitial
  // and rewarded ads wait for their load calls.
  InitializeHighAppOpen();
  InitializeInterstitialAds();
  InitializeBannerAds();
  InitializeMRECAds();
  InitializeRewardedAds();
}

void MaxAdsManager::SubscribeFullScreen(FullScreen unit) {
  MaxSdk* sdk = MaxSdk::Current();
  if (!sdk) return;
  MaxFullScreenEvents& e = EventsOf(*sdk, unit);
  // Gives names such as "interstitial.loaded" or "low app-open.hidden", unique for each unit and
  // event.
  const std::string prefix = std::string(UnitName(unit)) + ".";
  SubscribeOnce(e.OnAdLoadedEvent, *this, prefix + "loaded",
                ForUnit(*this, &MaxAdsManager::OnAdLoadedEvent, unit));
  SubscribeOnce(e.OnAdLoadFailedEvent, *this, prefix + "load failed",
                ForUnit(*this, &MaxAdsManager::OnAdLoadFailedEvent, unit));
  SubscribeOnce(e.OnAdDisplayedEvent, *this, prefix + "displayed",
                ForUnit(*this, &MaxAdsManager::OnAdDisplayedEvent, unit));
  SubscribeOnce(e.OnAdDisplayFailedEvent, *this, prefix + "display failed",
                ForUnit(*this, &MaxAdsManager::OnAdDisplayFailedEvent, unit));
  SubscribeOnce(e.OnAdHiddenEvent, *this, prefix + "hidden",
                ForUnit(*this, &MaxAdsManager::OnAdHiddenEvent, unit));
  SubscribeOnce(e.OnAdClickedEvent, *this, prefix + "clicked",
                ForUnit(*this, &MaxAdsManager::OnAdClickedEvent, unit));
  SubscribeOnce(e.OnAdRevenuePaidEvent, *this, prefix + "paid",
                ForUnit(*this, &MaxAdsManager::OnFullScreenRevenuePaid, unit));
}

void MaxAdsManager::InitializeHighAppOpen() {
  SubscribeFullScreen(FullScreen::HighAppOpen);
  LoadHighAppOpenAd();
}

void MaxAdsManager::InitializeLowAppOpen() {
  SubscribeFullScreen(FullScreen::LowAppOpen);
  LoadLowAppOpenAd();
}

void MaxAdsManager::InitializeInterstitialAds() {
  SubscribeFullScreen(FullScreen::Interstitial);
}

// The reward event is subscribed on its own because SubscribeFullScreen covers just the events the
// full-screen units have in common. Its handler belongs to one unit, so it needs no ForUnit.
void MaxAdsManager::InitializeRewardedAds() {
  SubscribeFullScreen(FullScreen::Rewarded);
  MaxSdk* sdk = MaxSdk::Current();
  if (!sdk) return;
  SubscribeOnce(sdk->Rewarded.OnAdReceivedRewardEvent, *this, "rewarded.reward",
                HandToMainThread(*this, &MaxAdsManager::OnRewardedAdReceivedRewardEvent));
}

void MaxAdsManager::InitializeBannerAds() {
  if (MaxSdk* sdk = MaxSdk::Current())
    SubscribeView(
        *this, sdk->Banner, "banner.",
        {&MaxAdsManager::OnBannerAdLoadedEvent, &MaxAdsManager::OnBannerAdLoadFailedEvent,
         &MaxAdsManager::OnBannerAdClickedEvent, &MaxAdsManager::OnBannerAdRevenuePaidEvent,
         &MaxAdsManager::OnBannerAdExpandedEvent, &MaxAdsManager::OnBannerAdCollapsedEvent});
}

void MaxAdsManager::InitializeMRECAds() {
  if (MaxSdk* sdk = MaxSdk::Current())
    SubscribeView(*this, sdk->MRec, "mrec.",
                  {&MaxAdsManager::OnMRecAdLoadedEvent, &MaxAdsManager::OnMRecAdLoadFailedEvent,
                   &MaxAdsManager::OnMRecAdClickedEvent, &MaxAdsManager::OnMRecAdRevenuePaidEvent,
                   &MaxAdsManager::OnMRecAdExpandedEvent, &MaxAdsManager::OnMRecAdCollapsedEvent});
}

// ---- App-open

void MaxAdsManager::LoadHighAppOpenAd() {
  // The ids come first because the availability check reads them: with an id still empty, it would
  // report no ad and nothing could be requested. An ad that is already ready is not requested
  // again.
  GetIds();
  MaxSdk* sdk = MaxSdk::Current();
  if (sdk && !IsHighAppOpenAdAvailable() && !HighAppOpenAdUnitId.empty())
    sdk->LoadAppOpenAd(HighAppOpenAdUnitId);
}

void MaxAdsManager::LoadLowAppOpenAd() {
  GetIds();
  MaxSdk* sdk = MaxSdk::Current();
  if (sdk && !IsLowAppOpenAdAvailable() && !LowAppOpenAdUnitId.empty())
    sdk->LoadAppOpenAd(LowAppOpenAdUnitId);
}

// Reads the id as it stands and does not refresh it, so it answers false until GetIds has filled
// it in.
bool MaxAdsManager::IsHighAppOpenAdAvailable() {
  const MaxSdk* sdk = MaxSdk::Existing();
  return sdk && !HighAppOpenAdUnitId.empty() && sdk->IsAppOpenAdReady(HighAppOpenAdUnitId);
}

bool MaxAdsManager::IsLowAppOpenAdAvailable() {
  const MaxSdk* sdk = MaxSdk::Existing();
  return sdk && !LowAppOpenAdUnitId.empty() && sdk->IsAppOpenAdReady(LowAppOpenAdUnitId);
}

void MaxAdsManager::ShowHighAppOpenAd() {
  // Clears GoogleAdsManager's CanShowAppOpen before the MAX ad goes up. The show methods do not
  // set it again; AppOpenState(true) does.
  SetAppOpenGate(false);
  GetIds();
  MaxSdk* sdk = MaxSdk::Current();
  if (sdk && IsHighAppOpenAdAvailable()) sdk->ShowAppOpenAd(HighAppOpenAdUnitId);
}

void MaxAdsManager::ShowLowAppOpenAd() {
  GetIds();
  SetAppOpenGate(false);
  MaxSdk* sdk = MaxSdk::Current();
  if (sdk && IsLowAppOpenAdAvailable()) sdk->ShowAppOpenAd(LowAppOpenAdUnitId);
}

void MaxAdsManager::AppOpenState(bool state) {
  SetAppOpenGate(state);
}

// ---- Interstitial

void MaxAdsManager::LoadInterstitial() {
  if (!RamTierMet()) return;
  GetIds();
  MaxSdk* sdk = MaxSdk::Current();
  // No second request goes out while an ad is ready, and an empty id is never passed to the SDK.
  if (sdk && !isInterstitialLoaded() && !adUnitId.empty()) sdk->LoadInterstitial(adUnitId);
}

bool MaxAdsManager::isInterstitialLoaded() {
  // Also false below the memory tier, so ShowInterstitialAd cannot show an ad that was loaded
  // earlier if the tier is no longer met.
  const MaxSdk* sdk = MaxSdk::Existing();
  return RamTierMet() && sdk && !adUnitId.empty() && sdk->IsInterstitialReady(adUnitId);
}

void MaxAdsManager::ShowInterstitialAd() {
  if (!RamTierMet()) return;
  GetIds();
  MaxSdk* sdk = MaxSdk::Current();
  if (sdk && isInterstitialLoaded()) sdk->ShowInterstitial(adUnitId);
}

// ---- Rewarded

void MaxAdsManager::LoadRewardedAd() {
  if (!RamTierMet()) return;
  GetIds();
  MaxSdk* sdk = MaxSdk::Current();
  if (sdk && !isRewardedLoaded() && !RewardedadUnitId.empty())
    sdk->LoadRewardedAd(RewardedadUnitId);
}

bool MaxAdsManager::isRewardedLoaded() {
  const MaxSdk* sdk = MaxSdk::Existing();
  return RamTierMet() && sdk && !RewardedadUnitId.empty() &&
         sdk->IsRewardedAdReady(RewardedadUnitId);
}

void MaxAdsManager::ShowRewardedAd(std::function<void(bool)> callback) {
  if (!RamTierMet()) return;
  rewardCallback = std::move(callback);
  // Refreshes RewardedadUnitId before the readiness check, so the unit checked is the unit shown.
  GetIds();
  MaxSdk* sdk = MaxSdk::Current();
  if (sdk && isRewardedLoaded()) sdk->ShowRewardedAd(RewardedadUnitId);
}

void MaxAdsManager::ReportReward(bool earned) {
  // Takes the callback out before calling it: a second report for the same show finds nothing, and
  // a callback that starts another show keeps the one it stores. An empty callback is skipped.
  if (auto callback = std::exchange(rewardCallback, nullptr)) callback(earned);
}

void MaxAdsManager::OpenDebugger() {
  if (MaxSdk* sdk = MaxSdk::Current()) sdk->ShowMediationDebugger();
}

// The id fields are not listed, since GetIds overwrites them from the configuration.
void MaxAdsManager::Describe(TypeInfo<MaxAdsManager>& t) {
  t.field("ShowDebug", &MaxAdsManager::ShowDebug);
  t.field("SdkKey", &MaxAdsManager::SdkKey);
  t.method<void()>("GetIds", &MaxAdsManager::GetIds);
}
REGISTER_TYPE(MaxAdsManager);
