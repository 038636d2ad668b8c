#pragma once
// The LevelPlay adapter: SDK start, the banner stage after AdMob, the interstitial and rewarded
// video, and the revenue of each paid impression.
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/core/routine.h"

class AdsConfigAndroid;
class LevelPlaySdk;
struct LevelPlayAdInfo;
struct LevelPlayError;
struct LevelPlayImpressionData;
struct LevelPlayPlacement;

class LevelPlayAdsManager : public Behaviour {
 public:
  // Prints the diagnostic lines.
  bool ShowDebug = false;
  // The result callback of the rewarded show in progress; dropped once it has been called.
  std::function<void(bool)> rewardCallback;
  Ref<AdsConfigAndroid> ads;

  // The first instance created; read directly, never searched for.
  static Ref<LevelPlayAdsManager> _Instance;
  static LevelPlayAdsManager* Instance() { return _Instance.get(); }

  ~LevelPlayAdsManager() override;
  void Awake() override;
  void Start() override;

  // Starts the SDK (again on every call) and subscribes the banner and impression handlers.
  virtual void Init();

  // An empty app key starts the next stage of the chain at once and still asks the SDK.
  virtual void ShowBanner();
  // Destroys the banner; the SDK has no separate hide.
  virtual void HideBanner();

  virtual bool isInterstitialLoaded();
  virtual void ShowInterstitialAd();
  virtual void LoadInterstitial();
  virtual bool isRewardedLoaded();
  // Not available: nothing shows and the callback is never called.
  virtual void ShowRewardedAd(std::function<void(bool)> callback);
  virtual void LoadRewarded();

  // The next stage of the banner chain: MAX when it has a banner unit, else the in-house banner.
  Routine OnBannerFailed();

  // Null data, or data whose revenue cannot be trusted, sends nothing.
  void ImpressionSuccessEvent(const LevelPlayImpressionData* data);
  void AdUnitRevenueCallBack(std::string_view eventName, const LevelPlayImpressionData* data);
  void AllAdsImpression(const LevelPlayImpressionData* data);

  void LoadDebugger();
  void AppOpenState(bool status);
  // Kept for designer wiring; the SDK never raises them.
  void RewardedVideoAvailabilityChangedEvent(bool canShowAd);
  void RewardedVideoAdOpenedEvent();

  // Writes the text with the adapter's prefix, only when ShowDebug is set.
  void Logger(std::string_view text) const;

  static void Describe(TypeInfo<LevelPlayAdsManager>& t);

 private:
  std::string Key() const;
  LevelPlaySdk* Sdk() const;

  void SdkInitializationCompletedEvent();
  void SubscribeBanner(LevelPlaySdk& sdk);
  void SubscribeInterstitial(LevelPlaySdk& sdk);
  void SubscribeRewarded(LevelPlaySdk& sdk);
  void SubscribeImpression(LevelPlaySdk& sdk);

  void BannerOnAdLoadedEvent(const LevelPlayAdInfo& info);
  void BannerOnAdLoadFailedEvent(const LevelPlayError& error);
  void BannerOnAdClickedEvent(const LevelPlayAdInfo& info);
  void BannerOnAdScreenPresentedEvent(const LevelPlayAdInfo& info);
  void BannerOnAdScreenDismissedEvent(const LevelPlayAdInfo& info);
  void BannerOnAdLeftApplicationEvent(const LevelPlayAdInfo& info);

  void InterstitialOnAdReadyEvent(const LevelPlayAdInfo& info);
  void InterstitialOnAdLoadFailed(const LevelPlayError& error);
  void InterstitialOnAdOpenedEvent(const LevelPlayAdInfo& info);
  void InterstitialOnAdClickedEvent(const LevelPlayAdInfo& info);
  void InterstitialOnAdShowSucceededEvent(const LevelPlayAdInfo& info);
  void InterstitialOnAdShowFailedEvent(const LevelPlayError& error, const LevelPlayAdInfo& info);
  void InterstitialOnAdClosedEvent(const LevelPlayAdInfo& info);

  void RewardedVideoOnAdReadyEvent(const LevelPlayAdInfo& info);
  void RewardedVideoOnAdLoadFailedEvent(const LevelPlayError& error);
  void RewardedVideoOnAdOpenedEvent(const LevelPlayAdInfo& info);
  void RewardedVideoOnAdClosedEvent(const LevelPlayAdInfo& info);
  void RewardedVideoOnAdShowFailedEvent(const LevelPlayError& error, const LevelPlayAdInfo& info);
  void RewardedVideoOnAdRewardedEvent(const LevelPlayPlacement& placement,
                                      const LevelPlayAdInfo& info);
  void RewardedVideoOnAdClickedEvent(const LevelPlayPlacement& placement,
                                     const LevelPlayAdInfo& info);

  // The result callback of the show in progress, called at most once.
  void ReportReward(bool earned);

  // "code: C, description : D" with the SDK's text made safe for one log line.
  static std::string ErrorText(std::string_view codeLabel, const LevelPlayError& error);

  mutable bool m_missingConfigLogged = false;
};
