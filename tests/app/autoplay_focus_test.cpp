// The autoplay's focus step: the app losing and regaining the focus as a device reports it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/autoplay.h"
#include "app/autoplay_actions.h"
#include "platform/ads_sdk/admob_sdk.h"
#include "platform/core.h"
#include "platform/device/app_info.h"

namespace {

// Notes the focus and pause calls it gets, and the AdMob SDK's app-state reports.
class Listener : public Behaviour {
 public:
  // Must be set before the first focus change, since both handlers use it without a check. Play()
  // sets it as soon as the component exists.
  std::vector<std::string>* calls = nullptr;
  void OnApplicationFocus(bool focus) override {
    calls->push_back(std::string("focus ") + (focus ? "true" : "false"));
  }
  void OnApplicationPause(bool pause) override {
    calls->push_back(std::string("pause ") + (pause ? "true" : "false"));
  }
};

// Runs the steps in a fresh World and returns what the behaviour and the SDK's event reported, in
// one list, so that the order between the two sources can be compared.
std::vector<std::string> Play(const std::string& steps) {
  World world;
  LogCapture log;
  std::vector<std::string> calls;
  GameObject::Create("Listener")->AddComponent<Listener>()->calls = &calls;
  MobileAds& admob = world.Service<MobileAds>();
  admob.AppStateChanged.Add(nullptr, "test", [&](AppState state) {
    calls.push_back(state == AppState::Background ? "admob background" : "admob foreground");
  });
  world.RunFrames(1);
  std::string error;
  auto script = Autoplay::Parse(R"({"steps": [)" + steps + "]}", "autoplay.json", error);
  EXPECT_TRUE(script) << error;
  if (!script) return {};
  AddGameActions(*script);
  // Twenty frames are about 0.33 seconds, enough for the 0.1 second wait in the cases, and they
  // bound a script that would not end.
  for (int frame = 0; frame < 20 && script->Step(); ++frame) world.Tick(1.0 / 60);
  // A few frames more, so that a report arriving after the last step is still in the list.
  world.RunFrames(3);
  EXPECT_FALSE(script->Failed()) << script->Failure();
  return calls;
}

TEST(AutoplayFocus, FocusStepsReachTheBehavioursAndTheAdMobSdkInTheDevicesOrder) {
  struct Case {
    const char* steps;
    std::vector<std::string> calls;
  };
  // Losing the focus comes before the pause, and on return the pause ends before the focus is
  // back. With "pauses" false, neither the pause nor the SDK report happens. In the third case the
  // first step changes nothing because the app already has the focus, and the repeated loss adds
  // nothing either.
  const Case cases[] = {
      {R"({"focus": false}, {"wait": 0.1}, {"focus": true})",
       {"focus false", "pause true", "admob background", "pause false", "focus true",
        "admob foreground"}},
      {R"({"focus": false, "pauses": false}, {"wait": 0.1}, {"focus": true})",
       {"focus false", "focus true"}},
      {R"({"focus": true}, {"focus": false}, {"focus": false})",
       {"focus false", "pause true", "admob background"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.steps);
    EXPECT_EQ(Play(c.steps), c.calls);
  }
}

}  // namespace
