#pragma once
// The Android ad-unit ids, app keys and store names that every network adapter reads at each load.
#include <span>
#include <string>

#include "ads/AdsConfigField.h"
#include "platform/core/behaviour.h"
#include "platform/core/registry.h"

class AdsConfigAndroid : public ScriptableObject {
 public:
  std::string LowBanner = "default";
  std::string BannerID = "default";
  std::string AppOpenID = "default";
  std::string LowAppOpenID = "default";
  std::string LowInterstitialID = "default";
  std::string InterstitialID = "default";
  std::string RewardedID = "default";
  std::string RewardedInterstitial = "default";
  std::string NativeBanner = "default";
  std::string LowNativeBanner = "default";
  std::string AdmobAppID = "default";
  std::string AppLovinBannerID = "default";
  std::string AppLovinHighAppOpenID = "default";
  std::string AppLovinLowAppOpenID = "default";
  std::string AppLovinInterstitialID = "default";
  std::string AppLovinRewardedID = "default";
  std::string AppLovinNativeBannerID = "default";
  std::string LevelPlayKey = "default";
  std::string AppName = "default";
  std::string PackageName = "default";
  std::string Version = "default";
  int BundleCode = 1;
  std::string KeystoreName = "default";
  // Signing secrets are never built in: the text asset supplies this one.
  std::string KeystorePassword;
  std::string JsonLink;

  // Every public field, in declaration order.
  static std::span<const AdsConfigField<AdsConfigAndroid>> Fields();

  static void Describe(TypeInfo<AdsConfigAndroid>& t);
};
