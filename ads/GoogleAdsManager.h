#pragma once
// The AdMob adapter: SDK start, the full-screen formats, the app-open expiry and gate, the
// foreground hook, and the banner and native banner that open the two fallback chains.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads_sdk/admob_ads.h"
#include "platform/ads_sdk/admob_types.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/core/routine.h"
#include "platform/device/date_time.h"

class AdsConfigAndroid;

class GoogleAdsManager : public Behaviour {
 public:
  // Prints the SDK diagnostics to the console.
  bool DebugMode = false;
  // The app-open gate of the whole ads layer.
  bool CanShowAppOpen = true;
  // A rewarded ad is loaded and has not been opened.
  bool RewardedLoaded = false;
  bool RewardedInterstitialLoaded = false;
  Ref<AdsConfigAndroid> ads;

  // How long a loaded app-open ad may be shown.
  static constexpr std::chrono::hours APPOPEN_TIMEOUT{4};

  ~GoogleAdsManager() override;

  static GoogleAdsManager* Instance();
  void Awake() override;
  void Start() override;

  // Starts the SDK and the foreground hook; the flag has no effect.
  virtual void Init(bool initialize);
  void InitializeAdmob(bool initialize);

  virtual bool isInterstitialLoaded();
  virtual void ShowInterstitialAd();
  virtual void LoadInterstitialAd();

  virtual void ShowRewardedAd(std::function<void(bool)> callback);
  virtual void LoadRewardedAd();
  bool isRewardedLoaded() const { return RewardedLoaded; }

  virtual void LoadRewardedInterstitialAd();
  void ShowRewardedInterstitialAd(std::function<void(bool)> callback);
  bool isRewardedInterLoaded() const { return RewardedInterstitialLoaded; }

  virtual bool IsAppOpenAdAvailable();
  virtual void LoadAppOpenAd();
  // Closes the gate whatever follows.
  virtual void ShowAppOpenAd();
  void DestroyAppOpenAd();

  // The foreground hook; called on the SDK's thread.
  void OnAppStateChanged(AppState state);

  void ClearMemory();
  void Print(std::string_view text) const;
  void AdUnitRevenueCallBack(std::string_view eventName, const std::optional<AdValue>& value);
  void AllAdsImpression(const std::optional<AdValue>& value);

  // Shows the kept banner or asks for a new one, by the ad manager's hide setting.
  virtual void ShowBanner();
  // The view stays loaded and can be shown again.
  virtual void HideBanner();
  virtual void DestroyBanner();
  virtual void ShowNativeBanner();
  virtual void HideNativeBanner();
  virtual void DestroyNativeBanner();
  // A native banner view exists, shown or hidden.
  virtual bool NativeStatus();

  static void Describe(TypeInfo<GoogleAdsManager>& t);

 private:
  void HandleInitCompleteAction(const InitializationStatus& status);
  void InitializeAppOpen();
  static AdRequest CreateAdRequest() { return {}; }
  bool RamTierMet() const;
  // The unit of that field as it stands now; empty when none.
  std::string UnitId(std::string AdsConfigAndroid::*field) const;

  // The banner chain's AdMob stages; the failure routines wait real time.
  void RequestBanner();
  void RequestSecondBanner();
  Routine OnBannerFailed();
  // Replaces the banner view with a new one for `id` and loads it; no view for kind None.
  void LoadBannerView(const std::string& id, bool second);
  void RequestNativeBanner();
  Routine OnNativeFailed();
  // A banner-view handler handed to the main thread; it is dropped there when the view in `slot`
  // is no longer the one that raised it.
  using ViewSlot = std::shared_ptr<BannerView> GoogleAdsManager::*;
  template <class... Args>
  std::function<void(Args...)> ForView(ViewSlot slot, void (GoogleAdsManager::*method)(Args...));
  // Subscribes the view's handlers (its close handler is shared) and asks it for an ad.
  void LoadView(ViewSlot slot, void (GoogleAdsManager::*loaded)(),
                void (GoogleAdsManager::*failed)(const LoadAdError&),
                void (GoogleAdsManager::*opened)(),
                void (GoogleAdsManager::*paid)(const std::optional<AdValue>&));

