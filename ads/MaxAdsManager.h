#pragma once
// The MAX adapter: SDK start, the interstitial, rewarded and two app-open units, the banner and
// the medium rectangle (the native banner), their event handlers and the in-house fallbacks.
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/core/routine.h"

class AdsConfigAndroid;
struct MaxAdInfo;
struct MaxErrorInfo;
struct MaxReward;
struct MaxSdkConfiguration;

class MaxAdsManager : public Behaviour {
 public:
  // Writes the SDK diagnostics to the console.
  bool ShowDebug = false;
  // The SDK key, set in the scene's configuration: 86 letters, digits, "-" and "_".
  std::string SdkKey;
  Ref<AdsConfigAndroid> ads;
  // Copies of the MAX ids of `ads`; an empty one means MAX has no unit of that kind.
  std::string LowAppOpenAdUnitId;
  std::string HighAppOpenAdUnitId;
  std::string bannerAdUnitId;
  std::string adUnitId;
  std::string RewardedadUnitId;
  std::string mrecAdUnitId;
  // The medium rectangle is shown and has not been hidden, destroyed or failed since.
  bool NativeState = false;

  ~MaxAdsManager() override;

  static MaxAdsManager* Instance();
  void Awake() override;
  void Start() override;

  // Copies the MAX ids from the Android ad-id configuration again.
  virtual void GetIds();
  // Starts the SDK on a device that meets the RAM tier; a second call subscribes nothing twice.
  virtual void Init();

  void InitializeHighAppOpen();
  void InitializeLowAppOpen();
  void InitializeInterstitialAds();
  void InitializeRewardedAds();
  void InitializeBannerAds();
  void InitializeMRECAds();

  void LoadHighAppOpenAd();
  void LoadLowAppOpenAd();
  virtual bool IsHighAppOpenAdAvailable();
  bool IsLowAppOpenAdAvailable();
  // Both close the app-open gate whether or not an ad is ready.
  virtual void ShowHighAppOpenAd();
  void ShowLowAppOpenAd();

  virtual void LoadInterstitial();
  virtual bool isInterstitialLoaded();
  virtual void ShowInterstitialAd();

  virtual void LoadRewardedAd();
  virtual bool isRewardedLoaded();
  // Not loaded: nothing shows and the callback is never called. A shown ad calls it at most once.
  virtual void ShowRewardedAd(std::function<void(bool)> callback);

  virtual void ShowBanner();
  bool CanLoadBanner();
  virtual void HideBanner();
  virtual void DestroyBanner();

  virtual void ShowNativeBanner();
  bool CanLoadNativeBanner() const;
  virtual void HideNativeBanner();
  virtual void DestroyNativeBanner();
  virtual bool NativeStatus() { return NativeState; }

  void OpenDebugger();
  // Sets the AdMob adapter's app-open gate.
  void AppOpenState(bool state);
  void Logger(std::string_view text) const;

  // Revenue events of one paid impression; the information is checked before anything is sent.
  void AdUnitRevenueCallBack(std::string_view eventName, const MaxAdInfo& info);
  void AllAdsImpression(const MaxAdInfo& info);

  // Medium-rectangle handlers, on the main thread.
  void OnMRecAdLoadedEvent(const std::string& unit, const MaxAdInfo& info);
  void OnMRecAdLoadFailedEvent(const std::string& unit, const MaxErrorInfo& error);
  void OnMRecAdClickedEvent(const std::string& unit, const MaxAdInfo& info);
  void OnMRecAdRevenuePaidEvent(const std::string& unit, const MaxAdInfo& info);
  void OnMRecAdExpandedEvent(const std::string& unit, const MaxAdInfo& info);
  void OnMRecAdCollapsedEvent(const std::string& unit, const MaxAdInfo& info);

  static void Describe(TypeInfo<MaxAdsManager>& t);

  // The four full-screen units; the SDK's events are per format, so both app-open units share
  // the app-open events.
  enum class FullScreen { HighAppOpen, LowAppOpen, Interstitial, Rewarded };

 private:
  bool RamTierMet() const;
  void OnSdkInitializedEvent(const MaxSdkConfiguration& configuration);
  void SubscribeFullScreen(FullScreen unit);

  // Full-screen handlers, on the main thread; `format` names the unit they were subscribed for.
  void OnAdLoadedEvent(FullScreen format, const std::string& unit, const MaxAdInfo& info);
  void OnAdLoadFailedEvent(FullScreen format, const std::string& unit, const MaxErrorInfo& error);
  void OnAdDisplayedEvent(FullScreen format, const std::string& unit, const MaxAdInfo& info);
  void OnAdDisplayFailedEvent(FullScreen format, const std::string& unit, const MaxErrorInfo& error,
                              const MaxAdInfo& info);
  void OnAdHiddenEvent(FullScreen format, const std::string& unit, const MaxAdInfo& info);
  void OnAdClickedEvent(FullScreen format, const std::string& unit, const MaxAdInfo& info);
  void OnFullScreenRevenuePaid(FullScreen format, const std::string& unit, const MaxAdInfo& info);
  void OnRewardedAdReceivedRewardEvent(const std::string& unit, const MaxReward& reward,
                                       const MaxAdInfo& info);

  // Banner handlers, on the main thread.
  void OnBannerAdLoadedEvent(const std::string& unit, const MaxAdInfo& info);
  void OnBannerAdLoadFailedEvent(const std::string& unit, const MaxErrorInfo& error);
  void OnBannerAdClickedEvent(const std::string& unit, const MaxAdInfo& info);
  void OnBannerAdRevenuePaidEvent(const std::string& unit, const MaxAdInfo& info);
  void OnBannerAdExpandedEvent(const std::string& unit, const MaxAdInfo& info);
  void OnBannerAdCollapsedEvent(const std::string& unit, const MaxAdInfo& info);

  // "ad_impression" with the six parameters.
  void OnAdRevenuePaidEvent(const std::string& unit, const MaxAdInfo& info);
  // The four events of one paid impression, or none when its revenue is no usable amount.
  void SendRevenue(std::string_view perNetwork, std::string_view perFormat, const std::string& unit,
                   const MaxAdInfo& info);

  // The result callback of the last rewarded request, called at most once.
  void ReportReward(bool earned);

  Routine OnBannerFailed();
  Routine OnNativeFailed();

  std::function<void(bool)> rewardCallback;
  bool m_missingIdsLogged = false;

  static Ref<MaxAdsManager> _Instance;
};
