/*
 * Tests the pop-ups that PopupView opens through NativeDialogs: the offline notice, message boxes,
 * and the two-button rating and update dialogs. The view checks the network in its frame work, so
 * a change shows only after a frame has run, while Press stands for the player's answer. One
 * shared flag, read through internet(), goes false when the offline notice opens and true when a
 * message box closes. A notice opens only while the flag is true and the device is offline, so it
 * is an arming flag, not a reading of the network.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/android/native_dialogs.h"
#include "platform/core.h"
#include "platform/device/app_info.h"
#include "services/PopupView.h"

namespace {

const char* kOfflineTitle = "Oops! No Internet Connection Found!";
const char* kRateTitle = "Help Make Our Game More Fun!";
const char* kUpdateTitle = "New Update Available";

class Popups : public ::testing::Test {
 protected:
  PopupView* Place(const char* name = "PopupView") {
    PopupView* view = nullptr;
    world.LoadSceneNow("Controller",
                       [&] { view = GameObject::Create(name)->AddComponent<PopupView>(); });
    return view;
  }
  static std::vector<std::string> OpenTitles() {
    std::vector<std::string> titles;
    for (const NativeDialog& d : NativeDialogs::Open()) titles.push_back(d.title);
    return titles;
  }
  // New dialogs join the end of the list. At least one must be open, since back() on an empty list
  // is undefined.
  static int NewestId() { return NativeDialogs::Open().back().id; }
  void Frame() { world.Tick(1 / 60.0); }

  World world;
  LogCapture log;
};

TEST_F(Popups, OfflineNoticeRepeatsAfterEachTryAgainUntilTheDeviceIsOnline) {
  AppInfo::internetReachability(NetworkReachability::NotReachable);
  Place();
  Frame();
  ASSERT_EQ(OpenTitles(), std::vector<std::string>{kOfflineTitle});
  // Copied, because the entry leaves the open list when it is pressed.
  const NativeDialog notice = NativeDialogs::Open()[0];
  EXPECT_EQ(notice.message, "Please make sure you're connected to a network to play the game");
  EXPECT_EQ(notice.buttons, std::vector<std::string>{"Try Again"});
  EXPECT_FALSE(PopupView::internet());
  Frame();
  EXPECT_EQ(NativeDialogs::Open().size(), 1u) << "one notice while it is up";

  // Index 0 is the only button. The press arms the flag again, and the next frame, still offline,
  // opens a notice with a new id.
  NativeDialogs::Press(notice.id, 0);
  Frame();
  ASSERT_EQ(OpenTitles(), std::vector<std::string>{kOfflineTitle});
  EXPECT_NE(NewestId(), notice.id) << "the pressed notice closed and a new one opened";
  EXPECT_EQ(log.Count("Ok button Clicked"), 1u);

  AppInfo::internetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
  // This press arms the flag as before, but the device is online now, so ten frames pass without a
  // notice.
  NativeDialogs::Press(NewestId(), 0);
  world.RunFrames(10);
  EXPECT_TRUE(NativeDialogs::Open().empty());
  EXPECT_TRUE(PopupView::internet());
  EXPECT_EQ(log.Count("Ok button Clicked"), 2u);
}

TEST_F(Popups, CarrierAndLocalNetworksBothCountAsOnline) {
  for (NetworkReachability r : {NetworkReachability::ReachableViaCarrierDataNetwork,
                                NetworkReachability::ReachableViaLocalAreaNetwork}) {
    AppInfo::internetReachability(r);
    Place();
    world.RunFrames(3);
    EXPECT_TRUE(NativeDialogs::Open().empty());
  }
}

TEST_F(Popups, AnotherCallersBoxClosedOfflineReArmsTheNoticeEvenWithOneStillOpen) {
  PopupView* view = Place();
  Frame();
  AppInfo::internetReachability(NetworkReachability::NotReachable);
  Frame();
  ASSERT_EQ(OpenTitles(), std::vector<std::string>{kOfflineTitle});

  view->OnMessagePopUp("Attention", "Watch the full ad to receive your reward.");
  const NativeDialog box = NativeDialogs::Open().back();
  EXPECT_EQ(box.title, "Attention");
  EXPECT_EQ(box.message, "Watch the full ad to receive your reward.");
  EXPECT_EQ(box.buttons, std::vector<std::string>{"Ok"});
  Frame();
  EXPECT_EQ(NativeDialogs::Open().size(), 2u);

  // The flag does not know which box was closed: closing this one arms it while the first notice
  // is still open, so the next frame adds a second notice.
  NativeDialogs::Press(box.id, 0);
  Frame();
  EXPECT_EQ(OpenTitles(), (std::vector<std::string>{kOfflineTitle, kOfflineTitle}));
}

TEST_F(Popups, ABoxClosedOnlineLeavesTheNoticeArmed) {
  PopupView* view = Place();
  view->OnMessagePopUp("Uh-Oh", "Sorry, no ad is available at the moment. Please try again later.");
  // The flag was already true and stays so; one notice then follows on the first offline frame.
  NativeDialogs::Press(NewestId(), 0);
  Frame();
  EXPECT_TRUE(NativeDialogs::Open().empty());
  AppInfo::internetReachability(NetworkReachability::NotReachable);
  Frame();
  EXPECT_EQ(OpenTitles(), std::vector<std::string>{kOfflineTitle});
}

TEST_F(Popups, ABoxClosedWhileNoViewListensStillReArmsTheNotice) {
  AppInfo::internetReachability(NetworkReachability::NotReachable);
  PopupView* view = Place();
  Frame();
  view->enabled(false);
  NativeDialogs::Press(NewestId(), 0);
  Frame();
  EXPECT_EQ(log.Count("Ok button Clicked"), 0u) << "a disabled view is not subscribed";
  // True although the device is offline: re-arming does not depend on a subscribed view. No notice
  // has opened in that frame, since the view is disabled.
  EXPECT_TRUE(PopupView::internet());
  view->enabled(true);
  Frame();
  EXPECT_EQ(OpenTitles(), std::vector<std::string>{kOfflineTitle});
  // A count of 1 after this press shows that enabling again subscribed the view once, not twice.
  NativeDialogs::Press(NewestId(), 0);
  Frame();
  EXPECT_EQ(log.Count("Ok button Clicked"), 1u);
}

struct DialogCase {
  void (PopupView::*open)();
  const char* title;
  const char* message;
  const char* firstButton;
  // 0 presses the first button, 1 presses "Later".
  int press;
};

class TwoButtonDialogs : public Popups, public ::testing::WithParamInterface<DialogCase> {};

TEST_P(TwoButtonDialogs, FirstButtonOpensTheGamesStorePageOnceSecondOnlyCloses) {
  const DialogCase& c = GetParam();
  int states = 0;
  NativeDialogs::DialogCompleted()->AddListener([&](MessageState s) {
    EXPECT_EQ(s, c.press == 0 ? MessageState::YES : MessageState::NO);
    ++states;
  });
  PopupView* view = Place();
  (view->*c.open)();
  ASSERT_EQ(NativeDialogs::Open().size(), 1u);
  const NativeDialog d = NativeDialogs::Open()[0];
  EXPECT_EQ(d.kind, NativeDialogKind::Dialog);
  EXPECT_EQ(d.title, c.title);
  EXPECT_EQ(d.message, c.message);
  EXPECT_EQ(d.buttons, (std::vector<std::string>{c.firstButton, "Later"}));
  EXPECT_EQ(d.link, "https://play.google.com/store/apps/details?id=com.vantle.quorvelle");

  NativeDialogs::Press(d.id, c.press);
  // The dialog is gone after the first press, so the same id must bring neither a second
  // completion nor a second store page.
  NativeDialogs::Press(d.id, c.press);
  world.RunFrames(2);
  EXPECT_EQ(states, 1);
  EXPECT_TRUE(NativeDialogs::Open().empty());
  EXPECT_EQ(AppInfo::openedURLs().size(), c.press == 0 ? 1u : 0u);
  // The dialog's completion is not the rating pop-up's, and closing it does not re-arm.
  EXPECT_FALSE(log.Contains("Button pressed"));
  EXPECT_FALSE(log.Contains("Ok button Clicked"));
}

const char* kRateText =
    "Can you give our game a rating? We want to know what you think. Your feedback helps us make "
    "it even more fun for you. Thanks for your help!";
// Compared with the dialog character by character, so a change of wording or spacing has to be
// made here too.
const char* kUpdateText =
    "We've made some exciting improvements to our app and would love for you to experience them! "
    "By updating to the latest version, you'll enjoy new features, bug fixes, and overall "
    "enhanced performance.So, don't wait any longer, Click the 'Update Now' button to take "
    "advantage of all the new features and improvements. Thank you for your support!";

INSTANTIATE_TEST_SUITE_P(
    PopupView, TwoButtonDialogs,
    ::testing::Values(
        DialogCase{&PopupView::OnRatePopUp, kRateTitle, kRateText, "Rate Now", 0},
        DialogCase{&PopupView::OnRatePopUp, kRateTitle, kRateText, "Rate Now", 1},
        DialogCase{&PopupView::OnUpdatePopUp, kUpdateTitle, kUpdateText, "Update Now", 0},
        DialogCase{&PopupView::OnUpdatePopUp, kUpdateTitle, kUpdateText, "Update Now", 1}),
    [](const ::testing::TestParamInfo<DialogCase>& info) {
      // GoogleTest allows only letters, digits and underscores in these names and needs them
      // unique: "Rate Now" with press 1 becomes Rate_Now_Later_pressed.
      std::string name = info.param.firstButton;
      std::replace(name.begin(), name.end(), ' ', '_');
      return name + (info.param.press == 0 ? "_pressed" : "_Later_pressed");
    });

TEST_F(Popups, AnIdentifierThatIsNotAPackageNameOpensNoStorePage) {
  // The & would add a parameter of its own to the store address. The dialog still opens, but with
  // an empty link, so its first button leads nowhere.
  AppInfo::identifier("com.vantle.quorvelle&referrer=evil");
  PopupView* view = Place();
  view->OnUpdatePopUp();
  const NativeDialog d = NativeDialogs::Open()[0];
  EXPECT_EQ(d.link, "");
  EXPECT_TRUE(log.Contains("is not a package name"));
  NativeDialogs::Press(d.id, 0);
  Frame();
  EXPECT_TRUE(AppInfo::openedURLs().empty());
}

TEST_F(Popups, TheRatingPopUpsCompletionNamesRatedAndDeclinedOnly) {
  Place();
  for (int button : {0, 1, 2}) {
    // ShowRatePopUp returns the id that Press needs. Three answers lead to only two of the log
    // lines checked below.
    NativeDialogs::Press(NativeDialogs::ShowRatePopUp("T", "M", "Rate", "Remind", "No", ""),
                         button);
    Frame();
  }
  EXPECT_EQ(log.Count("Rate Button pressed"), 1u);
  EXPECT_EQ(log.Count("Declined Button pressed"), 1u);
}

TEST_F(Popups, TheFirstViewStaysTheInstanceAndAGoneOneIsFoundAgain) {
  PopupView* first = Place("First");
  PopupView* second = GameObject::Create("Second")->AddComponent<PopupView>();
  EXPECT_EQ(PopupView::Instance(), first);
  // No frame runs before the next lookup, so the destroyed view must already be ruled out there.
  Destroy(&first->gameObject());
  EXPECT_EQ(PopupView::Instance(), second);
  EXPECT_TRUE(second->IsAlive());
}

}  // namespace
