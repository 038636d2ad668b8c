/*
 * Checks how an InHouseManager placement picks a listed app, fills and switches on its promo
 * window, rotates to another pick and answers clicks. The fixture enables the placement and then
 * lists two apps with cached pictures; the click and image tests build rigs of their own. A show
 * is counted by the window's OnEnable entries in the journal, so a re-pick counts only because the
 * window goes off and on again. Random values are queued before the show that uses them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/device/app_info.h"
#include "platform/persistence/preferences.h"
#include "services/inhouse_rig.h"

namespace {

constexpr double kFrame = 1 / 60.0;

// A loaded placement of two apps with cached images, kind Banner, rotating every 5 s.
struct InHouseShow : ::testing::Test, InHouseRig {
  void SetUp() override {
    Enable();
    ListCached({{"com.vantle.alpha", 1}, {"com.vantle.beta", 1}});
  }
  // Both weights are 1, so the draw splits in the middle: 0.25 falls in alpha's half and 0.75 in
  // beta's.
  void Pick(const std::string& id) { random.PushUnit(id == "com.vantle.alpha" ? 0.25 : 0.75); }
};

TEST_F(InHouseShow, FillsTheWindowWithThePickedApp) {
  Pick("com.vantle.beta");
  placement->ShowAd();
  EXPECT_TRUE(window->activeSelf());
  EXPECT_EQ(title->text(), "TITLE COM.VANTLE.BETA");
  EXPECT_EQ(description->text(), "ABOUT COM.VANTLE.BETA");
  ASSERT_TRUE(image->sprite);
  EXPECT_EQ(image->sprite->pixelsPerUnit, 40.f);
  EXPECT_EQ(image->sprite->size().x, 2.f);
  EXPECT_EQ(image->sprite->pivot.x, 0.5f);
  EXPECT_EQ(Shows(), 1);
}

TEST_F(InHouseShow, RotatesOnRealTimeWhileGameTimeStands) {
  Time::timeScale(0);
  placement->ShowAd();
  // Stops two frames short of the 5 s period; the next three frames end one frame past it, so
  // rounding in the frame sum cannot decide the result.
  world.RunFor(5 - 2 * kFrame);
  EXPECT_EQ(Shows(), 1);
  world.RunFor(3 * kFrame);
  EXPECT_EQ(Shows(), 2);
  world.RunFor(5);
  EXPECT_EQ(Shows(), 3);
}

TEST_F(InHouseShow, SecondShowWithinThePeriodRestartsTheOneTimer) {
  placement->ShowAd();
  world.RunFor(3);
  placement->ShowAd();
  EXPECT_EQ(Shows(), 2);
  // Now at about 7.97 s: a timer left from the first show would have fired at 5 s. The restarted
  // one is due at 3 + 5 = 8 s, and the next at 13 s.
  world.RunFor(5 - 2 * kFrame);
  EXPECT_EQ(Shows(), 2);
  world.RunFor(3 * kFrame);
  EXPECT_EQ(Shows(), 3);
  world.RunFor(5 - 3 * kFrame);
  EXPECT_EQ(Shows(), 3);
}

TEST_F(InHouseShow, HideStopsTheRotationAndKeepsTheApps) {
  placement->ShowAd();
  placement->HideInhouseAd();
  EXPECT_FALSE(window->activeSelf());
  world.RunFor(12);
  EXPECT_EQ(Shows(), 1);
  EXPECT_EQ(placement->Apps.size(), 2u);
  placement->ShowAd();
  EXPECT_TRUE(window->activeSelf());
}

TEST_F(InHouseShow, RemovedCrossPromotionLeavesTheWindowAsItIs) {
  Pick("com.vantle.alpha");
  placement->ShowAd();
  PlayerPrefs::SetInt("RemoveCP", 1);
  Pick("com.vantle.beta");
  placement->ShowAd();
  EXPECT_TRUE(window->activeSelf());
  EXPECT_EQ(title->text(), "TITLE COM.VANTLE.ALPHA");
  EXPECT_EQ(Shows(), 1);
}

TEST_F(InHouseShow, WithoutAnAdManagerNothingShowsAndTheSetUpErrorIsLoggedOnce) {
  Destroy(AdsManager::Instance()->gameObject());
  placement->ShowAd();
  placement->ShowAd();
  EXPECT_FALSE(window->activeSelf());
  EXPECT_EQ(log.Count("no AdsManager"), 1u);
}

struct ClickCase {
  InHouse kind;
  int showsAfterClick;
};

TEST(InHouseClick, OpensOneStoreLinkAndRepicksExceptOnTheFullScreenKind) {
  for (const ClickCase& c : {ClickCase{InHouse::Banner, 3}, ClickCase{InHouse::InhouseAd, 2}}) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    InHouseRig rig;
    rig.placement->inHouse = c.kind;
    rig.Enable();
    rig.ListCached({{"com.vantle.alpha", 1}});
    rig.placement->ShowAd();
    // If the first show's click handler stayed beside the second's, the click below would open two
    // links.
    rig.placement->ShowAd();
    rig.play->onClick.Invoke();
    EXPECT_EQ(
        AppInfo::openedURLs(),
        std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.vantle.alpha"});
    EXPECT_EQ(rig.Shows(), c.showsAfterClick);
    rig.ok->onClick.Invoke();
    EXPECT_EQ(AppInfo::openedURLs().size(), 2u);
  }
}

TEST(InHouseClick, IdOutsideThePackageGrammarOpensNothing) {
  InHouseRig rig;
  rig.placement->inHouse = InHouse::InhouseAd;
  for (const char* id : {"com.x/../../etc", "com.x?id=y", "", "com.x&referrer=evil"}) {
    SCOPED_TRACE(id);
    rig.placement->getBtnAction(id)();
  }
  EXPECT_TRUE(AppInfo::openedURLs().empty());
}

// The picked app's image, as the cache holds it at show time.
struct ImageCase {
  const char* name;
  // A function, since PngBytes works in the current World's data folder and can run only once the
  // case's rig exists.
  std::function<std::string()> bytes;  // empty text: no file at all
};

// A PNG begins with an 8-byte signature and a 25-byte header chunk, so 40 bytes leave a readable
// size but cut off the next chunk.
TEST(InHouseShowImage, MissingOrUndecodableImageLeavesThePlacementHidden) {
  const std::vector<ImageCase> cases = {
      {"missing", [] { return std::string(); }},
      {"not a picture", [] { return std::string("this is not a PNG"); }},
      {"cut short", [] { return InHouseRig::PngBytes().substr(0, 40); }},
      {"wider than a promotion image may be", [] { return InHouseRig::PngBytes(4096, 1); }},
  };
  for (const ImageCase& c : cases) {
    SCOPED_TRACE(c.name);
    InHouseRig rig;
    rig.Enable();
    rig.ListCached({{"com.vantle.alpha", 1}});
    // Same kind, id and index that ListCached wrote to, so its valid picture is the one replaced
    // or removed.
    const auto file = Utils::GetImagePath(InHouseImageType::Icon, "com.vantle.alpha", 0);
    const std::string bytes = c.bytes();
    if (bytes.empty())
      Files::Remove(file);
    else
      Files::WriteAtomic(file, bytes);
    rig.placement->ShowAd();
    EXPECT_FALSE(rig.window->activeSelf());
    EXPECT_EQ(rig.Shows(), 0);
    // Longer than the 5 s period, so a rotation started in spite of the failed show would be seen.
    rig.world.RunFor(6);
    EXPECT_EQ(rig.Shows(), 0);
  }
}

TEST(InHouseShowImage, EntryWithoutImagesDoesNotCrashTheShow) {
  InHouseRig rig;
  rig.Enable();
  auto item = std::make_shared<AppItem>();
  item->Id = "com.vantle.alpha";
  rig.placement->Apps.push_back(item);
  rig.placement->ShowAd();
  EXPECT_FALSE(rig.window->activeSelf());
}

}  // namespace
