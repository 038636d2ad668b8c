// Touch and scene widgets: swipes and taps, drag-to-spin, the first-time check, the screen
// tracker, the pose follower, the tap on an object, the environment switch and the player
// operations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level_scenes.h"
#include "levels/EnvironmentLoader.h"
#include "levels/FollowHead.h"
#include "levels/FunctionManager.h"
#include "levels/OnMouseDownEvents.h"
#include "levels/Swipe.h"
#include "levels/SwipeRotate.h"
#include "levels/TutorialPrefCheck.h"
#include "levels/WorldToScreen.h"
#include "platform/device/screen.h"
#include "platform/input/input_injector.h"
#include "platform/physics/box_collider.h"
#include "platform/rendering/camera.h"

using namespace level_test;

namespace {

struct Widgets : Stage {
  LogCapture log;
  // Touches, keys and mouse buttons are injected through static calls and would otherwise carry
  // over into the next test.
  ~Widgets() override { InputInjector::Reset(); }
  void Frame() { world.Tick(1 / 60.0); }
  Camera* MainCamera() {
    GameObject* go = GameObject::Create("MainCamera");
    go->tag = "MainCamera";
    return go->AddComponent<Camera>();
  }
};

class SwipeThreshold : public Widgets,
                       public ::testing::WithParamInterface<std::pair<int, float>> {};

TEST_P(SwipeThreshold, IsFifteenPercentOfTheScreenHeightTruncated) {
  Screen::SetResolution(1920, GetParam().first);
  auto* swipe = GameObject::Create("Swipe")->AddComponent<Swipe>();
  Frame();
  EXPECT_EQ(swipe->dragDistance, GetParam().second);
}

// The first two heights give whole numbers. 999 * 0.15 is 149.85, so that row tells cutting off
// (149) from rounding (150).
INSTANTIATE_TEST_SUITE_P(Heights, SwipeThreshold,
                         ::testing::Values(std::pair{1080, 162.f}, std::pair{1000, 150.f},
                                           std::pair{999, 149.f}));

struct SwipeCase {
  Vector2 from, to;
  bool allowed;        // the enable flag of the expected direction
  const char* line;    // what is logged
  const char* raised;  // which event list is raised, or ""
};

class SwipeGesture : public Widgets, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(SwipeGesture, OneFingerSwipesPastTheThresholdOrTaps) {
  Screen::SetResolution(1920, 1080);
  auto* swipe = GameObject::Create("Swipe")->AddComponent<Swipe>();
  // All four directions get the same flag, so a gesture taken for the wrong direction would show
  // up by name in raised.
  swipe->Up_Swipe = swipe->Down_Swipe = swipe->Left_Swipe = swipe->Right_Swipe = GetParam().allowed;
  std::vector<std::string> raised;
  swipe->UpSwipe_Event.AddListener([&] { raised.push_back("up"); });
  swipe->Down_Swipe_Event.AddListener([&] { raised.push_back("down"); });
  swipe->Left_Swipe_Event.AddListener([&] { raised.push_back("left"); });
  swipe->Right_Swipe_Event.AddListener([&] { raised.push_back("right"); });
  Frame();
  log.Clear();

