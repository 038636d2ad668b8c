// Drag-and-drop props, pressed and dragged through the pointer and dropped by the physics.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level_scenes.h"
#include "levels/DragObject.h"
#include "levels/Dropper.h"
#include "platform/camera/camera_brain.h"
#include "platform/device/screen.h"
#include "platform/input/input_injector.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/rendering/camera.h"
#include "support/expect_vector.h"

using namespace level_test;

namespace {

// Follows a prop through a drag: pressed and moved by injected pointer input, then either released
// to spring home or taken by the zone and settled on its drop pose. Pointer positions are computed
// from world x through the camera, with props and zone all at depth kDepth, so a drag runs along x
// alone. The stage's input steps each run one 1/60 s frame, which lets the tests count frames.
// Prop and zone refer to each other: the test sets the prop's DropZone, and a press sets the
// zone's target. The zone's events go into one journal that shows their order and number.
constexpr float kDepth = 10;

// The camera and zone pointers refer to components that live in the world; the fixture does not
// own them.
struct DragStage : Stage {
  Camera* camera = nullptr;
  Dropper* zone = nullptr;
  std::vector<std::string> journal;

  void SetUp() override {
    // Must run first: the camera manager used below is expected to exist already.
    Stage::SetUp();
    // A fixed resolution keeps the computed screen points the same on every machine.
    Screen::SetResolution(1920, 1080);
    GameObject* main = GameObject::Create("MainCamera");
    main->tag = "MainCamera";
    camera = main->AddComponent<Camera>();
    // The prop gets its camera by way of the camera manager, so the brain has to sit on the
    // camera's own object.
    _Vantle::CameraManager::Instance()->CameraBrain = main->AddComponent<CameraBrain>();

    GameObject* zoneObject = GameObject::Create("Zone");
    zoneObject->transform().position(Vector3(4, 0, kDepth));
    auto* box = zoneObject->AddComponent<BoxCollider>();
    // As a trigger the zone reports props that enter it and does not block them.
    box->isTrigger = true;
    zone = zoneObject->AddComponent<Dropper>();
    GameObject* pose = GameObject::Create("DropPos");
    // The pose differs from the props' start in height and in rotation, so settling shows in both.
    pose->transform().SetPositionAndRotation(Vector3(4, -0.5f, kDepth),
                                             Quaternion::Euler(0, 90, 0));
    zone->DropPos = &pose->transform();
    zone->OnDrop.AddListener([this] { journal.push_back("drop"); });
    zone->OnTriggerEnterEvent.AddListener([this] { journal.push_back("zone enter"); });
  }
  ~DragStage() override { InputInjector::Reset(); }

