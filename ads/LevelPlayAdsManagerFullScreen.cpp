// The LevelPlay interstitial and rewarded video: loads, shows and their handlers. An empty app key
// switches both off.
#include <utility>

#include "ads/AdsManager.h"
#include "ads/LevelPlayAdsManager.h"
#include "ads/LevelPlayAdsManagerSubscribe.h"
#include "platform/ads_sdk/levelplay_sdk.h"
#include "services/TeskAnalytics.h"

namespace {
// Without TeskAnalytics the event is dropped, not kept for later.
void SendLifecycle(std::string_view name) {
  if (TeskAnalytics* analytics = TeskAnalytics::Instance()) analytics->LogEvent(name);
}

// Restarts the ad manager's reload cycle (which also sets the time scale back to 1).
void ReloadCycle() {
  if (AdsManager* manager = AdsManager::Instance()) manager->LoadAd();
}
}  // namespace

// ---- Interstitial

bool LevelPlayAdsManager::isInterstitialLoaded() {
  // An empty key answers before the SDK is looked up, and a missing SDK also counts as not loaded,
  // so callers need no check of their own.
  if (Key().empty()) return false;
  LevelPlaySdk* sdk = Sdk();
  return sdk && sdk->IsInterstitialReady();
}

// Subscribes before asking, so the answer finds its handlers; Once keeps a repeated load from
// doubling them. There is no readiness check here: each call with a key and an SDK sends a
// request.
void LevelPlayAdsManager::LoadInterstitial() {
  if (Key().empty()) return;
  LevelPlaySdk* sdk = Sdk();
  if (!sdk) return;
  SubscribeInterstitial(*sdk);
  SubscribeImpression(*sdk);
  sdk->LoadInterstitial();
}

void LevelPlayAdsManager::ShowInterstitialAd() {
  // A show with nothing ready ends silently, with no event and no reload.
  if (Key().empty() || !isInterstitialLoaded()) return;
  if (LevelPlaySdk* sdk = Sdk()) sdk->ShowInterstitial();
}

// The name is the key Once uses to find and replace an earlier subscription, so it must be unique
// within its event. Each lambda takes the arguments its event passes: a failed show brings the
// error first and then the ad info.
void LevelPlayAdsManager::SubscribeInterstitial(LevelPlaySdk& sdk) {
  using LevelPlaySubscribe::Once;
  LevelPlayInterstitialEvents& e = sdk.InterstitialEvents;
  Once(e.OnAdReadyEvent, this, "InterstitialOnAdReadyEvent",
       [this](const LevelPlayAdInfo& info) { InterstitialOnAdReadyEvent(info); });
  Once(e.OnAdLoadFailedEvent, this, "InterstitialOnAdLoadFailed",
       [this](const LevelPlayError& error) { InterstitialOnAdLoadFailed(error); });
  Once(e.OnAdOpenedEvent, this, "InterstitialOnAdOpenedEvent",
       [this](const LevelPlayAdInfo& info) { InterstitialOnAdOpenedEvent(info); });
  Once(e.OnAdClickedEvent, this, "InterstitialOnAdClickedEvent",
       [this](const LevelPlayAdInfo& info) { InterstitialOnAdClickedEvent(info); });
  Once(e.OnAdShowSucceededEvent, this, "InterstitialOnAdShowSucceededEvent",
       [this](const LevelPlayAdInfo& info) { InterstitialOnAdShowSucceededEvent(info); });
  Once(e.OnAdShowFailedEvent, this, "InterstitialOnAdShowFailedEvent",
       [this](const LevelPlayError& error, const LevelPlayAdInfo& info) {
         InterstitialOnAdShowFailedEvent(error, info);
       });
  Once(e.OnAdClosedEvent, this, "InterstitialOnAdClosedEvent",
       [this](const LevelPlayAdInfo& info) { InterstitialOnAdClosedEvent(info); });
}

// Nothing is shown from here: whoever wants the ad asks isInterstitialLoaded when the time comes.
void LevelPlayAdsManager::InterstitialOnAdReadyEvent(const LevelPlayAdInfo&) {
  Logger("I got InterstitialAdReadyEvent");
}

// Not retried here: the next reload cycle asks again.
void LevelPlayAdsManager::InterstitialOnAdLoadFailed(const LevelPlayError& error) {
  Logger("I got InterstitialAdLoadFailedEvent, " + ErrorText("code: ", error));
}

void LevelPlayAdsManager::InterstitialOnAdOpenedEvent(const LevelPlayAdInfo&) {
  Logger("I got InterstitialAdShowSucceededEvent");
  SendLifecycle("IS_Inter_Shown");
}

void LevelPlayAdsManager::InterstitialOnAdClickedEvent(const LevelPlayAdInfo&) {
  Logger("I got InterstitialAdClickedEvent");
}

// Empty on purpose of counting: the opened handler already sends IS_Inter_Shown, and sending it
// here too would count a show twice when both events arrive.
void LevelPlayAdsManager::InterstitialOnAdShowSucceededEvent(const LevelPlayAdInfo&) {}

void LevelPlayAdsManager::InterstitialOnAdShowFailedEvent(const LevelPlayError& error,
                                                          const LevelPlayAdInfo&) {
  Logger("I got InterstitialAdShowFailedEvent, " + ErrorText("code :  ", error));
  // The failed ad will not bring a close event to rely on, so the reload cycle is restarted from
  // here.
  ReloadCycle();
  SendLifecycle("IS_Inter_Error");
}

