// The ad manager's start-up sequence, its network start and its RAM tier.
#include <cmath>

#include "ads_manager_world.h"
#include "platform/device/screen.h"
#include "platform/device/system_info.h"

namespace ads_test {
namespace {

constexpr double kFrame = 1.0 / 60.0;

struct StartUp : AdsWorld {
  // The banner type is set through the design hook, before the manager's first frame. Google is
  // null when it is the missing part, hence the check before the app-open flag is set.
  void BuildWithBanner(std::set<Part> missing = {}) {
    Build(std::move(missing),
          [](AdsManager& a) { a.Banner = AdsManager::BannerType::SmallBanner; });
    if (google) google->appOpen = true;
  }
};

// Seconds of game time after start-up at which each step's calls come.
struct Step {
  const char* call;
  double gameSeconds;
};
// Times add up from the start: after the first 1.5 s the gaps are 0.5, 3, 3, 2 and 4 s. Calls with
// equal times belong to one step.
const Step kSteps[] = {
    {"ShowTracking", 1.5},
    {"A.Init", 1.5},
    {"I.Init", 1.5},
    {"M.Init", 1.5},
    {"A.LoadAppOpenAd", 2.0},
    {"M.LoadInterstitial", 5.0},
    {"I.LoadInterstitial", 5.0},
    {"A.ShowAppOpenAd", 8.0},
    {"A.ShowBanner", 10.0},
    {"M.LoadRewardedAd", 14.0},
    {"I.LoadRewarded", 14.0},
};

TEST_F(StartUp, StepsComeOnGameTimeAtScaleOne) {
  BuildWithBanner();
  // Taken after Build has run its one frame. The unscaled clock is used because the journal stamps
  // its calls with the same clock.
  const double start = Time::unscaledTimeAsDouble();
  EXPECT_EQ(Screen::sleepTimeout(), Screen::NeverSleep);
  world.RunFor(16);
  // A call that never came has time -1, so it fails this check as well. One frame of tolerance is
  // allowed because a step can only run on a frame.
  for (const Step& s : kSteps)
    EXPECT_NEAR(journal.TimeOf(s.call) - start, s.gameSeconds, kFrame + 1e-6) << s.call;
  const std::vector<std::string> road = {"ShowTracking",
                                         "A.Init",
                                         "I.Init",
                                         "M.Init",
                                         "A.LoadAppOpenAd",
                                         "M.LoadInterstitial",
                                         "I.LoadInterstitial",
                                         "AppOpen.HideInhouseAd",
                                         "A.ShowAppOpenAd",
                                         "A.ShowBanner",
                                         "M.LoadRewardedAd",
                                         "I.LoadRewarded"};
  // Comparing the whole list also rules out extra calls. It includes the hiding of the in-house
  // app-open placement, which the table of times leaves out.
  EXPECT_EQ(journal.Names(), road) << "each step runs once, in order";
  EXPECT_TRUE(log.Contains("ormel => Ads Init"));
  EXPECT_TRUE(log.Contains("ormel => LoadInterstitialAds"));
  EXPECT_TRUE(log.Contains("ormel => LoadRewardedAds"));
}

TEST_F(StartUp, HalfTheTimeScaleDoublesEveryWait) {
  // Set before the scene is built, so the first wait is stretched too. The 1.5 s step comes after
  // 3 s of real time and the last one after 28 s, inside the 30 s run.
  Time::timeScale(0.5f);
  BuildWithBanner();
  const double start = Time::unscaledTimeAsDouble();
  world.RunFor(30);
  for (const Step& s : kSteps)
    EXPECT_NEAR(journal.TimeOf(s.call) - start, 2 * s.gameSeconds, 2 * kFrame + 1e-6) << s.call;
}

TEST_F(StartUp, TimeScaleZeroInTheMiddleHoldsTheLaterSteps) {
  BuildWithBanner();
  const double start = Time::unscaledTimeAsDouble();
  world.RunFor(3);  // inside the 3 s wait after the app-open load
  Time::timeScale(0);
  world.RunFor(4);
  EXPECT_EQ(journal.Count("M.LoadInterstitial"), 0) << "no step while game time stands";
  Time::timeScale(1);
  // The run lasts 3 + 4 + 12 = 19 s of real time, and the last step is due at 14 + 4 = 18 s.
  world.RunFor(12);
  for (const Step& s : kSteps) {
    // Steps at 1.5 and 2 s were over before the pause and keep their times. Later ones move by the
    // four seconds held, so the interstitial load goes from 5 to 9 s.
    const double held = s.gameSeconds > 3 ? 4 : 0;
    EXPECT_NEAR(journal.TimeOf(s.call) - start, s.gameSeconds + held, kFrame + 1e-6) << s.call;
  }
}

TEST_F(StartUp, EnableAdsIsZeroUntilTheInterstitialLoads) {
  // Starting from 1 shows that start-up itself writes the zero; with no stored value the next
  // check would prove nothing.
  PlayerPrefs::SetInt("EnableAds", 1);
  BuildWithBanner();
  EXPECT_EQ(PlayerPrefs::GetInt("EnableAds"), 0);
  world.RunFor(4.9);
  EXPECT_EQ(PlayerPrefs::GetInt("EnableAds"), 0);
  // The total is now 5.1 s, just past the interstitial step at 5 s.
  world.RunFor(0.2);
  EXPECT_EQ(PlayerPrefs::GetInt("EnableAds"), 1);
}

TEST_F(StartUp, TheManagerOutlivesASceneLoad) {
  BuildWithBanner();
  // A Single load drops the objects of the earlier scene, so the manager has to be kept across
  // loads to remain the instance.
  world.LoadSceneNow(
      "Other", [] { GameObject::Create("Thing"); }, LoadSceneMode::Single);
  EXPECT_EQ(AdsManager::Instance(), ads);
}

// A collaborator missing when its step needs it ends the sequence there.
struct MissingCase {
  const char* name;
  Part missing;
  std::vector<std::string> calls;
  // The preference as it stands after the run: 1 only in the case that gets past the interstitial
  // step.
  int enableAds;
  const char* logged;
};

class MissingCollaborator : public StartUp, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingCollaborator, EndsTheSequenceAtItsStep) {
  const MissingCase& c = GetParam();
  BuildWithBanner({c.missing});
  // As long as the full sequence needs, so a call absent from the journal was not merely still to
  // come.
  world.RunFor(16);
  EXPECT_EQ(journal.Names(), c.calls);
  EXPECT_EQ(PlayerPrefs::GetInt("EnableAds"), c.enableAds);
  EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
}

// Without MAX the interstitial step breaks at its first call, so I.LoadInterstitial is absent too.
// Without the in-house controller both app-open calls are absent, yet the banner and the rewarded
// loads still follow. The case names become part of the test names, so they must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Steps, MissingCollaborator,
    ::testing::Values(
        MissingCase{"Tracking", Part::Tracking, {}, 0, "AppTracking is missing"},
        MissingCase{"Google", Part::Google, {"ShowTracking"}, 0, "GoogleAdsManager is missing"},
        MissingCase{"LevelPlay",
                    Part::LevelPlay,
                    {"ShowTracking", "A.Init"},
                    0,
                    "LevelPlayAdsManager is missing"},
        // MAX is started only when it is there; its interstitial load at step 3 then fails.
        MissingCase{"Max",
                    Part::Max,
                    {"ShowTracking", "A.Init", "I.Init", "A.LoadAppOpenAd"},
                    0,
                    "MaxAdsManager is missing"},
        // The app-open entry guards its body: the failure is logged and the sequence goes on.
        MissingCase{
            "InHouse",
            Part::InHouse,
            {"ShowTracking", "A.Init", "I.Init", "M.Init", "A.LoadAppOpenAd", "M.LoadInterstitial",
             "I.LoadInterstitial", "A.ShowBanner", "M.LoadRewardedAd", "I.LoadRewarded"},
            1,
            "InHouseAdsController is missing"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartUp, MaxStartsOnceThoughInitComesAgain) {
  BuildWithBanner();
  // Two seconds take the sequence past its own Init at 1.5 s, so the direct call below is the
  // second one.
  world.RunFor(2);
  ads->Init();  // the consent dialog, after it closes
  EXPECT_EQ(journal.Count("M.Init"), 1);
  // Only MAX is guarded against a second start; the other two networks are asked again on each
  // Init.
  EXPECT_EQ(journal.Count("A.Init"), 2);
  EXPECT_EQ(journal.Count("I.Init"), 2);
  EXPECT_EQ(log.Count("ormel => Ads Init"), 2);
}

struct RamCase {
  AdsManager::Ram tier;
  int deviceMemory;
  int needed;
  bool haveMemory;
};

class RamTier : public AdsWorld, public ::testing::WithParamInterface<RamCase> {};

TEST_P(RamTier, ThresholdsAreAboveTheTierNames) {
  const RamCase& c = GetParam();
  // The device size has to be in place before Build, during which the manager fills in both memory
  // fields.
  SystemInfo::systemMemorySize(c.deviceMemory);
  Build({}, [&](AdsManager& a) { a.Memory = c.tier; });
  EXPECT_EQ(ads->deviceMem, c.deviceMemory);
  EXPECT_EQ(ads->deviceMemNeeded, c.needed);
  EXPECT_EQ(ads->HaveMemory(), c.haveMemory);
}

// The 1500 and 1499 cases pin the border: memory equal to the requirement is enough, one less is
// not. A device of 2000 fails the 2048 tier because that tier asks for 2500.
INSTANTIATE_TEST_SUITE_P(Tiers, RamTier,
                         ::testing::Values(RamCase{AdsManager::Ram::None, 256, 0, true},
                                           RamCase{AdsManager::Ram::RAM_1024, 1500, 1500, true},
                                           RamCase{AdsManager::Ram::RAM_1024, 1499, 1500, false},
                                           RamCase{AdsManager::Ram::RAM_2048, 2000, 2500, false},
                                           RamCase{AdsManager::Ram::RAM_3072, 4096, 3500, true},
                                           // Not a tier: the requirement keeps its value.
                                           RamCase{static_cast<AdsManager::Ram>(7), 100, 0, true}));

TEST_F(AdsWorld, BeforeStartUpEveryDevicePassesTheRamTest) {
  GameObject* go = GameObject::Create("Loose");
  // Made inactive before the component is added, so the manager's start-up does not run and the
  // fields keep their initial values. A requirement of 0 lets any device pass.
  go->SetActive(false);
  AdsManager* loose = go->AddComponent<AdsManager>();
  EXPECT_EQ(loose->deviceMemNeeded, 0);
  EXPECT_TRUE(loose->HaveMemory());
}

TEST_F(AdsWorld, TheFirstManagerStaysTheInstance) {
  Build();
  AdsManager* second = GameObject::Create("Second")->AddComponent<AdsManager>();
  EXPECT_EQ(AdsManager::Instance(), ads);
  EXPECT_NE(second, ads);
  // No frame runs between this and the next check, so the lookup must pass over the destroyed
  // manager at once. It also shows that the second manager was left alive as a duplicate.
  Destroy(ads->gameObject());
  EXPECT_EQ(AdsManager::Instance(), second) << "found by search once the first is gone";
}

}  // namespace
}  // namespace ads_test
