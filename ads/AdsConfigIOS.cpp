/*
 * Gives the loader and the type registry one shared list of the iOS asset's fields. It has no
 * LowAppOpenID or LowInterstitialID, so a text-asset line naming either is logged as not found and
 * changes nothing.
 */
#include "ads/AdsConfigIOS.h"

#include <array>

std::span<const AdsConfigField<AdsConfigIOS>> AdsConfigIOS::Fields() {
  using I = AdsConfigIOS;
  // The span handed out refers to this array, so it has to outlive the call. Adding a field means
  // adding a row and raising the size together.
  static const std::array<AdsConfigField<I>, 22> fields{{
      {"LowBanner", &I::LowBanner},
      {"BannerID", &I::BannerID},
      {"AppOpenID", &I::AppOpenID},
      {"InterstitialID", &I::InterstitialID},
      {"RewardedID", &I::RewardedID},
      {"RewardedInterstitial", &I::RewardedInterstitial},
      {"NativeBanner", &I::NativeBanner},
      {"LowNativeBanner", &I::LowNativeBanner},
      {"AdmobAppID", &I::AdmobAppID},
      {"AppLovinBannerID", &I::AppLovinBannerID},
      {"AppLovinHighAppOpenID", &I::AppLovinHighAppOpenID},
      {"AppLovinLowAppOpenID", &I::AppLovinLowAppOpenID},
      {"AppLovinInterstitialID", &I::AppLovinInterstitialID},
      {"AppLovinRewardedID", &I::AppLovinRewardedID},
      {"AppLovinNativeBannerID", &I::AppLovinNativeBannerID},
      {"LevelPlayKey", &I::LevelPlayKey},
      {"AppName", &I::AppName},
      {"PackageName", &I::PackageName},
      {"Version", &I::Version},
      {"BundleCode", &I::BundleCode},
      {"APPID", &I::APPID},
      {"JsonLink", &I::JsonLink},
  }};
  return fields;
}

void AdsConfigIOS::Describe(TypeInfo<AdsConfigIOS>& t) {
  DescribeAdsConfigFields(t, Fields());
}
REGISTER_TYPE(AdsConfigIOS);
