// The two consent flows: the game's own dialog before the ad layer starts, and the ad network's
// consent form.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/ads_sdk/admob_sdk.h"
#include "platform/consent/consent_dialog.h"
#include "platform/consent/consent_sdk.h"
#include "platform/content/object_ids.h"
#include "platform/device/app_info.h"
#include "platform/device/screen.h"
#include "platform/ui/ui.h"
#include "services/GDPRManager.h"
#include "services/GDPRManagerAddresses.h"
#include "services/GDPRScript.h"
#include "services/GDPRScriptSettings.h"
#include "tests/ads/ads_manager_world.h"

namespace {

using ads_test::AdsWorld;

// The lookup goes through the current World, so one must be alive. Tests assert the result, since
// checks made after a click that did not land would prove nothing.
bool Click(const std::string& id) {
  return UiInput::Click(World::Current().Service<ContentObjectIds>().Find(id));
}

// Keeps the order in which the errors were logged, so a test can compare the whole sequence and
// notice an extra line as well as a missing one.
std::vector<std::string> Errors(const LogCapture& log) {
  std::vector<std::string> lines;
  for (const LogLine& line : log.Lines())
    if (line.level == LogLevel::Error) lines.push_back(line.text);
  return lines;
}

// ---- The game's own dialog

// What the ad layer was asked to start, leaving out the reload cycle's questions.
std::vector<std::string> Started(const ads_test::Journal& journal) {
  std::vector<std::string> names;
  for (const std::string& name : journal.Names())
    if (name.ends_with(".Init") || name == "ShowTracking") names.push_back(name);
  return names;
}

// The ad manager's world with the dialog's manager beside it, started up and quiet.
struct DialogWorld : AdsWorld {
  GDPRManager* gdpr = nullptr;

  // Tests call this themselves before using gdpr, which stays null until the scene is built. The
  // screen size and the policy addresses are set before the build. The 15 seconds let the ad
  // manager's own timed start-up pass, and clearing the journal and log afterwards leaves just
  // what the dialog causes.
  void Start() {
    Screen::SetResolution(1920, 1080);
    GDPRManagerAddresses::adNetworkPrivacyPolicy("https://network.example/privacy");
    GDPRManagerAddresses::publisherPrivacyPolicy("https://publisher.example/privacy");
    GDPRManagerAddresses::developerPrivacyPolicy("https://developer.example/privacy");
    Build({}, [&](AdsManager&) {
      gdpr = GameObject::Create("GDPRManager")->AddComponent<GDPRManager>();
    });
    world.RunFor(15);
    journal.Clear();
    log.Clear();
  }
};

TEST_F(DialogWorld, TheAnswerIsKeptThenTimeRunsAndTheAdLayerStarts) {
  struct Case {
    const char* name;
    int toggleClicks;
    int npa;
  };
  // The toggle starts switched on, so closing without a click stores 1 for NPA, and one click
  // before closing stores 0.
  const Case cases[] = {{"accepted", 0, 1}, {"declined", 1, 0}};
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes the answer stored by the previous round; otherwise the check below that NPA is not
    // there yet would fail in the second one.
    PlayerPrefs::DeleteAll();
    journal.Clear();
    gdpr->ShowGDPR();
    world.RunFrames(2);
    for (int i = 0; i < c.toggleClicks; ++i) ASSERT_TRUE(Click("#consent-Ads-toggle"));
    // Flipping the toggle must neither store an answer nor start the ad layer; both wait for the
    // dialog to close.
    EXPECT_FALSE(PlayerPrefs::HasKey("NPA"));
    EXPECT_TRUE(Started(journal).empty());
    ASSERT_TRUE(Click("#consent-close"));
    world.RunFrames(2);
    // The default of -1 tells a missing key from a stored 0, which is the answer expected in the
    // declined case.
    EXPECT_EQ(PlayerPrefs::GetInt("NPA", -1), c.npa);
    EXPECT_EQ(PlayerPrefs::GetInt("GDPR", -1), 1);
    EXPECT_EQ(Time::timeScale(), 1.f);
    // MAX started with the first Init already; the others start again.
    EXPECT_EQ(Started(journal), (std::vector<std::string>{"A.Init", "I.Init", "ShowTracking"}));
  }
  // The log is not cleared between the rounds, so the count covers one start from each of the two
  // dialogs.
  EXPECT_EQ(log.Count("ormel => Ads Init"), 2u);
}

