/*
 * Checks the cached coroutine waits, the test for a pointer over the UI, and the conversions
 * between canvas and world positions. The wait tests compare addresses as well as durations,
 * because GetWait hands out references to shared objects. The UI tests share a fixture that puts a
 * 200 by 100 image at the centre of a 1920 by 1080 screen and ticks once before a test begins.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "framework/Helpers.h"
#include "platform/core.h"
#include "platform/device/screen.h"
#include "platform/input/input_injector.h"
#include "platform/rendering/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace {

TEST(Helpers, GetWaitHandsOutOneWaitPerDuration) {
  const Seconds& a = Helpers::GetWait(0.5f);
  const Seconds& b = Helpers::GetWait(0.5f);
  const Seconds& c = Helpers::GetWait(0.25f);
  EXPECT_EQ(&a, &b);
  EXPECT_NE(&a, &c);
  EXPECT_DOUBLE_EQ(a.seconds, 0.5);
}

// NaN compares false with every number, itself included, so as a key it would upset the lookups of
// an ordered cache. GetWait logs it and hands out a wait of 0 s instead, while infinities and huge
// values are ordinary keys.
TEST(Helpers, GetWaitKeepsItsCacheOrderedWhateverTheDuration) {
  struct Case {
    const char* name;
    float time;
    double waits;  // seconds of the wait handed out
    bool refused;
  };
  constexpr float kInf = std::numeric_limits<float>::infinity();
  const std::vector<Case> cases = {
      {"normal", 0.75f, 0.75, false}, {"huge", 1e10f, 1e10, false},
      {"endless", kInf, kInf, false}, {"minus endless", -kInf, -kInf, false},
      {"not a number", NAN, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    const Seconds& first = Helpers::GetWait(c.time);
    const Seconds& again = Helpers::GetWait(c.time);
    // This holds for the refused duration as well: both calls return the same zero wait.
    EXPECT_EQ(&first, &again);
    EXPECT_EQ(first.seconds, c.waits);
    EXPECT_EQ(log.Contains("Helpers.GetWait: a wait of NaN seconds is refused"), c.refused);
    // Every other duration still finds its own wait.
    EXPECT_EQ(Helpers::GetWait(0.3f).seconds, static_cast<double>(0.3f));
  }
  for (const auto& [time, wait] : Helpers::WaitDictionary()) EXPECT_FALSE(std::isnan(time));
}

// The routine runs up to its wait as soon as it is started, in the frame stored in started, and
// the zero wait lets it go on one frame later.
TEST(Helpers, ARefusedWaitEndsOnTheNextFrame) {
  World world;
  LogCapture log;
  struct User : Behaviour {
    std::int64_t resumed = -1;
    Routine Run() {
      co_await Helpers::GetWait(NAN);
      resumed = Time::frameCount();
    }
  };
  auto* u = GameObject::Create("U")->AddComponent<User>();
  world.Tick(1 / 60.0);
  const std::int64_t started = Time::frameCount();
  u->StartCoroutine(u->Run());
  world.RunFrames(2);
  EXPECT_EQ(u->resumed, started + 1);
  EXPECT_TRUE(log.Contains("Helpers.GetWait: a wait of NaN seconds is refused"));
}

// Both passes of the loop wait on the same cached object, so it must carry no progress from one
// use to the next. At 60 frames a second, 0.5 s is 30 frames, which gives frames 30 and 60.
TEST(Helpers, GetWaitObjectsWorkInRoutinesAgainAndAgain) {
  World world;
  struct User : Behaviour {
    std::vector<std::int64_t> frames;
    Routine Run() {
      for (int i = 0; i < 2; ++i) {
        co_await Helpers::GetWait(0.5f);
        frames.push_back(Time::frameCount());
      }
    }
  };
  auto* u = GameObject::Create("U")->AddComponent<User>();
  u->StartCoroutine(u->Run());
  world.RunFrames(61);
  EXPECT_EQ(u->frames, (std::vector<std::int64_t>{30, 60}));
}

struct UiFixture : ::testing::Test {
  World world;
  RectTransform* image = nullptr;
  void SetUp() override {
    Screen::SetResolution(1920, 1080);
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    GameObject* go = GameObject::Create("Image", &canvas->transform());
    image = go->AddComponent<RectTransform>();
    go->AddComponent<Image>();
    image->sizeDelta({200, 100});
    world.Tick(1 / 60.0);
  }
};

TEST_F(UiFixture, IsOverUIAtThePointer) {
  InputInjector::SetMousePosition({960, 540, 0});  // the canvas centre, on the image
  world.Tick(1 / 60.0);
  EXPECT_TRUE(Helpers::isOverUI());
  // The image reaches 100 units to each side of the centre and 50 up and down, so this corner
  // position is well outside it.
  InputInjector::SetMousePosition({10, 10, 0});
  world.Tick(1 / 60.0);
  EXPECT_FALSE(Helpers::isOverUI());
}

TEST_F(UiFixture, CanvasAndWorldConversionsThroughACamera) {
  GameObject* camObject = GameObject::Create("Camera");
  auto* camera = camObject->AddComponent<Camera>();
  camObject->transform().position({0, 0, -10});
  // A world point straight ahead shows at the screen centre, and back.
  Vector2 screen = Helpers::GetCanvasPositionOfWorldElement(camera, {0, 0, 0});
  EXPECT_NEAR(screen.x, 960, 1e-2);
  EXPECT_NEAR(screen.y, 540, 1e-2);
  // The element at the screen centre lies, on its own plane (z = 0), where the camera looks.
  Vector2 world = Helpers::GetWorldPositionOfCanvasElement(image, camera);
  EXPECT_NEAR(world.x, 0, 1e-3);
  EXPECT_NEAR(world.y, 0, 1e-3);
  LogCapture log;
  // A missing element gives the zero vector and a log message instead of a crash.
  EXPECT_EQ(Helpers::GetWorldPositionOfCanvasElement(nullptr, camera), Vector2());
  EXPECT_TRUE(log.Contains("needed"));
}

}  // namespace
