#pragma once
// The MAX adapter: the part AdsManager and the ad-id loader call (start, readiness, shows, loads,
// banners, the high app-open unit).
#include <functional>
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

class MaxAdsManager : public Behaviour {
 public:
  // The medium-rectangle unit; empty when MAX has none.
  std::string mrecAdUnitId;

  static MaxAdsManager* Instance();
  void Awake() override;
  // Copies the MAX ids from the Android ad-id asset again.
  virtual void GetIds() {}

  virtual void Init() {}

  virtual bool isInterstitialLoaded() { return false; }
  virtual void ShowInterstitialAd() {}
  virtual void LoadInterstitial() {}
  virtual bool isRewardedLoaded() { return false; }
  // Not loaded: nothing shows and the callback is never called.
  virtual void ShowRewardedAd(std::function<void(bool)>) {}
  virtual void LoadRewardedAd() {}

  virtual bool IsHighAppOpenAdAvailable() { return false; }
  virtual void ShowHighAppOpenAd() {}

  virtual void ShowBanner() {}
  virtual void HideBanner() {}
  virtual void DestroyBanner() {}
  virtual void ShowNativeBanner() {}
  virtual void HideNativeBanner() {}
  virtual void DestroyNativeBanner() {}
  virtual bool NativeStatus() { return false; }

  static void Describe(TypeInfo<MaxAdsManager>& t);

 private:
  static Ref<MaxAdsManager> _Instance;
};