TEST_F(DialogWorld, TheDialogShowsItsSectionAndTheThreePolicyLinksInOrder) {
  Start();
  gdpr->ShowGDPR();
  world.RunFrames(1);
  auto* title = GameObject::Find("ConsentTitle_Ads")->GetComponent<Text>();
  EXPECT_EQ(title->text(), "Ads Personalization");
  EXPECT_TRUE(GameObject::Find("ConsentDescription_Ads")
                  ->GetComponent<Text>()
                  ->text()
                  .starts_with("When enabled, you'll see ads that are more relevant to you."));
  EXPECT_TRUE(GameObject::Find("ConsentToggle_Ads")->GetComponent<Toggle>()->isOn());
  // The links are clicked one after another without opening the dialog again, so following a link
  // must not close it. The numbers in the ids follow the order in which the addresses are
  // expected: network, publisher, developer.
  for (const char* id : {"#consent-link-0", "#consent-link-1", "#consent-link-2"})
    ASSERT_TRUE(Click(id));
  EXPECT_EQ(AppInfo::openedURLs(), (std::vector<std::string>{"https://network.example/privacy",
                                                             "https://publisher.example/privacy",
                                                             "https://developer.example/privacy"}));
}

TEST_F(DialogWorld, GameTimeStandsStillUntilTheDialogClosesAndRunsAtOneAfter) {
  Start();
  // Starting from 0.5 shows that closing the dialog sets the scale to 1 and does not bring back
  // the earlier value.
  Time::timeScale(0.5f);
  gdpr->ShowGDPR();
  EXPECT_EQ(Time::timeScale(), 0.f);
  const double gameTime = Time::timeAsDouble();
  world.RunFor(5);
  // Exact equality is right here, because at scale zero the five seconds add nothing to game time.
  EXPECT_EQ(Time::timeAsDouble(), gameTime);
  EXPECT_EQ(Time::timeScale(), 0.f);
  ASSERT_TRUE(Click("#consent-close"));
  world.RunFrames(2);
  EXPECT_EQ(Time::timeScale(), 1.f);
  EXPECT_GT(Time::timeAsDouble(), gameTime);
}

TEST_F(DialogWorld, TheFirstManagerStaysTheInstance) {
  Start();
  // A second manager gets a frame to start up; it must neither replace the first as the instance
  // nor be destroyed for coming late.
  auto* later = GameObject::Create("Later")->AddComponent<GDPRManager>();
  world.RunFrames(1);
  EXPECT_EQ(GDPRManager::Instance(), gdpr);
  EXPECT_TRUE(later->IsAlive());
  gdpr->TermsOfServiceDialogClosed();
  EXPECT_TRUE(log.Contains("Accepted Terms of Service"));
}

// An ad manager without its timed start-up, so only the dialog calls Init.
class QuietAds : public AdsManager {
 public:
  // The usual start-up would add Init calls of its own and spoil the counts taken after the two
  // dialog rounds.
  void Start() override {}
};

// The real AdMob adapter started once more by the dialog keeps one app-state subscription.
TEST(ConsentDialogAgain, TheAdMobAdapterHearsTheAppComeBackOnceAfterASecondInit) {
  World world;
  LogCapture log;
  ads_test::Journal journal;
  Screen::SetResolution(1920, 1080);
  GDPRManager* gdpr = nullptr;
  GoogleAdsManager* google = nullptr;
  world.LoadSceneNow(
      "Ads",
      [&] {
        // This adapter is the real one, while the three created after it are fakes that write
        // their calls to the shared journal.
        google = GameObject::Create("Google")->AddComponent<GoogleAdsManager>();
        google->DebugMode = true;
        GameObject::Create("LevelPlay")->AddComponent<ads_test::FakeLevelPlay>()->journal =
            &journal;
        GameObject::Create("Max")->AddComponent<ads_test::FakeMax>()->journal = &journal;
        GameObject::Create("Tracking")->AddComponent<ads_test::FakeTracking>()->journal = &journal;
        GameObject::Create("AdsManager")->AddComponent<QuietAds>();
        gdpr = GameObject::Create("GDPRManager")->AddComponent<GDPRManager>();
      },
      LoadSceneMode::Single);
  world.RunFrames(1);
  for (int round = 0; round < 2; ++round) {
    gdpr->ShowGDPR();
    world.RunFrames(1);
    ASSERT_TRUE(Click("#consent-close"));
    world.RunFor(0.5);
  }
  // MAX starts in the first round alone, but the AdMob SDK is initialised in both. An adapter that
  // subscribed again on its second Init would therefore log the foreground line twice below.
  EXPECT_EQ(journal.Count("M.Init"), 1);
  EXPECT_EQ(journal.Count("ShowTracking"), 2);
  EXPECT_EQ(MobileAds::Current()->Network().Journal().Count("MobileAds.Initialize"), 2u);
  MobileAds::Current()->NotifyAppState(AppState::Foreground);
  world.RunFor(0.2);
  EXPECT_EQ(log.Count("App State is Foreground"), 1u);
}

