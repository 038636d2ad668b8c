// The full-screen half of AdsManager: network order strings, the interstitial and rewarded walks,
// the reload cycle and the banner refresh countdown.
#include "ads/AdsManager.h"
#include "ads/GoogleAdsManager.h"
#include "ads/LevelPlayAdsManager.h"
#include "ads/MaxAdsManager.h"
#include "platform/app_services/app_services.h"
#include "platform/core/guarded_call.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "services/InHouseAdsController.h"
#include "services/InHouseManager.h"
#include "services/PopupView.h"

namespace {

// A asks Google, I LevelPlay and M MAX, in that order. SetDefualtVlaue uses it after a failed
// fetch and CheckNullValue for a blank order; it holds no fallback letter.
constexpr const char* kDefaultOrder = "AIM";

// Unset, empty or white space only.
bool Blank(const std::optional<std::string>& value) {
  if (!value) return true;
  return value->find_first_not_of(" \t\n\r\f\v") == std::string::npos;
}

// One letter per network, and a few fallback letters at most. Every other letter of a walk writes
// an analytics event, so a remote value past this is refused rather than walked.
constexpr std::size_t kMaxOrderLength = 32;

// The remote value of `key`; unset when it is too long to be an order string.
std::optional<std::string> OrderValue(RemoteConfig& remote, const char* key) {
  // A value of 32 characters passes and one of 33 comes back unset, which CheckNullValue later
  // treats like a blank one and replaces with the default. An empty string passes here and is
  // caught there.
  std::string value = remote.GetValue(key).StringValue;
  if (value.size() <= kMaxOrderLength) return value;
  Debug::LogError(std::string("Remote => ") + key + " is not a network order and is not used");
  return std::nullopt;
}

// A walk started before an order is set fails here with the name of the missing value, instead of
// passing for an empty order that serves nothing. The reference points into the AdsManager field,
// so callers take a copy.
const std::string& OrderOf(const std::optional<std::string>& value, const char* name) {
  if (!value) throw NullReferenceError(std::string(name) + " is not set yet");
  return *value;
}

PopupView& Popup() {
  PopupView* popup = PopupView::Instance();
  if (!popup) throw NullReferenceError("PopupView is missing");
  return *popup;
}

}  // namespace

// ---- Remote configuration

void AdsManager::CheckRemoteConfigValues() {
  Debug::Log("Remote => Fetching data...");
  AppServices* services = AppServices::Current();
  if (!services) return;
  // The answer can arrive after this AdsManager is gone; the Ref then yields null and the answer
  // is dropped.
  Ref<AdsManager> self(this);
  services->remoteConfig.FetchAsync(0, [self](const FetchTask& task) {
    if (AdsManager* ads = self.get()) ads->FetchComplete(task);
  });
}

// Ends in one of two ways once the services are there: an unfinished or failed fetch schedules the
// default orders, and a successful one is activated first and read afterwards.
void AdsManager::FetchComplete(const FetchTask& fetchTask) {
  if (!fetchTask.IsCompleted) {
    Debug::LogError("Remote => Retrieval hasn't finished.");
    StartCoroutine(SetDefualtVlaue());
    return;
  }
  AppServices* services = AppServices::Current();
  if (!services) return;
  RemoteConfig& remote = services->remoteConfig;
  const ConfigInfo info = remote.Info();
  // A completed task only says the fetch has ended; whether it brought data is in LastFetchStatus,
  // so both are checked.
  if (info.LastFetchStatus != LastFetchStatus::Success) {
    Debug::LogError(std::string("Remote => FetchComplete was unsuccessful\nLastFetchStatus: ") +
                    LastFetchStatusName(info.LastFetchStatus));
    StartCoroutine(SetDefualtVlaue());
    return;
  }
  Ref<AdsManager> self(this);
  // Fetched values take effect only with activation, so they are read in this callback and not
  // before. Manager and services are both looked up again because either may have gone in the
  // meantime. The activation flag is not consulted: the values are read whichever way it stands.
  remote.ActivateAsync([self](bool) {
    AdsManager* ads = self.get();
    AppServices* live = AppServices::Current();
    if (!ads || !live) return;
    const ConfigInfo activated = live->remoteConfig.Info();
    Debug::Log("Remote => Remote data loaded and ready for use. Last fetch time " +
               activated.FetchTime.ToString() + ".");
    ads->interstitial_value = OrderValue(live->remoteConfig, "interstitial");
    ads->rewarded_value = OrderValue(live->remoteConfig, "rewarded");
    ads->StartCoroutine(ads->CheckNullValue());
  });
}