  // Tests run a frame after creating a prop and before pressing it, because the prop looks for its
  // camera during a frame.
  DragObject* Prop(const std::string& name, float x) {
    GameObject* go = GameObject::Create(name);
    go->tag = "Player";  // so the zone's own tag-filtered list shows every entrant
    go->transform().position(Vector3(x, 0, kDepth));
    go->AddComponent<BoxCollider>()->size = Vector3(0.5f, 0.5f, 0.5f);
    auto* body = go->AddComponent<Rigidbody>();
    // Kinematic, so gravity and contacts leave it alone and only the drag, the spring or the drop
    // moves it.
    body->isKinematic = true;
    auto* prop = go->AddComponent<DragObject>();
    prop->DropZone = zone;
    return prop;
  }
  Vector3 ScreenAt(float x) { return camera->WorldToScreenPoint(Vector3(x, 0, kDepth)); }
  void Frame() { world.Tick(1 / 60.0); }
  // The pointer is placed before the button goes down, so the press lands on x. The button stays
  // down over later frames until Release.
  void Press(float x) {
    InputInjector::SetMousePosition(ScreenAt(x));
    InputInjector::HoldMouseButton(0);
    Frame();
  }
  void DragTo(float x) {
    InputInjector::SetMousePosition(ScreenAt(x));
    Frame();
  }
  void Release() {
    InputInjector::ReleaseMouseButton(0);
    Frame();
  }
};

TEST_F(DragStage, ReleasedOutsideTheZoneItSpringsHomeASixthOfTheWayPerFrame) {
  DragObject* prop = Prop("Cup", 0);
  Frame();
  Press(0);
  EXPECT_TRUE(prop->InUse);
  DragTo(2);
  ExpectNear(prop->transform().position(), Vector3(2, 0, kDepth), 1e-3f, "follows the finger");
  Release();
  // The release frame already springs once: 2 x 5/6.
  EXPECT_NEAR(prop->transform().position().x, 2.f * 5 / 6, 1e-3f);
  Frame();
  // Each frame keeps 5/6 of the distance left: 2, then 1.667, then 1.389. The 120 frames that
  // follow bring it to practically 0.
  EXPECT_NEAR(prop->transform().position().x, 2.f * 25 / 36, 1e-3f);
  world.RunFor(2);
  EXPECT_NEAR(prop->transform().position().x, 0.f, 1e-3f);
}

TEST_F(DragStage, TouchingTheZoneMidDragDropsItAndTheFingerNoLongerMovesIt) {
  DragObject* prop = Prop("Cup", 0);
  Frame();
  Press(0);
  DragTo(4);
  Frame();  // the physics step notices it inside
  // One entry each, in this order: the zone reports the entrant before it accepts the drop.
  EXPECT_EQ(journal, (std::vector<std::string>{"zone enter", "drop"}));
  EXPECT_TRUE(prop->IsReached);
  EXPECT_FALSE(prop->enabled());
  EXPECT_FALSE(prop->GetComponent<Collider>()->enabled());
  EXPECT_EQ(prop->transform().parent(), zone->DropPos.get());
  EXPECT_TRUE(zone->Reached);

  // The button is still held here, so a prop that still followed the pointer would be pulled back
  // to x 0.
  DragTo(0);
  Release();
  EXPECT_FALSE(prop->InUse) << "the release still reaches it";
  world.RunFor(1);
  ExpectNear(prop->transform().position(), zone->DropPos->position(), 1e-3f, "settled, not home");
  EXPECT_NEAR(prop->transform().eulerAngles().y, 90.f, 0.1f);
}

TEST_F(DragStage, OnlyThePropPressedLastCanBeDroppedTheOtherPassesThrough) {
  DragObject* first = Prop("First", 0);
  DragObject* second = Prop("Second", -2);
  Frame();
  Press(0);
  Release();
  Press(-2);
  Release();
  // Each press replaces the target, so the zone now accepts the second prop only.
  EXPECT_EQ(zone->target.get(), &second->gameObject());

  first->transform().position(Vector3(4, 0, kDepth));
  first->enabled(false);  // so it stays in the zone
  Frame();
  Frame();
  // The entry is still reported, but no drop follows because the entrant is not the target.
  EXPECT_EQ(journal, (std::vector<std::string>{"zone enter"}));
  EXPECT_FALSE(zone->Reached);
}

TEST_F(DragStage, APressOnADroppedPropOnlyMakesItTheTarget) {
  DragObject* prop = Prop("Cup", 0);
  Frame();
  Press(0);
  DragTo(4);
  Frame();
  Release();
  ASSERT_TRUE(prop->IsReached);
  // Cleared so that the check below can only pass if the new press sets it again.
  zone->target = nullptr;
  world.RunFor(1);
  const Vector3 settled = prop->transform().position();

  // Called directly because the drop switched the prop's collider off, which leaves the pointer
  // nothing to hit.
  prop->OnMouseDown();
  EXPECT_EQ(zone->target.get(), &prop->gameObject());
  EXPECT_FALSE(prop->InUse);
  prop->OnMouseDrag();
  // Compared exactly: a drag on a dropped prop must not move it at all.
  EXPECT_EQ(prop->transform().position(), settled);
}

TEST_F(DragStage, ResetAfterADropPutsThePropBackIntoPlayFromTheDropPose) {
  DragObject* prop = Prop("Cup", 0);
  Frame();
  Press(0);
  DragTo(4);
  Frame();
  Release();
  world.RunFor(1);
  // Taken before the reset because the spring starts from here, not from the prop's first
  // position: from about 4 the next frame leads to about 3.33.
  const float settledX = prop->transform().position().x;

  zone->ResetVal();
  EXPECT_FALSE(prop->IsReached);
  EXPECT_TRUE(prop->enabled());
  EXPECT_TRUE(prop->GetComponent<Collider>()->enabled());
  EXPECT_EQ(prop->transform().parent(), nullptr);
  EXPECT_FALSE(zone->Reached);
  EXPECT_TRUE(zone->GetComponent<Collider>()->enabled());
  EXPECT_EQ(zone->target.get(), nullptr) << "or the zone would take it straight back";
  Frame();
  EXPECT_NEAR(prop->transform().position().x, settledX * 5 / 6, 1e-3f) << "springs home";
  world.RunFor(2);
  EXPECT_NEAR(prop->transform().position().x, 0.f, 1e-3f);
}

TEST_F(DragStage, SetUpGapsAreLoggedAndSkipped) {
  LogCapture log;
  // No prop has been pressed yet, so the zone has nothing to put back and must log that instead of
  // dereferencing null.
  zone->ResetVal();
  EXPECT_EQ(log.Count("Dropper.ResetVal: the zone holds no object"), 1u);
  DragObject* loose = Prop("Loose", 0);
  loose->DropZone = nullptr;
  Frame();
  Press(0);
  EXPECT_EQ(log.Count("DragObject.OnMouseDown: no DropZone"), 1u);
  EXPECT_TRUE(loose->InUse) << "it still drags";
}

// Uses a bare World because the stage would already have a camera manager. The prop is created
// first and finds nothing for three frames, so it has to keep looking, not search once at its
// start.
TEST(DragCamera, IsFoundOnTheFirstFrameTheCameraManagerExists) {
  World world;
  LogCapture quiet;  // a camera manager without the rest of the game complains
  auto* prop = GameObject::Create("Cup")->AddComponent<DragObject>();
  world.RunFrames(3);
  EXPECT_EQ(prop->camera.get(), nullptr);
  GameObject* main = GameObject::Create("MainCamera");
  Camera* camera = main->AddComponent<Camera>();
  auto* manager = GameObject::Create("CameraManager")->AddComponent<_Vantle::CameraManager>();
  manager->CameraBrain = main->AddComponent<CameraBrain>();
  world.RunFrames(1);
  EXPECT_EQ(prop->camera.get(), camera);
}

}  // namespace
