// The debug panel: each button by its registered name, the kept reward action and the native
// mode switch with its colours.
#include "ads/NativeAdsController.h"
#include "ads/NativeAdsManager.h"
#include "ads/TestAdsScript.h"
#include "ads_manager_world.h"
#include "platform/ui/image.h"

namespace ads_test {
namespace {

using Calls = std::vector<std::string>;

// What both removals ask of the networks and the placements, in order.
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

// Joins the list to itself. The RemoveAllAds case expects the ten removal calls from RemoveAds and
// then the same ten from RemoveCP, twenty names in all, so the second removal does not skip what
// the first already hid.
Calls Twice(const Calls& calls) {
  Calls out = calls;
  out.insert(out.end(), calls.begin(), calls.end());
  return out;
}

// Holds what the panel tests share. Open() has to run first in each test, because the pointers are
// null and nativeScreen is empty until then.
struct PanelWorld : AdsWorld {
  TestAdsScript* panel = nullptr;
  NativeAdsManager* gates = nullptr;
  Ref<GameObject> nativeScreen;
  Image* button = nullptr;

  // Builds the manager, the banner gates, the native screen and its button, and wires the last two
  // into the panel by hand.
  void Open() {
    Build({}, [](AdsManager& a) { a.Banner = AdsManager::BannerType::SmallBanner; });
    gates = GameObject::Create("Gates")->AddComponent<NativeAdsManager>();
    world.RunFor(15);
    // Both orders name only the network whose journal entries start with "A.", so a button press
    // leads to calls on that one fake and the expected lists stay short.
    ads->interstitial_value = "A";
    ads->rewarded_value = "A";
    GameObject* screen = GameObject::Create("NativeScreen");
    // The screen goes inactive before it gets its controller, so native mode starts off and the
    // first NativeState press is the one that turns it on.
    screen->SetActive(false);
    screen->AddComponent<NativeAdsController>();
    nativeScreen = screen;
    button = GameObject::Create("NativeButton")->AddComponent<Image>();
    panel = GameObject::Create("Panel")->AddComponent<TestAdsScript>();
    panel->NativeAdsController = screen;
    panel->NativeButton = button;
    // Clearing comes last: the start-up calls and log lines of the 15 seconds above would
    // otherwise be counted as the work of the first button.
    journal.Clear();
    log.Clear();
  }

  // A button press: the panel's operation called by its registered name.
  void Press(const char* operation) {
    // The lookup asks for an operation without an argument. A renamed or unregistered operation
    // gives null and fails here with its name; the assertion leaves Press only, and the test goes
    // on.
    const MethodInfo* method = TypeRegistry::Get().Of(*panel)->FindMethod(operation, ArgKind::None);
    ASSERT_NE(method, nullptr) << operation;
    method->invoke(*panel, Arg());
  }