// Overwrites both orders whatever they hold, unlike CheckNullValue, which fills only the blank
// ones.
Routine AdsManager::SetDefualtVlaue() {
  co_await RealSeconds(0.5);
  interstitial_value = kDefaultOrder;
  rewarded_value = kDefaultOrder;
}

// Each order is judged by itself: a rewarded value of "  " with an interstitial value of "MA" ends
// as "AIM" and "MA".
Routine AdsManager::CheckNullValue() {
  co_await RealSeconds(0.5);
  if (Blank(rewarded_value)) {
    rewarded_value = kDefaultOrder;
    Debug::Log("Remote => Rewarded Defualt Called");
  }
  if (Blank(interstitial_value)) {
    interstitial_value = kDefaultOrder;
    Debug::Log("Remote => interstitial Defualt Called");
  }
}

// ---- Interstitial

void AdsManager::InterstitialAds() {
  // Coming back from a full-screen ad is also a return to the foreground, which would open an
  // app-open ad on top of it; the lowered flag stops that. The network path leaves it lowered, and
  // LoadingAds is one place that raises it again. The in-house path raises it itself below.
  Google().CanShowAppOpen = false;
  if (!NoAdsPurchased()) {
    ShowAds_RemoteConfig();
    return;
  }
  InHouseAd().ShowAd();
  Google().CanShowAppOpen = true;
}

// Every letter is visited; once one network was asked, later network letters do nothing, while a
// letter that names no network falls back each time it is met.
void AdsManager::ShowAds_RemoteConfig() {
  // The walk runs on its own copy, so a new remote value stored while a network is being asked
  // cannot invalidate the loop.
  const std::string order = OrderOf(interstitial_value, "interstitial_value");
  bool served = false;
  for (char letter : order) {
    switch (letter) {
      case 'A':
        if (!served && Google().isInterstitialLoaded()) {
          ShowAdmobAd();
          served = true;
        }
        break;
      case 'I':
        if (!served && LevelPlay().isInterstitialLoaded()) {
          ShowIronsourceAd();
          served = true;
        }
        break;
      case 'M':
        if (!served && Max().isInterstitialLoaded()) {
          ShowMaxAd();
          served = true;
        }
        break;
      default:
        Debug::LogError(std::string("Unknown ad network: ") + letter);
        InHouseAd().ShowAd();
        Google().HideNativeBanner();
        Google().HideBanner();
        Max().HideBanner();
        Max().HideNativeBanner();
        LevelPlay().HideBanner();
        Google().CanShowAppOpen = true;
        // For an order such as "XY" this branch runs twice, yet the second LoadAd replaces the
        // first cycle, so one reload follows. The in-house ad and the event still happen once per
        // letter.
        LoadAd();
        LogEvent("Inter_Failed");
        break;
    }
  }
  // Fallback letters leave served false, so this is also logged after a walk that showed only the
  // in-house ad.
  if (!served) Debug::Log("No ads available.");
}

void AdsManager::ShowAdmobAd() {
  Debug::Log("Trying to show Admob ad");
  Google().ShowInterstitialAd();
}

void AdsManager::ShowIronsourceAd() {
  Debug::Log("Trying to show Ironsource ad");
  LevelPlay().ShowInterstitialAd();
}

void AdsManager::ShowMaxAd() {
  Debug::Log("Trying to show Max ad");
  Max().ShowInterstitialAd();
}

// ---- Rewarded

void AdsManager::RewardedAds(std::function<void()> rewardedAction) {
  // There is no NoAdsPurchased check on this path, unlike InterstitialAds: rewarded ads stay
  // available to players who bought the removal.
  Google().CanShowAppOpen = false;
  Rewarded_RemoteConfig(rewardedAction);
}

void AdsManager::Rewarded_RemoteConfig(const std::function<void()>& rewardedAction) {
  const std::string order = OrderOf(rewarded_value, "rewarded_value");
  bool served = false;
  for (char letter : order) {
    switch (letter) {
      case 'A':
        // Readiness at Google is the flag that OnRewardedLoaded sets, while the other two networks
        // are queried by a call.
        if (!served && Google().RewardedLoaded) {
          R_ShowAdmobAd(rewardedAction);
          served = true;
        }
        break;
      case 'I':
        if (!served && LevelPlay().isRewardedLoaded()) {
          R_ShowIronsourceAd(rewardedAction);
          served = true;
        }
        break;
      case 'M':
        if (!served && Max().isRewardedLoaded()) {
          R_ShowMaxAd(rewardedAction);
          served = true;
        }
        break;
      default:
        Debug::LogError(std::string("Unknown ad network: ") + letter);
        Popup().OnMessagePopUp("Uh-Oh",
                               "Sorry, no ad is available at the moment. Please try again later.");
        Google().CanShowAppOpen = true;
        LoadAd();
        LogEvent("Rewarded_Failed");
        break;
    }
  }
  if (!served) Debug::Log("No ads available.");
}