  InputInjector::BeginTouch(0, GetParam().from);
  Frame();
  // In these cases the halfway point is still within 162 pixels of the start on both axes, so the
  // result has to come from where the finger lifts.
  InputInjector::MoveTouch(0, (GetParam().from + GetParam().to) * 0.5f);
  Frame();
  InputInjector::EndTouch(0, GetParam().to);
  Frame();
  Frame();
  EXPECT_EQ(log.Texts(), std::vector<std::string>{GetParam().line});
  const std::string expected = GetParam().raised;
  EXPECT_EQ(raised,
            expected.empty() ? std::vector<std::string>{} : std::vector<std::string>{expected});
}

// The threshold is 162. {100, 500} to {300, 560} moves 200 across and 60 up, so the longer axis
// makes it a swipe to the right; with the flag off the line is still logged but nothing is raised.
// 100 on both axes stays below the threshold and is a tap. 200 on both axes is a tie, which goes
// to the vertical direction.
INSTANTIATE_TEST_SUITE_P(
    Gestures, SwipeGesture,
    ::testing::Values(SwipeCase{{100, 500}, {300, 560}, true, "Right Swipe", "right"},
                      SwipeCase{{100, 500}, {300, 560}, false, "Right Swipe", ""},
                      SwipeCase{{300, 500}, {100, 560}, true, "Left Swipe", "left"},
                      SwipeCase{{100, 500}, {200, 600}, true, "Tap", ""},
                      SwipeCase{{100, 100}, {300, 300}, true, "Up Swipe", "up"},
                      SwipeCase{{100, 400}, {120, 100}, true, "Down Swipe", "down"}));

TEST_F(Widgets, TwoFingersMakeNoSwipeAndKeepTheOldStart) {
  Screen::SetResolution(1920, 1080);
  auto* swipe = GameObject::Create("Swipe")->AddComponent<Swipe>();
  swipe->Right_Swipe = true;
  Frame();
  // A plain one-finger tap first, so that fp holds a known start, (100, 500), for the last check.
  InputInjector::BeginTouch(0, {100, 500});
  Frame();
  InputInjector::EndTouch(0, {100, 500});
  Frame();
  Frame();
  log.Clear();

  // Both fingers go down in one frame and lift in one frame, so no frame has a single touch. Each
  // travels 300 pixels to the right, well past 162, with Right_Swipe on, so only the number of
  // fingers can hold the swipe back.
  InputInjector::BeginTouch(1, {600, 500});
  InputInjector::BeginTouch(2, {700, 500});
  Frame();
  InputInjector::EndTouch(1, {900, 500});
  InputInjector::EndTouch(2, {1000, 500});
  Frame();
  Frame();
  EXPECT_TRUE(log.Texts().empty());
  EXPECT_EQ(swipe->fp, Vector3(100, 500, 0));
}

TEST_F(Widgets, KeysRaiseTheirListsWhateverTheFlags) {
  auto* swipe = GameObject::Create("Swipe")->AddComponent<Swipe>();
  std::vector<std::string> raised;
  swipe->UpSwipe_Event.AddListener([&] { raised.push_back("up"); });
  swipe->Down_Swipe_Event.AddListener([&] { raised.push_back("down"); });
  swipe->Left_Swipe_Event.AddListener([&] { raised.push_back("left"); });
  swipe->Right_Swipe_Event.AddListener([&] { raised.push_back("right"); });
  Frame();
  for (KeyCode key :
       {KeyCode::Space, KeyCode::KeypadEnter, KeyCode::LeftArrow, KeyCode::RightArrow}) {
    // Two frames per key, so that a press which counted again in the following frame would put its
    // name in the list twice.
    InputInjector::PressKey(key);
    Frame();
    Frame();
  }
  EXPECT_EQ(raised, (std::vector<std::string>{"up", "down", "left", "right"}));
}

TEST_F(Widgets, TheFirstTimeCheckFiresUntilTheStatusIsSetAndAgainAfterItIsCleared) {
  // (status written before the start, fires)
  const std::vector<std::pair<int, bool>> runs = {{-1, true}, {1, false}, {1, false}, {0, true}};
  for (auto [status, fires] : runs) {
    // Each round has its own check object, but they share one preference name, so the stored
    // status is what links the rounds. A status of -1 means that nothing is written.
    auto* check = GameObject::Create("Tutorial")->AddComponent<TutorialPrefCheck>();
    check->Pref = "TutorialSeen";
    int raised = 0;
    check->IfFirstTime.AddListener([&] { ++raised; });
    // Before the frame, since the check is made in it; a later write could no longer change the
    // count.
    if (status >= 0) check->ChangeStatus(status);
    Frame();
    EXPECT_EQ(raised, fires ? 1 : 0) << "status " << status;
  }
}

TEST_F(Widgets, TheScreenTrackerProjectsEvenFromBehindTheCamera) {
  Screen::SetResolution(1920, 1080);
  Camera* camera = MainCamera();
  Transform& ahead = GameObject::Create("Ahead")->transform();
  ahead.position(Vector3(0, 0, 10));
  Transform& behind = GameObject::Create("Behind")->transform();
  behind.position(Vector3(2, 1, -10));
  auto* tracker = GameObject::Create("Marker")->AddComponent<WorldToScreen>();
  for (Transform* target : {&ahead, &behind}) {
    tracker->ObjectToFollow = target;
    Frame();
    Vector3 expected = camera->WorldToScreenPoint(target->position());
    // The tracker drops the depth that comes with the projected point; x and y are taken as the
    // camera gives them, even at z = -10.
    expected.z = 0;
    EXPECT_EQ(tracker->transform().position(), expected);
  }
  EXPECT_EQ(tracker->transform().position().z, 0.f);
}

TEST_F(Widgets, AFollowerUnderAParentTakesTheWorldPoseAsItsLocalOne) {
  Transform& head = GameObject::Create("Head")->transform();
  head.SetPositionAndRotation(Vector3(1, 2, 3), Quaternion::Euler(0, 30, 0));
  GameObject* parent = GameObject::Create("Rig");
  parent->transform().position(Vector3(10, 0, 0));
  auto* follower = GameObject::Create("Hat", &parent->transform())->AddComponent<FollowHead>();
  follower->ObjectToFollow = &head;
  Frame();
  // Local (1, 2, 3) under a parent at x = 10 ends up at world x = 11. A follower that took the
  // head's world position as its own would have local x = -9 instead.
  EXPECT_EQ(follower->transform().localPosition(), Vector3(1, 2, 3));
  EXPECT_EQ(follower->transform().position(), Vector3(11, 2, 3));
}

TEST_F(Widgets, APressOnTheObjectRaisesItsClickAndADragSpinsTheObject) {
  Screen::SetResolution(1920, 1080);
  MainCamera();
  GameObject* button = GameObject::Create("Lever");
  button->transform().position(Vector3(0, 0, 5));
  button->AddComponent<BoxCollider>();
  int clicks = 0;
  button->AddComponent<OnMouseDownEvents>()->OnClick.AddListener([&] { ++clicks; });
  auto* spin = button->AddComponent<SwipeRotate>();
  spin->Object = GameObject::Create("Wheel");
  spin->rotationSpeed = 2;
  Frame();

  // The middle of a 1920 by 1080 screen, where the lever in front of the camera lies; its
  // BoxCollider gives the press something to hit.
  InputInjector::SetMousePosition(Vector3(960, 540, 0));
  InputInjector::HoldMouseButton(0);
  Frame();
  EXPECT_EQ(clicks, 1);
  // 10 on the axis times a speed of 2 is a turn of 20 degrees in this one frame, with no frame
  // time in the product: 360 - 20 = 340. The component sits on the lever but turns the wheel given
  // as its Object.
  InputInjector::SetEngineAxis("Mouse X", 10);
  Frame();
  // About its own down axis: positive "Mouse X" turns it left.
  EXPECT_NEAR(spin->Object->transform().eulerAngles().y, 340.f, 1e-3f);
  InputInjector::ReleaseMouseButton(0);
  Frame();
  Frame();
  EXPECT_NEAR(spin->Object->transform().eulerAngles().y, 340.f, 1e-3f) << "released: it stays";
  EXPECT_EQ(clicks, 1);
}

TEST_F(Widgets, TheEnvironmentShowsAndThePlayerOperationsReachThePlayer) {
  GameObject* environment = GameObject::Create("Night");
  // Hidden first, so that the loader in the new scene must be what shows it.
  environment->SetActive(false);
  world.LoadSceneNow("Env", [&] {
    GameObject::Create("Loader")->AddComponent<EnvironmentLoader>()->Environment = environment;
  });
  EXPECT_TRUE(environment->activeSelf());

  auto* functions = GameObject::Create("Functions")->AddComponent<FunctionManager>();
  // Taken from the GameManager, so an instance with its Player set has to exist by now.
  GameObject& player = _Vantle::GameManager::Instance()->Player->gameObject();
  functions->SwitchPlayer(false);
  EXPECT_FALSE(player.activeSelf());
  functions->SwitchPlayer(true);
  EXPECT_TRUE(player.activeSelf());
  Transform& spot = GameObject::Create("Spot")->transform();
  spot.position(Vector3(4, 0, -2));
  functions->ChangePlayerPosition(&spot);
  EXPECT_EQ(player.transform().position(), Vector3(4, 0, -2));
}

}  // namespace
