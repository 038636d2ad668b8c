// Native mode: a screen's controller swaps the banners for a native ad and back, through the shared
// display gates; and the small ads pieces that scene data places.
#include "ads/AdsSettings.h"
#include "ads/NativeAdsController.h"
#include "ads/NativeAdsManager.h"
#include "ads/TestAdsScript.h"
#include "ads_manager_world.h"

namespace ads_test {
namespace {

// Switches screens with a native ads controller on and off, then checks the two display gates and
// the ordered calls that the fakes note. Enabling closes the banner gate, opens the native one,
// hides the banners and asks for a native ad; disabling does the reverse. NativeWorld runs the
// start-up to its end and clears the journal, so only the switch is seen. The last tests cover
// component registration and AppTracking's first instance.
struct Gates {
  bool banner;
  bool native;
  bool operator==(const Gates&) const = default;
};

// GoogleTest uses this to print a failed comparison as readable gates.
std::ostream& operator<<(std::ostream& out, const Gates& g) {
  return out << "{banner " << g.banner << ", native " << g.native << "}";
}

struct NativeWorld : AdsWorld {
  NativeAdsManager* gates = nullptr;

  // The ads scene after start-up, with the gate holder and the small banner configured.
  void Start(std::set<Part> missing = {}, bool withGates = true) {
    Build(std::move(missing),
          [](AdsManager& a) { a.Banner = AdsManager::BannerType::SmallBanner; });
    if (withGates) gates = GameObject::Create("Gates")->AddComponent<NativeAdsManager>();
    // Lets the start-up play out before the journal and log are cleared; its own ad calls would
    // otherwise mix with those of the switch.
    world.RunFor(15);
    journal.Clear();
    log.Clear();
  }

  // A screen that wants the native ad, hidden until it is set active.
  GameObject* NativeScreen(const char* name = "NativeScreen") {
    GameObject* screen = GameObject::Create(name);
    // Comes before AddComponent, so the controller is not enabled on creation and the test decides
    // when native mode begins.
    screen->SetActive(false);
    screen->AddComponent<NativeAdsController>();
    m_screens.emplace_back(screen);
    return screen;
  }

  // The screens leave native mode while the journal the fakes write to is still there.
  void TearDown() override {
    // The screens are held by Ref because a test may have destroyed one; its Ref then gives null
    // and is passed over.
    for (Ref<GameObject>& screen : m_screens)
      if (GameObject* live = screen.get()) live->SetActive(false);
  }

  // Needs a Start with gates, since the pointer is null otherwise. The test for missing pieces
  // therefore compares only the journal and the log.
  Gates Now() const { return {gates->CanShowBanner, gates->CanShowNative}; }

 private:
  std::vector<Ref<GameObject>> m_screens;
};

using Calls = std::vector<std::string>;

// The two stored flags and the manager's switch go in; the exact calls expected on enable and on
// disable come out, in order.
struct SwitchCase {
  const char* name;
  int removeAds;
  int removeCP;
  bool disable;
  Calls onEnable;
  Calls onDisable;
};

class NativeSwitch : public NativeWorld, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(NativeSwitch, EnableHidesTheBannersAndAsksForNativeDisableTurnsBack) {
  const SwitchCase& c = GetParam();
  Start();
  // The flags are set after Start, so the start-up is the same for every case and only the switch
  // can react to them.
  PlayerPrefs::SetInt("RemoveAds", c.removeAds);
  PlayerPrefs::SetInt("RemoveCP", c.removeCP);
  ads->Disable = c.disable;
  GameObject* screen = NativeScreen();

  screen->SetActive(true);
  EXPECT_EQ(journal.Names(), c.onEnable);
  // The gates turn in every case, even when ads are removed or disabled; the flags affect only
  // which ad is asked for.
  EXPECT_EQ(Now(), (Gates{false, true}));

