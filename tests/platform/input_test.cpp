/*
 * Follows injected input from the injector to what game code reads. Injections are queued, a
 * World's frame samples them once, and the readings then stay the same for that whole frame; this
 * is why the tests inject, tick and only then read. They cover buttons, axes, drags, keys, the
 * simulated mouse and touches, and also the on-screen control rig, which can silence the touch
 * controls without affecting engine input. A fresh World per case keeps one case's state out of
 * the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core.h"
#include "platform/input/input.h"
#include "platform/input/input_injector.h"
#include "platform/input/touch_control_rig.h"
#include "platform/input/touch_input.h"
#include "platform/ui/canvas_group.h"

namespace {

constexpr double kFrame = 1 / 60.0;

// The three answers a button can give in one frame. The defaulted comparison and the printing
// below let a single check compare and report them together.
struct ButtonRead {
  bool held = false;
  bool down = false;
  bool up = false;
  bool operator==(const ButtonRead&) const = default;
};

// GoogleTest uses this to print both sides when a comparison fails.
std::ostream& operator<<(std::ostream& out, const ButtonRead& r) {
  return out << "{held " << r.held << ", down " << r.down << ", up " << r.up << "}";
}

ButtonRead ReadJump() {
  return {TouchInput::GetButton("Jump"), TouchInput::GetButtonDown("Jump"),
          TouchInput::GetButtonUp("Jump")};
}

// Reads a control in Update and again in LateUpdate, and may inject in between.
class Reader : public Behaviour {
 public:
  // Must be set before the first frame, because calling an empty std::function throws. The
  // injection is optional and is tested before use.
  std::function<float()> read;
  std::function<void()> injectInUpdate;
  std::vector<float> inUpdate, inLateUpdate;

  void Update() override {
    // Read before injecting, so the entry holds what was sampled at the start of the frame.
    inUpdate.push_back(read());
    if (injectInUpdate) injectInUpdate();
  }
  void LateUpdate() override { inLateUpdate.push_back(read()); }
};

TEST(InputButtons, PressesAndHoldsFrameByFrame) {
  struct Frame {
    std::function<void()> inject;  // before the frame
    // In the order held, down, up; empty braces mean that all three are false.
    ButtonRead expected;
  };
  // A press needs no release: it is held for one frame and reports up in the next.
  auto press = [] { InputInjector::PressButton("Jump"); };
  auto hold = [] { InputInjector::HoldButton("Jump"); };
  auto release = [] { InputInjector::ReleaseButton("Jump"); };
  auto none = [] {};
  // Hold and release both arrive before a frame has run. The press must still be seen, so the
  // release is put off by one frame.
  auto tap = [] {
    InputInjector::HoldButton("Jump");
    InputInjector::ReleaseButton("Jump");
  };
  auto pressTwice = [] {
    InputInjector::PressButton("Jump");
    InputInjector::PressButton("Jump");
  };
  struct Case {
    const char* name;
    std::vector<Frame> frames;
  };
  // A press in the frame after another press gives a new down with no up between them, while two
  // presses before the same frame merge into one. A press during a hold changes nothing, because
  // the button is already down.
  const std::vector<Case> cases = {
      {"a press is down for exactly one frame",
       {{press, {true, true, false}}, {none, {false, false, true}}, {none, {}}}},
      {"presses in two frames are two downs",
       {{press, {true, true, false}}, {press, {true, true, false}}, {none, {false, false, true}}}},
      {"two presses before one frame are one down",
       {{pressTwice, {true, true, false}}, {none, {false, false, true}}}},
      {"a hold stays down until released",
       {{hold, {true, true, false}},
        {none, {true, false, false}},
        {release, {false, false, true}},
        {none, {}}}},
      {"a hold released before any frame saw it still counts once",
       {{tap, {true, true, false}}, {none, {false, false, true}}}},
      {"a press while held adds no second down",
       {{hold, {true, true, false}},
        {press, {true, false, false}},
        {release, {false, false, true}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World world;
    int index = 0;
    for (const Frame& f : c.frames) {
      f.inject();
      world.Tick(kFrame);
      // The readings of a frame remain available after its tick, until the next one samples again.
      EXPECT_EQ(ReadJump(), f.expected) << "frame " << index;
      ++index;
    }
  }
}

TEST(InputSampling, AnInjectionDuringTheFrameWaitsForTheNextFrame) {
  World world;
  GameObject* go = GameObject::Create("Reader");
  auto* axis = go->AddComponent<Reader>();
  axis->read = [] { return TouchInput::GetAxisRaw("Horizontal"); };
  // Injected on every Update but first visible a frame later, so the three frames read 0, 0.5 and
  // 0.5.
  axis->injectInUpdate = [] { InputInjector::SetAxis("Horizontal", 0.5f); };
  auto* button = go->AddComponent<Reader>();
  button->read = [] { return TouchInput::GetButtonDown("Run") ? 1.f : 0.f; };
  button->injectInUpdate = [&] {
    // Pressed once, during frame 1, so the down belongs to frame 2 and is over by frame 3.
    if (Time::frameCount() == 1) InputInjector::PressButton("Run");
  };

  world.RunFrames(3);
  EXPECT_EQ(axis->inUpdate, (std::vector<float>{0.f, 0.5f, 0.5f}));
  // LateUpdate runs after the injection of the same frame and must still agree with Update.
  EXPECT_EQ(axis->inLateUpdate, axis->inUpdate);
  EXPECT_EQ(button->inUpdate, (std::vector<float>{0.f, 1.f, 0.f}));
  EXPECT_EQ(button->inLateUpdate, button->inUpdate);
}

TEST(InputSampling, AxisIsHeldUntilChangedAndRaw) {
  World world;
  InputInjector::SetAxis("Vertical", -1.f);
  // The value is injected once and must hold over frames that bring no new one.
  world.RunFrames(3);
  EXPECT_EQ(TouchInput::GetAxis("Vertical"), -1.f);
  EXPECT_EQ(TouchInput::GetAxisRaw("Vertical"), -1.f);
  InputInjector::SetAxis("Vertical", 0.25f);
  world.Tick(kFrame);
  EXPECT_EQ(TouchInput::GetAxis("Vertical"), 0.25f);  // no smoothing toward the new value
  EXPECT_EQ(TouchInput::GetAxis("Unknown"), 0.f);
}

// One state of the rig and the group above it; live tells whether the controls should still get
// through.
struct RigCase {
  const char* name;
  std::function<void(TouchControlRig&, CanvasGroup&)> arrange;
  bool live;
};

TEST(TouchControlRigGate, OffOrNotInteractableReadsZeroAndNotPressed) {
  // A disabled group does not count even when it is marked not interactable, and with no rig at
  // all there is nothing to hold the controls back.
  const std::vector<RigCase> cases = {
      {"rig on", [](TouchControlRig&, CanvasGroup&) {}, true},
      {"rig disabled", [](TouchControlRig& r, CanvasGroup&) { r.enabled(false); }, false},
      {"rig object inactive",
       [](TouchControlRig& r, CanvasGroup&) { r.gameObject().SetActive(false); }, false},
      {"group above not interactable",
       [](TouchControlRig&, CanvasGroup& g) { g.interactable = false; }, false},
      {"group above disabled has no effect",
       [](TouchControlRig&, CanvasGroup& g) {
         g.interactable = false;
         g.enabled(false);
       },
       true},
      {"rig destroyed: no rig, controls pass",
       [](TouchControlRig& r, CanvasGroup&) { Destroy(&r.gameObject()); }, true},
  };
  for (const RigCase& c : cases) {
    SCOPED_TRACE(c.name);
    World world;
    GameObject* hud = GameObject::Create("Hud");
    auto* group = hud->AddComponent<CanvasGroup>();
    // Made a child of the object with the group, so the group's setting applies to the rig from
    // above.
    GameObject* rigObject = GameObject::Create("InputRig", &hud->transform());
    auto* rig = rigObject->AddComponent<TouchControlRig>();
    // The rig is arranged before anything is injected; the same three injections then follow in
    // each case, so only the arrangement can change the readings.
    c.arrange(*rig, *group);
    InputInjector::SetAxis("Horizontal", 1.f);
    InputInjector::PressButton("Jump");
    // The whole distance falls into one frame, so a live rig reads exactly 3.
    InputInjector::Drag("Mouse X", 3.f, 1);
    world.Tick(kFrame);
    EXPECT_EQ(TouchInput::GetAxisRaw("Horizontal"), c.live ? 1.f : 0.f);
    EXPECT_EQ(TouchInput::GetAxisRaw("Mouse X"), c.live ? 3.f : 0.f);
    EXPECT_EQ(TouchInput::GetButton("Jump"), c.live);
    EXPECT_EQ(TouchInput::GetButtonDown("Jump"), c.live);
  }
}

TEST(TouchControlRigGate, SwitchingTheRigBackOnRestoresAHeldAxis) {
  World world;
  auto* rig = GameObject::Create("InputRig")->AddComponent<TouchControlRig>();
  // Injected only once. The zero while the rig is off therefore comes from the gate at reading
  // time, and the stored value must still be there when the rig is back on.
  InputInjector::SetAxis("Vertical", 1.f);
  rig->enabled(false);
  world.Tick(kFrame);
  EXPECT_EQ(TouchInput::GetAxisRaw("Vertical"), 0.f);
  rig->enabled(true);
  world.Tick(kFrame);
  EXPECT_EQ(TouchInput::GetAxisRaw("Vertical"), 1.f);
}

TEST(InputDrag, TotalSpreadOverFramesThenZero) {
  World world;
  InputInjector::SetAxis("Mouse Y", 1.f);
  // 10 over 4 frames is 2.5 a frame; on top of the held 1 this reads 3.5 four times and then 1
  // again.
  InputInjector::Drag("Mouse Y", 10.f, 4);
  std::vector<float> seen;
  for (int i = 0; i < 6; ++i) {
    world.Tick(kFrame);
    seen.push_back(TouchInput::GetAxisRaw("Mouse Y"));
  }
  // A drag adds to the held value and leaves it afterwards.
  EXPECT_EQ(seen, (std::vector<float>{3.5f, 3.5f, 3.5f, 3.5f, 1.f, 1.f}));
}

TEST(InputDrag, TimedDragGivesTheSameTotalAtAnyFrameRate) {
  struct Case {
    double fps;
    double seconds;
    int frames;  // frames that see movement
  };
  // Moving frames are the duration times the rate, rounded up: 60 * 0.55 is 33, while 144 * 0.3 is
  // 43.2 and takes 44, the last of them carrying only the remainder.
  const std::vector<Case> cases = {{30, 0.5, 15}, {120, 0.5, 60}, {60, 0.55, 33}, {144, 0.3, 44}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fps << " fps over " << c.seconds << " s");
    World world;
    InputInjector::DragFor("Mouse X", 90.f, c.seconds);
    float sum = 0;
    int moving = 0;
    // Five frames more than needed, so movement that failed to stop would raise both the sum and
    // the count.
    for (int i = 0; i < c.frames + 5; ++i) {
      world.Tick(1 / c.fps);
      float v = TouchInput::GetAxisRaw("Mouse X");
      sum += v;
      // The comparison adds 1 for each frame with movement and 0 otherwise.
      moving += v != 0.f;
    }
    // Many small shares are added as floats, so the total is compared with a tolerance.
    EXPECT_NEAR(sum, 90.f, 1e-3);
    EXPECT_EQ(moving, c.frames);
  }
}

TEST(InputDrag, ADragOfNoFramesIsRefused) {
  World world;
  LogCapture log;
  // The distance cannot be spread over zero frames, so the drag is dropped with a log line and the
  // axis stays at 0.
  InputInjector::Drag("Mouse X", 5.f, 0);
  world.Tick(kFrame);
  EXPECT_EQ(TouchInput::GetAxisRaw("Mouse X"), 0.f);
  EXPECT_TRUE(log.Contains("needs at least one frame"));
}

TEST(InputNameSpaces, TouchControlsAndEngineAxesAreSeparate) {
  World world;
  auto* rig = GameObject::Create("InputRig")->AddComponent<TouchControlRig>();
  // Each of the two name spaces gets an axis and a press under names the other is then asked for,
  // so a shared table would show up as a value where 0 or false is expected.
  InputInjector::SetAxis("Horizontal", 1.f);
  InputInjector::SetEngineAxis("Mouse X", -2.f);
  InputInjector::PressButton("Jump");
  InputInjector::PressKey(KeyCode::Space);
  world.Tick(kFrame);
  EXPECT_EQ(TouchInput::GetAxisRaw("Horizontal"), 1.f);
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0.f);
  EXPECT_EQ(Input::GetAxisRaw("Mouse X"), -2.f);
  EXPECT_EQ(TouchInput::GetAxisRaw("Mouse X"), 0.f);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_FALSE(TouchInput::GetButtonDown("Space"));

  // The rig gates only its own controls.
  rig->enabled(false);
  // Pressed again because the first press lasted one frame only; the engine axis is held and needs
  // no new injection.
  InputInjector::PressKey(KeyCode::Space);
  world.Tick(kFrame);
  EXPECT_EQ(TouchInput::GetAxisRaw("Horizontal"), 0.f);
  EXPECT_EQ(Input::GetAxisRaw("Mouse X"), -2.f);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
}

TEST(InputKeys, KeysAndMouseButtonsFollowTheButtonRules) {
  World world;
  InputInjector::PressKey(KeyCode::LeftArrow);
  // Held, whereas the key above is only pressed, so the second frame separates them: the key
  // reports up while the button stays down without a new down.
  InputInjector::HoldMouseButton(1);
  world.Tick(kFrame);
  EXPECT_TRUE(Input::GetKey(KeyCode::LeftArrow));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::LeftArrow));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::RightArrow));
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  EXPECT_TRUE(Input::anyKeyDown());
  world.Tick(kFrame);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftArrow));
  EXPECT_TRUE(Input::GetMouseButton(1));
  EXPECT_FALSE(Input::GetMouseButtonDown(1));
  EXPECT_FALSE(Input::anyKeyDown());
  // The arrow key is up by now and only mouse button 1 is held, so mouse buttons count as keys
  // here.
  EXPECT_TRUE(Input::anyKey());
  // Out of range reads false and injections of it are logged.
  LogCapture log;
  // Both injections are refused with one log line each, which gives the count of 2 below.
  InputInjector::PressMouseButton(7);
  InputInjector::PressKey(KeyCode::None);
  world.Tick(kFrame);
  EXPECT_FALSE(Input::GetMouseButton(7));
  EXPECT_FALSE(Input::GetKey(KeyCode::None));
  EXPECT_EQ(log.Count("InputInjector"), 2u);
  EXPECT_EQ(KeyCodeFromName("KeypadEnter"), KeyCode::KeypadEnter);
  // An unknown name gives None, which can be neither pressed nor read as held.
  EXPECT_EQ(KeyCodeFromName("Nope"), KeyCode::None);
}

// What to inject before a frame and the phases expected in it; an empty list means that no touch
// is left.
struct TouchFrame {
  std::function<void()> inject;
  std::vector<TouchPhase> phases;  // of the touches this frame, in order
};

TEST(InputTouches, PhasesFrameByFrame) {
  auto none = [] {};
  struct Case {
    const char* name;
    std::vector<TouchFrame> frames;
  };
  // A touch that ends or is cancelled is still listed for that one frame and is gone in the next.
  // When finger 0 is cancelled, finger 1 rests as Stationary and then remains as the only entry.
  const std::vector<Case> cases = {
      {"begin, move, rest, end, gone",
       {{[] {
           InputInjector::BeginTouch(0, {100, 500});
         },
         {TouchPhase::Began}},
        {[] {
           InputInjector::MoveTouch(0, {150, 500});
         },
         {TouchPhase::Moved}},
        {none, {TouchPhase::Stationary}},
        {[] {
           InputInjector::EndTouch(0, {300, 560});
         },
         {TouchPhase::Ended}},
        {none, {}}}},
      {"a tap between two frames still takes a frame each",
       {{[] {
           InputInjector::BeginTouch(0, {10, 10});
           InputInjector::EndTouch(0);
         },
         {TouchPhase::Began}},
        {none, {TouchPhase::Ended}},
        {none, {}}}},
      {"two fingers",
       {{[] {
           InputInjector::BeginTouch(0, {10, 10});
           InputInjector::BeginTouch(1, {20, 20});
         },
         {TouchPhase::Began, TouchPhase::Began}},
        {[] { InputInjector::CancelTouch(0); }, {TouchPhase::Canceled, TouchPhase::Stationary}},
        {none, {TouchPhase::Stationary}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World world;
    int index = 0;
    for (const TouchFrame& f : c.frames) {
      f.inject();
      world.Tick(kFrame);
      std::vector<TouchPhase> phases;
      // The index runs over the touches of this frame and is not a finger id.
      for (int i = 0; i < Input::touchCount(); ++i) phases.push_back(Input::GetTouch(i).phase);
      EXPECT_EQ(phases, f.phases) << "frame " << index;
      ++index;
    }
  }
}

TEST(InputTouches, PositionsDeltasAndTheSimulatedMouse) {
  World world;
  InputInjector::BeginTouch(3, {100, 500});
  world.Tick(kFrame);
  // Finger 3 is the only touch, so it is found at index 0 and also drives the simulated left mouse
  // button.
  EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), Vector3(100, 500, 0));
  InputInjector::MoveTouch(3, {120, 510});
  // Two moves within one frame merge: the position is the last one, and the delta counts from the
  // previous frame, 150 - 100 = 50 and 530 - 500 = 30.
  InputInjector::MoveTouch(3, {150, 530});
  world.Tick(kFrame);
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(150, 530));
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(50, 30));
  EXPECT_TRUE(Input::GetMouseButton(0));
  InputInjector::EndTouch(3);
  world.Tick(kFrame);
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(150, 530));  // lifted where it was
  EXPECT_TRUE(Input::GetMouseButtonUp(0));

  LogCapture log;
  // One more frame removes the ended touch. Asking for index 0 then gives a default touch and a
  // log line instead of failing.
  world.Tick(kFrame);
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_TRUE(log.Contains("out of bounds"));

  // Without the simulation the pointer stays where it was put.
  Input::simulateMouseWithTouches(false);
  InputInjector::SetMousePosition({5, 6, 0});
  // A touch still begins, but it must neither move the pointer to (100, 100) nor press the left
  // button.
  InputInjector::BeginTouch(0, {100, 100});
  world.Tick(kFrame);
  EXPECT_EQ(Input::mousePosition(), Vector3(5, 6, 0));
  EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST(InputWorlds, NothingCarriesIntoTheNextWorld) {
  {
    World world;
    // Both are kept up without further injections, so they would still be active if the next World
    // took over any input state.
    InputInjector::SetAxis("Horizontal", 1.f);
    InputInjector::HoldKey(KeyCode::A);
    world.Tick(kFrame);
  }
  World world;
  // A frame has to run first, because input is sampled then; reading earlier could miss something
  // that was carried over.
  world.Tick(kFrame);
  EXPECT_EQ(TouchInput::GetAxisRaw("Horizontal"), 0.f);
  EXPECT_FALSE(Input::GetKey(KeyCode::A));
}

}  // namespace