  // Native mode ends while the journal the fakes write to is still there.
  void TearDown() override {
    if (GameObject* screen = nativeScreen.get()) screen->SetActive(false);
  }
};

// One button with the two removal preferences before the press, the exact journal expected from it
// and the same preferences afterwards.
struct ButtonCase {
  const char* operation;
  int removeAdsBefore, removeCPBefore;
  Calls calls;
  int removeAdsAfter, removeCPAfter;
};

class PanelButton : public PanelWorld, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(PanelButton, DoesItsOneThing) {
  const ButtonCase& c = GetParam();
  Open();
  // An interstitial and a rewarded ad are both ready, so a missing show call means that the button
  // did not ask, not that there was nothing to show.
  google->interstitial = google->RewardedLoaded = true;
  PlayerPrefs::SetInt("RemoveAds", c.removeAdsBefore);
  PlayerPrefs::SetInt("RemoveCP", c.removeCPBefore);
  Press(c.operation);
  // The whole list is compared, so an extra call or a changed order fails as well as a missing
  // one.
  EXPECT_EQ(journal.Names(), c.calls);
  EXPECT_EQ(PlayerPrefs::GetInt("RemoveAds"), c.removeAdsAfter);
  EXPECT_EQ(PlayerPrefs::GetInt("RemoveCP"), c.removeCPAfter);
}

// The starting values show which preference a button owns. RevertRemoveAds goes from 1, 1 to 0, 1
// and RevertRemoveCP from 1, 1 to 1, 0, both without a network call. ShowRewardedAds starts with
// both at 1 and still shows its ad: removal does not block rewarded ads.
INSTANTIATE_TEST_SUITE_P(
    Buttons, PanelButton,
    ::testing::Values(
        ButtonCase{"ShowAds", 0, 0, {"A.isInterstitialLoaded", "A.ShowInterstitialAd"}, 0, 0},
        ButtonCase{"ShowRewardedAds", 1, 1, {"A.ShowRewardedAd"}, 1, 1},
        ButtonCase{"RemoveAds", 0, 0, kRemoval, 1, 0},
        ButtonCase{"RevertRemoveAds", 1, 1, {}, 0, 1}, ButtonCase{"RemoveCP", 0, 0, kRemoval, 0, 1},
        ButtonCase{"RevertRemoveCP", 1, 1, {}, 1, 0},
        ButtonCase{"RemoveAllAds", 0, 0, Twice(kRemoval), 1, 1},
        ButtonCase{"RevertRemoveAllAds", 1, 1, {}, 0, 0}),
    [](const auto& info) { return std::string(info.param.operation); });

// Two earned rewards give exactly two lines. If each press added its reward action to those
// already kept, the second press would log twice and the count would be 3. The unearned one leaves
// it at 2 and opens the only popup.
TEST_F(PanelWorld, EveryEarnedRewardIsLoggedAndANotEarnedOneIsNot) {
  Open();
  google->RewardedLoaded = true;
  Press("ShowRewardedAds");
  Press("ShowRewardedAds");
  EXPECT_EQ(log.Count("Reward Granted"), 2u);
  google->outcome = Outcome::NotEarned;
  Press("ShowRewardedAds");
  EXPECT_EQ(log.Count("Reward Granted"), 2u);
  EXPECT_EQ(Popups(), std::vector<std::string>{"Attention"});
}

TEST_F(PanelWorld, RevertingBringsNetworkBannersBackWithTheNextRequest) {
  Open();
  Press("RemoveAds");
  // The in-house banner takes the place of the removed ones only after a delay, which 1.1 seconds
  // covers.
  world.RunFor(1.1);
  EXPECT_EQ(journal.Count("BannerInHouse.ShowAd"), 1);
  journal.Clear();
  Press("RevertRemoveAds");
  EXPECT_TRUE(journal.calls.empty()) << "reverting asks for nothing by itself";
  // Clearing the preference only lifts the block. The network banner returns when somebody asks
  // for a banner again, and then it is the sole call in the journal.
  ads->ShowBanner();
  EXPECT_EQ(journal.Names(), Calls{"A.ShowBanner"});
}

// Compares each channel exactly and on its own, so a failure names the channel. No tolerance is
// needed while the panel assigns the same constants.
void ExpectColour(const Image& image, const Color& expected) {
  EXPECT_EQ(image.color.r, expected.r);
  EXPECT_EQ(image.color.g, expected.g);
  EXPECT_EQ(image.color.b, expected.b);
  EXPECT_EQ(image.color.a, expected.a);
}

TEST_F(PanelWorld, NativeStateTwiceTurnsNativeModeOnGreenThenOffRed) {
  Open();
  Press("NativeState");
  EXPECT_TRUE(nativeScreen->activeInHierarchy());
  ExpectColour(*button, Color::green());
  // The two gates swap together with the screen: the normal banner is closed while the native one
  // is open, and the second press puts both back.
  EXPECT_FALSE(gates->CanShowBanner);
  EXPECT_TRUE(gates->CanShowNative);
  EXPECT_EQ(journal.Count("A.ShowNativeBanner"), 1);

  Press("NativeState");
  EXPECT_FALSE(nativeScreen->activeInHierarchy());
  ExpectColour(*button, Color::red());
  EXPECT_TRUE(gates->CanShowBanner);
  EXPECT_FALSE(gates->CanShowNative);
  EXPECT_EQ(journal.Count("A.ShowBanner"), 1);
}

// With an inactive parent the screen is active by its own flag but not in the hierarchy. The press
// therefore counts as switching on: the flag stays true and the button turns green. Going by
// activeSelf would have switched it off and shown red.
TEST_F(PanelWorld, NativeStateGoesByTheHierarchyNotTheObjectAlone) {
  Open();
  GameObject* parent = GameObject::Create("Hidden");
  parent->SetActive(false);
  nativeScreen->transform().SetParent(&parent->transform());
  nativeScreen->SetActive(true);
  Press("NativeState");
  EXPECT_TRUE(nativeScreen->activeSelf());
  ExpectColour(*button, Color::green());
}

// One panel field left unset, the log line that names it, and whether the screen is still switched
// on by the press.
struct UnsetCase {
  const char* name;
  bool screen;
  bool image;
  const char* logged;
  bool toggled;
};

class PanelUnset : public PanelWorld, public ::testing::WithParamInterface<UnsetCase> {};

TEST_P(PanelUnset, NativeStateLogsOneLine) {
  const UnsetCase& c = GetParam();
  Open();
  if (!c.screen) panel->NativeAdsController = nullptr;
  if (!c.image) panel->NativeButton = nullptr;
  Press("NativeState");
  EXPECT_EQ(log.Count(std::string("TestAdsScript.NativeState: ") + c.logged), 1u);
  EXPECT_EQ(nativeScreen->activeSelf(), c.toggled);
}

// The two cases differ in how far the press gets. Without the screen nothing can be toggled;
// without the button the screen is already on and only the colour is left out.
INSTANTIATE_TEST_SUITE_P(
    Fields, PanelUnset,
    ::testing::Values(UnsetCase{"Screen", false, true, "NativeAdsController is not set", false},
                      UnsetCase{"Button", true, false, "NativeButton is not set", true}),
    [](const auto& info) { return std::string(info.param.name); });

// The methods are called directly in a World that has no AdsManager. Three calls give four lines,
// because RemoveAllAds runs both removals and each reports the missing manager under its own name.
TEST(TestPanel, WithoutAnAdsManagerEachButtonLogsOneLine) {
  World world;
  LogCapture log;
  auto* panel = GameObject::Create("Panel")->AddComponent<TestAdsScript>();
  panel->ShowAds();
  panel->ShowRewardedAds();
  panel->RemoveAllAds();
  for (const char* line : {"TestAdsScript.ShowAds: AdsManager is missing",
                           "TestAdsScript.ShowRewardedAds: AdsManager is missing",
                           "TestAdsScript.RemoveAds: AdsManager is missing",
                           "TestAdsScript.RemoveCP: AdsManager is missing"})
    EXPECT_EQ(log.Count(line), 1u) << line;
}

}  // namespace
}  // namespace ads_test
