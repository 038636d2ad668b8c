// The ad manager's entry gates, banner, native and app-open paths and the remove-ads operations.
#include "ads_manager_world.h"
#include "services/ScrollViewAdsController.h"

namespace ads_test {
namespace {

// The defaults are the fully open state, so a case can write {} for open gates or {1, 0} for
// removed ads and leave the switch off.
struct Flags {
  int removeAds = 0;
  int removeCP = 0;
  bool disable = false;
};

// Two of the gates are stored preferences and the third is a field of the manager. The tests call
// this after Ready, so the manager has to take the values as they stand when an entry is called.
void Apply(const Flags& f, AdsManager& ads) {
  PlayerPrefs::SetInt("RemoveAds", f.removeAds);
  PlayerPrefs::SetInt("RemoveCP", f.removeCP);
  ads.Disable = f.disable;
}

// The field othersRun covers four entries together: interstitial, banner, native and app-open.
// Rewarded has its own field because the removal flags do not close it.
struct GateCase {
  const char* name;
  Flags flags;
  bool othersRun;
  bool rewardedRuns;
};

class EntryGate : public AdsWorld, public ::testing::WithParamInterface<GateCase> {};

// Looks only at whether the four entries reached the journal at all, so one call is enough for
// othersRun to be true. The exact calls are checked by other tests.
TEST_P(EntryGate, ClosedEntriesDoAndLogNothing) {
  const GateCase& c = GetParam();
  Ready("A", "A");
  ads->Banner = AdsManager::BannerType::SmallBanner;
  // Ads are loaded so that a missing call can be put down to the gate.
  google->interstitial = google->RewardedLoaded = true;
  Apply(c.flags, *ads);
  ads->ShowAds();
  ads->ShowBanner();
  ads->ShowNativeAd();
  ads->ShowAppOpenAd();
  const bool othersRan = !journal.calls.empty();
  EXPECT_EQ(othersRan, c.othersRun);
  // Silence is required of closed gates only; an open entry is free to log.
  if (!c.othersRun) {
    EXPECT_TRUE(log.Texts().empty());
  }
  // Starts the journal afresh, so the count below belongs to the rewarded entry alone.
  journal.Clear();
  ads->ShowRewardedAds();
  EXPECT_EQ(journal.Count("A.ShowRewardedAd"), c.rewardedRuns ? 1 : 0);
}

// OnlyAdsRemoved stays open because in-house placements take over from the networks. BothRemoved
// closes the four entries but not the rewarded one, and only Disabled closes that as well.
INSTANTIATE_TEST_SUITE_P(Flags, EntryGate,
                         ::testing::Values(GateCase{"Open", {0, 0, false}, true, true},
                                           GateCase{"BothRemoved", {1, 1, false}, false, true},
                                           GateCase{"OnlyAdsRemoved", {1, 0, false}, true, true},
                                           GateCase{"Disabled", {0, 0, true}, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// An empty call list means that the entry must do nothing, as with the None kind on either path.
struct BannerCase {
  const char* name;
  Flags flags;
  AdsManager::BannerType banner;
  std::vector<std::string> calls;
};

class BannerEntry : public AdsWorld, public ::testing::WithParamInterface<BannerCase> {};

TEST_P(BannerEntry, NetworkOrInHouseBannerOfTheConfiguredKind) {
  const BannerCase& c = GetParam();
  Ready();
  ads->Banner = c.banner;
  Apply(c.flags, *ads);
  ads->ShowBanner();
  EXPECT_EQ(journal.Names(), c.calls);
}

using BT = AdsManager::BannerType;
// A network banner of either size is the same A.ShowBanner call, while in-house banners have one
// placement per size. The flags {1, 0} choose the in-house path.
INSTANTIATE_TEST_SUITE_P(
    Kinds, BannerEntry,
    ::testing::Values(BannerCase{"NetworkSmall", {}, BT::SmallBanner, {"A.ShowBanner"}},
                      BannerCase{"NetworkLarge", {}, BT::LargeBanner, {"A.ShowBanner"}},
                      BannerCase{"NetworkNone", {}, BT::None, {}},
                      BannerCase{"InHouseSmall", {1, 0}, BT::SmallBanner, {"BannerInHouse.ShowAd"}},
                      BannerCase{
                          "InHouseLarge", {1, 0}, BT::LargeBanner, {"LargeBannerInHouse.ShowAd"}},
                      BannerCase{"InHouseNone", {1, 0}, BT::None, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The journal is not cleared between the two calls, so one list shows both paths. It also proves
// that a changed flag takes effect on the next call, without building the manager again.
TEST_F(AdsWorld, NativeBannerFromAdMobOrInHouse) {
  Ready();
  ads->ShowNativeAd();
  PlayerPrefs::SetInt("RemoveAds", 1);
  ads->ShowNativeAd();
  EXPECT_EQ(journal.Names(),
            (std::vector<std::string>{"A.ShowNativeBanner", "NativeInHouse.ShowAd"}));
}

// The fields admob and max say which network holds an app-open ad. The field native says that
// AdMob's native ad is up, which keeps the in-house cover from being shown.
struct AppOpenCase {
  const char* name;
  Flags flags;
  int enableAds;
  bool admob, max, native;
  std::vector<std::string> calls;
  bool failed;  // "AppOpen_Failed" sent and the gate opened
};

class AppOpenEntry : public AdsWorld, public ::testing::WithParamInterface<AppOpenCase> {};

TEST_P(AppOpenEntry, AdMobThenMaxThenTheInHouseCover) {
  const AppOpenCase& c = GetParam();
  Ready();
  Apply(c.flags, *ads);
  PlayerPrefs::SetInt("EnableAds", c.enableAds);
  google->appOpen = c.admob;
  max->appOpen = c.max;
  google->native = c.native;
  // The gate starts closed, so finding it open at the end can only come from the failure path of
  // the entry.
  google->CanShowAppOpen = false;
  ads->ShowAppOpenAd();
  EXPECT_EQ(journal.Names(), c.calls);
  EXPECT_EQ(Events(),
            c.failed ? std::vector<std::string>{"AppOpen_Failed"} : std::vector<std::string>{});
  EXPECT_EQ(google->CanShowAppOpen, c.failed);
}

// In Cover neither network has an ad: the old cover is hidden, the event is sent, the gate opens
// and the cover is shown. NativeUp fails the same way but shows no cover. EnableAds at 0 stops
// BeforeStepThree, yet RemovedAds still shows its cover with the same 0, and that path sends no
// event.
INSTANTIATE_TEST_SUITE_P(
    Cases, AppOpenEntry,
    ::testing::Values(
        AppOpenCase{
            "AdMob", {}, 1, true, true, false, {"AppOpen.HideInhouseAd", "A.ShowAppOpenAd"}, false},
        AppOpenCase{"Max",
                    {},
                    1,
                    false,
                    true,
                    false,
                    {"AppOpen.HideInhouseAd", "M.ShowHighAppOpenAd"},
                    false},
        AppOpenCase{
            "Cover", {}, 1, false, false, false, {"AppOpen.HideInhouseAd", "AppOpen.ShowAd"}, true},
        AppOpenCase{"NativeUp", {}, 1, false, false, true, {"AppOpen.HideInhouseAd"}, true},
        AppOpenCase{"BeforeStepThree", {}, 0, true, true, false, {}, false},
        AppOpenCase{"RemovedAds", {1, 0}, 0, true, true, false, {"AppOpen.ShowAd"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Only the cover is held back; the attempt still counts as failed and sends its event.
TEST_F(AdsWorld, MaxNativeUpAlsoKeepsTheCoverAway) {
  Ready();
  max->native = true;
  ads->ShowAppOpenAd();
  EXPECT_EQ(journal.Count("AppOpen.ShowAd"), 0);
  EXPECT_EQ(Events(), std::vector<std::string>{"AppOpen_Failed"});
}

// The failure is logged under the entry's name and does not reach the caller, or the checks after
// ShowBanner would not run.
TEST_F(AdsWorld, AMissingPlacementFailsInsideTheEntry) {
  Ready();
  // Removed ads with a small banner lead to BannerInHouse, the placement that is taken away two
  // lines below.
  PlayerPrefs::SetInt("RemoveAds", 1);
  ads->Banner = AdsManager::BannerType::SmallBanner;
  holder->BannerInHouse = nullptr;
  ads->ShowBanner();
  EXPECT_TRUE(log.Contains("ShowBanner"));
  EXPECT_TRUE(log.Contains("An in-house placement is missing"));
}

// The parameter is the preference key that the removal must set, and it also picks the method to
// call.
struct Removal : AdsWorld, ::testing::WithParamInterface<const char*> {};

TEST_P(Removal, SetsItsKeyDropsTheBannersAndShowsTheBannerASecondLater) {
  Ready();
  ads->Banner = AdsManager::BannerType::SmallBanner;
  // The tile stands outside the holder's placements, so the test gives it the journal and a label
  // by hand. Its controller marks it as a list tile, and its hide call is expected last, after
  // those of the fixed placements.
  GameObject* tile = GameObject::Create("Tile");
  auto* tilePlacement = tile->AddComponent<FakePlacement>();
  tilePlacement->journal = &journal;
  tilePlacement->label = "Tile";
  tile->AddComponent<ScrollViewAdsController>();
  // Held as a std::string so that the comparisons below are by text and not by pointer.
  const std::string key = GetParam();
  if (key == "RemoveAds")
    ads->RemoveAds();
  else
    ads->RemoveCrossPromo();
  EXPECT_EQ(PlayerPrefs::GetInt(key), 1);
  const std::vector<std::string> expected = {"A.DestroyBanner",
                                             "A.DestroyNativeBanner",
                                             "M.DestroyBanner",
                                             "M.DestroyNativeBanner",
                                             "I.HideBanner",
                                             "AppOpen.HideInhouseAd",
                                             "NativeInHouse.HideInhouseAd",
                                             "BannerInHouse.HideInhouseAd",
                                             "LargeBannerInHouse.HideInhouseAd",
                                             "InHouseAd.HideInhouseAd",
                                             "Tile.HideInhouseAd"};
  EXPECT_EQ(journal.Names(), expected);
  // A raw pointer keeps its value after the object is destroyed, so the check goes through Ref.
  EXPECT_FALSE(Ref<GameObject>(tile)) << "a list tile goes with its placement";
  journal.Clear();
  // Three seconds with game time stopped are well past the one-second delay. Once time runs again,
  // 1.05 s is enough to finish it.
  Time::timeScale(0);
  world.RunFor(3);
  EXPECT_TRUE(journal.calls.empty()) << "the delayed banner counts game time";
  Time::timeScale(1);
  world.RunFor(1.05);
  // RemoveAds sends the later banner to the in-house placement. RemoveCP leaves RemoveAds at 0, so
  // the network's banner comes back.
  EXPECT_EQ(journal.Names(),
            std::vector<std::string>{key == "RemoveAds" ? "BannerInHouse.ShowAd" : "A.ShowBanner"});
}

INSTANTIATE_TEST_SUITE_P(Keys, Removal, ::testing::Values("RemoveAds", "RemoveCP"));

// The immediate clean-up calls are cleared from the journal, then the run goes past the delay.
// RemoveAds starts its wait before the second flag is set, so an empty journal proves that the
// flags count when the banner is due and not when the wait begins.
TEST_F(AdsWorld, AfterBothRemovalsNothingShows) {
  Ready();
  ads->Banner = AdsManager::BannerType::SmallBanner;
  ads->RemoveAds();
  ads->RemoveCrossPromo();
  EXPECT_TRUE(ads->NoAdsPurchased());
  EXPECT_TRUE(ads->NoCPPurchased());
  journal.Clear();
  world.RunFor(1.1);
  EXPECT_TRUE(journal.calls.empty());
}

TEST(AdsManagerCountry, BannedCountriesAreMatchedInLowerCase) {
  struct Case {
    const char* country;
    bool banned;
  };
  // The country is compared as a whole in lower case: "Ua" matches, "rus" does not match through
  // its first two letters, and an empty country is not banned.
  for (const Case& c : {Case{"RU", true}, Case{"ru", true}, Case{"Ua", true}, Case{"kp", true},
                        Case{"us", false}, Case{"", false}, Case{"rus", false}})
    EXPECT_EQ(AdsManager::IsAdBannedCountry(c.country), c.banned) << c.country;
}

// An object without a country still gives a result, with an empty string. Text that is not JSON,
// or JSON whose top level is an array, gives no result, so callers must test the optional before
// reading it.
TEST(AdsManagerCountry, TheGeoIpAnswerGivesItsCountry) {
  EXPECT_EQ(AdsManager::IpApiData::CreateFromJSON(R"({"country":"DE","city":"x"})")->country, "DE");
  EXPECT_EQ(AdsManager::IpApiData::CreateFromJSON(R"({"city":"x"})")->country, "");
  EXPECT_FALSE(AdsManager::IpApiData::CreateFromJSON("not json").has_value());
  EXPECT_FALSE(AdsManager::IpApiData::CreateFromJSON("[1]").has_value());
}

}  // namespace
}  // namespace ads_test
