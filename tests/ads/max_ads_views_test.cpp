// The MAX banner and medium rectangle: requests by kind and device, the gates, what a loaded view
// hides, and the in-house fallbacks that follow a failed load in real time.
#include "max_ads_rig.h"
#include "platform/device/screen.h"

namespace max_ads_test {
namespace {

using Kind = AdsManager::BannerType;

// Drives the banner and the medium rectangle from request to loaded or failed view, watching the
// SDK's journal for requests and the scene's journal for what the other ad sources are told.
// NoFill scripts the failure that leads to the in-house ads. Requests are visible at once, load
// results after Settle, and the fallback only after a further tenth of a second. The display
// gates, the banner kind and the RAM tier decide which of these steps happen.
AdOutcome NoFill() {
  AdOutcome o;
  o.result = LoadResult::NoFill;
  return o;
}

TEST_F(MaxRig, TheBannerIsRequestedAtTheTopWithTheWidthOfItsKindAndDevice) {
  struct Case {
    Kind kind;
    int width;
    int height;
    // The two screens differ in size as well as pixels: 1920x1080 has a diagonal of about 2203
    // pixels, 5.5 inches at 400 dpi, and 2048x1536 has 2560 pixels, 9.7 inches at 264 dpi. The
    // small banner goes from 320 to 468 between them, while the large one takes the screen's width
    // in pixels.
    float dpi;
    std::vector<std::string> widthCalls;
    float viewWidth;  // 0: the SDK's default
  } cases[] = {
      {Kind::SmallBanner, 1920, 1080, 400, {"MaxSdk.SetBannerWidth max-banner 320"}, 320},
      {Kind::SmallBanner, 2048, 1536, 264, {"MaxSdk.SetBannerWidth max-banner 468"}, 468},
      {Kind::LargeBanner, 1920, 1080, 400, {"MaxSdk.SetBannerWidth max-banner 1920"}, 1920},
      {Kind::LargeBanner, 2048, 1536, 264, {"MaxSdk.SetBannerWidth max-banner 2048"}, 2048},
      {Kind::None, 2048, 1536, 264, {}, 0},
  };
  for (const Case& c : cases) {
    const std::string label = std::to_string(static_cast<int>(c.kind)) + " on " +
                              std::to_string(c.width) + "x" + std::to_string(c.height);
    Screen::SetResolution(c.width, c.height);
    Screen::SetDpi(c.dpi);
    manager->Banner = c.kind;
    Clear();
    // There is no Settle, so only the calls made by the request itself are compared. The rig is
    // shared by the cases, which makes the last one telling: its width must be 0 although the case
    // before left 2048 on the same unit.
    max->ShowBanner();
    std::vector<std::string> expected{"MaxSdk.HideBanner max-banner",
                                      "MaxSdk.CreateBanner top-centre max-banner",
                                      "MaxSdk.ShowBanner max-banner"};
    expected.insert(expected.end(), c.widthCalls.begin(), c.widthCalls.end());
    expected.push_back("MaxSdk.StopBannerAutoRefresh max-banner");
    EXPECT_EQ(Calls(), expected) << label;
    EXPECT_EQ(sdk.BannerState("max-banner").width, c.viewWidth) << label;
    EXPECT_TRUE(sdk.BannerState("max-banner").visible) << label;
    EXPECT_TRUE(log.Contains("ormel => Requsting MAX Banner ")) << label;
  }
}

TEST_F(MaxRig, AClosedGateOrAnEmptyIdRequestsNoView) {
  struct Case {
    const char* name;
    bool banner;
    bool gateOpen;
  } cases[] = {
      {"banner, gate closed", true, false},
      {"banner, no id", true, true},
      {"medium rectangle, gate closed", false, false},
      {"medium rectangle, no id", false, true},
  };
  for (const Case& c : cases) {
    // Puts back the ids that an earlier round emptied. Otherwise the closed-gate case of the
    // medium rectangle would run with an empty id and pass even if the gate were ignored.
    max->GetIds();
    gates->CanShowBanner = c.gateOpen;
    gates->CanShowNative = c.gateOpen;
    // Each case has one obstacle only: either the gate is closed and the id is present, or the
    // gate is open and the id is empty.
    if (c.gateOpen) {
      max->bannerAdUnitId = "";
      max->mrecAdUnitId = "";
    }
    Clear();
    if (c.banner)
      max->ShowBanner();
    else
      max->ShowNativeBanner();
    EXPECT_TRUE(Calls().empty()) << c.name;
    EXPECT_FALSE(max->NativeStatus()) << c.name;
  }
}

TEST_F(MaxRig, ALoadedBannerHidesTheOtherNetworksAndTheInHouseBanners) {
  Started();
  max->ShowBanner();
  Settle();
  // Both in-house banners are hidden, whichever kind was requested, and the order of the calls is
  // part of the check.
  EXPECT_EQ(journal.Names(), (std::vector<std::string>{"BannerInHouse.HideInhouseAd",
                                                       "LargeBannerInHouse.HideInhouseAd",
                                                       "A.HideBanner", "I.HideBanner"}));
  EXPECT_TRUE(log.Contains("ormel => MAX Banner Loaded "));
  EXPECT_TRUE(log.Contains("Loaded Banner"));
}

TEST(MaxViews, AFailedBannerFallsToTheInHouseBannerOfItsKindAfterATenthOfARealSecond) {
  struct Case {
    Kind kind;
    bool gateAtTheEnd;
    std::vector<std::string> inHouse;
  } cases[] = {
      {Kind::SmallBanner, true, {"BannerInHouse.ShowAd"}},
      {Kind::LargeBanner, true, {"LargeBannerInHouse.ShowAd"}},
      {Kind::None, true, {}},
      {Kind::SmallBanner, false, {}},
      {Kind::LargeBanner, false, {}},
  };
  for (const Case& c : cases) {
    MaxScene scene;
    const std::string label =
        std::to_string(static_cast<int>(c.kind)) + (c.gateAtTheEnd ? " open" : " closed");
    // Scripted before Started, so the failing answer is in place when the banner is requested.
    scene.sdk.Network().Script().SetFormat(AdFormat::Banner, {NoFill()});
    scene.Started();
    scene.manager->Banner = c.kind;
    // Game time stands still from here on, so a wait counted in scaled time would never end and
    // the checks after RunFor would fail.
    Time::timeScale(0);
    scene.max->ShowBanner();
    // Changed after the request has gone out, so a closed gate does not stop the load. It shows
    // that the gate is read again when the wait ends.
    scene.gates->CanShowBanner = c.gateAtTheEnd;
    scene.Settle();
    EXPECT_TRUE(scene.log.Contains("ormel => MAX Banner Failed ")) << label;
    EXPECT_TRUE(scene.log.Contains("No Fill")) << label;
    // The failure has been logged, but the wait is still running: no in-house ad and no event yet.
    EXPECT_TRUE(scene.journal.Names().empty()) << label;
    EXPECT_TRUE(scene.Events().empty()) << label;

    // Drops the calls of the request, so that the comparison below sees only what the end of the
    // wait asks of the SDK.
    scene.sdk.Network().Journal().Clear();
    scene.world.RunFor(0.1);
    EXPECT_EQ(scene.journal.Names(), c.inHouse) << label;
    // The event and the hide do not depend on the gate or the kind; those two decide only whether
    // an in-house banner is shown.
    EXPECT_EQ(scene.Events(), std::vector<std::string>{"Banner_Failed"}) << label;
    EXPECT_EQ(scene.Calls(), std::vector<std::string>{"MaxSdk.HideBanner max-banner"}) << label;
  }
}

TEST_F(MaxRig, TheMediumRectangleIsRequestedAtTheCentreLeftAndHidesTheOtherNativeAds) {
  Started();
  max->ShowNativeBanner();
  EXPECT_EQ(Calls(), (std::vector<std::string>{
                         "MaxSdk.HideMRec max-mrec", "MaxSdk.CreateMRec centre-left max-mrec",
                         "MaxSdk.ShowMRec max-mrec", "MaxSdk.StopMRecAutoRefresh max-mrec"}));
  // The status turns true with the request, before anything has loaded, and stays true after the
  // load.
  EXPECT_TRUE(max->NativeStatus());
  Settle();
  EXPECT_EQ(journal.Names(),
            (std::vector<std::string>{"NativeInHouse.HideInhouseAd", "A.HideNativeBanner"}));
  EXPECT_TRUE(log.Contains("Loaded MREC"));
  EXPECT_TRUE(max->NativeStatus());
}

TEST(MaxViews, AFailedMediumRectangleFallsToTheInHouseNativeAdAfterATenthOfARealSecond) {
  struct Case {
    bool gateAtTheEnd;
    std::vector<std::string> inHouse;
  } cases[] = {{true, {"NativeInHouse.ShowAd"}}, {false, {}}};
  for (const Case& c : cases) {
    MaxScene scene;
    scene.sdk.Network().Script().SetFormat(AdFormat::MRec, {NoFill()});
    scene.Started();
    Time::timeScale(0);
    scene.max->ShowNativeBanner();
    scene.gates->CanShowNative = c.gateAtTheEnd;
    scene.Settle();
    // The status ends with the failure itself, before the in-house ad has had its turn.
    EXPECT_FALSE(scene.max->NativeStatus()) << c.gateAtTheEnd;
    EXPECT_TRUE(scene.journal.Names().empty()) << c.gateAtTheEnd;
    EXPECT_TRUE(scene.Events().empty()) << c.gateAtTheEnd;

    scene.sdk.Network().Journal().Clear();
    scene.world.RunFor(0.1);
    EXPECT_EQ(scene.journal.Names(), c.inHouse) << c.gateAtTheEnd;
    EXPECT_EQ(scene.Events(), std::vector<std::string>{"N_Banner_Failed"}) << c.gateAtTheEnd;
    EXPECT_EQ(scene.Calls(), std::vector<std::string>{"MaxSdk.HideMRec max-mrec"})
        << c.gateAtTheEnd;
  }
}

TEST_F(MaxRig, HideAndDestroyEndTheNativeStateOnlyAtTheRamTier) {
  struct Case {
    bool tierMet;
    bool destroy;
    bool status;
    std::vector<std::string> calls;
  } cases[] = {
      {true, false, false, {"MaxSdk.HideMRec max-mrec"}},
      {true, true, false, {"MaxSdk.DestroyMRec max-mrec"}},
      {false, false, true, {}},
      {false, true, true, {}},
  };
  for (const Case& c : cases) {
    // Each round starts from a view shown at the tier and lowers the tier only afterwards, so the
    // difference lies in the hide or destroy call alone.
    SetRamTier(true);
    max->ShowNativeBanner();
    ASSERT_TRUE(max->NativeStatus());
    SetRamTier(c.tierMet);
    Clear();
    if (c.destroy)
      max->DestroyNativeBanner();
    else
      max->HideNativeBanner();
    // Below the tier the call is ignored as a whole: the SDK hears nothing and the status stays
    // true.
    EXPECT_EQ(max->NativeStatus(), c.status) << c.tierMet << c.destroy;
    EXPECT_EQ(Calls(), c.calls) << c.tierMet << c.destroy;
  }
}

// No banner is shown first, so at the tier both calls reach the SDK even without a view to act on.
TEST_F(MaxRig, BannerHideAndDestroyAskTheSdkOnlyAtTheRamTier) {
  for (const bool met : {true, false}) {
    SetRamTier(met);
    Clear();
    max->HideBanner();
    max->DestroyBanner();
    const std::vector<std::string> expected =
        met ? std::vector<std::string>{"MaxSdk.HideBanner max-banner",
                                       "MaxSdk.DestroyBanner max-banner"}
            : std::vector<std::string>{};
    EXPECT_EQ(Calls(), expected) << met;
  }
}

}  // namespace
}  // namespace max_ads_test
