// The consent dialog: its controls as a player clicks them, the answers it keeps, its end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/consent/consent_dialog.h"
#include "platform/content/object_ids.h"
#include "platform/core.h"
#include "platform/device/app_info.h"
#include "platform/device/screen.h"
#include "platform/persistence/preferences.h"
#include "platform/ui/ui.h"

namespace {

// Runs the dialog's routine and notes when it ended.
class Waiter : public Behaviour {
 public:
  bool done = false;
  // Takes a Ref because the dialog may be destroyed while the routine is suspended. `done` turns
  // true however the wait ends, so it says nothing about whether an answer was given.
  Routine Wait(Ref<ConsentDialog> dialog) {
    co_await dialog->ShowDialogAndWait();
    done = true;
  }
};

// Looks the control up by its content id in the current World, so the world under test must be the
// current one. Callers assert the result, which makes a click that fails stop the test.
bool Click(const std::string& id) {
  return UiInput::Click(World::Current().Service<ContentObjectIds>().Find(id));
}

// Builds the dialog without showing it, so that a test can add its sections and links before it
// calls Open().
struct DialogRig : ::testing::Test {
  World world;
  LogCapture log;
  ConsentDialog* dialog = nullptr;
  Waiter* waiter = nullptr;

  DialogRig() {
    Screen::SetResolution(1920, 1080);
    dialog = GameObject::Create("Dialog")->AddComponent<ConsentDialog>();
    waiter = GameObject::Create("Waiter")->AddComponent<Waiter>();
  }

  void Open() {
    waiter->StartCoroutine(waiter->Wait(Ref<ConsentDialog>(dialog)));
    // The controls must exist before a test can click them, hence one frame after starting the
    // routine.
    world.RunFrames(1);
  }
};

TEST(ConsentDialog, TheAnswerIsTheToggleAsTheDialogClosed) {
  struct Case {
    bool initiallyOn;
    int toggleClicks;
    ConsentSectionState state;
  };
  // Each click flips the toggle, so an even number of clicks leaves the initial value: on with two
  // clicks is Yes again, off with one click becomes Yes.
  const Case cases[] = {{true, 0, ConsentSectionState::Yes},
                        {true, 1, ConsentSectionState::No},
                        {true, 2, ConsentSectionState::Yes},
                        {false, 0, ConsentSectionState::No},
                        {false, 1, ConsentSectionState::Yes}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.initiallyOn) + " " + std::to_string(c.toggleClicks));
    // A new World for each case keeps the answer stored by one from reaching the next, which
    // expects Unanswered until its dialog closes.
    World own;
    LogCapture log;
    Screen::SetResolution(1920, 1080);
    auto* d = GameObject::Create("Dialog")->AddComponent<ConsentDialog>();
    auto* w = GameObject::Create("Waiter")->AddComponent<Waiter>();
    d->AddSection({"Ads", "Ads Personalization", "Tailored ads", c.initiallyOn});
    w->StartCoroutine(w->Wait(Ref<ConsentDialog>(d)));
    own.RunFrames(1);
    for (int i = 0; i < c.toggleClicks; ++i) ASSERT_TRUE(Click("#consent-Ads-toggle"));
    own.RunFrames(2);
    // Clicking the toggle stores nothing by itself; the answer is written when the dialog closes.
    EXPECT_EQ(ConsentDialog::GetConsentState("Ads"), ConsentSectionState::Unanswered);
    EXPECT_FALSE(w->done);
    ASSERT_TRUE(Click("#consent-close"));
    own.RunFrames(2);
    EXPECT_TRUE(w->done);
    EXPECT_EQ(ConsentDialog::GetConsentState("Ads"), c.state);
    // The answer is kept as the enum's number under "GDPR_" plus the section's identifier. The -1
    // is what comes back if nothing was stored.
    EXPECT_EQ(PlayerPrefs::GetInt("GDPR_Ads", -1), static_cast<int>(c.state));
    EXPECT_EQ(GameObject::Find("ConsentClose"), nullptr);
  }
}

TEST_F(DialogRig, ControlsCarryTheirNamesAndLinksOpenTheirAddressesInOrder) {
  dialog->AddSection({"Ads", "Ads Personalization", "Tailored ads", true})
      .AddSection({"Stats", "Statistics", "Counting plays", false})
      .AddPrivacyPolicy("https://a.example/privacy")
      .AddPrivacyPolicy("https://b.example/privacy");
  Open();
  for (const char* name : {"ConsentToggle_Ads", "ConsentToggle_Stats", "ConsentLink_0",
                           "ConsentLink_1", "ConsentClose"})
    EXPECT_NE(GameObject::Find(name), nullptr) << name;
  // Clicked in reverse, so the list of opened addresses shows the order of the clicks and not the
  // order in which the links were added.
  ASSERT_TRUE(Click("#consent-link-1"));
  ASSERT_TRUE(Click("#consent-link-0"));
  EXPECT_EQ(AppInfo::openedURLs(),
            (std::vector<std::string>{"https://b.example/privacy", "https://a.example/privacy"}));
  // Stats starts off, so one click makes it Yes; Ads is left alone and keeps its initial Yes.
  ASSERT_TRUE(Click("#consent-Stats-toggle"));
  ASSERT_TRUE(Click("#consent-close"));
  world.RunFrames(2);
  EXPECT_EQ(ConsentDialog::GetConsentState("Ads"), ConsentSectionState::Yes);
  EXPECT_EQ(ConsentDialog::GetConsentState("Stats"), ConsentSectionState::Yes);
}

TEST_F(DialogRig, ADialogGoneBeforeItClosedEndsTheWaitAndLeavesNoAnswer) {
  dialog->AddSection({"Ads", "Ads Personalization", "Tailored ads", true});
  Open();
  // The toggle stands at on, but the dialog never closed, so the wait ends and the section stays
  // Unanswered.
  Destroy(dialog->gameObject());
  world.RunFrames(2);
  EXPECT_TRUE(waiter->done);
  EXPECT_EQ(ConsentDialog::GetConsentState("Ads"), ConsentSectionState::Unanswered);
}

TEST_F(DialogRig, ASectionWithoutIdentifierIsLeftOutWithALogLine) {
  dialog->AddSection({"", "Nameless", "No key to keep it under", true});
  Open();
  EXPECT_TRUE(log.Contains("a section without identifier is left out"));
  // "ConsentToggle_" and "GDPR_" are the names an empty identifier would produce. Neither may
  // exist, while the dialog itself still opens and closes normally.
  EXPECT_EQ(GameObject::Find("ConsentToggle_"), nullptr);
  ASSERT_TRUE(Click("#consent-close"));
  world.RunFrames(2);
  EXPECT_TRUE(waiter->done);
  EXPECT_FALSE(PlayerPrefs::HasKey("GDPR_"));
}

}  // namespace
