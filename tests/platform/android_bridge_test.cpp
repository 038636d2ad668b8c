/*
 * Drives the native dialogs and the store link builder inside a test world. The Bridge fixture
 * subscribes one recorder to the three completion events; tests show a dialog, answer it with
 * Press or Dismiss, then tick the world. The tick is needed because an answer travels as a message
 * and reaches the listeners in the next frame, after which the dialog is removed. A table covers
 * the buttons and the back key for each kind of dialog, and the remaining tests cover ignored
 * answers, presses from another thread and the rules for package names.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "platform/android/native_dialogs.h"
#include "platform/android/store_link.h"
#include "platform/core.h"
#include "platform/device/app_info.h"

namespace {

// Completions as a listener sees them, with whether the dialog's bridge object was still there.
struct Completions {
  std::vector<std::string> seen;
  // Notes the completed state together with the number of dialogs open at that moment, so "open 1"
  // proves that the dialog outlasts its own handlers. The lambda copies kind, a reference that
  // would be gone by the time it runs, and holds this, so the recorder must stay in place.
  void Listen(Event<MessageState>* event, const std::string& kind) {
    event->AddListener([this, kind](MessageState s) {
      seen.push_back(kind + " " + StateName(s) + " open " +
                     std::to_string(NativeDialogs::Open().size()));
    });
  }
};

class Bridge : public ::testing::Test {
 protected:
  // The world is a member and so exists already when this runs, before the test body shows its
  // first dialog.
  void SetUp() override {
    completions.Listen(NativeDialogs::MessageBoxCompleted(), "message");
    completions.Listen(NativeDialogs::DialogCompleted(), "dialog");
    completions.Listen(NativeDialogs::RatePopUpCompleted(), "rate");
  }
  World world;
  LogCapture log;
  Completions completions;
};

TEST_F(Bridge, RecordsEachOpenDialogWithItsOwnObjectKeptAcrossLoads) {
  int box = NativeDialogs::ShowMessageBox("Title", "Text", "Ok");
  int dialog = NativeDialogs::ShowDialog("Q", "Sure?", "Yes", "No", "https://example.org/a");
  // Ids count up from 1 across all kinds of dialog, so the message box and the dialog share one
  // sequence.
  ASSERT_EQ(box, 1);
  ASSERT_EQ(dialog, 2);
  std::vector<NativeDialog> open = NativeDialogs::Open();
  ASSERT_EQ(open.size(), 2u);
  EXPECT_EQ(open[0].kind, NativeDialogKind::MessageBox);
  EXPECT_EQ(open[0].title, "Title");
  EXPECT_EQ(open[0].message, "Text");
  EXPECT_EQ(open[0].buttons, std::vector<std::string>{"Ok"});
  EXPECT_EQ(open[1].buttons, (std::vector<std::string>{"Yes", "No"}));
  EXPECT_EQ(open[1].link, "https://example.org/a");
  EXPECT_NE(GameObject::Find("Native message box"), nullptr);
  EXPECT_TRUE(log.Contains("NativeDialogs: show message box #1 \"Title\" \"Text\" [Ok]"));

  world.RegisterScene("Next", [] {});
  SceneManager::LoadScene("Next");
  // Gives the scene load frames in which to take effect before the dialogs are counted again.
  world.RunFrames(2);
  EXPECT_EQ(NativeDialogs::Open().size(), 2u) << "a native dialog outlives the scene";
}

struct PressCase {
  NativeDialogKind kind;
  int button;  // -1: the back key
  // The recorder's text without its " open 1" ending: the kind it was registered under, then the
  // state's name.
  const char* completion;
  bool opensLink;
};

// Joins the fixture with the table, so each row runs with a fresh world and recorder.
class PressTable : public Bridge, public ::testing::WithParamInterface<PressCase> {};

// The rate pop-up leaves the switch and returns at the bottom. That gives each path a return value
// without a default label, so a compiler that warns about unhandled enum values can still point
// out a new kind.
int ShowKind(NativeDialogKind kind) {
  switch (kind) {
    case NativeDialogKind::MessageBox:
      return NativeDialogs::ShowMessageBox("T", "M", "Ok");
    case NativeDialogKind::Dialog:
      return NativeDialogs::ShowDialog("T", "M", "Yes", "No", "https://example.org/x");
    case NativeDialogKind::RatePopUp:
      break;
  }
  return NativeDialogs::ShowRatePopUp("T", "M", "Rate", "Remind", "Never", "https://example.org/x");
}

TEST_P(PressTable, CompletesOnTheMainThreadNextFrameThenRemovesTheObject) {
  const PressCase& c = GetParam();
  int id = ShowKind(c.kind);
  if (c.button < 0)
    NativeDialogs::Dismiss(id);
  else
    NativeDialogs::Press(id, c.button);
  EXPECT_TRUE(completions.seen.empty()) << "the answer arrives as a message, not at once";
  world.Tick(1 / 60.0);
  // The handlers still see the dialog; after them it is gone, object and all.
  EXPECT_EQ(completions.seen, std::vector<std::string>{std::string(c.completion) + " open 1"});
  EXPECT_TRUE(NativeDialogs::Open().empty());
  // The dialog is off the open list after the first tick; its game object is looked for after one
  // more.
  world.Tick(1 / 60.0);
  EXPECT_EQ(GameObject::Find(std::string("Native ") + KindName(c.kind)), nullptr);
  // Just the agreeing answers, YES and RATED, open the link. The others must leave the list of
  // opened URLs empty.
  EXPECT_EQ(AppInfo::openedURLs(), c.opensLink ? std::vector<std::string>{"https://example.org/x"}
                                               : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    NativeDialogs, PressTable,
    ::testing::Values(PressCase{NativeDialogKind::MessageBox, 0, "message OK", false},
                      PressCase{NativeDialogKind::MessageBox, -1, "message OK", false},
                      PressCase{NativeDialogKind::Dialog, 0, "dialog YES", true},
                      PressCase{NativeDialogKind::Dialog, 1, "dialog NO", false},
                      PressCase{NativeDialogKind::Dialog, -1, "dialog CLOSED", false},
                      PressCase{NativeDialogKind::RatePopUp, 0, "rate RATED", true},
                      PressCase{NativeDialogKind::RatePopUp, 1, "rate REMIND", false},
                      PressCase{NativeDialogKind::RatePopUp, 2, "rate DECLINED", false},
                      PressCase{NativeDialogKind::RatePopUp, -1, "rate CLOSED", false}),
    [](const ::testing::TestParamInfo<PressCase>& info) {
      // GoogleTest names may hold letters, digits and underscores but no spaces, so "dialog YES"
      // becomes dialog_YES. The suffix keeps names unique: "message OK" occurs twice, once for the
      // button and once for the back key.
      std::string name = info.param.completion;
      std::replace(name.begin(), name.end(), ' ', '_');
      return name + (info.param.button < 0 ? "_by_back_key" : "");
    });

TEST_F(Bridge, ASecondAnswerOrAMissingButtonIsLoggedAndIgnored) {
  int id = NativeDialogs::ShowDialog("T", "M", "Yes", "No", "https://example.org/x");
  // The buttons are 0 and 1, so 2 and -3 are refused and the dialog stays open. The first press of
  // 0 answers it, and the second finds no open dialog #1 even though the completion has not run
  // yet.
  NativeDialogs::Press(id, 2);
  NativeDialogs::Press(id, -3);
  NativeDialogs::Press(id, 0);
  NativeDialogs::Press(id, 0);
  NativeDialogs::Press(99, 0);
  world.Tick(1 / 60.0);
  EXPECT_EQ(completions.seen, std::vector<std::string>{"dialog YES open 1"});
  EXPECT_EQ(AppInfo::openedURLs().size(), 1u) << "the link opens once";
  EXPECT_EQ(log.Count("has no button"), 2u);
  EXPECT_EQ(log.Count("no open dialog #1"), 1u);
  EXPECT_EQ(log.Count("no open dialog #99"), 1u);
}

TEST_F(Bridge, APressFromAnotherThreadIsHandledOnTheMainThread) {
  int id = NativeDialogs::ShowMessageBox("T", "M", "Ok");
  bool onMain = false;
  NativeDialogs::MessageBoxCompleted()->AddListener(
      [&](MessageState) { onMain = MainThread::IsCurrent(); });
  std::thread device([id] { NativeDialogs::Press(id, 0); });
  // Joining before the tick makes sure the press has been queued by the time the frame handles
  // messages.
  device.join();
  world.Tick(1 / 60.0);
  EXPECT_TRUE(onMain);
  // The press is recorded before the completion, in keeping with the answer being taken first and
  // reported in a later frame.
  EXPECT_EQ(NativeDialogs::Journal(),
            (std::vector<std::string>{"show message box #1 \"T\" \"M\" [Ok]", "press #1 [Ok]",
                                      "complete #1 OK"}));
}

TEST(StoreLink, AcceptsOnlyPackageNames) {
  World world;
  struct Case {
    const char* id;
    bool accepted;
  };
  // A name is one or more parts joined by single dots. Each part starts with an ASCII letter and
  // goes on with letters, digits or underscores, so "A1_b.c_2" passes while "com.1x" and "com..x"
  // fail. Characters such as & and / are refused because the id is placed in the link's query.
  const Case cases[] = {{"com.vantle.quorvelle", true},
                        {"a", true},
                        {"A1_b.c_2", true},
                        {"", false},
                        {".com", false},
                        {"com.", false},
                        {"com..x", false},
                        {"com.1x", false},
                        {"_com.x", false},
                        {"com.x-y", false},
                        {"com.x&id=evil", false},
                        {"com.x/../y", false},
                        {"com.x y", false},
                        {"com.\xc3\xa9t\xc3\xa9", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(StoreLink::IsPackageName(c.id), c.accepted);
    // AppDetails applies the same rule and returns no link for a refused name.
    EXPECT_EQ(StoreLink::AppDetails(c.id).has_value(), c.accepted);
  }
  EXPECT_EQ(StoreLink::AppDetails("com.vantle.quorvelle"),
            "https://play.google.com/store/apps/details?id=com.vantle.quorvelle");
  // Replaces just the host: the scheme, the path and the id parameter of the link stay the same.
  StoreLink::host("store.example.org");
  EXPECT_EQ(StoreLink::AppDetails("a.b"), "https://store.example.org/store/apps/details?id=a.b");
}

}  // namespace
