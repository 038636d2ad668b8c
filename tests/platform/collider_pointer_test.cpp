// Pointer presses on colliders through the main camera: down, drag while held, up on release.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core.h"
#include "platform/device/screen.h"
#include "platform/input/input.h"
#include "platform/input/input_injector.h"
#include "platform/physics/box_collider.h"
#include "platform/rendering/camera.h"

namespace {

// Records each hook as "name.event" in a journal owned by the test. The hooks use `journal`
// unchecked, so it must be set before a press can reach the probe.
class PointerProbe : public Behaviour {
 public:
  std::vector<std::string>* journal = nullptr;
  std::string name;
  void OnMouseDown() override { journal->push_back(name + ".down"); }
  void OnMouseDrag() override { journal->push_back(name + ".drag"); }
  void OnMouseUp() override { journal->push_back(name + ".up"); }
};

// Half of the 1920 by 1080 screen set in the fixture. Boxes stand at x and y 0, so a press here
// hits them and one at kCorner misses.
const Vector3 kCentre(960, 540, 0);
const Vector3 kCorner(10, 10, 0);

struct PointerStage : ::testing::Test {
  World world;
  std::vector<std::string> journal;

  PointerStage() {
    Screen::SetResolution(1920, 1080);
    GameObject* cam = GameObject::Create("Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>();
  }
  // The destructor body runs before the members are destroyed, so the injected input is cleared
  // while the World still exists.
  ~PointerStage() override { InputInjector::Reset(); }

  // Places a box at distance z on the camera's axis and wires up its probe before any frame runs.
  PointerProbe* Box(const std::string& name, float z, int layer = 0) {
    GameObject* go = GameObject::Create(name);
    go->layer = layer;
    go->transform().position(Vector3(0, 0, z));
    go->AddComponent<BoxCollider>();
    auto* probe = go->AddComponent<PointerProbe>();
    probe->journal = &journal;
    probe->name = name;
    return probe;
  }
  void Frame() { world.Tick(1 / 60.0); }
};

TEST_F(PointerStage, ThePressedColliderGetsDownThenADragEachHeldFrameThenUpWhereverThePointerIs) {
  Box("Near", 5);
  Box("Far", 9);
  Frame();
  InputInjector::SetMousePosition(kCentre);
  InputInjector::HoldMouseButton(0);
  Frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"Near.down"})) << "the nearest hit only";
  // The pointer leaves the box while the button is held, yet the drags still go to the pressed
  // object. Two held frames give two drags, the release frame gives only the up, and the frame
  // after it adds nothing.
  InputInjector::SetMousePosition(kCorner);
  Frame();
  Frame();
  InputInjector::ReleaseMouseButton(0);
  Frame();
  Frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"Near.down", "Near.drag", "Near.drag", "Near.up"}));
}

// (where the press lands, what is pressed)
struct MissCase {
  const char* what;
  Vector3 pointer;
  int layer;
};

// Each case changes one thing: the first keeps layer 0 and aims at the corner, the second aims at
// the centre with the box on layer 2.
class PointerMiss : public PointerStage, public ::testing::WithParamInterface<MissCase> {};

TEST_P(PointerMiss, NothingIsSent) {
  Box("Box", 5, GetParam().layer);
  Frame();
  InputInjector::SetMousePosition(GetParam().pointer);
  InputInjector::HoldMouseButton(0);
  Frame();
  Frame();
  InputInjector::ReleaseMouseButton(0);
  Frame();
  EXPECT_TRUE(journal.empty()) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(Misses, PointerMiss,
                         ::testing::Values(MissCase{"beside the box", kCorner, 0},
                                           MissCase{"a layer that ignores rays", kCentre, 2}));

TEST_F(PointerStage, ABehaviourSwitchedOffMidDragStillHearsTheRelease) {
  PointerProbe* box = Box("Box", 5);
  Frame();
  InputInjector::SetMousePosition(kCentre);
  InputInjector::HoldMouseButton(0);
  Frame();
  // Disabled after the down was sent. The press stays bound to this behaviour, so both the next
  // drag and the up still arrive.
  box->enabled(false);
  Frame();
  InputInjector::ReleaseMouseButton(0);
  Frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"Box.down", "Box.drag", "Box.up"}));
}

TEST_F(PointerStage, AFingerPressesLikeTheMouse) {
  Box("Box", 5);
  Frame();
  InputInjector::BeginTouch(0, Vector2(960, 540));
  Frame();
  InputInjector::MoveTouch(0, Vector2(980, 540));
  Frame();
  // The frame that ends the touch sends the up without a further drag, and the extra frame shows
  // that the up is not repeated.
  InputInjector::EndTouch(0);
  Frame();
  Frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"Box.down", "Box.drag", "Box.up"}));
}

TEST_F(PointerStage, AStrokePressesAtItsStartMovesToItsEndAndLetsGoThere) {
  PointerProbe* box = Box("Box", 5);
  Frame();
  // 0.05 s at 60 fps is three frames of travel. The first frame only presses at the start, the
  // second makes the first move, and the loop's three frames cover the other two moves and the
  // release.
  InputInjector::StrokePointer(kCentre, kCorner, 0.05);
  Frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"Box.down"}));
  EXPECT_EQ(Input::mousePosition(), kCentre);
  Frame();
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_NE(Input::mousePosition(), kCentre);
  for (int i = 0; i < 3; ++i) Frame();  // 0.05 s at 60 fps: arrived on the third move
  EXPECT_EQ(Input::mousePosition(), kCorner);
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(journal.back(), "Box.up");
  (void)box;
}

TEST_F(PointerStage, AHookThatThrowsIsLoggedAndTheOthersOnTheObjectStillRun) {
  struct Thrower : Behaviour {
    void OnMouseDown() override { throw std::runtime_error("broken prop"); }
  };
  PointerProbe* box = Box("Box", 5);
  box->gameObject().AddComponent<Thrower>();
  // The thrower sits between two probes, so two journal entries prove that hooks ran both before
  // and after the exception. This probe has no name and writes just ".down".
  box->gameObject().AddComponent<PointerProbe>()->journal = &journal;
  Frame();
  LogCapture log;
  InputInjector::SetMousePosition(kCentre);
  InputInjector::PressMouseButton(0);
  Frame();
  EXPECT_EQ(log.Count("broken prop"), 1u);
  EXPECT_EQ(journal.size(), 2u);
}

}  // namespace
