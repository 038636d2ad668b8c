// The AdMob adapter's foreground hook with the real ad manager: one subscription however often
// the ads layer is started, and the gate read on the main thread.
#include "ads_manager_world.h"
#include "platform/ads_sdk/admob_sdk.h"

namespace ads_test {
namespace {

struct Foreground : AdsWorld {
  GoogleAdsManager* real = nullptr;

  // The ads scene with the real adapter, no network app-open ad to be had, start-up done.
  void Start() {
    AdOutcome none;
    none.result = LoadResult::NoFill;
    MobileAds::Current()->Network().Script().SetFormat(AdFormat::AppOpen, {none});
    Build({Part::Google}, [&](AdsManager&) {
      real = GameObject::Create("Google")->AddComponent<GoogleAdsManager>();
    });
    world.RunFor(15);
  }
  std::size_t Count(const char* name) const {
    const std::vector<std::string> names = Events();
    return static_cast<std::size_t>(std::count(names.begin(), names.end(), name));
  }
};

TEST_F(Foreground, AFurtherInitDoesNotAddASecondForegroundHook) {
  Start();
  ads->Init();
  ads->Init();
  real->CanShowAppOpen = true;
  const std::size_t failedBefore = Count("AppOpen_Failed");
  journal.Clear();
  MobileAds::Current()->NotifyAppState(AppState::Foreground);
  world.RunFrames(3);
  EXPECT_EQ(journal.Count("AppOpen.ShowAd"), 1);
  EXPECT_EQ(Count("AppOpen_Failed") - failedBefore, 1u);
  EXPECT_TRUE(log.Contains("ormel => Ads Init"));
}

TEST_F(Foreground, TheGateDecidesOnTheMainThread) {
  Start();
  struct Case {
    AppState state;
    bool gate;
    int shows;
  } cases[] = {
      {AppState::Foreground, true, 1},
      {AppState::Foreground, false, 0},
      {AppState::Background, true, 0},
  };
  for (const Case& c : cases) {
    real->CanShowAppOpen = c.gate;
    journal.Clear();
    MobileAds::Current()->NotifyAppState(c.state);
    world.RunFrames(3);
    EXPECT_EQ(journal.Count("AppOpen.ShowAd"), c.shows) << AppStateName(c.state) << c.gate;
  }
}

}  // namespace
}  // namespace ads_test
