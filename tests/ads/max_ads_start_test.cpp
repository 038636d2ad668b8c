// The MAX adapter's start: the SDK key, the ids it copies, and what a device below the RAM tier
// still asks of the SDK.
#include <algorithm>

#include "max_ads_rig.h"

namespace max_ads_test {
namespace {

// Checks what the adapter asks of the SDK, by comparing the SDK's journal after Init, GetIds and
// the load, show and hide calls. The rig has already copied the ids, set a valid key and met the
// RAM tier, so a test changes just the condition it is about. Requests appear in the journal at
// once, while their results need Settle. Has ignores position, for places where other calls may
// surround the expected one.
bool Has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST_F(MaxRig, InitGivesTheKeyStartsTheSdkAndLoadsTheHighAppOpenUnitOnceItIsUp) {
  max->Init();
  // Read before Settle, so the journal holds the two start calls alone; the app-open load follows
  // only when the SDK's initialisation has been delivered.
  EXPECT_EQ(Calls(),
            (std::vector<std::string>{"MaxSdk.SetSdkKey " + kSdkKey, "MaxSdk.InitializeSdk"}));
  EXPECT_TRUE(log.Contains("Initializing"));
  Settle();
  EXPECT_EQ(Calls().back(), "MaxSdk.LoadAppOpenAd max-high-open");
  EXPECT_TRUE(max->IsHighAppOpenAdAvailable());
  EXPECT_TRUE(log.Contains("Loaded AppOpen"));
}

TEST_F(MaxRig, AKeyOfTheWrongShapeLeavesMaxOff) {
  // The shapes are empty, 85 characters, 86 with a "." from outside the alphabet, and 87. The
  // third has the right length, so a check of length alone would let it through.
  const std::string cases[] = {"", kSdkKey.substr(1), kSdkKey.substr(1) + ".", kSdkKey + "a"};
  for (const std::string& key : cases) {
    max->SdkKey = key;
    Clear();
    max->Init();
    Settle();
    EXPECT_TRUE(Calls().empty()) << key;
    EXPECT_TRUE(log.Contains("SdkKey is not a MAX SDK key")) << key;
  }
}

TEST_F(MaxRig, GetIdsCopiesTheSixIdsAndOnlyTheOperationsThatCopyUseNewOnes) {
  ids->AppLovinLowAppOpenID = "low-2";
  ids->AppLovinHighAppOpenID = "high-2";
  ids->AppLovinBannerID = "banner-2";
  ids->AppLovinInterstitialID = "inter-2";
  ids->AppLovinRewardedID = "rewarded-2";
  ids->AppLovinNativeBannerID = "mrec-2";
  // The configuration already holds new ids, yet hiding still names the old ones: it works from
  // the adapter's own copies, which change at GetIds below.
  max->HideBanner();
  max->HideNativeBanner();
  EXPECT_EQ(Calls(),
            (std::vector<std::string>{"MaxSdk.HideBanner max-banner", "MaxSdk.HideMRec max-mrec"}));

  max->GetIds();
  EXPECT_EQ(
      (std::vector<std::string>{max->LowAppOpenAdUnitId, max->HighAppOpenAdUnitId,
                                max->bannerAdUnitId, max->adUnitId, max->RewardedadUnitId,
                                max->mrecAdUnitId}),
      (std::vector<std::string>{"low-2", "high-2", "banner-2", "inter-2", "rewarded-2", "mrec-2"}));
}

TEST_F(MaxRig, WithoutAnIdConfigurationTheIdsStayAndTheGapIsLoggedOnce) {
  max->ads = Ref<AdsConfigAndroid>();
  max->GetIds();
  max->LoadInterstitial();
  EXPECT_EQ(max->adUnitId, "max-inter");
  // The count covers both GetIds and LoadInterstitial, so a second call without the configuration
  // adds no second line.
  EXPECT_EQ(log.Count("has no ad-id configuration"), 1u);
}

TEST_F(MaxRig, BelowTheRamTierOnlyTheViewsAndTheAppOpenUnitsReachTheSdk) {
  // Both ads are loaded while the tier is met. Without that, the false answers after the tier
  // drops could simply mean that nothing had been loaded.
  Started();
  max->LoadInterstitial();
  max->LoadRewardedAd();
  Settle();
  ASSERT_TRUE(max->isInterstitialLoaded());
  ASSERT_TRUE(max->isRewardedLoaded());

  SetRamTier(false);
  Clear();
  max->Init();
  EXPECT_FALSE(max->isInterstitialLoaded());
  EXPECT_FALSE(max->isRewardedLoaded());
  max->LoadInterstitial();
  max->LoadRewardedAd();
  max->ShowInterstitialAd();
  int answers = 0;
  // The callback must stay uncalled, not be called with false; the count is read after the last
  // Settle to catch a late answer too.
  max->ShowRewardedAd([&](bool) { ++answers; });
  max->HideBanner();
  max->DestroyBanner();
  max->HideNativeBanner();
  max->DestroyNativeBanner();
  EXPECT_TRUE(Calls().empty());

  max->ShowBanner();
  max->ShowNativeBanner();
  max->ShowHighAppOpenAd();
  const std::vector<std::string> calls = Calls();
  EXPECT_TRUE(Has(calls, "MaxSdk.CreateBanner top-centre max-banner"));
  EXPECT_TRUE(Has(calls, "MaxSdk.CreateMRec centre-left max-mrec"));
  EXPECT_TRUE(Has(calls, "MaxSdk.ShowAppOpenAd max-high-open"));
  Settle();
  EXPECT_EQ(answers, 0);
}

TEST_F(MaxRig, BelowTheRamTierInitNeverStartsTheSdk) {
  SetRamTier(false);
  max->Init();
  Settle();
  EXPECT_TRUE(Calls().empty());
  EXPECT_FALSE(sdk.IsInitialized());
}

}  // namespace
}  // namespace max_ads_test