// ---- The ad network's consent form

struct FormCase {
  const char* name;
  ConsentScript script;
  std::vector<std::string> calls;  // the consent SDK's journal, by call
  // Counts calls to MobileAds.Initialize, which is expected once when ads may be requested and not
  // at all when the flow ends earlier.
  std::size_t admobStarts;
  std::vector<std::string> errors;
  bool formKept;  // a form was loaded last
};

// Scripts a show that succeeds and leaves the consent status at the given value; the status
// decides whether the flow shows the form again.
ConsentShowStep ShowThen(ConsentStatus after) {
  ConsentShowStep step;
  step.statusAfter = after;
  return step;
}

ConsentShowStep ShowFails(int code, std::string message) {
  ConsentShowStep step;
  step.error = FormError{code, std::move(message)};
  return step;
}

ConsentScript Script(ConsentStatus status) {
  ConsentScript script;
  script.status = status;
  return script;
}

// The full path is update, load and show if required, ask whether ads may be requested, then load
// a form. While the status is still required, that form is shown and another is loaded. Each case
// bends one of these steps and lists the calls expected up to the point where the flow ends.
std::vector<FormCase> FormCases() {
  const std::string update = "ConsentInformation.Update";
  const std::string loadAndShow = "ConsentForm.LoadAndShowConsentFormIfRequired";
  const std::string may = "ConsentInformation.CanRequestAds";
  const std::string load = "ConsentForm.Load";
  const std::string show = "ConsentForm.Show";
  const std::string answered = "ConsentForm.Answered";
  std::vector<FormCase> cases;

  // A failed update ends the flow after its first call, so ads are never asked about and no form
  // is loaded.
  ConsentScript updateFails = Script(ConsentStatus::Required);
  updateFails.update.error = FormError{2, "offline"};
  cases.push_back({"the update fails",
                   updateFails,
                   {update},
                   0,
                   {"FormError 2: offline", "Ormel ConsentFormError 2: offline"},
                   false});

  // No answer is journaled because no form was shown, yet the flow still loads a form and keeps
  // it.
  cases.push_back({"no form is required",
                   Script(ConsentStatus::NotRequired),
                   {update, loadAndShow, may, load},
                   1,
                   {},
                   true});

  cases.push_back({"the required form is answered, loaded once more and not shown again",
                   Script(ConsentStatus::Required),
                   {update, loadAndShow, answered, may, load},
                   1,
                   {},
                   true});

  // A failed show is still journaled as answered, but the error stops the flow before it asks
  // whether ads may be requested.
  ConsentScript firstShowFails = Script(ConsentStatus::Required);
  firstShowFails.shows = {ShowFails(4, "no window")};
  cases.push_back({"the required form fails to show",
                   firstShowFails,
                   {update, loadAndShow, answered},
                   0,
                   {"FormError 4: no window"},
                   false});

  // AdMob is expected to start although the load fails, because permission to request ads was
  // given one step earlier.
  ConsentScript loadFails = Script(ConsentStatus::NotRequired);
  loadFails.loads = {ConsentStep{0.1, FormError{1, "no form"}}};
  cases.push_back({"the form fails to load",
                   loadFails,
                   {update, loadAndShow, may, load},
                   1,
                   {"FormError 1: no form", "Ormel ConsentFormError 1: no form"},
                   false});

  // The first scripted show is used up by the load-and-show call and the other two by the loop.
  // The status is required after the first two, so the form is shown again each time; after the
  // third it is obtained, so the last loaded form is kept unshown. AdMob still starts once,
  // however often a form is loaded.
  ConsentScript stillRequired = Script(ConsentStatus::Required);
  stillRequired.canRequestAds = true;
  stillRequired.shows = {ShowThen(ConsentStatus::Required), ShowThen(ConsentStatus::Required),
                         ShowThen(ConsentStatus::Obtained)};
  cases.push_back(
      {"the form is shown again while still required",
       stillRequired,
       {update, loadAndShow, answered, may, load, show, answered, load, show, answered, load},
       1,
       {},
       true});

  // The failed second show ends the loop: no further load follows, and the form that failed to
  // show is still held.
  ConsentScript showFails = Script(ConsentStatus::Required);
  showFails.canRequestAds = true;
  showFails.shows = {ShowThen(ConsentStatus::Required), ShowFails(5, "busy")};
  cases.push_back({"a reloaded form fails to show",
                   showFails,
                   {update, loadAndShow, answered, may, load, show, answered},
                   1,
                   {"FormError 5: busy", "Ormel Consent OnShowForm: FormError 5: busy"},
                   true});

  // The show leaves the status required as in the two cases before, but canRequestAds is not set
  // here, so the flow stops at the question, with AdMob not started and no form loaded.
  ConsentScript mayNot = Script(ConsentStatus::Required);
  mayNot.shows = {ShowThen(ConsentStatus::Required)};
  cases.push_back({"ads may not be requested after the form",
                   mayNot,
                   {update, loadAndShow, answered, may},
                   0,
                   {},
                   false});
  return cases;
}

