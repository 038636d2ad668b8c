/*
 * Drives two covers that hide the banners while they are up, and follows the life of the promo
 * picture's texture. The cover fixtures add their component to the rig's cover and then use Open
 * and Close. Banner adapters and window events write to one journal, so the order across them can
 * be compared. Time is stepped by hand through the World.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/audio/audio_listener.h"
#include "platform/device/app_info.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/text.h"
#include "services/InHouseAppOpen.h"
#include "services/InhouseAd.h"
#include "services/cover_rig.h"
#include "services/inhouse_rig.h"

namespace {

constexpr double kFrame = 1 / 60.0;
using Calls = std::vector<std::string>;
const Calls kHidden = {"A.HideBanner", "M.HideBanner", "I.HideBanner"};

// The full-screen promo window, 2 s of delay, opened while the game runs at half speed.
struct FullScreenWindow : ::testing::Test, CoverRig {
  InhouseAd* window = nullptr;
  void SetUp() override {
    window = cover->AddComponent<InhouseAd>();
    window->delay = 2;
    window->OnEnableEvents.AddListener([this] { journal.Note("OnEnableEvents"); });
    window->DelayEvents.AddListener([this] { journal.Note("DelayEvents"); });
    // A scale other than 1 tells giving back the found value from merely resetting to 1.
    Time::timeScale(0.5f);
  }
};

TEST_F(FullScreenWindow, StopsGameTimeAudioAndBannersAndGivesBackTheScaleItFound) {
  Open();
  EXPECT_EQ(journal.Names(),
            (Calls{"OnEnableEvents", "A.HideBanner", "M.HideBanner", "I.HideBanner"}));
  EXPECT_EQ(Time::timeScale(), 0.f);
  EXPECT_TRUE(AudioListener::pause());
  // A re-pick of the placement switches the window off and on again.
  Close();
  // The scale has to be back at 0.5 before this opening reads it; had it read 0, the last close
  // would leave the game standing.
  Open();
  EXPECT_EQ(Time::timeScale(), 0.f);
  journal.Clear();
  Close();
  EXPECT_EQ(Time::timeScale(), 0.5f);
  EXPECT_FALSE(AudioListener::pause());
  EXPECT_EQ(BannerCalls(), Calls{"A.ShowBanner"});
}

TEST_F(FullScreenWindow, DelayEventsRunAfterTheDelayInRealTime) {
  Open();
  // Opening has set the game scale to 0, so a delay counted in game time would never end. The
  // count is still 0 two frames before 2 s and is 1 one frame after it.
  world.RunFor(2 - 2 * kFrame);
  EXPECT_EQ(journal.Count("DelayEvents"), 0);
  world.RunFor(3 * kFrame);
  EXPECT_EQ(journal.Count("DelayEvents"), 1);
  world.RunFor(5);
  EXPECT_EQ(journal.Count("DelayEvents"), 1);
}

TEST_F(FullScreenWindow, ClosingBeforeTheDelayCancelsItAndOpeningAgainStartsItOver) {
  Open();
  world.RunFor(1.5);
  Close();
  world.RunFor(3);
  EXPECT_EQ(journal.Count("DelayEvents"), 0);
  Open();
  // The 1.5 s of the first opening must not count: carried over, the delay would end 0.5 s into
  // this one.
  world.RunFor(2 - 2 * kFrame);
  EXPECT_EQ(journal.Count("DelayEvents"), 0);
  world.RunFor(3 * kFrame);
  EXPECT_EQ(journal.Count("DelayEvents"), 1);
}

TEST_F(FullScreenWindow, DisablingOnlyTheComponentAlsoCancelsTheDelay) {
  Open();
  world.RunFor(1);
  // The cover object stays active, so cancelling and giving back the scale must follow from the
  // component's own disabling.
  window->enabled(false);
  world.RunFor(3);
  EXPECT_EQ(journal.Count("DelayEvents"), 0);
  EXPECT_EQ(Time::timeScale(), 0.5f);
}

// The app-open cover with its name, icon and an animator that idles until "Start".
struct AppOpenCover : ::testing::Test, CoverRig {
  std::unique_ptr<RuntimeAnimatorController> controller =
      std::make_unique<RuntimeAnimatorController>();
  InHouseAppOpen* appOpen = nullptr;
  Animator* anim = nullptr;

  void SetUp() override {
    AnimatorLayerBuilder base = controller->AddLayer("Base Layer");
    base.AddState("Idle");
    base.AddState("Start");
    base.DefaultState("Idle");
    anim = cover->AddComponent<Animator>();
    anim->runtimeAnimatorController(controller.get());
    appOpen = cover->AddComponent<InHouseAppOpen>();
    appOpen->AppIcon = GameObject::Create("Icon", &cover->transform())->AddComponent<RawImage>();
    appOpen->AppName = GameObject::Create("Name", &cover->transform())->AddComponent<Text>();
    appOpen->anim = anim;
    AppInfo::productName("Quorvelle");
  }
};

TEST_F(AppOpenCover, ShowsTheGameAndKeepsBannersAway) {
  Open();
  EXPECT_EQ(appOpen->AppName->text(), "Quorvelle");
  ASSERT_TRUE(appOpen->AppIcon->texture);
  EXPECT_EQ(appOpen->AppIcon->texture->name, "Icon");
  EXPECT_EQ(appOpen->AppIcon->texture->width, 3);
  EXPECT_FALSE(gates->CanShowBanner);
  EXPECT_EQ(BannerCalls(), kHidden);
  // The controller idles by default and is given no transition, so Start can be current only
  // because the cover asked for it.
  world.RunFrames(1);
  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Start"));
}

TEST_F(AppOpenCover, ClosingOpensTheBannerGateWhateverItWasBefore) {
  for (bool before : {true, false}) {
    SCOPED_TRACE(before);
    // Starting from false shows that closing sets the gate to true and does not put back the
    // earlier value.
    gates->CanShowBanner = before;
    Open();
    journal.Clear();
    Close();
    EXPECT_TRUE(gates->CanShowBanner);
    EXPECT_EQ(BannerCalls(), Calls{"A.ShowBanner"});
  }
}

TEST(InHouseCovers, MissingAdaptersAndWiringAreReportedOnceAndTheRestStillRuns) {
  CoverRig rig;
  rig.cover->AddComponent<InHouseAppOpen>();
  Destroy(MaxAdsManager::Instance()->gameObject());
  rig.world.RunFrames(1);
  // Two rounds, so that a report made at each opening would be counted twice. The missing adapter
  // drops out of the list while the one after it is still called.
  for (int twice = 0; twice < 2; ++twice) {
    rig.Open();
    rig.Close();
  }
  EXPECT_EQ(rig.BannerCalls(), (Calls{"A.HideBanner", "I.HideBanner", "A.ShowBanner",
                                      "A.HideBanner", "I.HideBanner", "A.ShowBanner"}));
  EXPECT_EQ(rig.log.Count("no MaxAdsManager"), 1u);
  EXPECT_EQ(rig.log.Count("AppName is not set"), 1u);
  EXPECT_TRUE(rig.gates->CanShowBanner);
}

// The placement's shown picture is made at each show from the cache file.
TEST(PromoPicture, TexturesGoWhenReplacedAndWithThePlacement) {
  InHouseRig rig;
  rig.Enable();
  rig.ListCached({{"com.vantle.alpha", 1}, {"com.vantle.beta", 1}});
  rig.placement->ShowAd();
  ASSERT_TRUE(rig.image->sprite);
  // A Ref turns false once its object is destroyed and does not keep it alive, so these copies can
  // watch the release.
  const Ref<Sprite> firstSprite = rig.image->sprite;
  const Ref<Texture2D> first = rig.image->sprite->texture;
  rig.placement->ShowAd();
  EXPECT_FALSE(first) << "the previous pick's texture is released";
  EXPECT_FALSE(firstSprite);
  ASSERT_TRUE(rig.image->sprite);
  const Ref<Texture2D> second = rig.image->sprite->texture;
  EXPECT_TRUE(second);
  // Only the component is destroyed, not its object or the window, so the release must hang on the
  // placement itself.
  Destroy(rig.placement);
  rig.world.RunFrames(1);
  EXPECT_FALSE(second) << "the shown texture goes with the placement";
}

}  // namespace
