/*
 * Connects the ads layer to the LevelPlay SDK. Start takes the id configuration from the loader,
 * Init subscribes the handlers and starts the SDK with the key, and the destructor removes
 * handlers from the SDK's events. Start has to come before Init, because the key is read from the
 * configuration it stores. The app-open gate is not kept here: AppOpenState writes it into the
 * AdMob adapter, so both networks share one flag.
 */
#include "ads/LevelPlayAdsManager.h"

#include "ads/AdsConfigAndroid.h"
#include "ads/AdsConfigLoader.h"
#include "ads/GoogleAdsManager.h"
#include "ads/LevelPlayAdsManagerSubscribe.h"
#include "ads/LevelPlayAdsManagerText.h"
#include "framework/SetUpError.h"
#include "framework/SingletonAccess.h"
#include "platform/ads_sdk/levelplay_sdk.h"
#include "platform/core/log.h"

Ref<LevelPlayAdsManager> LevelPlayAdsManager::_Instance;

namespace {
const char* const kPrefix = "LevelPlayAdsManager: ";
}  // namespace

// The SDK outlives the component: its handlers must not call into a destroyed one.
LevelPlayAdsManager::~LevelPlayAdsManager() {
  LevelPlaySdk* sdk = LevelPlaySdk::Existing();
  if (!sdk) return;
  LevelPlayBannerEvents& b = sdk->BannerEvents;
  LevelPlayInterstitialEvents& i = sdk->InterstitialEvents;
  LevelPlayRewardedVideoEvents& r = sdk->RewardedVideoEvents;
  // Handlers are removed by owner. The lambdas subscribed in Init capture this, so an event that
  // gains a handler must also be listed here, or it could call into a destroyed component.
  LevelPlaySubscribe::DropAll(this, sdk->OnSdkInitializationCompletedEvent,
                              sdk->OnImpressionDataReadyEvent);
  LevelPlaySubscribe::DropAll(this, b.OnAdLoadedEvent, b.OnAdLoadFailedEvent, b.OnAdClickedEvent,
                              b.OnAdScreenPresentedEvent, b.OnAdScreenDismissedEvent,
                              b.OnAdLeftApplicationEvent);
  LevelPlaySubscribe::DropAll(this, i.OnAdReadyEvent, i.OnAdLoadFailedEvent, i.OnAdOpenedEvent,
                              i.OnAdClickedEvent, i.OnAdShowSucceededEvent, i.OnAdShowFailedEvent,
                              i.OnAdClosedEvent);
  LevelPlaySubscribe::DropAll(this, r.OnAdReadyEvent, r.OnAdLoadFailedEvent, r.OnAdOpenedEvent,
                              r.OnAdClosedEvent, r.OnAdShowFailedEvent, r.OnAdRewardedEvent,
                              r.OnAdClickedEvent);
}

void LevelPlayAdsManager::Awake() {
  ClaimInstance(_Instance, this);
}

void LevelPlayAdsManager::Start() {
  AdsConfigLoader* loader = AdsConfigLoader::Instance();
  if (!loader) {
    // The configuration is left as it was; if none is set, Key reports that separately on its
    // first use.
    _Vantle::LogSetUpError("LevelPlayAdsManager", "Start", "AdsConfigLoader is missing");
    return;
  }
  ads = loader->adsConfigAndroid;
}

// No id configuration reads as an empty key: the full-screen formats stay off and banners go on
// down the chain.
std::string LevelPlayAdsManager::Key() const {
  // A configuration whose key is empty gives the same result as a missing one, but only the
  // missing one is logged, and only once however often the key is read.
  if (const AdsConfigAndroid* config = ads.get()) return config->LevelPlayKey;
  if (!m_missingConfigLogged) {
    _Vantle::LogSetUpError("LevelPlayAdsManager", "", "the Android id configuration is missing");
    m_missingConfigLogged = true;
  }
  return {};
}

LevelPlaySdk* LevelPlayAdsManager::Sdk() const {
  // Asked for on each use and not stored. The result can be null, so callers test it first.
  return LevelPlaySdk::Current();
}