  journal.Clear();
  screen->SetActive(false);
  EXPECT_EQ(journal.Names(), c.onDisable);
  EXPECT_EQ(Now(), (Gates{true, false}));
}

// The part that no flag changes: every enable starts with these three hides, and every disable
// ends with the two native ones.
const Calls kHides = {"A.HideBanner", "M.HideBanner", "I.HideBanner"};
const Calls kNativeHides = {"A.HideNativeBanner", "M.HideNativeBanner"};

// Takes the first list by value, so the shared constants stay as they are. Then(kHides,
// {"A.ShowNativeBanner"}) gives the three hides followed by the request.
Calls Then(Calls first, const Calls& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// RemoveAds alone replaces the network's ad with the in-house one, and RemoveCP alone changes
// nothing. With both set, or with Disable, nothing is shown and only the hides remain.
INSTANTIATE_TEST_SUITE_P(
    Flags, NativeSwitch,
    ::testing::Values(SwitchCase{"Network", 0, 0, false, Then(kHides, {"A.ShowNativeBanner"}),
                                 Then({"A.ShowBanner"}, kNativeHides)},
                      SwitchCase{"CrossPromoRemoved", 0, 1, false,
                                 Then(kHides, {"A.ShowNativeBanner"}),
                                 Then({"A.ShowBanner"}, kNativeHides)},
                      SwitchCase{"AdsRemoved", 1, 0, false, Then(kHides, {"NativeInHouse.ShowAd"}),
                                 Then({"BannerInHouse.ShowAd"}, kNativeHides)},
                      SwitchCase{"BothRemoved", 1, 1, false, kHides, kNativeHides},
                      SwitchCase{"Disabled", 0, 0, true, kHides, kNativeHides}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NativeWorld, TwoScreensShareTheGatesAndEitherEndsNativeMode) {
  Start();
  GameObject* first = NativeScreen("First");
  GameObject* second = NativeScreen("Second");
  first->SetActive(true);
  second->SetActive(true);
  EXPECT_EQ(Now(), (Gates{false, true}));
  // The second screen asks again although native mode is already on; requests are not merged.
  EXPECT_EQ(journal.Count("A.ShowNativeBanner"), 2);

  journal.Clear();
  // The gates are two shared flags with no count of the screens behind them, so the first screen
  // to leave turns both back for all.
  first->SetActive(false);
  EXPECT_EQ(Now(), (Gates{true, false})) << "the second screen is still up, yet banners are back";
  EXPECT_EQ(journal.Names(), Then({"A.ShowBanner"}, kNativeHides));
  EXPECT_TRUE(NativeAdsManager::BannerAllowed());
  EXPECT_FALSE(NativeAdsManager::NativeAllowed());
}

TEST_F(NativeWorld, TheAppOpenCoverReopensTheBannerGateDuringNativeMode) {
  Start();
  GameObject* screen = NativeScreen();
  screen->SetActive(true);
  // The in-house app-open cover closes the banner gate while it is up and opens it when it hides,
  // whatever mode the screens are in.
  gates->CanShowBanner = false;
  // Written by hand in place of the cover. Both gates are now open at once, a state that the
  // controller's own switches do not produce.
  gates->CanShowBanner = true;
  EXPECT_EQ(Now(), (Gates{true, true}));
  EXPECT_TRUE(NativeAdsManager::BannerAllowed());

  journal.Clear();
  screen->SetActive(false);
  // Leaving sets both gates outright instead of toggling them, so it ends in the usual state even
  // from this one.
  EXPECT_EQ(Now(), (Gates{true, false}));
  EXPECT_EQ(journal.Names(), Then({"A.ShowBanner"}, kNativeHides));
}

TEST_F(NativeWorld, DestroyingTheScreenEndsNativeMode) {
  Start();
  GameObject* screen = NativeScreen();
  screen->SetActive(true);
  // The screen is never set inactive here; destroying it must be enough to turn the gates back,
  // and the frame lets the destruction run.
  Destroy(screen);
  world.RunFrames(1);
  EXPECT_EQ(Now(), (Gates{true, false}));
}

struct MissingCase {
  const char* name;
  std::set<Part> missing;
  bool withGates;
  Calls onEnable;
  const char* logged;
};

class NativeMissing : public NativeWorld, public ::testing::WithParamInterface<MissingCase> {};

// The expected calls show how far enabling got. The gates are looked up before any hide, and each
// network is hidden before the next is looked up: without MAX, "A.HideBanner" has already happened
// and nothing follows.
TEST_P(NativeMissing, StopsAtTheMissingPieceWithOneLine) {
  const MissingCase& c = GetParam();
  Start(c.missing, c.withGates);
  GameObject* screen = NativeScreen();
  screen->SetActive(true);
  EXPECT_EQ(journal.Names(), c.onEnable);
  // Exactly one line is logged, because the work ends at the first gap.
  EXPECT_EQ(log.Count(std::string("NativeAdsController.OnEnable: ") + c.logged), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, NativeMissing,
    ::testing::Values(MissingCase{"Gates", {}, false, {}, "NativeAdsManager is missing"},
                      MissingCase{"AdMob", {Part::Google}, true, {}, "GoogleAdsManager is missing"},
                      MissingCase{
                          "Max", {Part::Max}, true, {"A.HideBanner"}, "MaxAdsManager is missing"},
                      MissingCase{"LevelPlay",
                                  {Part::LevelPlay},
                                  true,
                                  {"A.HideBanner", "M.HideBanner"},
                                  "LevelPlayAdsManager is missing"}),
    [](const auto& info) { return std::string(info.param.name); });

// Scene data refers to types and fields by their text names, so renaming one in code without its
// registration breaks the lookup here.
TEST(AdsPieces, SceneDataCanPlaceThemAndSetTheirFields) {
  struct Case {
    const char* type;
    std::vector<const char*> fields;
  };
  const Case cases[] = {{"NativeAdsController", {}},
                        {"AdsSettings", {}},
                        {"AppTracking", {"DelayInTracking", "Manual"}},
                        {"TestAdsScript", {"NativeAdsController", "NativeButton"}}};
  for (const Case& c : cases) {
    const TypeDescriptor* type = TypeRegistry::Get().Find(c.type);
    // Fatal on purpose: the lines below read through the pointer.
    ASSERT_NE(type, nullptr) << c.type;
    EXPECT_TRUE(type->isComponent) << c.type;
    for (const char* field : c.fields) EXPECT_NE(type->FindField(field), nullptr) << field;
  }
}

TEST(AdsPieces, AppTrackingIsLeftToItsHookAndTheFirstOneIsTheInstance) {
  World world;
  auto* first = GameObject::Create("Tracking")->AddComponent<AppTracking>();
  auto* second = GameObject::Create("Again")->AddComponent<AppTracking>();
  // Read straight after creation, so these are the defaults that a scene gets when it sets neither
  // field.
  EXPECT_EQ(first->DelayInTracking, 4.f);
  EXPECT_TRUE(first->Manual);
  // A later component does not take over from the first, so the order of creation decides which
  // one is the instance.
  EXPECT_EQ(AppTracking::Instance(), first);
  EXPECT_NE(AppTracking::Instance(), second);
}

}  // namespace
}  // namespace ads_test