  // Banner-view handlers, on the main thread.
  void OnFirstBannerLoaded();
  void OnFirstBannerFailed(const LoadAdError& error);
  void OnFirstBannerOpened();
  void OnSecondBannerLoaded();
  void OnSecondBannerFailed(const LoadAdError& error);
  void OnSecondBannerOpened();
  void OnBannerClosed();
  void OnBannerPaid(const std::optional<AdValue>& value);
  void OnNativeLoaded();
  void OnNativeLoadFailed(const LoadAdError& error);
  void OnNativeOpened();
  void OnNativePaid(const std::optional<AdValue>& value);

  // Load answers, on the main thread.
  void OnInterstitialLoaded(std::shared_ptr<InterstitialAd> ad, std::optional<LoadAdError> error);
  void OnRewardedLoaded(std::shared_ptr<RewardedAd> ad, std::optional<LoadAdError> error);
  void OnRewardedInterstitialLoaded(std::shared_ptr<RewardedInterstitialAd> ad,
                                    std::optional<LoadAdError> error);
  void OnAppOpenLoaded(std::shared_ptr<AppOpenAd> ad, std::optional<LoadAdError> error);

  // Per-ad handlers, on the main thread.
  void OnInterstitialOpened();
  void OnInterstitialClosed();
  void OnInterstitialImpression();
  void OnInterstitialClicked();
  void OnInterstitialFailed(const AdError& error);
  void OnInterstitialPaid(const std::optional<AdValue>& value);
  void OnRewardedOpened();
  void OnRewardedClosed();
  void OnRewardedImpression();
  void OnRewardedClicked();
  void OnRewardedFailed(const AdError& error);
  void OnRewardedPaid(const std::optional<AdValue>& value);
  void OnRewardedInterstitialOpened();
  void OnRewardedInterstitialClosed();
  void OnRewardedInterstitialImpression();
  void OnRewardedInterstitialClicked();
  void OnRewardedInterstitialFailed(const AdError& error);
  void OnRewardedInterstitialPaid(const std::optional<AdValue>& value);
  void OnAppOpenOpened();
  void OnAppOpenClosed();
  void OnAppOpenImpression();
  void OnAppOpenClicked();
  void OnAppOpenFailed(const AdError& error);
  void OnAppOpenPaid(const std::optional<AdValue>& value);
  void OnRewardEarned(const Reward& reward);
  void OnRewardedInterstitialRewardEarned(const Reward& reward);

  // The foreground hook's second step, on the main thread.
  void ShowAppOpenOnForeground(AppState state);

  // The result callback of the last rewarded request, called at most once.
  void ReportReward(bool earned);
  // An ad that is replaced or dropped is destroyed, unless it is on screen: that one goes once
  // it closes or fails to show.
  void Release(std::shared_ptr<FullScreenAd> ad);
  // The ad on screen is done: destroys what was kept for it.
  void DestroyRetired();
  void PaidText(std::string_view sentence, const std::optional<AdValue>& value) const;

  std::function<void(bool)> rewardCallback;
  std::shared_ptr<BannerView> bannerView;
  std::shared_ptr<BannerView> nativeBanner;
  std::shared_ptr<InterstitialAd> interstitialAd;
  std::shared_ptr<RewardedAd> rewardedAd;
  std::shared_ptr<RewardedInterstitialAd> rewardedInterstitialAd;
  std::optional<DateTime::TimePoint> appOpenExpireTime;
  std::shared_ptr<AppOpenAd> appOpenAd;
  std::vector<std::shared_ptr<FullScreenAd>> m_retired;
  const FullScreenAd* m_onScreen = nullptr;

  static Ref<GoogleAdsManager> _Instance;
};