// ---- SDK start

void LevelPlayAdsManager::Init() {
  LevelPlaySdk* sdk = Sdk();
  if (!sdk) return;
  sdk->SetMetaData("is_test_suite", "enable");
  // Subscribed before the SDK starts, so a completion raised during its Init call is not missed.
  LevelPlaySubscribe::Once(sdk->OnSdkInitializationCompletedEvent, this,
                           "SdkInitializationCompletedEvent",
                           [this] { SdkInitializationCompletedEvent(); });
  sdk->ValidateIntegration();
  sdk->Init(Key());
  SubscribeBanner(*sdk);
  SubscribeImpression(*sdk);
}

void LevelPlayAdsManager::SdkInitializationCompletedEvent() {
  // The completion arrives after Init has fetched its pointer, so the SDK is looked up again here.
  if (LevelPlaySdk* sdk = Sdk()) sdk->SetPauseGame(true);
}

void LevelPlayAdsManager::SubscribeImpression(LevelPlaySdk& sdk) {
  LevelPlaySubscribe::Once(
      sdk.OnImpressionDataReadyEvent, this, "ImpressionSuccessEvent",
      [this](const LevelPlayImpressionData* data) { ImpressionSuccessEvent(data); });
}

// ---- Tools

void LevelPlayAdsManager::LoadDebugger() {
  if (LevelPlaySdk* sdk = Sdk()) sdk->LaunchTestSuite();
}

void LevelPlayAdsManager::AppOpenState(bool status) {
  GoogleAdsManager* google = GoogleAdsManager::Instance();
  if (!google) {
    _Vantle::LogSetUpError("LevelPlayAdsManager", "AppOpenState", "GoogleAdsManager is missing");
    return;
  }
  // True opens the gate and false shuts it. AdMob's own handlers write the same field, so the last
  // writer decides. Without the AdMob adapter the request is logged and lost.
  google->CanShowAppOpen = status;
}

void LevelPlayAdsManager::RewardedVideoAvailabilityChangedEvent(bool canShowAd) {
  // Only logs the change; availability does not touch the app-open gate. The opened event does.
  Logger(std::string("I got RewardedVideoAvailabilityChangedEvent, value = ") +
         (canShowAd ? "true" : "false"));
}

void LevelPlayAdsManager::RewardedVideoAdOpenedEvent() {
  Logger("I got RewardedVideoAdOpenedEvent");
  AppOpenState(false);
}

void LevelPlayAdsManager::Logger(std::string_view text) const {
  // The switch is tested here, so callers build their text even when nothing is printed.
  if (ShowDebug) Debug::Log(kPrefix + std::string(text));
}

std::string LevelPlayAdsManager::ErrorText(std::string_view codeLabel,
                                           const LevelPlayError& error) {
  // The SDK's description goes through Clean with a length limit before it reaches a log. With the
  // label "code: ", code 7 and a description that Clean leaves as "No fill", the text is "code: 7,
  // description : No fill".
  return std::string(codeLabel) + std::to_string(error.getCode()) + ", description : " +
         LevelPlayText::Clean(error.getDescription(), LevelPlayText::kMaxLogTextLength);
}

void LevelPlayAdsManager::Describe(TypeInfo<LevelPlayAdsManager>& t) {
  // These strings are the names members are registered under. Renaming a member in C++ leaves its
  // string as it was, so lookups by name go on working.
  t.field("ShowDebug", &LevelPlayAdsManager::ShowDebug)
      .method<void()>("Init", &LevelPlayAdsManager::Init)
      .method<void()>("ShowBanner", &LevelPlayAdsManager::ShowBanner)
      .method<void()>("HideBanner", &LevelPlayAdsManager::HideBanner)
      .method<void()>("LoadDebugger", &LevelPlayAdsManager::LoadDebugger)
      .method<void(bool)>("AppOpenState", &LevelPlayAdsManager::AppOpenState);
}
REGISTER_TYPE(LevelPlayAdsManager);
