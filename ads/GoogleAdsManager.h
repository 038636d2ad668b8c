#pragma once
// The AdMob adapter: the part AdsManager calls (readiness, shows, loads, banners, the app-open
// gate).
#include <functional>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

class GoogleAdsManager : public Behaviour {
 public:
  // The app-open gate of the whole ads layer.
  bool CanShowAppOpen = true;
  // A rewarded ad is loaded and has not been opened.
  bool RewardedLoaded = false;
  bool RewardedInterstitialLoaded = false;

  static GoogleAdsManager* Instance();
  void Awake() override;

  virtual void Init(bool initialize);

  virtual bool isInterstitialLoaded() { return false; }
  virtual void ShowInterstitialAd() {}
  virtual void LoadInterstitialAd() {}
  virtual void ShowRewardedAd(std::function<void(bool)> callback);
  virtual void LoadRewardedAd() {}
  virtual void LoadRewardedInterstitialAd() {}

  virtual bool IsAppOpenAdAvailable() { return false; }
  virtual void LoadAppOpenAd() {}
  // Closes the gate whatever follows.
  virtual void ShowAppOpenAd() { CanShowAppOpen = false; }

  virtual void ShowBanner() {}
  virtual void HideBanner() {}
  virtual void DestroyBanner() {}
  virtual void ShowNativeBanner() {}
  virtual void HideNativeBanner() {}
  virtual void DestroyNativeBanner() {}
  // A native banner view exists, shown or hidden.
  virtual bool NativeStatus() { return false; }

  static void Describe(TypeInfo<GoogleAdsManager>& t);

 private:
  static Ref<GoogleAdsManager> _Instance;
};
