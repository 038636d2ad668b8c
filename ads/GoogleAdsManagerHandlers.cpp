// The AdMob adapter's per-ad handlers; each runs on the main thread in the next frame.
#include <string>

#include "ads/AdsManager.h"
#include "ads/GoogleAdsManager.h"
#include "ads/LevelPlayAdsManager.h"
#include "ads/MaxAdsManager.h"
#include "platform/core/log.h"
#include "services/TeskAnalytics.h"

namespace {
void SendLifecycle(std::string_view name) {
  // Without an analytics instance the event is dropped, and the ad flow goes on unchanged.
  if (TeskAnalytics* analytics = TeskAnalytics::Instance()) analytics->LogEvent(name);
}

// Restarts the ad manager's reload cycle (which also sets the time scale back to 1).
void ReloadCycle() {
  if (AdsManager* manager = AdsManager::Instance()) manager->LoadAd();
}

void ShowManagerBanner() {
  // Goes through the ad manager and not straight to this class's ShowBanner, which would start at
  // the AdMob stage.
  if (AdsManager* manager = AdsManager::Instance()) manager->ShowBanner();
}
}  // namespace

// ---- Interstitial

void GoogleAdsManager::OnInterstitialOpened() {
  Print("Interstitial ad opening.");
  // Shuts the gate for the whole ads layer, not just for this format. The close and failure
  // handlers do not set it back themselves.
  CanShowAppOpen = false;
  SendLifecycle("ADMOB_Inter_Shown");
}

void GoogleAdsManager::OnInterstitialClosed() {
  Print("Interstitial ad closed.");
  // Ads replaced while this one was on screen were kept until now. They are destroyed before the
  // reload cycle asks for new ones.
  DestroyRetired();
  ReloadCycle();
  SendLifecycle("ADMOB_Inter_End");
}

void GoogleAdsManager::OnInterstitialImpression() {
  Print("Interstitial ad recorded an impression.");
}

void GoogleAdsManager::OnInterstitialClicked() {
  Print("Interstitial ad recorded a click.");
}

void GoogleAdsManager::OnInterstitialFailed(const AdError& error) {
  Print("Interstitial ad failed to show with error: " + error.GetMessage());
  // A failed show ends the ad just as a close does, so it needs the same cleanup and reload;
  // otherwise kept ads would stay in memory and no new cycle would start from here.
  DestroyRetired();
  ReloadCycle();
  SendLifecycle("ADMOB_Inter_Error");
}

void GoogleAdsManager::OnInterstitialPaid(const std::optional<AdValue>& value) {
  PaidText("Interstitial ad received a paid event.", value);
  // The first name is for AdMob's interstitials, the second for the format across networks, and
  // AllAdsImpression covers all formats. One payment is therefore reported three times, and adding
  // the three up would count it more than once.
  AdUnitRevenueCallBack("ad_impression_Admob_inter", value);
  AdUnitRevenueCallBack("all_ad_impression_Inter", value);
  AllAdsImpression(value);
}

// ---- Rewarded

void GoogleAdsManager::OnRewardedOpened() {
  Print("Rewarded ad opening.");
  // A loaded ad can be shown once, so it stops counting as available when it opens, not when it
  // closes.
  RewardedLoaded = false;
  CanShowAppOpen = false;
  SendLifecycle("ADMOB_Rewarded_Shown");
}

// A close before the reward leaves the result unreported; the callback is dropped either way.
void GoogleAdsManager::OnRewardedClosed() {
  Print("Rewarded ad closed.");
  RewardedLoaded = false;
  rewardCallback = nullptr;
  DestroyRetired();
  ReloadCycle();
  SendLifecycle("ADMOB_Rewarded_End");
}

void GoogleAdsManager::OnRewardedImpression() {
  Print("Rewarded ad recorded an impression.");
}

void GoogleAdsManager::OnRewardedClicked() {
  Print("Rewarded ad recorded a click.");
}

void GoogleAdsManager::OnRewardedFailed(const AdError& error) {
  Print("Rewarded ad failed to show with error: " + error.GetMessage());
  // A show can fail without the opened event having come, so the flag is cleared here too.
  RewardedLoaded = false;
  // A failed show does give the caller an answer, false, unlike a close without a reward. It goes
  // out before the reload cycle starts.
  ReportReward(false);
  DestroyRetired();
  ReloadCycle();
  SendLifecycle("ADMOB_Reward_Error");
}

