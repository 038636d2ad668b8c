#pragma once
// One record of the downloaded ad-id JSON: the keys it carries, each read as text.
#include <array>
#include <string>
#include <utility>

struct AdIdsData {
  std::string LowBanner;
  std::string BannerID;
  std::string AppOpenID;
  std::string LowAppOpenID;
  std::string LowInterstitialID;
  std::string InterstitialID;
  std::string RewardedID;
  std::string RewardedInterstitial;
  std::string NativeBanner;
  std::string LowNativeBanner;
  std::string AdmobAppID;
  std::string AppLovinBannerID;
  std::string AppLovinHighAppOpenID;
  std::string AppLovinLowAppOpenID;
  std::string AppLovinInterstitialID;
  std::string AppLovinRewardedID;
  std::string AppLovinNativeBannerID;
  std::string LevelPlayKey;
  // The application version for which every ad is switched off.
  std::string DisableAdsVersion;

  using Key = std::pair<const char*, std::string AdIdsData::*>;
  // Every key in order; all but the last are also the first fields of the Android asset.
  static constexpr std::array<Key, 19> keys{{
      {"LowBanner", &AdIdsData::LowBanner},
      {"BannerID", &AdIdsData::BannerID},
      {"AppOpenID", &AdIdsData::AppOpenID},
      {"LowAppOpenID", &AdIdsData::LowAppOpenID},
      {"LowInterstitialID", &AdIdsData::LowInterstitialID},
      {"InterstitialID", &AdIdsData::InterstitialID},
      {"RewardedID", &AdIdsData::RewardedID},
      {"RewardedInterstitial", &AdIdsData::RewardedInterstitial},
      {"NativeBanner", &AdIdsData::NativeBanner},
      {"LowNativeBanner", &AdIdsData::LowNativeBanner},
      {"AdmobAppID", &AdIdsData::AdmobAppID},
      {"AppLovinBannerID", &AdIdsData::AppLovinBannerID},
      {"AppLovinHighAppOpenID", &AdIdsData::AppLovinHighAppOpenID},
      {"AppLovinLowAppOpenID", &AdIdsData::AppLovinLowAppOpenID},
      {"AppLovinInterstitialID", &AdIdsData::AppLovinInterstitialID},
      {"AppLovinRewardedID", &AdIdsData::AppLovinRewardedID},
      {"AppLovinNativeBannerID", &AdIdsData::AppLovinNativeBannerID},
      {"LevelPlayKey", &AdIdsData::LevelPlayKey},
      {"DisableAdsVersion", &AdIdsData::DisableAdsVersion},
  }};
};
