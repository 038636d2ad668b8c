/*
 * Covers the simulated device: its settings, the requests an app makes of it and the focus changes
 * it sends to behaviours. Settings are changed in one World and read in the next, links and
 * quitting are checked through records and log lines, and probes write each hook they receive into
 * a shared journal whose order is then compared. Two tests also look for the preferences file on
 * disk, without saving it themselves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core.h"
#include "platform/device/app_info.h"
#include "platform/device/screen.h"
#include "platform/device/system_info.h"
#include "platform/persistence/preferences.h"

namespace {

// Writes the object's name with the hook it received, so one journal shows both who was called and
// in which order.
class FocusProbe : public Behaviour {
 public:
  std::vector<std::string>* journal = nullptr;
  void OnApplicationFocus(bool focus) override {
    journal->push_back(gameObject().name + (focus ? ".focus" : ".blur"));
  }
  void OnApplicationPause(bool paused) override {
    journal->push_back(gameObject().name + (paused ? ".pause" : ".resume"));
  }
};

// The journal is attached before returning, since the hooks write through the pointer without
// checking it.
FocusProbe* AddProbe(const char* name, std::vector<std::string>& journal) {
  auto* p = GameObject::Create(name)->AddComponent<FocusProbe>();
  p->journal = &journal;
  return p;
}

TEST(DeviceSettings, ANewWorldStartsFromTheDefaults) {
  {
    // These values all differ from the defaults expected below, so any that leaked into the next
    // World would show.
    World world;
    SystemInfo::systemMemorySize(2000);
    SystemInfo::deviceModel("Tablet");
    AppInfo::productName("Other");
    AppInfo::internetReachability(NetworkReachability::NotReachable);
    Screen::SetResolution(2048, 1536);
    // Takes in the line that OpenURL logs; nothing is checked on it here.
    LogCapture quiet;
    AppInfo::OpenURL("https://example.org/store");
  }
  World world;
  EXPECT_EQ(SystemInfo::systemMemorySize(), 4096);
  EXPECT_EQ(SystemInfo::deviceModel(), "Simulated Phone");
  EXPECT_FALSE(SystemInfo::deviceUniqueIdentifier().empty());
  EXPECT_FALSE(SystemInfo::operatingSystem().empty());
  EXPECT_EQ(AppInfo::productName(), "Quorvelle");
  EXPECT_EQ(AppInfo::identifier(), "com.vantle.quorvelle");
  EXPECT_EQ(AppInfo::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
  EXPECT_EQ(Screen::width(), 1920);
  EXPECT_TRUE(AppInfo::openedURLs().empty());
  EXPECT_TRUE(AppInfo::isFocused());
}

TEST(DeviceRequests, LinksAndQuitAreRecordedAndLoggedNotCarriedOut) {
  World world;
  LogCapture log;
  AppInfo::OpenURL("https://example.org/store/apps/details?id=com.vantle.quorvelle");
  // An empty address is logged but not recorded, which is why the list below holds a single entry.
  AppInfo::OpenURL("");
  EXPECT_EQ(
      AppInfo::openedURLs(),
      std::vector<std::string>{"https://example.org/store/apps/details?id=com.vantle.quorvelle"});
  EXPECT_TRUE(log.Contains("OpenURL: https://example.org/store/apps/details"));
  EXPECT_TRUE(log.Contains("OpenURL: no address given"));

  // No save is asked for, so the file found at the end is expected to come from Quit.
  PlayerPrefs::SetInt("Cash", 5);
  AppInfo::Quit();
  EXPECT_EQ(AppInfo::quitRequests(), 1);
  EXPECT_TRUE(log.Contains("quit requested"));
  EXPECT_TRUE(std::filesystem::exists(*world.Preferences().File()));
}

TEST(FocusChanges, ReachEveryBehaviourOfActiveObjectsInOrder) {
  World world;
  std::vector<std::string> journal;
  AddProbe("A", journal);
  FocusProbe* off = AddProbe("Disabled", journal);
  off->enabled(false);  // a disabled behaviour still hears it
  AddProbe("Hidden", journal)->gameObject().SetActive(false);
  FocusProbe* b = AddProbe("B", journal);

  AppInfo::SetFocus(false);
  AppInfo::SetFocus(false);  // no change, no calls
  EXPECT_TRUE(AppInfo::isPaused());
  AppInfo::SetFocus(true);
  // Each hook reaches all listeners before the next hook starts: blur then pause on leaving,
  // resume then focus on return. Three listeners times four hooks make 12 entries. Hidden has none
  // because its object is inactive.
  EXPECT_EQ(journal,
            (std::vector<std::string>{"A.blur", "Disabled.blur", "B.blur", "A.pause",
                                      "Disabled.pause", "B.pause", "A.resume", "Disabled.resume",
                                      "B.resume", "A.focus", "Disabled.focus", "B.focus"}));

  // Focus lost without going to the background; a destroyed behaviour hears nothing.
  journal.clear();
  // No frame runs between this and the focus change, so B must drop out at once and not at the end
  // of a frame.
  Destroy(&b->gameObject());
  AppInfo::SetFocus(false, false);
  EXPECT_FALSE(AppInfo::isPaused());
  // The app was never paused this time, so its return sends focus without a resume before it.
  AppInfo::SetFocus(true);
  EXPECT_EQ(journal,
            (std::vector<std::string>{"A.blur", "Disabled.blur", "A.focus", "Disabled.focus"}));
}

TEST(FocusChanges, LosingFocusSavesPreferencesAndAThrowingHookDoesNotStopTheOthers) {
  World world;
  std::vector<std::string> journal;
  class Thrower : public Behaviour {
   public:
    void OnApplicationFocus(bool) override { throw std::runtime_error("boom"); }
  };
  // Created before the probe, so its exception comes first in calling order and would keep "After"
  // from hearing anything if it ended the loop.
  GameObject::Create("Thrower")->AddComponent<Thrower>();
  AddProbe("After", journal);
  PlayerPrefs::SetInt("Level", 2);
  LogCapture log;
  // With one argument the app is paused as well, so the probe hears two hooks, and the preferences
  // are written without an explicit save.
  AppInfo::SetFocus(false);
  EXPECT_TRUE(log.Contains("boom"));
  EXPECT_EQ(journal, (std::vector<std::string>{"After.blur", "After.pause"}));
  EXPECT_TRUE(std::filesystem::exists(*world.Preferences().File()));
}

}  // namespace
