#pragma once
// The game's single entry point for showing ads.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

// The one ad entry of the game.
class AdsManager : public Behaviour {
 public:
  // Set while the last applied ad-id record switches ads off for this version.
  bool Disable = false;

  static AdsManager* Instance();
  void Awake() override;
  virtual void ShowAds();
  virtual void ShowRewardedAds();
  // The reload cycle; nothing is loaded yet.
  virtual void LoadAd() {}

  static void Describe(TypeInfo<AdsManager>& t);

 private:
  static Ref<AdsManager> _Instance;
};
