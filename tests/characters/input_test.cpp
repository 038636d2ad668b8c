/*
 * Feeds injected axes and buttons to the player's input component and checks what reaches the
 * mover. In each tick the stick is turned by the camera's heading and halved unless running, and
 * the result moves the hero. Run is a toggle, while a jump press is used up by one take-off. The
 * fixture disconnects the rig's own driver and lets the hero settle for ten frames, so a test
 * begins on the ground with the input in charge.
 */
#include <gtest/gtest.h>

#include "characters/ControllerInputManager.h"
#include "framework/GameManager.h"
#include "mover_rig.h"
#include "platform/camera/camera_brain.h"
#include "platform/input/input_injector.h"
#include "presentation/CameraManager.h"
#include "support/expect_vector.h"

using InputManager = _Vantle::ControllerInputManager;
using mover_test::MoverRig;

namespace {

// The mover rig's hero steered by the touch controls, with a game manager and a camera brain.
struct InputFixture : ::testing::Test {
  // Declared first so that it already captures while the members below are built.
  LogCapture quiet;  // the camera manager reports the parts of a level this set-up leaves out
  MoverRig rig;
  _Vantle::GameManager* gm = GameObject::Create("GM")->AddComponent<_Vantle::GameManager>();
  GameObject* camera = GameObject::Create("Main Camera");
  InputManager* input = nullptr;

  void SetUp() override {
    auto* brain = camera->AddComponent<CameraBrain>();
    auto* cameras = GameObject::Create("Cameras")->AddComponent<_Vantle::CameraManager>();
    cameras->InitFromGameManager = false;
    cameras->CameraBrain = Ref<CameraBrain>(brain);
    // Left connected, the driver would also call Move each frame, with its own zero direction.
    rig.driver->mover = nullptr;  // the input drives the mover now
    input = rig.hero->AddComponent<InputManager>();
    rig.Run(10);
  }
  void Look(float pitch, float yaw) {
    camera->transform().rotation(Quaternion::Euler(pitch, yaw, 0));
  }
};

struct AxisCase {
  const char* label;
  float pitch, yaw;
  float h, v;
  Vector3 expected;  // walking: half length
};

class InputAxes : public InputFixture, public ::testing::WithParamInterface<AxisCase> {};

TEST_P(InputAxes, TheStickIsTurnedByTheCameraHeadingAndHalvedWhileWalking) {
  const AxisCase c = GetParam();
  Look(c.pitch, c.yaw);
  InputInjector::SetAxis("Horizontal", c.h);
  InputInjector::SetAxis("Vertical", c.v);
  rig.Run(1);
  // Facing east, a forward stick of 1 becomes {0.5, 0, 0}. A diagonal is not cut to unit length:
  // both axes are halved, giving {0.5, 0, 0.5}.
  ExpectNear(input->m_Move, c.expected, 1e-5f);
  // Without input the mover's direction falls back to the hero's own forward and is not left at
  // zero.
  ExpectNear(rig.mover->m_MoveDirection,
             c.expected.magnitude() > 0 ? c.expected : rig.hero->transform().forward(), 1e-5f);
}

// A camera looking straight down has no level forward, so the forward stick gives nothing, while
// its right is still level and sideways input works.
INSTANTIATE_TEST_SUITE_P(
    Cameras, InputAxes,
    ::testing::Values(AxisCase{"ahead_facing_east", 30, 90, 0, 1, {0.5f, 0, 0}},
                      AxisCase{"right_facing_east", 30, 90, 1, 0, {0, 0, -0.5f}},
                      AxisCase{"diagonal_facing_north", 0, 0, 1, 1, {0.5f, 0, 0.5f}},
                      AxisCase{"looking_straight_down", 90, 0, 0, 1, {0, 0, 0}},
                      AxisCase{"looking_down_sideways", 90, 0, -1, 0, {-0.5f, 0, 0}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(InputFixture, ADestroyedCameraLeavesTheInputWorldRelative) {
  Look(0, 90);
  Destroy(camera);
  InputInjector::SetAxis("Vertical", 1);
  InputInjector::SetAxis("Horizontal", 1);
  rig.Run(1);
  // With the camera still there, its heading of 90 would have turned this input into {0.5, 0,
  // -0.5}.
  ExpectNear(input->m_Move, {0.5f, 0, 0.5f}, 1e-5f);
}

TEST_F(InputFixture, RunTogglesOnEachPress) {
  InputInjector::SetAxis("Vertical", 1);
  // The presses come in frames 0 and 2. The full length lasts through frame 1, where nothing is
  // pressed, so running does not depend on holding the button.
  const float lengths[] = {1, 1, 0.5f, 0.5f};
  const bool press[] = {true, false, true, false};
  for (int i = 0; i < 4; ++i) {
    if (press[i]) InputInjector::PressButton("Run");
    rig.Run(1);
    EXPECT_EQ(input->m_Move.magnitude(), lengths[i]) << i;
  }
  EXPECT_FALSE(input->m_Run);
}

TEST_F(InputFixture, JumpPressTakesOffOnce) {
  InputInjector::PressButton("Jump");
  rig.Run(1);
  EXPECT_EQ(rig.body->velocity.y, rig.mover->m_JumpPower);
  EXPECT_FALSE(input->m_Jump);
  EXPECT_FALSE(rig.mover->m_IsGrounded);
}

TEST_F(InputFixture, WithoutControlThePlayerStopsAndPressesAreIgnored) {
  InputInjector::SetAxis("Vertical", 1);
  InputInjector::PressButton("Run");
  rig.Run(10);
  ASSERT_TRUE(input->m_Run);
  // The hero must really be moving first, or the stop checked below would prove nothing.
  ASSERT_GT(rig.body->velocity.z, 1.f);

  input->CanControl = false;
  // Running is on, so a press that got through would switch it off.
  InputInjector::PressButton("Run");
  rig.Run(1);
  InputInjector::PressButton("Jump");
  rig.Run(1);
  EXPECT_TRUE(input->m_Run);
  EXPECT_EQ(rig.mover->m_ForwardAmount, 0.f);
  EXPECT_EQ(rig.body->velocity.z, 0.f);
  EXPECT_TRUE(rig.mover->m_IsGrounded);
  EXPECT_EQ(rig.body->velocity.y, 0.f);

  input->CanControl = true;
  rig.Run(1);
  // Full length also shows that the press made without control was dropped and not kept for later.
  EXPECT_EQ(input->m_Move.magnitude(), 1.f);  // still running
}

TEST_F(InputFixture, LeavesTheTickListWhenDisabledAndSurvivesALostGameManager) {
  InputInjector::SetAxis("Vertical", 1);
  input->enabled(false);
  rig.Run(1);
  // The stick is pushed, but a disabled input gets no tick, so its move stays at zero.
  EXPECT_EQ(input->m_Move, Vector3::zero());
  input->enabled(true);
  rig.Run(1);
  EXPECT_NE(input->m_Move, Vector3::zero());

  LogCapture log;
  Destroy(&gm->gameObject());
  rig.Run(1);
  input->enabled(false);
  rig.Run(1);
  // Checked before the input is enabled again, because enabling is what reports the lost manager.
  for (const LogLine& line : log.Lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
  input->enabled(true);
  EXPECT_TRUE(log.Contains("no GameManager"));
}

}  // namespace
