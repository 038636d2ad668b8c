// The LevelPlay banner: the request by kind and device, the gate, what a loaded banner hides, and
// the next stage of the chain after a failure, counted in real time.
#include <algorithm>

#include "levelplay_ads_rig.h"

namespace levelplay_test {
namespace {

using LevelPlayBanner = StartedRig;
using BannerType = AdsManager::BannerType;

// Drives the real LevelPlay adapter through ShowBanner and reads the outcome from two journals:
// the calls made to the SDK, and the rig's own list of what the adapter asked of its neighbours.
// Answers stay queued until Settle pumps them, and the step after a failure also waits for RunFor
// to move time on, so a test can look at each stage separately. The journals pile up, so a test
// that runs several cases in one scene clears them between cases.
const char* KindName(BannerType kind) {
  for (const auto& [value, name] : EnumNames<BannerType>::values)
    if (value == kind) return name;
  return "?";
}

const char* DeviceName(ENUM_Device_Type device) {
  return device == ENUM_Device_Type::Tablet ? "tablet" : "phone";
}

// Keeps the lines that name a banner, in their order, so that a banner test does not depend on the
// adapter's other SDK calls.
std::vector<std::string> BannerCalls(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const std::string& line : lines)
    if (line.find("Banner") != std::string::npos) out.push_back(line);
  return out;
}

TEST_F(LevelPlayBanner, TheRequestFollowsTheBannerKindAndTheDevice) {
  // A small banner is 320x50 on a phone and 468x90 on a tablet, while a large one is the same
  // adaptive request on both. None still sends the destroy call but loads nothing after it.
  struct Case {
    BannerType kind;
    ENUM_Device_Type device;
    std::vector<std::string> calls;
  } cases[] = {
      {BannerType::SmallBanner,
       ENUM_Device_Type::Phone,
       {"IronSource.DestroyBanner", "IronSource.LoadBanner BANNER 320x50 top"}},
      {BannerType::SmallBanner,
       ENUM_Device_Type::Tablet,
       {"IronSource.DestroyBanner", "IronSource.LoadBanner CUSTOM 468x90 top"}},
      {BannerType::LargeBanner,
       ENUM_Device_Type::Phone,
       {"IronSource.DestroyBanner", "IronSource.LoadBanner SMART 0x0 adaptive top"}},
      {BannerType::LargeBanner,
       ENUM_Device_Type::Tablet,
       {"IronSource.DestroyBanner", "IronSource.LoadBanner SMART 0x0 adaptive top"}},
      {BannerType::None, ENUM_Device_Type::Phone, {"IronSource.DestroyBanner"}},
  };
  for (const Case& c : cases) {
    manager->Banner = c.kind;
    SetDevice(c.device);
    sdk.Network().Journal().Clear();
    log.Clear();
    levelPlay->ShowBanner();
    SCOPED_TRACE(std::string(KindName(c.kind)) + " on a " + DeviceName(c.device));
    EXPECT_EQ(Calls(), c.calls);
    EXPECT_EQ(log.Count("ormel => Requsting LevelPlay Banner"), 1u);
  }
}

TEST_F(LevelPlayBanner, AClosedGateAsksNothing) {
  // A closed gate stops ShowBanner before its first step: not even the destroy call is sent, nor
  // the request logged.
  gates->CanShowBanner = false;
  levelPlay->ShowBanner();
  EXPECT_TRUE(Calls().empty());
  EXPECT_FALSE(log.Contains("ormel => "));
}

TEST_F(LevelPlayBanner, ALoadedBannerHidesTheOtherBanners) {
  levelPlay->ShowBanner();
  Settle();
  EXPECT_TRUE(sdk.Banner().loaded);
  EXPECT_EQ(journal.Names(),
            (std::vector<std::string>{"A.HideBanner", "M.HideBanner", "BannerInHouse.HideInhouseAd",
                                      "LargeBannerInHouse.HideInhouseAd"}));
  EXPECT_EQ(log.Count("ormel => LevelPlay Banner Loaded"), 1u);
}

// A failed banner moves on 0.1 s of real time later, also while the game is paused.
TEST_F(LevelPlayBanner, AFailedBannerMovesAlongTheChain) {
  // The choice falls after GetIds has copied the id: "max-banner" leads to MAX, an empty id to the
  // in-house placement of the same banner kind.
  struct Case {
    BannerType kind;
    std::string maxBannerId;
    std::vector<std::string> calls;
  } cases[] = {
      {BannerType::SmallBanner, "max-banner", {"M.GetIds", "M.ShowBanner"}},
      {BannerType::LargeBanner, "max-banner", {"M.GetIds", "M.ShowBanner"}},
      {BannerType::SmallBanner, "", {"M.GetIds", "BannerInHouse.ShowAd"}},
      {BannerType::LargeBanner, "", {"M.GetIds", "LargeBannerInHouse.ShowAd"}},
  };
  // Scaled time stands still from here on, so a delay counted in game time would not end.
  Time::timeScale(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(KindName(c.kind)) + " with MAX id '" + c.maxBannerId + "'");
    manager->Banner = c.kind;
    max->configuredBannerId = c.maxBannerId;
    sdk.Network().Script().SetFormat(AdFormat::Banner, {NoFill()});
    levelPlay->ShowBanner();
    Settle();
    // The failure is delivered but its delay is still running. Clearing now drops the request's
    // own calls, so the DestroyBanner checked below belongs to the move itself.
    journal.Clear();
    sdk.Network().Journal().Clear();
    // 0.05 s is short of the 0.1 s delay; the next step brings the total to 0.15 s, past it.
    world.RunFor(0.05);
    EXPECT_TRUE(journal.Names().empty()) << "before 0.1 s";
    world.RunFor(0.1);
    EXPECT_EQ(journal.Names(), c.calls);
    EXPECT_EQ(Calls(), std::vector<std::string>{"IronSource.DestroyBanner"});
    EXPECT_EQ(log.Count("ormel => LevelPlay Banner Failed"), 1u);
    log.Clear();
  }
}

