#pragma once
// The LevelPlay adapter: the part AdsManager calls (start, readiness, shows, loads, the banner).
#include <functional>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

class LevelPlayAdsManager : public Behaviour {
 public:
  // The first instance created; read directly, never searched for.
  static Ref<LevelPlayAdsManager> _Instance;
  static LevelPlayAdsManager* Instance() { return _Instance.get(); }
  void Awake() override;

  virtual void Init() {}

  virtual bool isInterstitialLoaded() { return false; }
  virtual void ShowInterstitialAd() {}
  virtual void LoadInterstitial() {}
  virtual bool isRewardedLoaded() { return false; }
  virtual void ShowRewardedAd(std::function<void(bool)>) {}
  virtual void LoadRewarded() {}

  virtual void ShowBanner() {}
  // Destroys the banner.
  virtual void HideBanner() {}

  static void Describe(TypeInfo<LevelPlayAdsManager>& t);
};
