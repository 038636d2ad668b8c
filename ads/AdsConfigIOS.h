/*
 * Declares the iOS asset as plain public fields with starting values, plus the list through which
 * the loader sets them by name. The downloaded JSON does not reach this asset, so its values come
 * from the text asset or the stored data.
 */
#pragma once
// The iOS ad ids: filled like the Android ones, read by nothing after that.
#include <span>
#include <string>

#include "ads/AdsConfigField.h"
#include "platform/core/behaviour.h"
#include "platform/core/registry.h"

class AdsConfigIOS : public ScriptableObject {
 public:
  std::string LowBanner = "default";
  std::string BannerID = "default";
  std::string AppOpenID = "default";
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
  // Text here, while the Android asset has an int: a value is stored as written, with no number
  // parsing that could fail.
  std::string BundleCode = "0";
  std::string APPID = "default";
  // Starts empty rather than as "default", so an unset link can be told from a set one.
  std::string JsonLink;

  // Every public field, in declaration order.
  static std::span<const AdsConfigField<AdsConfigIOS>> Fields();

  static void Describe(TypeInfo<AdsConfigIOS>& t);
};