TEST_F(LevelPlayBanner, AGateClosedWhileAFailureIsUnderWayBringsNoInHouseBanner) {
  max->configuredBannerId = "";
  sdk.Network().Script().SetFormat(AdFormat::Banner, {NoFill()});
  levelPlay->ShowBanner();
  Settle();
  // The request went out with the gate open. Closing it within the 0.1 s delay shows that the
  // in-house step follows the gate as it stands then; GetIds still runs.
  gates->CanShowBanner = false;
  journal.Clear();
  world.RunFor(0.2);
  EXPECT_EQ(journal.Names(), std::vector<std::string>{"M.GetIds"});
}

TEST_F(LevelPlayBanner, WithoutAKeyTheChainMovesOnAtOnceAndTheRequestStillGoes) {
  ids->LevelPlayKey = "";
  max->configuredBannerId = "max-banner";
  levelPlay->ShowBanner();
  EXPECT_EQ(BannerCalls(Calls()),
            (std::vector<std::string>{"IronSource.DestroyBanner",
                                      "IronSource.LoadBanner BANNER 320x50 top"}));
  // No SDK answer delivered: the move comes from the request itself.
  world.RunFor(0.15);
  EXPECT_EQ(journal.Names(), (std::vector<std::string>{"M.GetIds", "M.ShowBanner"}));
}

TEST_F(LevelPlayBanner, TheOtherBannerHandlersOnlyWriteDiagnostics) {
  levelPlay->ShowDebug = true;
  // The rig has already called Init once, so the counts of one below also show that a second Init
  // does not subscribe these handlers twice.
  levelPlay->Init();
  const LevelPlayAdInfo info{"banner", "net", "inst", 0.01, "exact"};
  sdk.BannerEvents.OnAdClickedEvent.Raise(info);
  sdk.BannerEvents.OnAdScreenPresentedEvent.Raise(info);
  sdk.BannerEvents.OnAdScreenDismissedEvent.Raise(info);
  sdk.BannerEvents.OnAdLeftApplicationEvent.Raise(info);
  for (const char* text :
       {"I got BannerAdClickedEvent", "I got BannerAdScreenPresentedEvent",
        "I got BannerAdScreenDismissedEvent", "I got BannerAdLeftApplicationEvent"})
    EXPECT_EQ(log.Count(std::string("LevelPlayAdsManager: ") + text), 1u) << text;
  EXPECT_TRUE(journal.Names().empty());
  EXPECT_TRUE(EventNames().empty());
}

}  // namespace
}  // namespace levelplay_test
