// Every entry of the ad manager against every state of its gates: the two removal flags, the
// version switch and the configured banner kind.
#include "ads_manager_world.h"

namespace ads_test {
namespace {

using Calls = std::vector<std::string>;
using BT = AdsManager::BannerType;

// A new value needs a case in NameOf and in the switch of the test body, rows in kRows for the
// four flag pairs, and a place in the suite's Values list at the end. IsShowEntry treats it as a
// show entry unless it is excluded there.
enum class Entry {
  Interstitial,
  Rewarded,
  RewardedWithAction,
  Banner,
  Native,
  AppOpen,
  RemoveAds,
  RemoveCP,
  Reload
};

// The result becomes part of a test name in CellName, so the strings must be distinct and hold
// only letters, digits or underscores. The "?" after the switch is reached only by a value without
// a case, and gtest would refuse it in a name.
const char* NameOf(Entry e) {
  switch (e) {
    case Entry::Interstitial:
      return "Interstitial";
    case Entry::Rewarded:
      return "Rewarded";
    case Entry::RewardedWithAction:
      return "RewardedWithAction";
    case Entry::Banner:
      return "Banner";
    case Entry::Native:
      return "Native";
    case Entry::AppOpen:
      return "AppOpen";
    case Entry::RemoveAds:
      return "RemoveAds";
    case Entry::RemoveCP:
      return "RemoveCP";
    case Entry::Reload:
      return "Reload";
  }
  return "?";
}

const char* NameOf(BT b) {
  switch (b) {
    case BT::SmallBanner:
      return "Small";
    case BT::LargeBanner:
      return "Large";
    case BT::None:
      return "None";
  }
  return "?";
}

// What one entry asks of the networks and placements at one pair of removal flags; `banner`
// unset means the configured kind makes no difference.
struct Row {
  // Entry, flags and, where set, the banner kind form the key that Lookup searches by. The calls
  // are the exact journal names in order, for a manager whose version switch is off.
  Entry entry;
  int removeAds;
  int removeCP;
  std::optional<BT> banner;
  Calls calls;
};

// One list serves both removal entries at all four flag pairs, so the clean-up is expected in full
// even when the flag was already set. The comparison is ordered: the networks' banners go first,
// the in-house placements after them.
const Calls kRemoval = {"A.DestroyBanner",
                        "A.DestroyNativeBanner",
                        "M.DestroyBanner",
                        "M.DestroyNativeBanner",
                        "I.HideBanner",
                        "AppOpen.HideInhouseAd",
                        "NativeInHouse.HideInhouseAd",
                        "BannerInHouse.HideInhouseAd",
                        "LargeBannerInHouse.HideInhouseAd",
                        "InHouseAd.HideInhouseAd"};
// The two isInterstitialLoaded queries reach the journal along with the loads, so they belong to
// the expected list. They answer false here because the reload cell starts with nothing loaded,
// and the loads follow.
const Calls kReloadAll = {
    "A.isInterstitialLoaded", "A.LoadInterstitialAd", "A.LoadRewardedInterstitialAd",
    "A.LoadRewardedAd",       "A.LoadAppOpenAd",      "I.isInterstitialLoaded",
    "I.LoadInterstitial",     "I.LoadRewarded"};
// With RemoveAds set, three loads drop out: A.LoadInterstitialAd, A.LoadAppOpenAd and
// I.LoadInterstitial. Both interstitial queries are still expected, so skipping them in the
// manager would change this list too.
const Calls kReloadRewardedOnly = {"A.isInterstitialLoaded", "A.LoadRewardedInterstitialAd",
                                   "A.LoadRewardedAd", "I.isInterstitialLoaded", "I.LoadRewarded"};
// The query finds a loaded ad and the show follows at once, so no other network is asked.
const Calls kInterstitial = {"A.isInterstitialLoaded", "A.ShowInterstitialAd"};
// The in-house cover is hidden before the network's ad comes up; swapping the two calls fails the
// comparison.
const Calls kAppOpen = {"AppOpen.HideInhouseAd", "A.ShowAppOpenAd"};

// The removal entries are listed by what they do at once; the banner they call a second later
// is the banner entry's row at the flags they leave.
const std::vector<Row> kRows = {
    {Entry::Interstitial, 0, 0, {}, kInterstitial},
    {Entry::Interstitial, 0, 1, {}, kInterstitial},
    {Entry::Interstitial, 1, 0, {}, {"InHouseAd.ShowAd"}},
    {Entry::Interstitial, 1, 1, {}, {}},
    {Entry::Rewarded, 0, 0, {}, {"A.ShowRewardedAd"}},
    {Entry::Rewarded, 0, 1, {}, {"A.ShowRewardedAd"}},
    {Entry::Rewarded, 1, 0, {}, {"A.ShowRewardedAd"}},
    {Entry::Rewarded, 1, 1, {}, {"A.ShowRewardedAd"}},
    {Entry::RewardedWithAction, 0, 0, {}, {"A.ShowRewardedAd", "reward"}},
    {Entry::RewardedWithAction, 0, 1, {}, {"A.ShowRewardedAd", "reward"}},
    {Entry::RewardedWithAction, 1, 0, {}, {"A.ShowRewardedAd", "reward"}},
    {Entry::RewardedWithAction, 1, 1, {}, {"A.ShowRewardedAd", "reward"}},
    {Entry::Banner, 0, 0, BT::SmallBanner, {"A.ShowBanner"}},
    {Entry::Banner, 0, 1, BT::SmallBanner, {"A.ShowBanner"}},
    {Entry::Banner, 1, 0, BT::SmallBanner, {"BannerInHouse.ShowAd"}},
    {Entry::Banner, 1, 1, BT::SmallBanner, {}},
    {Entry::Banner, 0, 0, BT::LargeBanner, {"A.ShowBanner"}},
    {Entry::Banner, 0, 1, BT::LargeBanner, {"A.ShowBanner"}},
    {Entry::Banner, 1, 0, BT::LargeBanner, {"LargeBannerInHouse.ShowAd"}},
    {Entry::Banner, 1, 1, BT::LargeBanner, {}},
    {Entry::Banner, 0, 0, BT::None, {}},
    {Entry::Banner, 0, 1, BT::None, {}},
    {Entry::Banner, 1, 0, BT::None, {}},
    {Entry::Banner, 1, 1, BT::None, {}},
    {Entry::Native, 0, 0, {}, {"A.ShowNativeBanner"}},
    {Entry::Native, 0, 1, {}, {"A.ShowNativeBanner"}},
    {Entry::Native, 1, 0, {}, {"NativeInHouse.ShowAd"}},
    {Entry::Native, 1, 1, {}, {}},
    {Entry::AppOpen, 0, 0, {}, kAppOpen},
    {Entry::AppOpen, 0, 1, {}, kAppOpen},
    {Entry::AppOpen, 1, 0, {}, {"AppOpen.ShowAd"}},
    {Entry::AppOpen, 1, 1, {}, {}},
    {Entry::RemoveAds, 0, 0, {}, kRemoval},
    {Entry::RemoveAds, 0, 1, {}, kRemoval},
    {Entry::RemoveAds, 1, 0, {}, kRemoval},
    {Entry::RemoveAds, 1, 1, {}, kRemoval},
    {Entry::RemoveCP, 0, 0, {}, kRemoval},
    {Entry::RemoveCP, 0, 1, {}, kRemoval},
    {Entry::RemoveCP, 1, 0, {}, kRemoval},
    {Entry::RemoveCP, 1, 1, {}, kRemoval},
    {Entry::Reload, 0, 0, {}, kReloadAll},
    {Entry::Reload, 0, 1, {}, kReloadAll},
    {Entry::Reload, 1, 0, {}, kReloadRewardedOnly},
    {Entry::Reload, 1, 1, {}, kReloadRewardedOnly},
};

// Returns a reference into kRows or to a static empty list, so it stays valid after the call. The
// first matching row wins: for Banner at 1, 0 with LargeBanner, the SmallBanner row is passed over
// because its kind differs, and the next row at those flags gives LargeBannerInHouse.ShowAd.
const Calls& Lookup(Entry entry, int removeAds, int removeCP, BT banner) {
  for (const Row& r : kRows)
    if (r.entry == entry && r.removeAds == removeAds && r.removeCP == removeCP &&
        (!r.banner || *r.banner == banner))
      return r.calls;
  // A gap in the table fails the test without stopping it, and the search goes on as if no calls
  // were expected. The flags are printed side by side, so "Banner 10" means RemoveAds 1 and
  // RemoveCP 0.
  ADD_FAILURE() << "no row for " << NameOf(entry) << " " << removeAds << removeCP;
  static const Calls none;
  return none;
}

// These are the entries that the version switch closes. The removals and the reload do their
// immediate work even with the switch on.
bool IsShowEntry(Entry e) {
  return e != Entry::RemoveAds && e != Entry::RemoveCP && e != Entry::Reload;
}

// Rewarded entries ignore both removal flags, so the test body must not count them as closed when
// both are set.
bool IsRewarded(Entry e) {
  return e == Entry::Rewarded || e == Entry::RewardedWithAction;
}

// Everything the entry leads to within the next second and a bit of game and real time.
Calls Expected(Entry entry, int removeAds, int removeCP, bool disable, BT banner) {
  // This check comes before the table because the rows know nothing of the switch. A removal or a
  // reload with the switch on passes it and is looked up as usual.
  if (IsShowEntry(entry) && disable) return {};
  // A copy, since the delayed banner's calls may be appended below while the table stays constant.
  Calls calls = Lookup(entry, removeAds, removeCP, banner);
  // The delayed banner passes through the banner entry's own gate, so with the switch on a removal
  // leads to nothing after its immediate calls.
  if ((entry == Entry::RemoveAds || entry == Entry::RemoveCP) && !disable) {
    // Each removal raises its own flag and leaves the other alone. RemoveAds at 0, 0 with
    // SmallBanner looks up Banner at 1, 0 and adds BannerInHouse.ShowAd as the eleventh call;
    // RemoveCP at 1, 0 looks up Banner at 1, 1 and adds nothing.
    const Calls& later = entry == Entry::RemoveAds ? Lookup(Entry::Banner, 1, removeCP, banner)
                                                   : Lookup(Entry::Banner, removeAds, 1, banner);
    calls.insert(calls.end(), later.begin(), later.end());
  }
  return calls;
}

using Cell = std::tuple<Entry, int, int, bool, BT>;

// Every parameter goes into the name, which keeps the names unique as gtest requires, for example
// "Banner_RemoveAds1_RemoveCP0_Disabled_Small".
std::string CellName(const ::testing::TestParamInfo<Cell>& info) {
  const auto& [entry, removeAds, removeCP, disable, banner] = info.param;
  return std::string(NameOf(entry)) + "_RemoveAds" + std::to_string(removeAds) + "_RemoveCP" +
         std::to_string(removeCP) + (disable ? "_Disabled" : "") + "_" + NameOf(banner);
}

class GateMatrix : public AdsWorld, public ::testing::WithParamInterface<Cell> {};

TEST_P(GateMatrix, EachEntryFollowsTheFlagsTheSwitchAndTheBannerKind) {
  const auto [entry, removeAds, removeCP, disable, banner] = GetParam();
  Ready("A", "A");
  ads->Banner = banner;
  // Ads ready for the show entries; the reload cycle starts from nothing loaded.
  const bool ready = entry != Entry::Reload;
  // Ready ads make an empty journal the work of a gate and not of a missing ad. For the reload the
  // three are false, so that the loads listed in the table are really due.
  google->interstitial = ready;
  google->RewardedLoaded = ready;
  google->appOpen = ready;
  // The app-open entry needs this key: with EnableAds at 0 and ads not removed it makes no call,
  // and the kAppOpen rows would not hold.
  PlayerPrefs::SetInt("EnableAds", 1);
  PlayerPrefs::SetInt("RemoveAds", removeAds);
  PlayerPrefs::SetInt("RemoveCP", removeCP);
  ads->Disable = disable;

  switch (entry) {
    case Entry::Interstitial:
      ads->ShowAds();
      break;
    case Entry::Rewarded:
      ads->ShowRewardedAds();
      break;
    case Entry::RewardedWithAction:
      // The reward is noted in the same journal as the network calls, so the comparison also
      // proves that it comes after A.ShowRewardedAd.
      ads->ShowRewardedAds([this] { journal.Note("reward"); });
      break;
    case Entry::Banner:
      ads->ShowBanner();
      break;
    case Entry::Native:
      ads->ShowNativeAd();
      break;
    case Entry::AppOpen:
      ads->ShowAppOpenAd();
      break;
    case Entry::RemoveAds:
      ads->RemoveAds();
      break;
    case Entry::RemoveCP:
      ads->RemoveCrossPromo();
      break;
    case Entry::Reload:
      ads->LoadAd();
      break;
  }
  // Long enough for the one-second waits of the reload and of the banner after a removal, with a
  // few frames to spare. It also catches a late call from an entry that should be finished.
  world.RunFor(1.1);

  EXPECT_EQ(journal.Names(), Expected(entry, removeAds, removeCP, disable, banner));
  // Interstitial at 1, 1 counts as closed, while Rewarded at 1, 1 does not, because it still
  // shows. With the switch on this is true for every entry, which is why the next condition asks
  // for a show entry again.
  const bool closed =
      disable || (IsShowEntry(entry) && !IsRewarded(entry) && removeAds && removeCP);
  if (closed && IsShowEntry(entry)) {
    EXPECT_TRUE(log.Texts().empty()) << "a closed entry is silent";
  }
}

// The full product is 9 * 2 * 2 * 2 * 3 = 216 cells, with the value lists in the order of the Cell
// tuple. Entries whose rows leave the banner unset still run under all three kinds, which proves
// that the kind makes no difference to them.
INSTANTIATE_TEST_SUITE_P(
    AllEntries, GateMatrix,
    ::testing::Combine(::testing::Values(Entry::Interstitial, Entry::Rewarded,
                                         Entry::RewardedWithAction, Entry::Banner, Entry::Native,
                                         Entry::AppOpen, Entry::RemoveAds, Entry::RemoveCP,
                                         Entry::Reload),
                       ::testing::Values(0, 1), ::testing::Values(0, 1), ::testing::Bool(),
                       ::testing::Values(BT::SmallBanner, BT::LargeBanner, BT::None)),
    CellName);

}  // namespace
}  // namespace ads_test