TEST(ConsentForm, EachOutcomeOfTheSdkEndsTheFlowWhereItShould) {
  for (const FormCase& c : FormCases()) {
    SCOPED_TRACE(c.name);
    World world;
    LogCapture log;
    ConsentSdk& sdk = world.Service<ConsentSdk>();
    // The script has to be in place before the scene loads, because the component starts the flow
    // by itself.
    sdk.SetScript(c.script);
    GDPRScript* script = nullptr;
    world.LoadSceneNow(
        "Consent", [&] { script = GameObject::Create("GDPRScript")->AddComponent<GDPRScript>(); },
        LoadSceneMode::Single);
    // Five seconds must be enough for the longest case, with its eleven calls, to finish.
    world.RunFor(5);
    std::vector<std::string> calls;
    for (const SdkJournal::Entry& entry : sdk.Journal().Entries()) calls.push_back(entry.call);
    // Comparing the whole list also catches calls made after the point where the flow should have
    // ended.
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(MobileAds::Current()->Network().Journal().Count("MobileAds.Initialize"),
              c.admobStarts);
    EXPECT_EQ(Errors(log), c.errors);
    EXPECT_EQ(script->_consentForm != nullptr, c.formKept);
  }
}

TEST(ConsentForm, TheRequestAsksForTheEeaWithTheConfiguredTestDevice) {
  World world;
  LogCapture log;
  const std::string id = "0123456789abcdef0123456789abcdef";
  // The id is configured before the scene loads, since the request that carries it goes out within
  // the first frame.
  EXPECT_TRUE(GDPRScriptSettings::testDeviceHashedId(id));
  world.LoadSceneNow(
      "Consent", [&] { GameObject::Create("GDPRScript")->AddComponent<GDPRScript>(); },
      LoadSceneMode::Single);
  world.RunFrames(1);
  EXPECT_EQ(world.Service<ConsentSdk>().Journal().Lines().front(),
            "ConsentInformation.Update underAge false; geography EEA; test device " + id);
}

TEST(ConsentForm, TheTestDeviceIdMustBe32LowercaseHexDigits) {
  World world;
  LogCapture log;
  const std::string good = "0123456789abcdef0123456789abcdef";
  ASSERT_TRUE(GDPRScriptSettings::testDeviceHashedId(good));
  // Among these are upper-case digits, one digit too few, one too many, a letter beyond f and a
  // value with path characters.
  const std::string bad[] = {"",
                             "0123456789ABCDEF0123456789ABCDEF",
                             "0123456789abcdef0123456789abcde",
                             "0123456789abcdef0123456789abcdef0",
                             "0123456789abcdef0123456789abcdeg",
                             "../../0123456789abcdef0123456789a"};
  for (const std::string& value : bad) {
    SCOPED_TRACE(value);
    EXPECT_FALSE(GDPRScriptSettings::testDeviceHashedId(value));
    // A refused value must leave the earlier id in place, which is why a good one is stored before
    // the loop.
    EXPECT_EQ(GDPRScriptSettings::testDeviceHashedId(), good);
  }
  EXPECT_TRUE(log.Contains("must be 32 lowercase hexadecimal digits"));
}

}  // namespace
