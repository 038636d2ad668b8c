/*
 * Lists the Android asset's fields once, as name and member pointer, for two users: the loader
 * finds a field by its text name, and Describe registers the same list with the type registry. A
 * field left out of the list can be neither set from a text asset nor described.
 */
#include "ads/AdsConfigAndroid.h"

#include <array>

std::span<const AdsConfigField<AdsConfigAndroid>> AdsConfigAndroid::Fields() {
  using A = AdsConfigAndroid;
  // Static because the returned span points into it. The size must equal the number of rows: a
  // spare element would hold a null name, which the lookup would then compare.
  static const std::array<AdsConfigField<A>, 25> fields{{
      {"LowBanner", &A::LowBanner},
      {"BannerID", &A::BannerID},
      {"AppOpenID", &A::AppOpenID},
      {"LowAppOpenID", &A::LowAppOpenID},
      {"LowInterstitialID", &A::LowInterstitialID},
      {"InterstitialID", &A::InterstitialID},
      {"RewardedID", &A::RewardedID},
      {"RewardedInterstitial", &A::RewardedInterstitial},
      {"NativeBanner", &A::NativeBanner},
      {"LowNativeBanner", &A::LowNativeBanner},
      {"AdmobAppID", &A::AdmobAppID},
      {"AppLovinBannerID", &A::AppLovinBannerID},
      {"AppLovinHighAppOpenID", &A::AppLovinHighAppOpenID},
      {"AppLovinLowAppOpenID", &A::AppLovinLowAppOpenID},
      {"AppLovinInterstitialID", &A::AppLovinInterstitialID},
      {"AppLovinRewardedID", &A::AppLovinRewardedID},
      {"AppLovinNativeBannerID", &A::AppLovinNativeBannerID},
      {"LevelPlayKey", &A::LevelPlayKey},
      {"AppName", &A::AppName},
      {"PackageName", &A::PackageName},
      {"Version", &A::Version},
      {"BundleCode", &A::BundleCode},
      {"KeystoreName", &A::KeystoreName},
      {"KeystorePassword", &A::KeystorePassword},
      {"JsonLink", &A::JsonLink},
  }};
  return fields;
}

void AdsConfigAndroid::Describe(TypeInfo<AdsConfigAndroid>& t) {
  DescribeAdsConfigFields(t, Fields());
}
REGISTER_TYPE(AdsConfigAndroid);