void GoogleAdsManager::OnRewardedPaid(const std::optional<AdValue>& value) {
  PaidText("Rewarded ad received a paid event.", value);
  AdUnitRevenueCallBack("ad_impression_Admob_Rewarded", value);
  AdUnitRevenueCallBack("all_ad_impression_Rewarded", value);
  AllAdsImpression(value);
}

// ---- Rewarded interstitial

void GoogleAdsManager::OnRewardedInterstitialOpened() {
  Print("Rewarded intersitial ad opening.");
  RewardedInterstitialLoaded = false;
  CanShowAppOpen = false;
  // The rewarded format sends the same lifecycle names, so these events count both formats
  // together. Only the paid events tell them apart.
  SendLifecycle("ADMOB_Rewarded_Shown");
}

void GoogleAdsManager::OnRewardedInterstitialClosed() {
  Print("Rewarded intersitial ad closed.");
  RewardedInterstitialLoaded = false;
  // Both rewarded formats share this one callback field, so whichever closes clears it.
  rewardCallback = nullptr;
  DestroyRetired();
  ReloadCycle();
  SendLifecycle("ADMOB_Rewarded_End");
}

void GoogleAdsManager::OnRewardedInterstitialImpression() {
  Print("Rewarded intersitial ad recorded an impression.");
}

void GoogleAdsManager::OnRewardedInterstitialClicked() {
  Print("Rewarded intersitial ad recorded a click.");
}

void GoogleAdsManager::OnRewardedInterstitialFailed(const AdError& error) {
  Print("Rewarded intersitial ad failed to show with error: " + error.GetMessage());
  RewardedInterstitialLoaded = false;
  ReportReward(false);
  DestroyRetired();
  ReloadCycle();
  SendLifecycle("ADMOB_Reward_Error");
}

void GoogleAdsManager::OnRewardedInterstitialPaid(const std::optional<AdValue>& value) {
  PaidText("Rewarded intersitial ad received a paid event.", value);
  // These names differ from those of the rewarded format, which keeps the revenue of the two
  // separate.
  AdUnitRevenueCallBack("ad_impression_Admob_Rewrded_inter", value);
  AdUnitRevenueCallBack("all_ad_impression_Rewrded_inter", value);
  AllAdsImpression(value);
}

// ---- App-open

void GoogleAdsManager::OnAppOpenOpened() {
  Print("App open ad opened.");
  CanShowAppOpen = false;
  // Hides the AdMob banner and the in-house placements; the next two lines do the same for the
  // other networks. The AdMob view is only hidden, so it can come back once the app-open ad is
  // done.
  HideBanner();
  if (LevelPlayAdsManager* levelPlay = LevelPlayAdsManager::Instance()) levelPlay->HideBanner();
  if (MaxAdsManager* max = MaxAdsManager::Instance()) max->HideBanner();
  Debug::Log("ormel => Banner Hide");
  SendLifecycle("ADMOB_AppOpen_Shown");
  Debug::Log("ormel => AppOpen Loaded And Open");
}

void GoogleAdsManager::OnAppOpenClosed() {
  Debug::Log("ormel => Loading...AppOpen Closed");
  DestroyRetired();
  // Brings back the banner hidden when the ad opened. The app-open format does not use the reload
  // cycle: it restores the banner and loads its own next ad.
  ShowManagerBanner();
  LoadAppOpenAd();
  SendLifecycle("ADMOB_AppOpen_End");
}

void GoogleAdsManager::OnAppOpenImpression() {
  Print("App open ad recorded an impression.");
}

void GoogleAdsManager::OnAppOpenClicked() {
  Print("App open ad recorded a click.");
}

void GoogleAdsManager::OnAppOpenFailed(const AdError& error) {
  Debug::Log("ormel => Loading...AppOpen Failed");
  Print("App open ad failed to show with error: " + error.GetMessage());
  DestroyRetired();
  LoadAppOpenAd();
  // Also needed when the ad had opened before failing, since OnAppOpenOpened has then hidden the
  // banners.
  ShowManagerBanner();
  SendLifecycle("ADMOB_AppOpen_Error");
}

void GoogleAdsManager::OnAppOpenPaid(const std::optional<AdValue>& value) {
  PaidText("App open ad received a paid event.", value);
  AdUnitRevenueCallBack("ad_impression_Admob_AppOpen", value);
  AdUnitRevenueCallBack("all_ad_impression_AppOpen", value);
  AllAdsImpression(value);
}