void LevelPlayAdsManager::InterstitialOnAdClosedEvent(const LevelPlayAdInfo&) {
  ReloadCycle();
  // The banner is asked for through AdsManager, not through this class's own ShowBanner, and only
  // after the reload cycle has been restarted.
  if (AdsManager* manager = AdsManager::Instance()) manager->ShowBanner();
  SendLifecycle("IS_Inter_End");
}

// ---- Rewarded video

bool LevelPlayAdsManager::isRewardedLoaded() {
  if (Key().empty()) return false;
  LevelPlaySdk* sdk = Sdk();
  return sdk && sdk->IsRewardedVideoAvailable();
}

void LevelPlayAdsManager::LoadRewarded() {
  if (Key().empty()) return;
  LevelPlaySdk* sdk = Sdk();
  if (!sdk) return;
  SubscribeRewarded(*sdk);
  SubscribeImpression(*sdk);
  sdk->LoadRewardedVideo();
}

// A refused show drops the new callback without calling it and leaves a stored one untouched, so a
// caller that needs an answer must ask isRewardedLoaded first.
void LevelPlayAdsManager::ShowRewardedAd(std::function<void(bool)> callback) {
  if (Key().empty() || !isRewardedLoaded()) return;
  LevelPlaySdk* sdk = Sdk();
  if (!sdk) return;
  // Stored before the show starts, so that a result arriving during the call below already finds
  // it. It replaces a callback left over from a show that ended without a reward.
  rewardCallback = std::move(callback);
  sdk->ShowRewardedVideo();
}

// The rewarded and clicked events pass a placement before the ad info, so their lambdas differ
// from the others. Without the OnAdRewardedEvent subscription a watched ad would never reach
// ReportReward(true).
void LevelPlayAdsManager::SubscribeRewarded(LevelPlaySdk& sdk) {
  using LevelPlaySubscribe::Once;
  LevelPlayRewardedVideoEvents& e = sdk.RewardedVideoEvents;
  Once(e.OnAdReadyEvent, this, "RewardedVideoOnAdReadyEvent",
       [this](const LevelPlayAdInfo& info) { RewardedVideoOnAdReadyEvent(info); });
  Once(e.OnAdLoadFailedEvent, this, "RewardedVideoOnAdLoadFailedEvent",
       [this](const LevelPlayError& error) { RewardedVideoOnAdLoadFailedEvent(error); });
  Once(e.OnAdOpenedEvent, this, "RewardedVideoOnAdOpenedEvent",
       [this](const LevelPlayAdInfo& info) { RewardedVideoOnAdOpenedEvent(info); });
  Once(e.OnAdClosedEvent, this, "RewardedVideoOnAdClosedEvent",
       [this](const LevelPlayAdInfo& info) { RewardedVideoOnAdClosedEvent(info); });
  Once(e.OnAdShowFailedEvent, this, "RewardedVideoOnAdShowFailedEvent",
       [this](const LevelPlayError& error, const LevelPlayAdInfo& info) {
         RewardedVideoOnAdShowFailedEvent(error, info);
       });
  Once(e.OnAdRewardedEvent, this, "RewardedVideoOnAdRewardedEvent",
       [this](const LevelPlayPlacement& placement, const LevelPlayAdInfo& info) {
         RewardedVideoOnAdRewardedEvent(placement, info);
       });
  Once(e.OnAdClickedEvent, this, "RewardedVideoOnAdClickedEvent",
       [this](const LevelPlayPlacement& placement, const LevelPlayAdInfo& info) {
         RewardedVideoOnAdClickedEvent(placement, info);
       });
}

// Readiness is read from the SDK in isRewardedLoaded, so no flag has to be set here.
void LevelPlayAdsManager::RewardedVideoOnAdReadyEvent(const LevelPlayAdInfo&) {}

void LevelPlayAdsManager::RewardedVideoOnAdLoadFailedEvent(const LevelPlayError&) {}

void LevelPlayAdsManager::RewardedVideoOnAdOpenedEvent(const LevelPlayAdInfo&) {
  SendLifecycle("IS_Rewarded_Shown");
}

// A close without the reward reports nothing; the banner is not asked back.
void LevelPlayAdsManager::RewardedVideoOnAdClosedEvent(const LevelPlayAdInfo&) {
  ReloadCycle();
  SendLifecycle("IS_Rewarded_End");
}

void LevelPlayAdsManager::RewardedVideoOnAdShowFailedEvent(const LevelPlayError&,
                                                           const LevelPlayAdInfo&) {
  ReloadCycle();
  // The caller hears false only after the reload cycle has restarted, so its callback runs with
  // the time scale already reset.
  ReportReward(false);
  SendLifecycle("IS_Rewarded_Error");
}

void LevelPlayAdsManager::RewardedVideoOnAdRewardedEvent(const LevelPlayPlacement&,
                                                         const LevelPlayAdInfo&) {
  // Closing leaves rewardCallback in place, so the reward pays whether it arrives before or after
  // the close event.
  ReportReward(true);
}

// One result per show: a reward the SDK reports twice pays once.
void LevelPlayAdsManager::ReportReward(bool earned) {
  // The field is emptied before the call, so a callback that starts another show can store its own
  // without losing it. An empty callback is skipped.
  if (std::function<void(bool)> callback = std::exchange(rewardCallback, nullptr)) callback(earned);
}

void LevelPlayAdsManager::RewardedVideoOnAdClickedEvent(const LevelPlayPlacement&,
                                                        const LevelPlayAdInfo&) {}
