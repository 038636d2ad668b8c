// The consent-management SDK stand-in: the consent information, the form and its script.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/ads_sdk/sim_script.h"
#include "platform/consent/consent_sdk.h"
#include "platform/core.h"

namespace {

FormError Error(int code, std::string message) {
  return FormError{code, std::move(message)};
}

// A World with the SDK; callbacks write what they carried into `results`.
struct ConsentRig : ::testing::Test {
  World world;
  // Initialised from `world`, so it must stay declared after it: members are set up in the order
  // of their declaration.
  ConsentSdk& sdk = world.Service<ConsentSdk>();
  std::vector<std::string> results;

  // Builds a callback that records "what ok" or "what FormError 1: busy". It keeps a copy of the
  // label but only a pointer to the fixture, and it runs on the SDK's thread, so tests look at
  // `results` after RunFor has returned.
  FormCallback Note(std::string what) {
    return [this, what](const std::optional<FormError>& error) {
      results.push_back(what + (error ? " " + error->ToString() : " ok"));
    };
  }
  std::vector<std::string> Calls() const { return sdk.Journal().Lines(); }
};

// The geography and the device id come back word for word in the journal line that the first test
// compares, so a change here needs the same change there.
ConsentRequestParameters Request() {
  ConsentRequestParameters request;
  request.DebugSettings.Geography = DebugGeography::EEA;
  request.DebugSettings.TestDeviceHashedIds = {"0123456789abcdef0123456789abcdef"};
  return request;
}

TEST(ConsentSdk, UpdateFindsTheScriptedStatusOrReportsItsError) {
  // The first three values go into the script, the last two are expected afterwards. With
  // canRequestAds left empty the status decides: NotRequired and Obtained allow ads, Required does
  // not. A value given there wins, so Required with true allows them.
  struct Case {
    const char* name;
    ConsentStatus scripted;
    std::optional<bool> canRequestAds;
    std::optional<FormError> error;
    ConsentStatus status;
    bool mayRequest;
  };
  const Case cases[] = {
      {"not required", ConsentStatus::NotRequired, std::nullopt, std::nullopt,
       ConsentStatus::NotRequired, true},
      {"required", ConsentStatus::Required, std::nullopt, std::nullopt, ConsentStatus::Required,
       false},
      {"obtained", ConsentStatus::Obtained, std::nullopt, std::nullopt, ConsentStatus::Obtained,
       true},
      {"required, consent kept from before", ConsentStatus::Required, true, std::nullopt,
       ConsentStatus::Required, true},
      {"failed update keeps the status unknown", ConsentStatus::NotRequired, std::nullopt,
       Error(2, "offline"), ConsentStatus::Unknown, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World own;
    ConsentSdk& s = own.Service<ConsentSdk>();
    ConsentScript script;
    script.status = c.scripted;
    script.canRequestAds = c.canRequestAds;
    script.update.error = c.error;
    s.SetScript(script);
    // The outer optional tells whether the callback ran at all, the inner one whether it carried
    // an error.
    std::optional<std::optional<FormError>> answer;
    s.Update(Request(), [&](const std::optional<FormError>& e) { answer = e; });
    // Update only starts the request, so the scripted status must not show yet. The 0.2 s that
    // follow are enough for the default delay.
    EXPECT_EQ(s.GetConsentStatus(), ConsentStatus::Unknown);
    own.RunFor(0.2);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->has_value(), c.error.has_value());
    if (c.error) {
      EXPECT_EQ((*answer)->ToString(), "FormError 2: offline");
    }
    EXPECT_EQ(s.GetConsentStatus(), c.status);
    EXPECT_EQ(s.CanRequestAds(), c.mayRequest);
    EXPECT_EQ(s.Journal().Lines().front(),
              "ConsentInformation.Update underAge false; geography EEA; test device "
              "0123456789abcdef0123456789abcdef");
  }
}

TEST(ConsentSdk, LoadAndShowShowsTheFormOnlyWhileOneIsRequired) {
  // `after` is the status expected at the end. `shown` means that the journal holds a
  // "ConsentForm.Answered" line, which is also the case when the show step reports an error; only
  // a failed load or a status that needs no form leaves it out.
  struct Case {
    const char* name;
    ConsentStatus status;
    std::optional<FormError> loadError;
    std::optional<FormError> showError;
    std::string result;
    ConsentStatus after;
    bool shown;
  };
  const Case cases[] = {
      {"not required", ConsentStatus::NotRequired, std::nullopt, std::nullopt, "done ok",
       ConsentStatus::NotRequired, false},
      {"obtained", ConsentStatus::Obtained, std::nullopt, std::nullopt, "done ok",
       ConsentStatus::Obtained, false},
      {"required", ConsentStatus::Required, std::nullopt, std::nullopt, "done ok",
       ConsentStatus::Obtained, true},
      {"load fails", ConsentStatus::Required, Error(1, "no form"), std::nullopt,
       "done FormError 1: no form", ConsentStatus::Required, false},
      {"show fails", ConsentStatus::Required, std::nullopt, Error(4, "no window"),
       "done FormError 4: no window", ConsentStatus::Required, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World own;
    ConsentSdk& s = own.Service<ConsentSdk>();
    ConsentScript script;
    script.status = c.status;
    // One step with a delay of 0.1 s and, in one case, an error.
    script.loads = {ConsentStep{0.1, c.loadError}};
    ConsentShowStep show;
    show.error = c.showError;
    script.shows = {show};
    s.SetScript(script);
    // The result must have arrived before the form is asked for, since the status is Unknown until
    // then and it decides whether a form is needed. No callback is needed for this.
    s.Update(Request(), nullptr);
    own.RunFor(0.2);
    std::vector<std::string> got;
    s.LoadAndShowConsentFormIfRequired([&](const std::optional<FormError>& e) {
      got.push_back(std::string("done ") + (e ? e->ToString() : "ok"));
    });
    own.RunFor(1);
    EXPECT_EQ(got, std::vector<std::string>{c.result});
    EXPECT_EQ(s.GetConsentStatus(), c.after);
    const std::vector<std::string> calls = s.Journal().Lines();
    const bool answered = std::find_if(calls.begin(), calls.end(), [](const std::string& line) {
                            return line.starts_with("ConsentForm.Answered");
                          }) != calls.end();
    EXPECT_EQ(answered, c.shown);
  }
}

TEST_F(ConsentRig, LoadsAndShowsTakeTheirStepsInTurnAndTheLastRepeats) {
  ConsentScript script;
  // The first load fails, the second succeeds, and the third finds no step of its own and repeats
  // the second.
  script.loads = {ConsentStep{0.1, Error(1, "busy")}, ConsentStep{}};
  ConsentShowStep decline;
  decline.answer = ConsentAnswer::Decline;
  // Keeps consent required after the decline. The default step used for the second form answers
  // with consent and leaves the status at Obtained.
  decline.statusAfter = ConsentStatus::Required;
  script.shows = {decline, ConsentShowStep{}};
  sdk.SetScript(script);
  sdk.Update(Request(), nullptr);
  world.RunFor(0.2);

  std::vector<std::shared_ptr<ConsentForm>> forms;
  // Runs the world after each request so that one load ends before the next begins. A failed load
  // brings no form, so three loads leave two forms.
  auto load = [&] {
    sdk.LoadConsentForm([&](std::shared_ptr<ConsentForm> form, const std::optional<FormError>& e) {
      results.push_back(e ? "load " + e->ToString() : "load ok");
      if (form) forms.push_back(form);
    });
    world.RunFor(0.2);
  };
  load();
  load();
  load();
  EXPECT_EQ(results, (std::vector<std::string>{"load FormError 1: busy", "load ok", "load ok"}));
  ASSERT_EQ(forms.size(), 2u);

  results.clear();
  forms[0]->Show(Note("first"));
  world.RunFor(1);
  EXPECT_EQ(sdk.GetConsentStatus(), ConsentStatus::Required);
  EXPECT_EQ(sdk.LastAnswer(), ConsentAnswer::Decline);
  forms[1]->Show(Note("second"));
  world.RunFor(1);
  EXPECT_EQ(sdk.GetConsentStatus(), ConsentStatus::Obtained);
  EXPECT_EQ(sdk.LastAnswer(), ConsentAnswer::Consent);
  EXPECT_EQ(results, (std::vector<std::string>{"first ok", "second ok"}));
  const std::vector<std::string> calls = Calls();
  // Compares the last four lines only, which skips the update and the loads journalled before
  // them.
  EXPECT_EQ(std::vector<std::string>(calls.end() - 4, calls.end()),
            (std::vector<std::string>{"ConsentForm.Show", "ConsentForm.Answered decline",
                                      "ConsentForm.Show", "ConsentForm.Answered consent"}));
}

TEST_F(ConsentRig, CallbacksComeOnTheSdksThreadAfterTheirDelayOfRealTime) {
  ConsentScript script;
  script.update.delay = 0.5;
  sdk.SetScript(script);
  // Stops game time. The 0.5 s delay must still run out: nothing has come after 0.4 s, and the
  // answer is there after 0.6 s in all.
  Time::timeScale(0);
  std::optional<std::thread::id> thread;
  // Holds a value only once the callback has run, so it shows both that it came and on which
  // thread.
  sdk.Update(Request(),
             [&](const std::optional<FormError>&) { thread = std::this_thread::get_id(); });
  world.RunFor(0.4);
  EXPECT_FALSE(thread.has_value());
  world.RunFor(0.2);
  ASSERT_TRUE(thread.has_value());
  EXPECT_NE(*thread, std::this_thread::get_id());
}

// The form is shared and outlives the World that loaded it. Showing it later must neither call
// back nor leave a line in the journal of the World that is current by then.
TEST(ConsentSdkLife, AFormKeptPastItsWorldShowsNothing) {
  std::shared_ptr<ConsentForm> form;
  {
    World world;
    world.Service<ConsentSdk>().LoadConsentForm(
        [&](std::shared_ptr<ConsentForm> f, const std::optional<FormError>&) { form = f; });
    world.RunFor(0.2);
  }
  ASSERT_TRUE(form);
  World next;
  bool called = false;
  form->Show([&](const std::optional<FormError>&) { called = true; });
  next.RunFor(1);
  EXPECT_FALSE(called);
  EXPECT_TRUE(next.Service<ConsentSdk>().Journal().Lines().empty());
}

TEST(ConsentSimScript, TheConsentSectionReachesTheSdk) {
  std::string error;
  // `loads` is a single object here instead of a list, and is accepted as one step. The first show
  // declines and keeps the status at required, so the second request shows a form again and meets
  // the error step.
  auto script = SimScript::Parse(R"({"consent": {
      "status": "required",
      "update": {"delay": 0.2},
      "loads": {"delay": 0.1},
      "shows": [{"answer": "decline", "status": "required", "delay": 0.3},
                {"error": {"code": 3, "message": "closed"}}]}})",
                                 error);
  ASSERT_TRUE(script) << error;
  World world;
  script->Apply(world);
  ConsentSdk& sdk = world.Service<ConsentSdk>();
  std::vector<std::string> got;
  auto note = [&](const std::optional<FormError>& e) { got.push_back(e ? e->ToString() : "ok"); };
  sdk.Update(Request(), note);
  world.RunFor(0.3);
  sdk.LoadAndShowConsentFormIfRequired(note);
  // Covers the load and the show, 0.1 s plus 0.3 s. The next request must not start before that,
  // since it goes by the status this show leaves.
  world.RunFor(0.5);
  EXPECT_EQ(sdk.LastAnswer(), ConsentAnswer::Decline);
  EXPECT_EQ(sdk.GetConsentStatus(), ConsentStatus::Required);
  // Had the first show ended in Obtained, this call would answer "ok" without a form and never
  // reach the scripted error.
  sdk.LoadAndShowConsentFormIfRequired(note);
  world.RunFor(1);
  EXPECT_EQ(got, (std::vector<std::string>{"ok", "ok", "FormError 3: closed"}));
}

TEST(ConsentSimScript, ABadConsentSectionIsAClearError) {
  // The error names the path to the bad value, with an index inside lists, as in
  // consent.shows[0].answer. Only a part of the message is compared, so the list of allowed
  // statuses after "unknown" is left open.
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {R"({"consent": {"status": "maybe"}})", "consent.status: \"maybe\" is not one of unknown"},
      {R"({"consent": {"update": {"delay": -1}}})", "consent.update.delay: must be between"},
      {R"({"consent": {"update": {"error": {"code": "x"}}}})",
       "consent.update.error.code: must be a whole number"},
      {R"({"consent": {"loads": []}})", "consent.loads: must list at least one step"},
      {R"({"consent": {"shows": [{"answer": "later"}]}})",
       "consent.shows[0].answer: \"later\" is not one of consent, decline"},
      {R"({"consent": {"canRequestAds": 1}})", "consent.canRequestAds: must be true or false"},
      {R"({"consent": {"form": {}}})", "consent: unknown key \"form\""},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(SimScript::Parse(c.text, error)) << c.text;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " gave: " << error;
  }
}

}  // namespace