// Gives the three networks one common callback: true runs the caller's action, false shows the
// reminder popup. If the AdsManager is gone by then the popup is skipped, but an earned reward is
// still paid out, because the callback owns the action.
std::function<void(bool)> AdsManager::RewardResult(std::function<void()> rewardedAction) {
  Ref<AdsManager> self(this);
  return [self, action = std::move(rewardedAction)](bool rewarded) {
    AdsManager* ads = self.get();
    GuardedCall(CallSite(ads), "the rewarded result", [&] {
      if (!rewarded) {
        if (ads) ads->WatchCompleteAdPopUp();
        return;
      }
      // Calling an empty std::function throws, so a caller may pass none.
      if (action) action();
    });
  };
}

void AdsManager::R_ShowAdmobAd(std::function<void()> rewardedAction) {
  Debug::Log("Trying to show Admob ad");
  Google().ShowRewardedAd(RewardResult(std::move(rewardedAction)));
}

void AdsManager::R_ShowIronsourceAd(std::function<void()> rewardedAction) {
  Debug::Log("Trying to show Ironsource ad");
  LevelPlay().ShowRewardedAd(RewardResult(std::move(rewardedAction)));
}

void AdsManager::R_ShowMaxAd(std::function<void()> rewardedAction) {
  Debug::Log("Trying to show Max ad");
  Max().ShowRewardedAd(RewardResult(std::move(rewardedAction)));
}

void AdsManager::WatchCompleteAdPopUp() {
  Popup().OnMessagePopUp("Attention", "Watch the full ad to receive your reward.");
}

// ---- Reload cycle

// Only one cycle runs: calls in quick succession end in one reload, 1 s after the last.
void AdsManager::LoadAd() {
  if (co) StopCoroutine(co);
  co = StartCoroutine(LoadingAds());
  Time::timeScale(1);
}

Routine AdsManager::LoadingAds() {
  ClearMemory();
  co_await RealSeconds(1);
  // Looked up after the wait, since a reference taken before it could outlive the manager. A
  // missing one throws here and ends the cycle before anything is requested.
  GoogleAdsManager& google = Google();
  google.CanShowAppOpen = true;
  // Interstitial and app-open requests stop after the removal purchase; the rewarded formats are
  // still requested. Asking only when nothing is ready matters because LoadInterstitialAd drops
  // the ad it holds.
  if (!google.isInterstitialLoaded() && !NoAdsPurchased()) google.LoadInterstitialAd();
  if (!google.RewardedInterstitialLoaded) google.LoadRewardedInterstitialAd();
  if (!google.RewardedLoaded) google.LoadRewardedAd();
  if (!google.IsAppOpenAdAvailable() && !NoAdsPurchased()) google.LoadAppOpenAd();
  // Resolved only now, so a missing LevelPlay manager does not hold back the Google requests
  // above.
  LevelPlayAdsManager& levelPlay = LevelPlay();
  if (!levelPlay.isInterstitialLoaded() && !NoAdsPurchased()) levelPlay.LoadInterstitial();
  if (!levelPlay.isRewardedLoaded()) levelPlay.LoadRewarded();
}

// ---- Banner refresh

Routine AdsManager::RefreshBanner() {
  // Written as a negation so that NaN is refused along with zero and negative times.
  if (!(bannerRefreshTime > 0)) {
    Debug::LogError(
        "ormel => bannerRefreshTime must be greater than 0; the banner is not refreshed");
    co_return;
  }
  timeLeft = bannerRefreshTime;
  Debug::Log("Banner Refreshing");
  // Counts in whole steps, so a fraction rounds up: 45 takes 45 waits, while 2.5 goes 1.5, 0.5,
  // -0.5 and takes three. The reset below clears that negative rest. Seconds runs on game time, so
  // a paused game holds the countdown.
  while (timeLeft > 0) {
    co_await Seconds(1);
    timeLeft -= 1;
  }
  timeLeft = 0;
  BannerRefresh();
  Debug::Log("Banner Refreshed..........");
}

void AdsManager::BannerRefresh() {
  if (refreshCoroutine) StopCoroutine(refreshCoroutine);
  ShowBanner();
}

InHouseManager& AdsManager::InHouseAd() {
  return Placement(&InHouseAdsController::InHouseAd);
}
